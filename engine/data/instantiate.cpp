/*
 * Makes object trees from a loaded Template or from a live object, in two passes inside a
 * CreationBatch. The first pass creates the objects and components; the second sets fields, when
 * each link target already exists. Templates have their fields read from JSON layers with a
 * TemplateLinks table, while live objects are copied with CopyFields and a map from original ids
 * to copy ids. The public overloads differ in the source and in whether a pose is given, and
 * return null after a log line when there is nothing to copy.
 */
#include "engine/data/instantiate.h"

#include <map>

#include "engine/core/log.h"
#include "engine/data/component_registry.h"
#include "engine/data/field_cloner.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/template_links.h"

namespace rs {
namespace {

// Members of a component's entry that describe the entry and aren't fields. The list is static
// because the reader is given a pointer to it.
const std::vector<std::string>& ReservedKeys() {
  static const std::vector<std::string> keys = {"type", "id", "enabled", "fields"};
  return keys;
}

// Passed by pointer below; null means the root keeps the placement it got from its fields.
struct Pose {
  Vector3 position;
  Quaternion rotation;
};

// Builds the tree's objects; must run inside a CreationBatch so nothing wakes before every
// field is set. Roots go into `scene` when given, else under `parent` (or the active scene).
std::vector<GameObject*> BuildTree(const Template& tree, Scene* scene, Transform* parent) {
  const auto& nodes = tree.objects();
  // Both tables run parallel to the template: objects[i] is made from nodes[i] and
  // components[i][k] from its component k. Null marks something that wasn't made.
  std::vector<GameObject*> objects(nodes.size(), nullptr);
  std::vector<std::vector<Component*>> components(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const TemplateObject& node = nodes[i];
    GameObject* object = nullptr;
    // `parent` is an index into the same list, and its object must already be made, so parents
    // have to come before their children. If the parent was skipped the child is too, and with it
    // the whole branch.
    if (node.parent >= 0) {
      GameObject* owner = objects[static_cast<size_t>(node.parent)];
      if (!owner) continue;
      object = GameObject::Create(node.name, owner->transform());
    } else if (scene) {
      object = GameObject::CreateInScene(*scene, node.name);
    } else {
      object = GameObject::Create(node.name, parent);
    }
    object->SetLayer(node.layer);
    if (node.tag != object->tag()) object->SetTag(node.tag);
    if (!node.active) object->SetActive(false);
    auto& made = components[i];
    made.resize(node.components.size(), nullptr);
    // Entry 0 describes the transform, so a node needs at least one component. A plain Transform
    // comes with the object; another type is created and added. made[0] is read afterwards, so it
    // is the transform the object ends up with.
    const TemplateComponent& transform = node.components[0];
    if (transform.type->name != Transform::kTypeName && transform.type->create)
      object->AddComponent(transform.type->create());
    made[0] = object->transform();
    for (size_t k = 1; k < node.components.size(); ++k) {
      const TemplateComponent& entry = node.components[k];
      // A component that can't be created leaves its slot null instead of closing the gap. If the
      // second of three fails, the slots are transform, null, third, and the indexes still fit the
      // template.
      std::unique_ptr<Component> component = entry.type->create ? entry.type->create() : nullptr;
      if (!component) continue;
      if (!entry.enabled) component->SetEnabled(false);
      made[k] = object->AddComponent(std::move(component));
    }
    objects[i] = object;
  }
  // Built after the loop, when both tables are full, so a link from the first object to the last
  // can be resolved.
  TemplateLinks links(tree, &objects, &components);
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (size_t k = 0; k < nodes[i].components.size(); ++k) {
      Component* component = components[i][k];
      const TemplateComponent& entry = nodes[i].components[k];
      // Without layers the template sets nothing here and the component keeps its defaults.
      if (!component || entry.layers.empty()) continue;
      std::vector<JsonFieldReader::Layer> layers;
      layers.reserve(entry.layers.size());
      for (const auto& layer : entry.layers)
        layers.push_back({layer.fields, layer.scope, false, layer.entry});
      JsonFieldReader::Options options;
      options.reportErrors = false;  // reported once, when the template was loaded
      options.checkUnknownFields = false;
      options.links = &links;
      JsonFieldReader reader(std::move(layers), std::move(options));
      reader.IgnoreKeys(&ReservedKeys());
      // An exception costs only the rest of this component's fields; the remaining components are
      // still read.
      try {
        reader.Read(*component);
      } catch (const std::exception& e) {
        Log::Error(tree.file(), ": object '", nodes[i].path, "': ", entry.type->name,
                   ": reading fields failed: ", e.what());
      }
    }
  }
  return objects;
}

GameObject* InstantiateTemplate(const Template& original, Transform* parent, const Pose* pose) {
  if (!original.valid() || original.roots().empty()) {
    Log::Error("instantiate: template '", original.resourcePath(), "' has no objects");
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    // The inner block closes the batch before the return. Name and pose are set inside it, so
    // Awake already sees them.
    CreationBatch batch;
    std::vector<GameObject*> objects = BuildTree(original, nullptr, parent);
    root = objects[static_cast<size_t>(original.roots().front())];
    root->SetName(root->name() + CLONE_SUFFIX);
    // Comes after BuildTree because reading the root's transform fields would overwrite the pose.
    if (pose) root->transform()->SetPositionAndRotation(pose->position, pose->rotation);
    // Extra roots only exist in scene-shaped trees; a template has one.
  }
  return root;
}

// Lists an object before its children, an order InstantiateLive depends on. A destroyed child is
// left out with everything below it; the starting object isn't tested, so the caller does that.
void CollectTree(const GameObject& object, std::vector<const GameObject*>& out) {
  out.push_back(&object);
  for (Transform* child : object.transform()->children())
    if (!child->gameObject()->IsDestroyed()) CollectTree(*child->gameObject(), out);
}

GameObject* InstantiateLive(const GameObject& original, Transform* parent, const Pose* pose) {
  if (original.IsDestroyed()) {
    Log::Error("instantiate: '", original.name(), "' is destroyed");
    return nullptr;
  }
  std::vector<const GameObject*> sources;
  CollectTree(original, sources);
  std::map<uint64_t, ObjectId> remap;  // original id -> copy id
  // Packs both halves of an id into one number: index 3, generation 2 gives 3 * 2^32 + 2 =
  // 12884901890. With the generation included, a reused index isn't taken for the earlier object.
  auto key = [](ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; };
  std::vector<GameObject*> copies(sources.size(), nullptr);
  // Original and copy of each component, collected while building and then used twice: for the id
  // map and for copying fields.
  std::vector<std::pair<Component*, Component*>> pairs;
  GameObject* root = nullptr;
  {
    CreationBatch batch;
    std::map<const GameObject*, GameObject*> copyOf;
    for (size_t i = 0; i < sources.size(); ++i) {
      const GameObject& source = *sources[i];
      // Only the first source goes under the requested parent. For the others the parent was
      // listed earlier, so copyOf already holds its copy.
      Transform* under =
          i == 0 ? parent : copyOf[source.transform()->parent()->gameObject()]->transform();
      GameObject* copy =
          GameObject::Create(i == 0 ? source.name() + CLONE_SUFFIX : source.name(), under);
      copyOf[&source] = copy;
      copy->SetLayer(source.layer());
      copy->SetTag(source.tag());
      if (!source.activeSelf()) copy->SetActive(false);
      Transform* sourceTransform = source.transform();
      // A special transform type must be added before copy->transform() is read below, or the pair
      // would hold the transform it replaces.
      if (std::string_view(sourceTransform->GetTypeName()) != Transform::kTypeName) {
        if (auto replacement = ComponentRegistry::Create(sourceTransform->GetTypeName()))
          copy->AddComponent(std::move(replacement));
        else
          Log::Warning("instantiate '", original.name(), "': ", sourceTransform->GetTypeName(),
                       " is not registered; the copy has a plain Transform");
      }
      pairs.emplace_back(sourceTransform, copy->transform());
      for (const auto& component : source.components()) {
        // The transform was paired above; adding it again would give the copy a second one.
        if (component.get() == sourceTransform || component->IsDestroyed()) continue;
        std::unique_ptr<Component> made = ComponentRegistry::Create(component->GetTypeName());
        if (!made) {
          Log::Warning("instantiate '", original.name(), "': component type ",
                       component->GetTypeName(), " is not registered; left out of the copy");
          continue;
        }
        if (!component->enabled()) made->SetEnabled(false);
        Component* added = copy->AddComponent(std::move(made));
        pairs.emplace_back(component.get(), added);
      }
      remap[key(source.id())] = copy->id();
      copies[i] = copy;
    }
    // Must finish before any field is copied: a link to a component later in the list would
    // otherwise find no entry and keep pointing at the original.
    for (auto& [from, to] : pairs) remap[key(from->id())] = to->id();
    // An id without an entry is returned unchanged. A gun's link to a muzzle in the same tree
    // moves to the copied muzzle, while its link to a gate elsewhere in the level still names that
    // gate.
    LinkRemap map = [&](ObjectId id) {
      auto it = remap.find(key(id));
      return it == remap.end() ? id : it->second;
    };
    // A failed pair is logged by CopyFields and doesn't stop the others.
    for (auto& [from, to] : pairs) CopyFields(*from, *to, map);
    root = copies[0];
    // Set last, since copying the fields has just given the root the original's placement.
    if (pose) root->transform()->SetPositionAndRotation(pose->position, pose->rotation);
  }
  return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
  return InstantiateTemplate(original, parent, nullptr);
}
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  Pose pose{position, rotation};
  return InstantiateTemplate(original, parent, &pose);
}
GameObject* Instantiate(const GameObject& original, Transform* parent) {
  return InstantiateLive(original, parent, nullptr);
}
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  Pose pose{position, rotation};
  return InstantiateLive(original, parent, &pose);
}
// Get() may load the template on this call, so the first use can cost a file read. An unset link
// and a failed load both arrive here as null.
GameObject* Instantiate(const AssetRef<Template>& original, Transform* parent) {
  const Template* tree = original.Get();
  if (!tree) {
    Log::Error("instantiate: template '", original.path(), "' is not set or missing");
    return nullptr;
  }
  return Instantiate(*tree, parent);
}
GameObject* Instantiate(const AssetRef<Template>& original, Vector3 position, Quaternion rotation,
                        Transform* parent) {
  const Template* tree = original.Get();
  if (!tree) {
    Log::Error("instantiate: template '", original.path(), "' is not set or missing");
    return nullptr;
  }
  return Instantiate(*tree, position, rotation, parent);
}

// Unlike Instantiate, this builds every root, keeps the names as written and takes no pose. The
// batch lasts until the function returns, so the roots are collected before it closes.
std::vector<GameObject*> InstantiateInScene(const Template& tree, Scene& scene) {
  std::vector<GameObject*> roots;
  CreationBatch batch;
  std::vector<GameObject*> objects = BuildTree(tree, &scene, nullptr);
  // A root that wasn't made is left out, so the result may be shorter than tree.roots().
  for (int root : tree.roots())
    if (GameObject* object = objects[static_cast<size_t>(root)]) roots.push_back(object);
  return roots;
}

}  // namespace rs
