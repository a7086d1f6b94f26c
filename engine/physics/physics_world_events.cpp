// Trigger and contact pairs: found from Bullet's contact manifolds after each step, compared
// with the previous step's pairs, and reported to the components of both sides.

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace rs::detail {
namespace {

// Turns the contact manifolds Bullet leaves after a step into enter and exit callbacks. Touches
// are sorted and grouped by their pair of side keys, then merged with the previous step's table,
// which has the same order, to tell new pairs from continuing and vanished ones. Triggers and
// contacts take the same path through separate tables, and triggers are delivered first. A
// callback may end pairs through EndPairsOf while delivery is running, so that method only flags
// entries, and the delivery loops check the alive flag again before each side.
PhysObject* ObjectOf(const btCollisionObject* object) {
  return object ? static_cast<PhysObject*>(object->getUserPointer()) : nullptr;
}

// One touching collider pair (one manifold), sides ordered by key.
struct Touch {
  // The smaller key comes first, so two sides form the same pair whichever of them Bullet lists
  // first. Key, entry and body of a side must be swapped together.
  uint64_t key[2];
  ColliderEntry* entry[2];
  BodyEntry* body[2];
  const btPersistentManifold* manifold;
  bool swapped;  // entry[0] is the manifold's second body
};

// Keys decide first, which puts the touches of one pair next to each other. The collider serials
// then order them within the pair independently of the manifold order.
bool TouchLess(const Touch& a, const Touch& b) {
  if (a.key[0] != b.key[0]) return a.key[0] < b.key[0];
  if (a.key[1] != b.key[1]) return a.key[1] < b.key[1];
  if (a.entry[0]->serial != b.entry[0]->serial) return a.entry[0]->serial < b.entry[0]->serial;
  return a.entry[1]->serial < b.entry[1]->serial;
}

// Uses the same key order as TouchLess, so MergePairs can walk the table and the groups side by
// side in one pass.
bool PairLess(const PairState& p, uint64_t k0, uint64_t k1) {
  return p.side[0].key != k0 ? p.side[0].key < k0 : p.side[1].key < k1;
}

// Runs `call` on every enabled component of an active object, guarding against components
// and objects that callbacks destroy or switch off on the way.
template <class Call>
void Send(GameObject* object, const char* name, const Call& call) {
  if (!object || object->IsDestroyed() || !object->activeInHierarchy()) return;
  std::vector<Ref<Component>> targets;
  targets.reserve(object->components().size());
  for (const auto& c : object->components())
    if (c.get() != object->transform()) targets.emplace_back(c.get());
  for (const auto& ref : targets) {
    Component* c = ref.Get();
    if (!c || c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
    if (!object->activeInHierarchy()) return;
    Engine::Invoke(c, name, [&] { call(c); });
  }
}

// The objects that hear about a side: the collider's own, and its body's when elsewhere.
template <class Call>
void SendToSide(Collider* self, Rigidbody* body, const char* name, const Call& call) {
  GameObject* own = self->gameObject();
  Send(own, name, call);
  // Without the comparison, a body on the collider's own object would get the same event twice.
  if (body && body->gameObject() != own) Send(body->gameObject(), name, call);
}

// Describes the pair as side k sees it: for k = 0 the collider and rigidbody come from side 1 and
// the "this" fields from side 0. Contacts and impulse are not filled in here. Enter reports start
// from this result too, then replace the velocity and add the contacts.
Collision ExitCollision(const PairState& pair, int k) {
  Collision c;
  const PairSide& self = pair.side[k];
  const PairSide& other = pair.side[1 - k];
  c.collider = other.collider.Get();
  c.rigidbody = other.body.Get();
  c.thisCollider = self.collider.Get();
  c.thisRigidbody = self.body.Get();
  c.transform =
      c.rigidbody ? c.rigidbody->transform() : (c.collider ? c.collider->transform() : nullptr);
  c.gameObject = c.transform ? c.transform->gameObject() : nullptr;
  Vector3 otherVelocity = c.rigidbody ? c.rigidbody->velocity() : Vector3(0.0f);
  Vector3 selfVelocity = c.thisRigidbody ? c.thisRigidbody->velocity() : Vector3(0.0f);
  // A side without a body counts as standing still. A body moving at 3 along x against such a side
  // sees -3, and the still side sees +3.
  c.relativeVelocity = otherVelocity - selfVelocity;
  return c;
}

struct Grouped : PairTouch {
  size_t begin, end;  // touches of the group
};

std::vector<Grouped> GroupTouches(std::vector<Touch>& touches) {
  std::sort(touches.begin(), touches.end(), TouchLess);
  std::vector<Grouped> groups;
  for (size_t i = 0; i < touches.size();) {
    Grouped g{{{touches[i].key[0], touches[i].key[1]},
               {touches[i].entry[0], touches[i].entry[1]},
               {touches[i].body[0], touches[i].body[1]}},
              i,
              i};
    size_t j = i;
    for (; j < touches.size() && touches[j].key[0] == g.key[0] && touches[j].key[1] == g.key[1];
         ++j)
      for (int k = 0; k < 2; ++k)
        if (touches[j].entry[k]->serial < g.first[k]->serial) g.first[k] = touches[j].entry[k];
    g.end = j;
    groups.push_back(g);
    i = j;
  }
  return groups;
}

// Merges this step's groups with last step's pairs: continuing pairs keep their state, new
// ones are listed in `entered`, vanished live ones in `exited`.
template <class Group>
void MergePairs(std::vector<PairState>& table, const std::vector<Group>& groups,
                std::vector<size_t>& entered, std::vector<PairState>& exited) {
  // Most steps of a standing fight change no pair: then the table stays as it is.
  if (table.size() == groups.size() && std::equal(table.begin(), table.end(), groups.begin(),
                                                  [](const PairState& p, const Group& g) {
                                                    return p.alive && p.side[0].key == g.key[0] &&
                                                           p.side[1].key == g.key[1];
                                                  }))
    return;
  std::vector<PairState> next;
  next.reserve(groups.size());
  size_t p = 0;
  for (const Group& g : groups) {
    while (p < table.size() && PairLess(table[p], g.key[0], g.key[1])) {
      if (table[p].alive && table[p].entered) exited.push_back(table[p]);
      ++p;
    }
    bool same =
        p < table.size() && table[p].side[0].key == g.key[0] && table[p].side[1].key == g.key[1];
    if (same && table[p].alive) {
      next.push_back(table[p]);
      ++p;
      continue;
    }
    if (same) ++p;
    PairState s;
    for (int k = 0; k < 2; ++k) {
      s.side[k].key = g.key[k];
      s.side[k].collider = g.first[k]->collider;
      s.side[k].body = g.body[k] ? g.body[k]->rigidbody : nullptr;
    }
    entered.push_back(next.size());
    next.push_back(s);
  }
  for (; p < table.size(); ++p)
    if (table[p].alive && table[p].entered) exited.push_back(table[p]);
  table.swap(next);
}

bool KeyLess(const PairState& a, const PairState& b) {
  return PairLess(a, b.side[0].key, b.side[1].key);
}

// Walks two key-sorted lists as one, in key order; `take(fromFirst, index)`.
template <class A, class B, class Less, class Take>
void InKeyOrder(const A& first, const B& second, const Less& less, const Take& take) {
  size_t i = 0, j = 0;
  while (i < first.size() || j < second.size()) {
    const bool fromFirst = j >= second.size() || (i < first.size() && !less(second[j], first[i]));
    if (fromFirst)
      take(true, i++);
    else
      take(false, j++);
  }
}

// Pairs that ended in one table and began in the other within the same step are one pair
// going on: the new entry takes the old one's state and neither report is sent.
void CarryOver(std::vector<PairState>& exited, std::vector<PairState>& table,
               std::vector<size_t>& entered) {
  if (exited.empty() || entered.empty()) return;
  std::vector<bool> carried(exited.size(), false);
  size_t e = 0;
  std::erase_if(entered, [&](size_t index) {
    PairState& pair = table[index];
    while (e < exited.size() && KeyLess(exited[e], pair)) ++e;
    if (e == exited.size() || KeyLess(pair, exited[e])) return false;
    pair.entered = exited[e].entered;
    carried[e] = true;
    return true;
  });
  size_t i = 0;
  std::erase_if(exited, [&](const PairState&) { return carried[i++]; });
}

}  // namespace

void PhysicsWorld::CollectAndDeliverEvents() {
  std::vector<Touch> triggerTouches;
  std::vector<Touch> contactTouches;
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    if (count == 0) continue;
    PhysObject* a = ObjectOf(m->getBody0());
    PhysObject* b = ObjectOf(m->getBody1());
    if (!a || !b || !a->inWorld || !b->inWorld) continue;
    const bool trigger =
        a->kind == PhysObject::Kind::Trigger || b->kind == PhysObject::Kind::Trigger;
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& point = m->getContactPoint(p);
      if (trigger && point.getDistance() > 0.0f) continue;  // triggers need a real overlap
      ColliderEntry* ea = a->ColliderAt(point.m_index0);
      ColliderEntry* eb = b->ColliderAt(point.m_index1);
      if (!ea || !eb || !ea->collider || !eb->collider || !LayersCollide(ea->layer, eb->layer))
        break;
      Touch t{{a->SideKey(ea), b->SideKey(eb)}, {ea, eb}, {a->body, b->body}, m, false};
      if (t.key[1] < t.key[0]) {
        std::swap(t.key[0], t.key[1]);
        std::swap(t.entry[0], t.entry[1]);
        std::swap(t.body[0], t.body[1]);
        t.swapped = true;
      }
      (trigger ? triggerTouches : contactTouches).push_back(t);
      break;
    }
  }

  std::vector<Grouped> triggerGroups = GroupTouches(triggerTouches);
  std::vector<Grouped> contactGroups = GroupTouches(contactTouches);
  std::vector<size_t> triggerEntered, contactEntered;
  std::vector<PairState> triggerExited, contactExited;
  MergePairs(triggerPairs_, triggerGroups, triggerEntered, triggerExited);
  MergePairs(contactPairs_, contactGroups, contactEntered, contactExited);
  // The grid's trigger pairs never meet Bullet's: merged by key, the reports keep the order
  // one table would give.
  std::vector<size_t> gridEntered;
  std::vector<PairState> gridExited;
  MergePairs(gridPairs_, gridTouches_, gridEntered, gridExited);
  gridTouches_.clear();
  // A collider that moved into or out of the grid (a new layer) while touching: its pair
  // changed tables, not state, and reports nothing.
  CarryOver(gridExited, triggerPairs_, triggerEntered);
  CarryOver(triggerExited, gridPairs_, gridEntered);

  // Contact reports for new pairs are built now, while the manifolds are sure to exist.
  std::vector<std::pair<size_t, std::array<Collision, 2>>> contactReports;
  contactReports.reserve(contactEntered.size());
  for (size_t index : contactEntered) {
    const PairState& pair = contactPairs_[index];
    auto group = std::find_if(contactGroups.begin(), contactGroups.end(), [&](const Grouped& g) {
      return g.key[0] == pair.side[0].key && g.key[1] == pair.side[1].key;
    });
    std::array<Collision, 2> report;
    for (int k = 0; k < 2; ++k) {
      report[static_cast<size_t>(k)] = ExitCollision(pair, k);
      Collision& c = report[static_cast<size_t>(k)];
      Vector3 selfVelocity = group->body[k] ? group->body[k]->preVelocity : Vector3(0.0f);
      Vector3 otherVelocity = group->body[1 - k] ? group->body[1 - k]->preVelocity : Vector3(0.0f);
      c.relativeVelocity = otherVelocity - selfVelocity;
      for (size_t t = group->begin; t < group->end; ++t) {
        const Touch& touch = contactTouches[t];
        // Is this side the manifold's first body?
        bool selfIsBody0 = (k == 0) != touch.swapped;
        for (int p = 0; p < touch.manifold->getNumContacts(); ++p) {
          const btManifoldPoint& mp = touch.manifold->getContactPoint(p);
          ContactPoint cp;
          cp.point = FromBt((mp.getPositionWorldOnA() + mp.getPositionWorldOnB()) * 0.5f);
          Vector3 normal = FromBt(mp.m_normalWorldOnB);  // from the second body toward the first
          cp.normal = selfIsBody0 ? normal : -normal;
          cp.separation = mp.getDistance();
          cp.thisCollider = touch.entry[k]->collider;
          cp.otherCollider = touch.entry[1 - k]->collider;
          c.impulse += cp.normal * mp.getAppliedImpulse();
          c.contacts.push_back(cp);
        }
      }
    }
    contactReports.emplace_back(index, std::move(report));
  }

  InKeyOrder(triggerExited, gridExited, KeyLess, [&](bool bullet, size_t i) {
    DeliverTriggerExit(bullet ? triggerExited[i] : gridExited[i]);
  });
  std::vector<PairState*> entering;
  entering.reserve(triggerEntered.size() + gridEntered.size());
  InKeyOrder(
      triggerEntered, gridEntered,
      [&](size_t grid, size_t bullet) { return KeyLess(gridPairs_[grid], triggerPairs_[bullet]); },
      [&](bool bullet, size_t i) {
        entering.push_back(bullet ? &triggerPairs_[triggerEntered[i]]
                                  : &gridPairs_[gridEntered[i]]);
      });
  for (PairState* entry : entering) {
    PairState& pair = *entry;
    if (!pair.alive) continue;
    pair.entered = true;
    for (int k = 0; k < 2 && pair.alive; ++k) {
      Collider* self = pair.side[k].collider.Get();
      Collider* other = pair.side[1 - k].collider.Get();
      if (!self || !other) continue;
      SendToSide(self, pair.side[k].body.Get(), "OnTriggerEnter",
                 [&](Component* c) { c->OnTriggerEnter(other); });
    }
  }
  for (PairState& pair : contactExited) DeliverCollisionExit(pair);
  for (auto& [index, report] : contactReports) {
    PairState& pair = contactPairs_[index];
    if (!pair.alive) continue;
    pair.entered = true;
    for (int k = 0; k < 2 && pair.alive; ++k) {
      Collider* self = pair.side[k].collider.Get();
      if (!self || !pair.side[1 - k].collider.Get()) continue;
      const Collision& collision = report[static_cast<size_t>(k)];
      SendToSide(self, pair.side[k].body.Get(), "OnCollisionEnter",
                 [&](Component* c) { c->OnCollisionEnter(collision); });
    }
  }
}

