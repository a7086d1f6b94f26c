// The component registry: names, bases and factories.
#include "tests/engine/data/data_test_support.h"

namespace rs::testing {
namespace {

class ComponentRegistryTest : public DataTest {};

TEST_F(ComponentRegistryTest, FactoriesSetTheCallbackMask) {
  std::unique_ptr<Component> probe = ComponentRegistry::Create("AwakeProbe");
  ASSERT_TRUE(probe);
  EXPECT_STREQ(probe->GetTypeName(), "AwakeProbe");
  EXPECT_EQ(probe->callbackMask(), CallbackMaskOf<AwakeProbe>());
  EXPECT_NE(probe->callbackMask() & kCallbackUpdate, 0u);
  // A template-made component really updates.
  auto tree =
      Template::FromJson(R"({"root": {"components": [{"type": "AwakeProbe"}]}})", "inline.json");
  GameObject* object = Instantiate(*tree);
  EXPECT_EQ(object->GetComponent<AwakeProbe>()->callbackMask(), CallbackMaskOf<AwakeProbe>());
}

TEST_F(ComponentRegistryTest, LookupsAndBases) {
  EXPECT_TRUE(ComponentRegistry::Find("Transform"));  // the core's own
  EXPECT_TRUE(ComponentRegistry::Find("Transform")->isTransform);
  EXPECT_EQ(ComponentRegistry::Find("Nope"), nullptr);
  EXPECT_EQ(ComponentRegistry::Create("Unit"), nullptr);  // abstract
  EXPECT_TRUE(ComponentRegistry::IsA("Bandit", "Bandit"));
  EXPECT_TRUE(ComponentRegistry::IsA("Bandit", "Unit"));
  EXPECT_TRUE(ComponentRegistry::IsA("Bandit", "Component"));
  EXPECT_FALSE(ComponentRegistry::IsA("Unit", "Bandit"));
  EXPECT_FALSE(ComponentRegistry::IsA("Nope", "Component"));
  const ComponentType* before = ComponentRegistry::Find("Gun");
  ComponentRegistry::Register<Gun>();  // again: same entry, same address
  EXPECT_EQ(ComponentRegistry::Find("Gun"), before);
  auto names = ComponentRegistry::TypeNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "Trooper"), names.end());
}

TEST_F(ComponentRegistryTest, ForgottenTypeNameIsRefused) {
  // What a type without its own RS_COMPONENT would register: Marker's name with Marker as base.
  LogLines log;
  ComponentType type;
  type.name = "Marker";
  type.baseName = "Marker";
  ComponentRegistry::Add(type);
  EXPECT_TRUE(log.Contains("names itself as its base"));
  EXPECT_TRUE(ComponentRegistry::Find("Marker")->create);  // the good entry stays
}

}  // namespace
}  // namespace rs::testing
