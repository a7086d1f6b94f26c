// Fuzz target: the plain texts the game keeps or receives besides records: the saved crowd
// lists (",1,1,3") and the level path lists (remote or built-in JSON, editor or resource
// paths), screened as remote configuration screens them.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/core.h"
#include "game/common/template_loader.h"
#include "game/flow/level_path_list.h"
#include "game/persistence/crowd_list.h"
#include "game/persistence/json_helper.h"
#include "game/persistence/remote/remote_path_screen.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rs::Log::SetMinimumLevel(rs::LogLevel::Error);
  rs::Log::SetSink([](rs::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace roadsquad;
  const fuzz::Chosen input = fuzz::Choose(data, size, 2);
  if (input.choice == 0) {
    const auto units = CrowdList::Parse(input.text);
    if (units.size() > CrowdList::MAX_UNITS) std::abort();
    // What the game writes back from what it read reads the same again.
    std::string written;
    for (CharacterType unit : units) written = CrowdList::Append(std::move(written), unit);
    if (CrowdList::Parse(written) != units) std::abort();
    return 0;
  }
  const std::string screened = ScreenRemotePathList("pregenerated_levels", std::string(input.text));
  const LevelPathList list = JsonHelper::GetFromJson(screened, LevelPathList());
  for (const LevelPath& level : list.levels) {
    // A list that passed the screen names only paths inside the resources folder. (An entry
    // without a path reads as the empty one, which the loader refuses like any missing level.)
    if (!level.path.empty() && !IsRemoteResourcePathAllowed(level.path)) std::abort();
    (void)TemplateLoader::ToResourcePath(level.path);
  }
  return 0;
}
