// Fuzz target: the record text reader, as the store's saved records reach it. A text that reads
// as a record must survive a write / read / write round trip unchanged: what the game writes
// back after reading a save is what it reads the next time.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/persistence/level_saved_info.h"
#include "game/persistence/record_json.h"
#include "game/persistence/saved_character_parameters_info.h"
#include "tests/fuzz/fuzz_input.h"

namespace roadsquad::fuzz {
namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T first;
  if (!RecordJson::Read(text, first)) return;
  const std::string written = RecordJson::Write(first);
  T second;
  if (!RecordJson::Read(written, second)) std::abort();  // the game's own text must read
  if (RecordJson::Write(second) != written) std::abort();
}

}  // namespace
}  // namespace roadsquad::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace roadsquad;
  const fuzz::Chosen input = fuzz::Choose(data, size, 2);
  if (input.choice == 0)
    fuzz::RoundTrip<LevelSavedInfo>(input.text);
  else
    fuzz::RoundTrip<SavedCharacterParametersInfo>(input.text);
  return 0;
}
