// Trigger pairs found through the sphere grid. A crowd's zones and detection spheres overlap
// each other by the hundred; in Bullet's broadphase every one of them would walk past every
// box it overlaps each step. Instead they stay out of Bullet, and before each step:
//
// - each layer's grid spheres are sorted into a SphereGrid;
// - the grid spheres' neighbour list (SphereNeighbourList) holds the pairs within a skin of
//   touching, searched through the grids again only when a sphere may have come into reach;
//   its pairs are tested exactly (centres no farther apart than the radii's sum: Bullet's own
//   test for two spheres);
// - every other collision object that meets a grid layer (level triggers, pick-ups, the
//   camera's box) asks the grids around its box and lets Bullet's narrowphase decide.
//
// The touches come out sorted by the pair keys Bullet's pairs use, so they merge into the
// same enter and exit order (physics_world_events.cpp).

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

#include "engine/physics/physics_world.h"

namespace rs::detail {
namespace {

// How far Bullet's boxes reach past a shape: the contact margin and the broadphase's slack.
constexpr float kPairSlack = 0.02f + 0.05f;

bool PairKeyLess(const PairTouch& a, const PairTouch& b) {
  return a.key[0] != b.key[0] ? a.key[0] < b.key[0] : a.key[1] < b.key[1];
}

PairTouch Ordered(uint64_t keyA, ColliderEntry* a, BodyEntry* bodyA, uint64_t keyB,
                  ColliderEntry* b, BodyEntry* bodyB) {
  if (keyB < keyA) return {{keyB, keyA}, {b, a}, {bodyB, bodyA}};
  return {{keyA, keyB}, {a, b}, {bodyA, bodyB}};
}

}  // namespace

bool PhysicsWorld::ServedByGrid(const ColliderEntry& entry) const {
  return entry.trigger && ((settings_.gridTriggerLayers >> (entry.layer & 31)) & 1u) &&
         entry.collider && entry.collider->shapeKind() == ColliderShapeKind::Sphere &&
         dynamic_cast<const btSphereShape*>(entry.shape.get()) != nullptr;
}

void PhysicsWorld::CollectGridTouches() {
  gridTouches_.clear();
  ++gridStep_;
  gridSpheres_.clear();
  for (const auto& e : colliders_)
    if (e->own && e->own->inGrid && e->collider) gridSpheres_.push_back(e.get());
  if (gridSpheres_.empty()) {
    DropGridContacts(true);
    return;  // the next merge ends whatever was still listed
  }

  // One grid per layer; the members stay in creation order.
  layerGrids_.resize(kLayerCount);
  layerMembers_.resize(kLayerCount);
  uint32_t filled = 0;  // layers holding grid spheres now
  for (auto& members : layerMembers_) members.clear();
  std::vector<std::vector<SphereGrid::Sphere>> byLayer(kLayerCount);
  std::vector<SphereGrid::Sphere> centres(gridSpheres_.size());
  for (size_t i = 0; i < gridSpheres_.size(); ++i) {
    const ColliderEntry& e = *gridSpheres_[i];
    const auto& sphere = static_cast<const btSphereShape&>(*e.shape);
    centres[i] = {FromBt(e.ownObject->getWorldTransform().getOrigin()), sphere.getRadius()};
    const size_t layer = static_cast<size_t>(e.layer & 31);
    byLayer[layer].push_back(centres[i]);
    layerMembers_[layer].push_back(static_cast<uint32_t>(i));
    filled |= 1u << layer;
  }
  for (int layer = 0; layer < kLayerCount; ++layer)
    layerGrids_[static_cast<size_t>(layer)].Rebuild(byLayer[static_cast<size_t>(layer)],
                                                    &layerMembers_[static_cast<size_t>(layer)]);

  // Grid sphere with grid sphere: each pair once, in key order (a trigger's key is its
  // collider's serial, and the spheres stand in creation order). Only the pairs of the
  // neighbour list are tested; it searches the spheres again when one may have come in reach.
  neighbourSpheres_.resize(gridSpheres_.size());
  for (size_t i = 0; i < gridSpheres_.size(); ++i)
    neighbourSpheres_[i] = {centres[i].center, centres[i].radius, gridSpheres_[i]->serial,
                            gridSpheres_[i]->layer & 31};
  if (!gridNeighbours_.Holds(neighbourSpheres_, settings_.collisionMasks))
    gridNeighbours_.Rebuild(neighbourSpheres_, settings_.collisionMasks);
  gridNeighbours_.ForEachPair([&](uint32_t i, uint32_t j) {
    // As Bullet measures two spheres: the distance of the centres against the radii.
    const SphereGrid::Sphere& sa = centres[i];
    const SphereGrid::Sphere& sb = centres[j];
    const btScalar length = (ToBt(sa.center) - ToBt(sb.center)).length();
    if (length > sa.radius + sb.radius || length - (sa.radius + sb.radius) > 0.0f) return;
    ColliderEntry& a = *gridSpheres_[i];
    ColliderEntry& b = *gridSpheres_[j];
    if (!ObjectsMayPair(*a.own, *b.own)) return;
    a.inGridPair = b.inGridPair = true;
    gridTouches_.push_back({{a.serial, b.serial}, {&a, &b}, {a.own->body, b.own->body}});
  });

  // Grid spheres with everything else that meets their layers: few, and any shape.
  std::vector<PairTouch> partners;
  for (const auto& e : colliders_)
    if (e->own && e->own->inWorld && (e->own->collidesWith & filled))
      GridPartnerTouches(*e->own, partners);
  for (const auto& b : bodies_)
    if (b->object.inWorld && (b->object.collidesWith & filled))
      GridPartnerTouches(b->object, partners);
  DropGridContacts(false);
  if (partners.empty()) return;
  std::sort(partners.begin(), partners.end(), PairKeyLess);
  std::vector<PairTouch> merged;
  merged.reserve(gridTouches_.size() + partners.size());
  std::merge(gridTouches_.begin(), gridTouches_.end(), partners.begin(), partners.end(),
             std::back_inserter(merged), PairKeyLess);
  gridTouches_.swap(merged);
}

void PhysicsWorld::GridPartnerTouches(const PhysObject& partner, std::vector<PairTouch>& out) {
  const btCollisionObject* object = partner.object;
  if (!object || !object->getCollisionShape() || partner.colliders.empty()) return;
  const uint64_t partnerKey = partner.kind == PhysObject::Kind::Body && partner.body
                                  ? partner.body->serial
                              : partner.colliders[0] ? partner.colliders[0]->serial
                                                     : 0;
  btVector3 low, high;
  object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
  // Bullet keeps a pair while the two boxes, each grown by the contact margin and its
  // broadphase slack, overlap; so do we.
  const btVector3 slack(2 * kPairSlack, 2 * kPairSlack, 2 * kPairSlack);
  low -= slack;
  high += slack;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    if (!((partner.collidesWith >> layer) & 1u)) continue;
    const SphereGrid& grid = layerGrids_[static_cast<size_t>(layer)];
    grid.ForEachNear(FromBt(low), FromBt(high), [&](uint32_t index) {
      ColliderEntry& sphere = *gridSpheres_[index];
      if (!ObjectsMayPair(*sphere.own, partner)) return;
      PairTouch touch;
      if (GridContactTouch(sphere, partner, partnerKey, touch)) out.push_back(touch);
    });
  }
}

