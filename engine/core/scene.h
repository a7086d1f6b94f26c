#pragma once
// Scenes and scene management. A Scene owns its objects. Scenes are built by name: either by
// a builder registered in code (demo and test scenes) or by the scene-file loader that the
// data module installs. Loads requested during a frame happen at the end of that frame.
// Objects passed to DontDestroyOnLoad survive single loads (the scene loader, the audio player).

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace rs {

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  // Every object of the scene, in no particular order.
  void GetAllObjects(std::vector<GameObject*>& out) const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class Engine;
  friend class SceneManager;
  void Adopt(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> Release(GameObject* object);
  void AddRoot(GameObject* object, int index = -1);
  void RemoveRoot(GameObject* object);

  std::string name_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

// A scene load in progress (LoadSceneAsync). It completes at the end of a frame; while
// allowSceneActivation is false it waits at progress 0.9.
class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  float progress() const { return done_ ? 1.0f : (ready_ ? 0.9f : 0.0f); }
  bool allowSceneActivation = true;
  Event<AsyncOperation*> completed;

 private:
  friend class SceneManager;
  bool done_ = false;
  bool ready_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  // Fills `scene` from a scene file named `name`; false when there is none or it failed.
  using FileLoader = std::function<bool(const std::string& name, Scene& scene)>;
  // Whether a scene file named `name` is there to load (without loading it).
  using FileFinder = std::function<bool(const std::string& name)>;

  static void RegisterScene(const std::string& name, Builder builder);
  static void SetFileLoader(FileLoader loader);
  static void SetFileFinder(FileFinder finder);
  // A registered builder, or a scene file the file finder sees.
  static bool SceneExists(const std::string& name);
  static std::vector<std::string> RegisteredSceneNames();

  // Loads at the end of the current frame. False (and a log line) for an unknown scene.
  static bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  // Loads right away (start-up and tests). Returns the new scene, or null when unknown. A single
  // load of a scene that is not there keeps the loaded scenes (the player stays where they are).
  static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Destroys the scene's objects at once and forgets it.
  static void UnloadScene(Scene* scene);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int sceneCount();
  static Scene* GetSceneAt(int index);
  // An empty scene, made active when no scene is active yet.
  static Scene* CreateScene(const std::string& name);

  static void DontDestroyOnLoad(GameObject* object);
  // A team tool's object (the autopilot, a replay's driver): kept across loads and left out of
  // SceneDigest, so a run with a tool and its replay without it sum up the same game.
  static void KeepAsTool(GameObject* object);
  static void MoveGameObjectToScene(GameObject* object, Scene* scene);

  static inline Event<Scene*, LoadSceneMode> sceneLoaded;
  static inline Event<Scene*> sceneUnloaded;
  static inline Event<Scene*, Scene*> activeSceneChanged;

  // The frame loop runs pending loads at the end of each frame.
  static void ProcessPendingLoads();
};

// A 64-bit digest of every loaded scene: object names, active flags, layers, local transforms
// and component types and enabled flags, in hierarchy order; tools' objects (KeepAsTool) are
// left out. Same run, same digest.
uint64_t SceneDigest();

// Every live, non-destroyed component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

namespace detail {
void ForEachObject(const std::function<void(GameObject*)>& visit);
// The components of every class `isOne` accepts (asked once per class, of one of its live
// components), from the per-class lists. `known` is the asking type's kinship table (see
// ComponentAs), which `isOne` fills: classes already answered are not asked again.
void CollectComponentsOfClasses(bool (*isOne)(const Component*), const std::vector<uint8_t>& known,
                                std::vector<Component*>& out);
// Puts components in the order a walk of the scenes meets them (scenes in load order, roots in
// order, each object before its children, components in the object's order) and drops those
// outside every loaded scene, so that the searches answer as the walk would.
void SortInSceneOrder(std::vector<Component*>& components);
}

template <class T>
T* FindObjectOfType(bool includeInactive) {
  std::vector<Component*> found;
  detail::CollectComponentsOfClasses([](const Component* c) { return ComponentAs<T>(c) != nullptr; },
                                     detail::ComponentKinship<std::remove_cv_t<T>>::known, found);
  std::erase_if(found, [](const Component* c) { return c->IsDestroyed(); });
  detail::SortInSceneOrder(found);
  // Object by object, as the walk does: an object answers with its first T, and an object
  // whose first T is switched off is passed over.
  GameObject* seen = nullptr;
  for (Component* candidate : found) {
    GameObject* object = candidate->gameObject();
    if (object == seen) continue;
    seen = object;
    if (object->IsDestroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
    if (T* c = object->GetComponent<T>(); c && (includeInactive || c->enabled())) return c;
  }
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<Component*> found;
  detail::CollectComponentsOfClasses([](const Component* c) { return ComponentAs<T>(c) != nullptr; },
                                     detail::ComponentKinship<std::remove_cv_t<T>>::known, found);
  std::erase_if(found, [includeInactive](const Component* c) {
    const GameObject* object = c->gameObject();
    return c->IsDestroyed() || !object || object->IsDestroyed() ||
           (!includeInactive && (!object->activeInHierarchy() || !c->enabled()));
  });
  detail::SortInSceneOrder(found);
  std::vector<T*> all;
  all.reserve(found.size());
  for (Component* c : found) all.push_back(ComponentAs<T>(c));
  return all;
}

}  // namespace rs
