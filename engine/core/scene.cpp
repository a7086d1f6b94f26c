/*
 * Keeps the list of loaded scenes, turns scene names into built scenes, and walks, sorts and
 * hashes the objects in them. One shared registry holds the builders, the loaded scenes, the
 * active and persistent scene and the queued loads. LoadScene and LoadSceneAsync only queue a
 * request; ProcessPendingLoads later hands it to LoadSceneNow, which unloads, builds and raises
 * the events. A scene owns every object in a flat list and separately keeps its roots in order, so
 * moving an object between scenes has to update both. The searches and the digest depend on scene,
 * root and child order.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace rs {
namespace {
struct PendingLoad {
  std::string name;
  LoadSceneMode mode;
  // Null for a plain LoadScene, which has nobody to tell when the load is over.
  std::shared_ptr<AsyncOperation> operation;
};
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
  SceneManager::FileLoader fileLoader;
  SceneManager::FileFinder fileFinder;
  std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes, in load order
  // Points into scenes, as persistent does. Each Scene has its own allocation, so the pointers
  // survive growth of the vector, and UnloadScene clears or replaces them before the Scene is
  // freed.
  Scene* active = nullptr;
  Scene* persistent = nullptr;  // the DontDestroyOnLoad scene
  std::vector<ObjectId> tools;  // roots left out of the digest
  std::vector<PendingLoad> pending;
};
// Built on first use, so a scene registered from a static initializer elsewhere finds it ready
// whatever the initialization order.
SceneRegistry& Registry() {
  static SceneRegistry registry;
  return registry;
}

// Visits an object before its children. The children are read after the visit, so those it adds
// are walked too; the object itself must still be alive when visit returns.
void VisitTree(GameObject* object, const std::function<void(GameObject*)>& visit) {
  visit(object);
  const auto& children = object->transform()->children();
  for (size_t i = 0; i < children.size(); ++i) VisitTree(children[i]->gameObject(), visit);
}

// A registered builder wins over a scene file of the same name. A builder has no result, so one
// that returns counts as success; only the file loader can report failure.
bool Build(const std::string& name, Scene& scene) {
  SceneRegistry& r = Registry();
  if (auto it = r.builders.find(name); it != r.builders.end()) {
    CreationBatch batch;
    it->second(scene);
    return true;
  }
  if (r.fileLoader) return r.fileLoader(name, scene);
  return false;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

void Scene::GetAllObjects(std::vector<GameObject*>& out) const {
  for (const auto& object : objects_) out.push_back(object.get());
}

// Records the object's index in objects_, which lets Release find it without a search. The root
// list is left alone: the caller adds a root with AddRoot.
void Scene::Adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
}

// Hands ownership back in constant time by moving the last object into the freed slot. Releasing A
// from [A, B, C] leaves [C, B], with C's slot changed from 2 to 0. This is why objects_ has no
// dependable order. Returns null when the object is not in this scene.
std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
  size_t slot = object->sceneSlot_;
  if (slot >= objects_.size() || objects_[slot].get() != object) return nullptr;
  std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->sceneSlot_ = slot;
  }
  objects_.pop_back();
  owned->scene_ = nullptr;
  return owned;
}

// A negative index or one past the end appends. With 3 roots, 0 to 3 insert at that place and -1
// or 4 append.
void Scene::AddRoot(GameObject* object, int index) {
  if (index < 0 || index > static_cast<int>(roots_.size()))
    roots_.push_back(object);
  else
    roots_.insert(roots_.begin() + index, object);
}

// Erases in place rather than swapping, because the order of the remaining roots decides search
// order and the digest.
void Scene::RemoveRoot(GameObject* object) {
  auto it = std::find(roots_.begin(), roots_.end(), object);
  if (it != roots_.end()) roots_.erase(it);
}

// Registering a name again replaces its earlier builder.
void SceneManager::RegisterScene(const std::string& name, Builder builder) {
  Registry().builders[name] = std::move(builder);
}
void SceneManager::SetFileLoader(FileLoader loader) { Registry().fileLoader = std::move(loader); }
void SceneManager::SetFileFinder(FileFinder finder) { Registry().fileFinder = std::move(finder); }

// A scene file counts only when both a loader and a finder are installed. LoadScene is less
// strict: with a loader present it queues any name, and a missing file shows up when the load
// runs.
bool SceneManager::SceneExists(const std::string& name) {
  SceneRegistry& r = Registry();
  if (r.builders.count(name) > 0) return true;
  return r.fileLoader && r.fileFinder && r.fileFinder(name);
}

// The names come out sorted, since builders is an ordered map.
std::vector<std::string> SceneManager::RegisteredSceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Registry().builders) names.push_back(name);
  return names;
}

// Marks the scene loaded at once, as there is nothing to build, and raises neither sceneLoaded nor
// activeSceneChanged.
Scene* SceneManager::CreateScene(const std::string& name) {
  SceneRegistry& r = Registry();
  r.scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = r.scenes.back().get();
  scene->loaded_ = true;
  if (!r.active) r.active = scene;
  return scene;
}

Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  SceneRegistry& r = Registry();
  if (!r.builders.count(name) && !r.fileLoader) {
    Log::Error("scene '", name, "' is not known");
    return nullptr;
  }
  // A single load of a scene that is not there fails (with the loader's own message) before it
  // unloads anything: unloading first would leave nothing on screen.
  const bool isThere = r.builders.count(name) || !r.fileFinder || r.fileFinder(name);
  // Keeping the old scenes for a missing name relies on the file finder. Without one, any name
  // that gets this far counts as being there.
  if (mode == LoadSceneMode::Single && isThere) {
    // Collected first because UnloadScene erases from r.scenes, which would break a loop over it.
    std::vector<Scene*> old;
    for (auto& scene : r.scenes)
      if (scene.get() != r.persistent) old.push_back(scene.get());
    for (Scene* scene : old) UnloadScene(scene);
  }
  r.scenes.push_back(std::make_unique<Scene>(name));
  Scene* scene = r.scenes.back().get();
  // Read after the unloads, so a single load that has just removed the old scenes normally reports
  // null as the previous active scene.
  Scene* previousActive = r.active;
  // Set before building, so that code run by the builder already sees the new scene as the active
  // one.
  if (mode == LoadSceneMode::Single || !r.active) r.active = scene;
  if (!Build(name, *scene)) {
    Log::Error("scene '", name, "' could not be loaded");
    // Moves active off the failed scene before it is unloaded, so an additive load that fails
    // leaves the earlier active scene in place.
    r.active = previousActive == scene ? nullptr : previousActive;
    UnloadScene(scene);
    if (!r.active && !r.scenes.empty()) r.active = r.scenes.front().get();
    return nullptr;
  }
  scene->loaded_ = true;
  if (r.active != previousActive) activeSceneChanged.Raise(previousActive, r.active);
  sceneLoaded.Raise(scene, mode);
  return scene;
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  SceneRegistry& r = Registry();
  if (!r.builders.count(name) && !r.fileLoader) {
    Log::Error("scene '", name, "' is not known");
    return false;
  }
  r.pending.push_back({name, mode, nullptr});
  return true;
}

// For an unknown name the operation comes back already done and completed is not raised, so
// callers have to look at isDone first.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!LoadScene(name, mode)) {
    operation->done_ = true;
    return operation;
  }
  // LoadScene has just pushed this request, so the last entry is the one to attach the operation
  // to.
  Registry().pending.back().operation = operation;
  return operation;
}

void SceneManager::ProcessPendingLoads() {
  SceneRegistry& r = Registry();
  if (r.pending.empty()) return;
  std::vector<PendingLoad> waiting;
  std::vector<PendingLoad> due;
  // Takes the whole queue before running it. A load requested by a builder or an event handler
  // lands in the emptied r.pending and waits for the next call instead of extending this loop.
  due.swap(r.pending);
  for (auto& load : due) {
    // Held back by its owner: ready_ makes progress read 0.9, and the request is looked at again
    // on the next call.
    if (load.operation && !load.operation->allowSceneActivation) {
      load.operation->ready_ = true;
      waiting.push_back(std::move(load));
      continue;
    }
    LoadSceneNow(load.name, load.mode);
    // The operation finishes whether or not the load worked; completed says that the attempt is
    // over, not that the scene exists.
    if (load.operation) {
      load.operation->ready_ = true;
      load.operation->done_ = true;
      load.operation->completed.Raise(load.operation.get());
    }
  }
  // Held loads go behind requests made during this call, so they can lose their place in the
  // queue.
  for (auto& load : waiting) r.pending.push_back(std::move(load));
}

void SceneManager::UnloadScene(Scene* scene) {
  SceneRegistry& r = Registry();
  auto it = std::find_if(r.scenes.begin(), r.scenes.end(), [&](const auto& s) { return s.get() == scene; });
  if (it == r.scenes.end()) return;
  // A copy, so the loop stays valid when destroying a root changes the scene's own list.
  std::vector<GameObject*> roots = scene->roots_;
  for (GameObject* root : roots) Engine::DestroyImmediate(root);
  scene->loaded_ = false;
  // Handlers receive a scene whose roots have been destroyed but whose Scene object, name
  // included, can still be read.
  sceneUnloaded.Raise(scene);
  std::unique_ptr<Scene> owned = std::move(*it);
  r.scenes.erase(std::find_if(r.scenes.begin(), r.scenes.end(), [](const auto& s) { return !s; }));
  if (r.persistent == scene) r.persistent = nullptr;
  // Falls back to the earliest loaded scene that is not the persistent one, or to null. No
  // activeSceneChanged is raised for this.
  if (r.active == scene) {
    r.active = nullptr;
    for (auto& s : r.scenes)
      if (s.get() != r.persistent) {
        r.active = s.get();
        break;
      }
  }
}

Scene* SceneManager::GetActiveScene() { return Registry().active; }

// Refuses a scene that is still being built, since loaded_ is set only after its builder returns.
// Choosing the scene that is already active succeeds without an event.
bool SceneManager::SetActiveScene(Scene* scene) {
  SceneRegistry& r = Registry();
  if (!scene || !scene->loaded_ || scene == r.persistent) return false;
  Scene* previous = r.active;
  r.active = scene;
  if (previous != scene) activeSceneChanged.Raise(previous, scene);
  return true;
}

// When the same name is loaded more than once, the earliest loaded one answers.
Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (auto& scene : Registry().scenes)
    if (scene->name() == name) return scene.get();
  return nullptr;
}

int SceneManager::sceneCount() { return static_cast<int>(Registry().scenes.size()); }

Scene* SceneManager::GetSceneAt(int index) {
  auto& scenes = Registry().scenes;
  if (index < 0 || index >= static_cast<int>(scenes.size())) return nullptr;
  return scenes[static_cast<size_t>(index)].get();
}

// Moves the whole tree the object belongs to, not just the object.
void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->transform()->root()->gameObject();
  SceneRegistry& r = Registry();
  if (!r.persistent) {
    // The scene is made on first use and never becomes active here; CreateScene would activate it
    // if no scene were active.
    r.scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
    r.persistent = r.scenes.back().get();
    r.persistent->loaded_ = true;
  }
  MoveGameObjectToScene(root, r.persistent);
}

void SceneManager::KeepAsTool(GameObject* object) {
  if (!object) return;
  DontDestroyOnLoad(object);
  // Stores the id rather than the pointer, so a new object that reuses a freed tool's memory is
  // not taken for the tool.
  Registry().tools.push_back(object->transform()->root()->gameObject()->id());
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
  if (!object || !scene || object->scene() == scene) return;
  Scene* from = object->scene();
  bool isRoot = object->transform()->parent() == nullptr;
  if (isRoot && from) from->RemoveRoot(object);
  std::vector<GameObject*> tree;
  // A scene owns each object of a tree separately, so every descendant has to change owner, not
  // only the top one. Only the owning pointers move; the objects stay at their addresses and
  // parent links are untouched.
  VisitTree(object, [&](GameObject* o) { tree.push_back(o); });
  for (GameObject* o : tree) {
    std::unique_ptr<GameObject> owned = o->scene() ? o->scene()->Release(o) : nullptr;
    if (owned) scene->Adopt(std::move(owned));
  }
  if (isRoot) scene->AddRoot(object);
}

// Works class by class: in the kinship table 2 skips the list, 0 means not asked yet, and any
// other value takes the list whole. The output can include destroyed components, which the callers
// filter out.
void detail::CollectComponentsOfClasses(bool (*isOne)(const Component*),
                                        const std::vector<uint8_t>& known,
                                        std::vector<Component*>& out) {
  const std::vector<std::vector<Component*>>& lists = ComponentsByClass();
  for (size_t index = 0; index < lists.size(); ++index) {
    const std::vector<Component*>& list = lists[index];
    if (list.empty()) continue;
    // A class index beyond the table has not been asked about yet.
    const uint8_t answer = index < known.size() ? known[index] : 0;
    if (answer == 2) continue;
    if (answer == 0) {
      // The class is asked of a live member: one being freed may no longer be all of its
      // class. A class with none alive has nothing to find anyway.
      const auto sample = std::find_if(list.begin(), list.end(),
                                       [](const Component* c) { return !c->IsDestroyed(); });
      if (sample == list.end() || !isOne(*sample)) continue;
    }
    out.insert(out.end(), list.begin(), list.end());
  }
}

// Gives each component a key of its position and sorts by it. Component 0 on child 1 of root 2 in
// scene 0 gets {0, 2, 1, -1, 0}; component 3 on that root gets {0, 2, -1, 3} and comes first,
// since -1 is below any child index.
void detail::SortInSceneOrder(std::vector<Component*>& components) {
  if (components.empty()) return;
  SceneRegistry& r = Registry();
  struct Keyed {
    std::vector<int> key;  // scene, root, child indices down to the object, -1, component
    Component* component;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(components.size());
  std::vector<int> path;
  for (Component* c : components) {
    GameObject* object = c->gameObject();
    if (!object) continue;
    path.clear();  // built from the component up, read from the scene down
    const auto& own = object->components();
    const auto at = std::find_if(own.begin(), own.end(),
                                 [c](const std::unique_ptr<Component>& e) { return e.get() == c; });
    path.push_back(static_cast<int>(at - own.begin()));
    path.push_back(-1);  // an object's own components come before its children's
    Transform* t = object->transform();
    for (; t->parent(); t = t->parent()) {
      const auto& siblings = t->parent()->children();
      path.push_back(static_cast<int>(std::find(siblings.begin(), siblings.end(), t) -
                                      siblings.begin()));
    }
    GameObject* root = t->gameObject();
    Scene* scene = root->scene();
    if (!scene) continue;
    const auto& roots = scene->rootObjects();
    const auto rootAt = std::find(roots.begin(), roots.end(), root);
    if (rootAt == roots.end()) continue;  // not reached by a walk of the scene
    path.push_back(static_cast<int>(rootAt - roots.begin()));
    const auto sceneAt = std::find_if(r.scenes.begin(), r.scenes.end(),
                                      [scene](const std::unique_ptr<Scene>& e) { return e.get() == scene; });
    if (sceneAt == r.scenes.end()) continue;
    path.push_back(static_cast<int>(sceneAt - r.scenes.begin()));
    keyed.push_back({std::vector<int>(path.rbegin(), path.rend()), c});
  }
  std::sort(keyed.begin(), keyed.end(),
            [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
  components.clear();
  for (const Keyed& k : keyed) components.push_back(k.component);
}

// The roots are copied, so visit may add or remove entries in the root list, but it must not free
// a root still to come. Scenes are reached by index, which survives growth of the list.
void detail::ForEachObject(const std::function<void(GameObject*)>& visit) {
  SceneRegistry& r = Registry();
  for (size_t s = 0; s < r.scenes.size(); ++s) {
    Scene* scene = r.scenes[s].get();
    std::vector<GameObject*> roots = scene->rootObjects();
    for (GameObject* root : roots) VisitTree(root, visit);
  }
}

// Hashes raw bytes one after another, so the result depends on the order of the walk, the size of
// each value and the exact bits of the floats: 0.0 and -0.0 give different digests.
uint64_t SceneDigest() {
  uint64_t hash = 1469598103934665603ull;
  auto mix = [&](const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      hash ^= bytes[i];
      hash *= 1099511628211ull;
    }
  };
  auto mixValue = [&](auto value) { mix(&value, sizeof(value)); };
  const std::vector<ObjectId>& tools = Registry().tools;
  detail::ForEachObject([&](GameObject* object) {
    // Leaves out this object only; the walk still goes on to its children.
    if (object->IsDestroyed()) return;
    if (!tools.empty() &&
        std::find(tools.begin(), tools.end(), object->transform()->root()->gameObject()->id()) !=
            tools.end())
      return;
    mix(object->name().data(), object->name().size());
    mixValue(object->activeSelf());
    mixValue(object->layer());
    Transform* t = object->transform();
    Vector3 p = t->localPosition(), s = t->localScale();
    Quaternion q = t->localRotation();
    float values[] = {p.x, p.y, p.z, q.w, q.x, q.y, q.z, s.x, s.y, s.z};
    mix(values, sizeof(values));
    for (const auto& c : object->components()) {
      const char* type = c->GetTypeName();
      mix(type, std::strlen(type));
      mixValue(c->enabled());
    }
    // Makes the shape of the tree count: B under A adds counts 1 and 0, while A and B side by side
    // add 0 and 0.
    mixValue(object->transform()->childCount());
  });
  return hash;
}

}  // namespace rs
