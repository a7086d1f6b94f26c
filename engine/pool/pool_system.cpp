/*
 * Hands out copies of templates and takes them back for reuse, using a shelf of parked ids per
 * template address, a record per copy and a list of delayed despawns. Spawn pops a parked copy or
 * makes a new one; DespawnNow parks it again, called from Despawn or, once a delay has run out,
 * from EndOfFrame. Spawning and despawning both raise the copy's serial, which ties a delayed
 * despawn to one use of the copy. Listeners may destroy or respawn the object, so it is looked up
 * again after they run.
 */
#include "engine/pool/pool_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/instantiate.h"
#include "engine/pool/spawn_listener.h"

namespace rs {
namespace {
// The generation sits above the index, so an index that returns with another generation gets
// another key. Generation 2 with index 5 gives 0x200000005.
uint64_t Key(ObjectId id) {
  return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

// Summed frame times reach a due time a hair short; this much short counts.
constexpr double DUE_EPSILON = 1e-5;

// Null for an id that is no longer registered, is not a GameObject or is already marked destroyed,
// so callers can skip stale ids.
GameObject* LiveObject(ObjectId id) {
  auto* object = dynamic_cast<GameObject*>(ObjectRegistry::Find(id));
  return object && !object->IsDestroyed() ? object : nullptr;
}

// The list is complete before the first call, so a listener added during a callback is not told in
// this round.
template <class Call>
void TellListeners(GameObject* object, const char* name, Call call) {
  std::vector<Component*> components;
  object->GetComponentsInChildren(components, true);
  std::vector<Ref<Component>> listeners;
  for (Component* c : components)
    if (dynamic_cast<SpawnListener*>(c)) listeners.emplace_back(c);
  // A listener may destroy or despawn things: each is looked up again before its turn.
  for (const Ref<Component>& ref : listeners)
    if (Component* c = ref.Get(); c && !c->IsDestroyed())
      Engine::Invoke(c, name, [c, &call] { call(*dynamic_cast<SpawnListener*>(c)); });
}
}  // namespace

PoolSystem& PoolSystem::Get() {
  // Systems are never removed from the engine, so the first lookup holds for the whole run.
  static PoolSystem* system = &Engine::RequireSystem<PoolSystem>();
  return *system;
}

// Null for a null object or one the pool has no record of. The pointer survives the adding of
// other copies, as unordered_map keeps its elements in place, but not the erasing of its own
// record.
PoolSystem::Copy* PoolSystem::Find(const GameObject* object) {
  if (!object) return nullptr;
  auto it = copies_.find(Key(object->id()));
  return it == copies_.end() ? nullptr : &it->second;
}
const PoolSystem::Copy* PoolSystem::Find(const GameObject* object) const {
  if (!object) return nullptr;
  auto it = copies_.find(Key(object->id()));
  return it == copies_.end() ? nullptr : &it->second;
}

// Made on first need, and again if the last container was destroyed.
Transform* PoolSystem::Container() {
  if (GameObject* c = container_.Get(); c && !c->IsDestroyed()) return c->transform();
  GameObject* c = GameObject::Create("[Pool]");
  c->SetActive(false);
  SceneManager::DontDestroyOnLoad(c);
  container_ = c;
  return c->transform();
}

PoolSystem::Shelf& PoolSystem::ShelfFor(const Template& original,
                                        const std::shared_ptr<const Template>& owner) {
  Shelf& shelf = shelves_[&original];
  if (shelf.owned && shelf.owner.expired()) {
    // The template this shelf was for has been freed and a new one took its address: the old
    // copies are of something else.
    for (ObjectId id : shelf.idle)
      if (GameObject* object = LiveObject(id)) Destroy(object);
    shelf = Shelf{};
  }
  // A shelf first used through a plain Template has no owner; it takes the first one offered and
  // keeps it until that owner expires.
  if (owner && !shelf.owned) {
    shelf.owner = owner;
    shelf.owned = true;
  }
  return shelf;
}

GameObject* PoolSystem::MakeCopy(const Template& original, Vector3 position, Quaternion rotation,
                                 Transform* parent) {
  GameObject* object = Instantiate(original, position, rotation, parent);
  if (!object) return nullptr;
  // The new record counts as parked; Spawn marks it as out, Prewarm leaves it so.
  Copy& copy = copies_[Key(object->id())];
  copy.original = &original;
  copy.scale = object->transform()->localScale();
  return object;
}

GameObject* PoolSystem::Spawn(const Template& original,
                              const std::shared_ptr<const Template>& owner, Vector3 position,
                              Quaternion rotation, Transform* parent) {
  if (!original.valid()) {
    Log::Error("pool: template '", original.resourcePath(), "' has no objects; nothing spawned");
    return nullptr;
  }
  if (parent && parent->IsDestroyed()) parent = nullptr;
  Shelf& shelf = ShelfFor(original, owner);
  GameObject* object = nullptr;
  // The copy parked last goes first. Ids that no longer name a live, parked copy are dropped on
  // the way, so the loop ends with a usable copy or an empty shelf.
  while (!object && !shelf.idle.empty()) {
    GameObject* candidate = LiveObject(shelf.idle.back());
    shelf.idle.pop_back();
    if (const Copy* c = Find(candidate); c && !c->spawned) object = candidate;
  }

  if (object) {
    // Out of the container and placed while still off, so OnEnable sees where it is.
    Copy& copy = *Find(object);
    Transform* t = object->transform();
    t->SetParent(parent, false);
    // Without this a root copy would stay in the container's DontDestroyOnLoad scene.
    if (!parent)
      if (Scene* scene = SceneManager::GetActiveScene())
        SceneManager::MoveGameObjectToScene(object, scene);
    t->SetLocalScale(copy.scale);
    t->SetPositionAndRotation(position, rotation);
    // Marked as out before SetActive, so code that OnEnable runs already sees the copy as spawned.
    copy.spawned = true;
    ++copy.serial;
    object->SetActive(true);
  } else {
    object = MakeCopy(original, position, rotation, parent);
    if (!object) return nullptr;
    Copy& copy = *Find(object);
    copy.spawned = true;
    ++copy.serial;
    if (!object->activeSelf()) object->SetActive(true);
  }
  Ref<GameObject> ref(object);
  TellListeners(object, "OnSpawned", [](SpawnListener& l) { l.OnSpawned(); });
  // A copy that a listener destroyed is returned as null.
  GameObject* alive = ref.Get();
  return alive && !alive->IsDestroyed() ? alive : nullptr;
}

void PoolSystem::Despawn(GameObject* object, float delay, bool ignoreTimeScale) {
  if (!object || object->IsDestroyed()) return;
  // NaN, infinite and negative delays all mean at once.
  if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
  Copy* copy = Find(object);
  if (!copy) {
    Log::Debug("pool: '", object->name(), "' was not spawned from the pool; destroyed instead");
    Destroy(object, delay);
    return;
  }
  if (!copy->spawned) return;  // already parked
  if (delay > 0.0f) {
    const double now = ignoreTimeScale ? Time::unscaledTime() : Time::time();
    // The serial names this use of the copy. A new copy spawned once has serial 1, which is stored
    // here; an early despawn makes it 2 and a respawn 3, so the entry no longer matches and
    // EndOfFrame drops it.
    pending_.push_back({object->id(), copy->serial, now + delay, ignoreTimeScale});
    return;
  }
  DespawnNow(object, *copy);
}

void PoolSystem::DespawnNow(GameObject* object, Copy& copy) {
  // Cleared before the listeners run, so a listener that despawns the same object returns early
  // instead of starting over.
  copy.spawned = false;
  ++copy.serial;  // any delayed despawn still waiting is now stale
  Ref<GameObject> ref(object);
  TellListeners(object, "OnDespawned", [](SpawnListener& l) { l.OnDespawned(); });
  object = ref.Get();
  if (!object || object->IsDestroyed()) return;
  // The record passed in may be gone by now, since destroying the object erases it.
  Copy* still = Find(object);
  if (!still || still->spawned) return;  // a listener spawned it again or it left the pool
  auto shelf = shelves_.find(still->original);
  if (shelf == shelves_.end()) {
    Destroy(object);  // its template's shelf was cleared
    return;
  }
  // Switched off before the move, so OnDisable runs while the copy still has its old parent.
  object->SetActive(false);
  object->transform()->SetParent(Container(), false);
  shelf->second.idle.push_back(object->id());
}

bool PoolSystem::IsSpawned(const GameObject* object) const {
  const Copy* copy = Find(object);
  return copy && copy->spawned && !object->IsDestroyed();
}

void PoolSystem::Prewarm(const Template& original, const std::shared_ptr<const Template>& owner,
                         int count) {
  if (!original.valid() || count <= 0) return;
  Shelf& shelf = ShelfFor(original, owner);
  int idle = 0;
  for (ObjectId id : shelf.idle)
    if (LiveObject(id)) ++idle;
  Transform* container = Container();
  // Tops up to the count: with 3 live copies parked and a count of 5 it makes 2, and with 5 or
  // more none.
  for (; idle < count; ++idle) {
    // Made inside the switched-off container: Awake waits until the copy's first spawn.
    GameObject* object = MakeCopy(original, math::kZero, math::kIdentity, container);
    if (!object) return;
    // The copy's own switch must be off too, so that leaving the container in Spawn does not wake
    // it before it is placed.
    object->SetActive(false);
    shelves_[&original].idle.push_back(object->id());
  }
}

int PoolSystem::IdleCount(const Template& original) const {
  auto it = shelves_.find(&original);
  if (it == shelves_.end()) return 0;
  int count = 0;
  for (ObjectId id : it->second.idle)
    if (GameObject* object = LiveObject(id); object && Find(object) && !Find(object)->spawned)
      ++count;
  return count;
}

// Walks the records of all templates, so the cost grows with every copy the pool knows.
int PoolSystem::SpawnedCount(const Template& original) const {
  int count = 0;
  for (const auto& [key, copy] : copies_)
    if (copy.original == &original && copy.spawned) ++count;
  return count;
}

// The emptied shelves stay in the table, because DespawnNow destroys a returning copy whose shelf
// it cannot find.
void PoolSystem::Clear() {
  for (auto& [original, shelf] : shelves_) {
    for (ObjectId id : shelf.idle)
      if (GameObject* object = LiveObject(id)) Destroy(object);
    shelf.idle.clear();
  }
}

void PoolSystem::EndOfFrame() {
  if (pending_.empty()) return;
  std::vector<PendingDespawn> due;
  std::vector<PendingDespawn> waiting;
  const double now = Time::time();
  const double realNow = Time::unscaledTime();
  for (const PendingDespawn& p : pending_) {
    // Each entry is held against its own clock. One due at 10.5 runs when that clock reads
    // 10.499995, as the margin lifts it to 10.500005.
    if ((p.unscaled ? realNow : now) + DUE_EPSILON >= p.at)
      due.push_back(p);
    else
      waiting.push_back(p);
  }
  // Settled before any callback runs, because a listener may add a delayed despawn or destroy a
  // copy, and both change pending_.
  pending_.swap(waiting);
  // Entries with equal due times keep the order in which they were requested.
  std::stable_sort(due.begin(), due.end(),
                   [](const auto& a, const auto& b) { return a.at < b.at; });
  for (const PendingDespawn& p : due) {
    GameObject* object = LiveObject(p.object);
    Copy* copy = Find(object);
    // Despawned (or spawned again) since this was asked for: nothing to do.
    if (!copy || !copy->spawned || copy->serial != p.serial) continue;
    DespawnNow(object, *copy);
  }
}

void PoolSystem::OnObjectDestroyed(Object& object) {
  auto it = copies_.find(Key(object.id()));
  if (it == copies_.end()) return;
  // A copy that is out is on no shelf, so only a parked one needs its id removed.
  if (!it->second.spawned) {
    auto shelf = shelves_.find(it->second.original);
    if (shelf != shelves_.end()) {
      auto& idle = shelf->second.idle;
      idle.erase(std::remove(idle.begin(), idle.end(), object.id()), idle.end());
    }
  }
  copies_.erase(it);
  const ObjectId id = object.id();
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                [id](const auto& p) { return p.object == id; }),
                 pending_.end());
}

// Forgets the copies without destroying them; the next call to Container makes a new container.
void PoolSystem::OnReset() {
  shelves_.clear();
  copies_.clear();
  pending_.clear();
  container_.Reset();
}

}  // namespace rs
