// Cloning a live object tree: fields copied through the same visitor, links inside the tree
// remapped to the copies, links outside kept.
#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {

// Builds object trees in code, clones them with Instantiate and checks the copies field by field.
// A link to something within the tree must point at its counterpart in the copy, while a link to
// anything else must keep its target. Further tests cover the moment at which copies wake,
// components that can't be copied, and the two functions that copy fields without cloning an
// object.
class InstantiateLiveTest : public DataTest {};

// Never registered.
class Local : public Component {
  RS_COMPONENT(Local)
};

TEST_F(InstantiateLiveTest, CopiesFieldsAndRemapsInsideLinks) {
  GameObject* outsider = GameObject::Create("Outsider");
  GameObject* root = GameObject::Create("Squad");
  root->SetLayer(6);
  root->SetTag("Player");
  GameObject* body = GameObject::Create("Body", root->transform());
  GameObject* muzzle = GameObject::Create("Muzzle", body->transform());
  GameObject* off = GameObject::Create("Off", root->transform());
  // Inactive and disabled states belong to the copy too; Off and its Marker test one each.
  off->SetActive(false);
  body->transform()->SetLocalPosition({0, 1, 0});
  Gun* gun = body->AddComponent<Gun>();
  gun->damage = 7;
  gun->muzzle = muzzle->transform();
  gun->bulletTemplate.Set(Resources::Load<Template>("Weapons/Bullet"));  // set in code, no path
  Trooper* brain = root->AddComponent<Trooper>();
  brain->level = 5;
  brain->costs = {{Kind::Sniper, 4}};
  brain->gatePayments = {{2, 20}};
  brain->gun = gun;
  brain->target = outsider;
  brain->head = muzzle->transform();
  // Mixes the tree's own root, an object outside it and an inactive child, so one list needs both
  // remapping and keeping.
  brain->squad = {Ref<GameObject>(root), Ref<GameObject>(outsider), Ref<GameObject>(off)};
  Marker* marker = off->AddComponent<Marker>();
  marker->SetEnabled(false);

  // The given position and rotation apply to the root of the copy; children keep their local
  // values.
  GameObject* copy = Instantiate(*root, Vector3(0, 0, 10), math::kIdentity);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Squad(Clone)");
  EXPECT_EQ(copy->layer(), 6);
  EXPECT_EQ(copy->tag(), "Player");
  EXPECT_TRUE(math::NearlyEqual(copy->transform()->position(), Vector3(0, 0, 10)));
  GameObject* copyBody = copy->transform()->Find("Body")->gameObject();
  GameObject* copyMuzzle = copy->transform()->Find("Body/Muzzle")->gameObject();
  GameObject* copyOff = copy->transform()->Find("Off")->gameObject();
  // Only the root's name gets the "(Clone)" suffix, so paths such as "Body/Muzzle" still work in
  // the copy.
  EXPECT_EQ(copyBody->name(), "Body");
  EXPECT_EQ(copyBody->transform()->localPosition(), Vector3(0, 1, 0));
  EXPECT_FALSE(copyOff->activeSelf());
  EXPECT_FALSE(copyOff->GetComponent<Marker>()->enabled());

  Gun* copyGun = copyBody->GetComponent<Gun>();
  ASSERT_TRUE(copyGun);
  EXPECT_NE(copyGun, gun);
  EXPECT_EQ(copyGun->damage, 7.0f);
  EXPECT_EQ(copyGun->muzzle.Get(), copyMuzzle->transform());
  // The template is an asset and not part of the tree, so both guns share it.
  EXPECT_EQ(copyGun->bulletTemplate.Get(), gun->bulletTemplate.Get());

  Trooper* copyBrain = copy->GetComponent<Trooper>();
  EXPECT_EQ(copyBrain->level, 5);
  EXPECT_EQ(copyBrain->costs, brain->costs);
  EXPECT_EQ(copyBrain->gatePayments, brain->gatePayments);
  EXPECT_EQ(copyBrain->gun.Get(), copyGun);
  EXPECT_EQ(copyBrain->target.Get(), outsider);  // outside the copied tree: kept
  EXPECT_EQ(copyBrain->head.Get(), copyMuzzle->transform());
  // ASSERT stops the test here, since indexing a shorter list below would be undefined.
  ASSERT_EQ(copyBrain->squad.size(), 3u);
  EXPECT_EQ(copyBrain->squad[0].Get(), copy);
  EXPECT_EQ(copyBrain->squad[1].Get(), outsider);
  EXPECT_EQ(copyBrain->squad[2].Get(), copyOff);
  // The original is untouched.
  EXPECT_EQ(brain->gun.Get(), gun);
  EXPECT_EQ(root->name(), "Squad");
}

TEST_F(InstantiateLiveTest, CopyOfAnInstanceWakesAfterItsLinksAreSet) {
  auto chain = Resources::Load<Template>("Tests/AwakeChain");
  GameObject* first = Instantiate(*chain);
  // Changed after the template was instantiated, so a 10 in the copy shows that live values are
  // copied and not the template's.
  first->GetComponent<AwakeProbe>()->value = 10;
  // Drops the entries of the first instance so that the log holds the second one's wakes alone.
  AwakeProbe::log.clear();
  // The copy is placed under its own original, so the tree being cloned is also the one that gains
  // a child.
  GameObject* second = Instantiate(*first, first->transform());
  EXPECT_EQ(second->transform()->parent(), first->transform());
  // A wakes first yet already sees C with its value 3, so all fields and links were set before the
  // first Awake. The doubled suffix comes from cloning an object that was a clone already.
  EXPECT_EQ(AwakeProbe::log, (std::vector<std::string>{"A(Clone)(Clone):10->C:3",
                                                       "B:2->A(Clone)(Clone):10", "C:3->B:2"}));
}

TEST_F(InstantiateLiveTest, UnregisteredComponentIsLeftOutWithALogLine) {
  GameObject* root = GameObject::Create("Root");
  root->AddComponent<Local>();
  root->AddComponent<Marker>()->value = 3;
  LogLines log;
  GameObject* copy = Instantiate(*root);
  // Just the unregistered component is skipped; the object and its Marker are still copied.
  EXPECT_EQ(copy->GetComponent<Local>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Marker>()->value, 3);
  EXPECT_TRUE(log.Contains("Local is not registered")) << log.All();
}

TEST_F(InstantiateLiveTest, CopyFieldsRefusesDifferentTypes) {
  GameObject* root = GameObject::Create("Root");
  Marker* marker = root->AddComponent<Marker>();
  Gun* gun = root->AddComponent<Gun>();
  LogLines log;
  // Both are components with visitable fields, but a copy needs the same type on both sides, so
  // the call returns false and logs why.
  EXPECT_FALSE(CopyFields(*marker, *gun));
  EXPECT_TRUE(log.Contains("the types differ"));
}

TEST_F(InstantiateLiveTest, CopyRecordFields) {
  // The target starts as None and 0, so equality afterwards proves that both fields were copied.
  // Cost is a plain struct: its VisitFields is enough, with no component or registration.
  Cost from{Kind::Shotgun, 8}, to;
  EXPECT_TRUE(CopyRecordFields(from, to));
  EXPECT_EQ(to, from);
}

}  // namespace
}  // namespace rs::testing
