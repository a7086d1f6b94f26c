/*
 * All functions share one process-wide map from object to UiNode: Add creates the node on first
 * use, Find only looks, and Remove erases it once nothing is listed.
 */
#include "engine/ui/ui_node_index.h"

#include <algorithm>
#include <unordered_map>

namespace rs {
namespace {
std::unordered_map<const GameObject*, UiNode>& Nodes() {
  // Never freed: components that outlive the program's statics still leave it safely.
  static auto* nodes = new std::unordered_map<const GameObject*, UiNode>();
  return *nodes;
}
}  // namespace

// The pointer stays valid while other objects are added, since rehashing doesn't move map
// elements, but not after this node is erased.
const UiNode* UiNodeIndex::Find(const GameObject* object) {
  auto& nodes = Nodes();
  auto it = nodes.find(object);
  return it == nodes.end() ? nullptr : &it->second;
}

void UiNodeIndex::Add(const GameObject* object, Graphic* graphic) {
  if (!object) return;
  auto& list = Nodes()[object].graphics;
  if (std::find(list.begin(), list.end(), graphic) == list.end()) list.push_back(graphic);
}
void UiNodeIndex::Add(const GameObject* object, CanvasGroup* group) {
  if (object) Nodes()[object].group = group;
}
void UiNodeIndex::Add(const GameObject* object, RectMask* mask) {
  if (object) Nodes()[object].mask = mask;
}
void UiNodeIndex::Add(const GameObject* object, Canvas* canvas) {
  if (object) Nodes()[object].canvas = canvas;
}

// Compares addresses and doesn't read the component, so it can run while that component is being
// freed. A group replaced by a later Add no longer matches, which leaves the newer one listed.
void UiNodeIndex::Remove(const GameObject* object, const void* component) {
  auto& nodes = Nodes();
  auto it = nodes.find(object);
  if (it == nodes.end()) return;
  UiNode& node = it->second;
  std::erase_if(node.graphics,
                [&](const Graphic* g) { return static_cast<const void*>(g) == component; });
  if (static_cast<const void*>(node.group) == component) node.group = nullptr;
  if (static_cast<const void*>(node.mask) == component) node.mask = nullptr;
  if (static_cast<const void*>(node.canvas) == component) node.canvas = nullptr;
  if (node.graphics.empty() && !node.group && !node.mask && !node.canvas) nodes.erase(it);
}

void UiNodeIndex::Clear() {
  Nodes().clear();
}

}  // namespace rs
