// Makes the physics components known to the data module, so templates and scenes can hold them.

#include "engine/data/data.h"
#include "engine/physics/physics.h"

namespace rs {

void RegisterPhysicsComponents() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  ComponentRegistry::Register<Rigidbody>("Component");
  ComponentRegistry::RegisterAbstract("Collider");
  ComponentRegistry::Register<BoxCollider>("Collider");
  ComponentRegistry::Register<SphereCollider>("Collider");
  ComponentRegistry::Register<CapsuleCollider>("Collider");
  ComponentRegistry::Register<MeshCollider>("Collider");
}

}  // namespace rs