bool PhysicsWorld::GridContactTouch(ColliderEntry& sphere, const PhysObject& partner,
                                    uint64_t partnerKey, PairTouch& touch) {
  btCollisionObject* sphereObject = sphere.ownObject.get();
  btCollisionObject* partnerObject = partner.object;
  // Bullet's pair puts the side that entered its world first first.
  const bool sphereFirst = sphere.own->addOrder < partner.addOrder;
  btCollisionObject* first = sphereFirst ? sphereObject : partnerObject;
  btCollisionObject* second = sphereFirst ? partnerObject : sphereObject;
  const uint64_t orders[2] = {std::min(sphere.own->addOrder, partner.addOrder),
                              std::max(sphere.own->addOrder, partner.addOrder)};
  GridContact& contact = gridContacts_[{sphere.serial, partnerKey}];
  if (contact.algorithm && (contact.sides[0] != first || contact.sides[1] != second ||
                            contact.addOrders[0] != orders[0] || contact.addOrders[1] != orders[1]))
    FreeGridContact(contact);  // a side was rebuilt or re-entered: a new pair, as in Bullet
  btCollisionObjectWrapper w0(nullptr, first->getCollisionShape(), first,
                              first->getWorldTransform(), -1, -1);
  btCollisionObjectWrapper w1(nullptr, second->getCollisionShape(), second,
                              second->getWorldTransform(), -1, -1);
  const bool fresh = contact.algorithm == nullptr;
  if (fresh) {
    contact.algorithm = dispatcher_->findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    contact.sides[0] = first;
    contact.sides[1] = second;
    contact.addOrders[0] = orders[0];
    contact.addOrders[1] = orders[1];
  }
  contact.seenStep = gridStep_;
  if (!contact.algorithm) return false;
  // Neither side moved: the contact points found last time still hold (as in Bullet).
  if (fresh || sphere.own->moved || partner.moved) {
    btManifoldResult result(&w0, &w1);
    contact.algorithm->processCollision(&w0, &w1, world_->getDispatchInfo(), &result);
  }

  // As the step's events read Bullet's manifolds: the first point of real overlap decides.
  btManifoldArray manifolds;
  contact.algorithm->getAllContactManifolds(manifolds);
  ColliderEntry* touching = nullptr;
  for (int m = 0; m < manifolds.size(); ++m) {
    const btPersistentManifold* manifold = manifolds[m];
    const bool sphereIsBody0 = manifold->getBody0() == sphereObject;
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      if (point.getDistance() > 0.0f) continue;
      ColliderEntry* other = partner.ColliderAt(sphereIsBody0 ? point.m_index1 : point.m_index0);
      if (other && other->collider && LayersCollide(sphere.layer, other->layer) &&
          (!touching || other->serial < touching->serial))
        touching = other;
      break;
    }
  }
  if (!touching) return false;
  sphere.inGridPair = touching->inGridPair = true;
  if (partner.kind == PhysObject::Kind::Body && partner.body) partner.body->inGridPair = true;
  touch = Ordered(sphere.serial, &sphere, sphere.own->body, partner.SideKey(touching), touching,
                  partner.body);
  return true;
}

void PhysicsWorld::FreeGridContact(GridContact& contact) {
  if (!contact.algorithm) return;
  contact.algorithm->~btCollisionAlgorithm();
  dispatcher_->freeCollisionAlgorithm(contact.algorithm);
  contact.algorithm = nullptr;
}

void PhysicsWorld::DropGridContacts(bool all) {
  for (auto it = gridContacts_.begin(); it != gridContacts_.end();) {
    if (all || it->second.seenStep != gridStep_) {
      FreeGridContact(it->second);
      it = gridContacts_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rs::detail
