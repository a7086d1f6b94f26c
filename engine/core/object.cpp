#include "engine/core/object.h"

#include <vector>

namespace rs {
namespace {
struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: the null id
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};
// Never destroyed: objects held by other statics may be freed after this file's statics
// during exit, and must still find the registry.
Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}
}  // namespace

Object::Object() { id_ = ObjectRegistry::Register(this); }
Object::~Object() { ObjectRegistry::Unregister(id_); }

ObjectId ObjectRegistry::Register(Object* object) {
  Registry& r = TheRegistry();
  uint32_t index;
  if (!r.freeSlots.empty()) {
    index = r.freeSlots.back();
    r.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  r.slots[index].object = object;
  ++r.live;
  return {index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
  Registry& r = TheRegistry();
  if (id.index == 0 || id.index >= r.slots.size()) return;
  Slot& slot = r.slots[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;  // every old id of this slot is now stale
  r.freeSlots.push_back(id.index);
  --r.live;
}

Object* ObjectRegistry::Find(ObjectId id) {
  const Registry& r = TheRegistry();
  if (id.index == 0 || id.index >= r.slots.size()) return nullptr;
  const Slot& slot = r.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() { return TheRegistry().live; }

}  // namespace rs
