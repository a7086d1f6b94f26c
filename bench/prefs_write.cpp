// How long one preference write takes: the game commits every Set at once (a save after
// each collected pickup or bought upgrade), so a write must stay far below a frame.
// Each run writes 1 000 record texts of ~300 bytes under varying keys and reports the
// median and the 99th percentile of the single writes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"

namespace {

constexpr int WRITES = 1000;

// A line shaped like what the game stores for a finished level.
std::string Record(int index) {
  std::string text = "{\"level\":" + std::to_string(index) +
                     ",\"stars\":3,\"time\":73.25,\"money\":1520,\"oil\":48,\"steel\":12,"
                     "\"squad\":[\"rifle\",\"rifle\",\"rocket\",\"medic\"],\"notes\":\"";
  text.resize(300, 'x');
  return text + "\"}";
}

void BM_PrefsWrite(benchmark::State& state) {
  std::string folder =
      (std::filesystem::temp_directory_path() / "roadsquad-bench-prefs-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("cannot create a temp folder");
    return;
  }
  std::vector<std::string> keys;
  std::vector<std::string> records;
  for (int i = 0; i < WRITES; ++i) {
    keys.push_back("LevelRecord_" + std::to_string(i * 7919 % WRITES));
    records.push_back(Record(i));
  }

  rs::PreferenceStore store;
  if (!store.Open(folder + "/prefs.sqlite3")) state.SkipWithError("cannot open the store");
  std::vector<double> micros;
  micros.reserve(WRITES * 4);
  for (auto _ : state) {
    for (int i = 0; i < WRITES; ++i) {
      const auto start = std::chrono::steady_clock::now();
      store.SetString(keys[i], records[i]);
      const auto end = std::chrono::steady_clock::now();
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  store.Close();
  std::filesystem::remove_all(folder);

  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_write_us"] = micros[micros.size() / 2];
  state.counters["p99_write_us"] = micros[micros.size() * 99 / 100];
  state.counters["writes"] = static_cast<double>(micros.size());
}
BENCHMARK(BM_PrefsWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