// The colliders are resolved again for each side, so side 1 is skipped if the callbacks of side 0
// made one of them unavailable.
void PhysicsWorld::DeliverTriggerExit(PairState& pair) {
  for (int k = 0; k < 2; ++k) {
    Collider* self = pair.side[k].collider.Get();
    Collider* other = pair.side[1 - k].collider.Get();
    if (!self || !other) continue;
    SendToSide(self, pair.side[k].body.Get(), "OnTriggerExit",
               [&](Component* c) { c->OnTriggerExit(other); });
  }
}

void PhysicsWorld::DeliverCollisionExit(PairState& pair) {
  for (int k = 0; k < 2; ++k) {
    Collider* self = pair.side[k].collider.Get();
    if (!self || !pair.side[1 - k].collider.Get()) continue;
    // Built right before sending, so side 1 gets the velocities as they are after the callbacks of
    // side 0.
    Collision collision = ExitCollision(pair, k);
    SendToSide(self, pair.side[k].body.Get(), "OnCollisionExit",
               [&](Component* c) { c->OnCollisionExit(collision); });
  }
}

void PhysicsWorld::EndPairsOf(uint64_t key, const Collider* collider, bool notify, bool withGrid) {
  auto matches = [&](const PairState& p) {
    if (p.side[0].key == key || p.side[1].key == key) return true;
    if (!collider) return false;
    return p.side[0].collider.id() == collider->id() || p.side[1].collider.id() == collider->id();
  };
  // Exits may end further pairs; the tables only change their flags meanwhile. Bullet's and
  // the grid's trigger pairs end in key order, as if they were one table.
  static const std::vector<PairState> kNone;
  InKeyOrder(triggerPairs_, withGrid ? gridPairs_ : kNone, KeyLess, [&](bool bullet, size_t i) {
    PairState& pair = bullet ? triggerPairs_[i] : gridPairs_[i];
    if (!pair.alive || !matches(pair)) return;
    pair.alive = false;
    if (!notify || !pair.entered) return;
    PairState copy = pair;
    DeliverTriggerExit(copy);
  });
  for (size_t i = 0; i < contactPairs_.size(); ++i) {
    if (!contactPairs_[i].alive || !matches(contactPairs_[i])) continue;
    contactPairs_[i].alive = false;
    if (!notify || !contactPairs_[i].entered) continue;
    PairState copy = contactPairs_[i];
    DeliverCollisionExit(copy);
  }
}

}  // namespace rs::detail
