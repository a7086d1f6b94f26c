// Fuzz target: the template loader on any text, as a template file or a scene file, with the
// game's components registered and the shipped content to nest. Whatever loads must also
// instantiate: a template the loader accepts is one the game will create.

#include <cstdint>

#include "engine/core/core.h"
#include "engine/data/data.h"
#include "engine/platform/engine_modules.h"
#include "game/game_module.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rs::Log::SetMinimumLevel(rs::LogLevel::Error);
  rs::Log::SetSink([](rs::LogLevel, std::string_view) {});
  rs::RegisterEngineModules();
  roadsquad::RegisterGameModule();
  rs::Resources::SetRoot(ROADSQUAD_CONTENT_DIR);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const roadsquad::fuzz::Chosen input = roadsquad::fuzz::Choose(data, size, 2);
  const auto shape = input.choice == 0 ? rs::Template::Shape::Template : rs::Template::Shape::Scene;
  std::shared_ptr<rs::Template> tree = rs::Template::FromJson(input.text, "fuzz.json", shape);
  if (tree->valid() && shape == rs::Template::Shape::Template) {
    rs::Instantiate(*tree, rs::Vector3(0.0f), rs::math::kIdentity);
    rs::Engine::Reset();
  }
  return 0;
}
