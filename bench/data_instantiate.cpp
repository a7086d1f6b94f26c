// Instantiating a 100-object template (a squad: a root and 11 groups, each a leader with 8
// soldiers; every object has a component with values and links), the time per copy.
// Also the time to load that template from text and to clone a live copy of it.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/core/core.h"
#include "engine/data/data.h"

namespace {

// The component that each object in the squad carries. The strings passed to VisitFields are the
// keys SquadJson writes, so renaming one here means changing it there too. Two of the fields are
// links, which gives a copy more to do than move plain values.
class BenchUnit : public rs::Component {
  RS_COMPONENT(BenchUnit)
 public:
  int health = 10;
  float speed = 1;
  rs::Vector3 offset{0, 0, 0};
  std::vector<int> upgrades;
  rs::Ref<rs::Transform> aim;
  rs::Ref<BenchUnit> leader;
  void VisitFields(rs::FieldVisitor& v) override {
    v.Field("health", health);
    v.Field("speed", speed);
    v.Field("offset", offset);
    v.Field("upgrades", upgrades);
    v.Field("aim", aim);
    v.Field("leader", leader);
  }
};

// 1 root + 11 groups x (1 leader + 8 soldiers) = 100 objects.
std::string SquadJson() {
  using nlohmann::json;
  json groups = json::array();
  for (int g = 0; g < 11; ++g) {
    std::string group = "Group" + std::to_string(g);
    json soldiers = json::array();
    for (int s = 0; s < 8; ++s) {
      // The json library turns a brace list of string-keyed pairs into an object and other lists
      // into arrays, so the brace depth matters: components must stay an array. Soldier 3 of group
      // 2 gets localPosition (3, 0, 2), health 23 and links naming Group2, its parent.
      soldiers.push_back({{"name", "Soldier" + std::to_string(s)},
                          {"components",
                           {{{"type", "Transform"}, {"localPosition", {s, 0, g}}},
                            {{"type", "BenchUnit"},
                             {"health", 20 + s},
                             {"speed", 2.5},
                             {"upgrades", {1, 2, 3}},
                             {"aim", group},
                             {"leader", group}}}}});
    }
    groups.push_back({{"name", group},
                      {"components", {{{"type", "BenchUnit"}, {"health", 50}, {"aim", "."}}}},
                      {"children", soldiers}});
  }
  json doc = {
      {"root",
       {{"name", "Squad"}, {"components", {{{"type", "BenchUnit"}}}}, {"children", groups}}}};
  return doc.dump();
}

// Has to run before FromJson, since the text refers to BenchUnit by its type name, and before
// Instantiate, so that copies have a scene to land in.
void Setup() {
  rs::Engine::Reset();
  rs::SceneManager::CreateScene("Bench");
  rs::ComponentRegistry::Register<BenchUnit>();
}

void InstantiateSquad(benchmark::State& state) {
  Setup();
  auto squad = rs::Template::FromJson(SquadJson(), "bench/squad.json");
  // 1 + 11 x (1 + 8) = 100. A template that lost objects would copy faster and give a misleading
  // time, so the run stops before timing starts.
  if (squad->objects().size() != 100 || !squad->errors().empty()) {
    for (const auto& error : squad->errors()) rs::Log::Error(error.ToString());
    state.SkipWithError("the squad template is not 100 clean objects");
    return;
  }
  for (auto _ : state) {
    rs::GameObject* copy = rs::Instantiate(*squad, rs::Vector3(0, 0, 0), rs::math::kIdentity);
    benchmark::DoNotOptimize(copy);
    // Destruction is kept out of the time, but must happen on each pass or the scene would grow by
    // 100 objects per iteration.
    state.PauseTiming();
    rs::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.SetLabel("time per instantiate of a 100-object template");
  state.counters["objects"] = 100;
  rs::Engine::Reset();
}
BENCHMARK(InstantiateSquad)->Unit(benchmark::kMicrosecond);

void LoadSquadTemplate(benchmark::State& state) {
  Setup();
  std::string text = SquadJson();
  for (auto _ : state) {
    // The handle goes out of scope on each pass, so releasing it is timed too; building the text
    // is not.
    auto squad = rs::Template::FromJson(text, "bench/squad.json");
    benchmark::DoNotOptimize(squad);
  }
  state.SetLabel("parse and check a 100-object template");
  rs::Engine::Reset();
}
BENCHMARK(LoadSquadTemplate)->Unit(benchmark::kMicrosecond);

void CloneLiveSquad(benchmark::State& state) {
  Setup();
  auto squad = rs::Template::FromJson(SquadJson(), "bench/squad.json");
  // Stays alive for the whole run as the source of each clone.
  rs::GameObject* original = rs::Instantiate(*squad);
  for (auto _ : state) {
    rs::GameObject* copy = rs::Instantiate(*original, rs::Vector3(0, 0, 0), rs::math::kIdentity);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    rs::DestroyImmediate(copy);
    state.ResumeTiming();
  }
  state.SetLabel("time per clone of a live 100-object tree");
  rs::Engine::Reset();
}
BENCHMARK(CloneLiveSquad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
