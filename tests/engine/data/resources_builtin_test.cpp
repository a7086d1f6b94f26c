#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/data/data.h"

namespace rs {
namespace {

struct Shape {
  std::string name;
};

// Built-in assets are made in code; validation and loading must find them without a file,
// and a built-in prefix must not shadow names it doesn't know.
TEST(ResourcesBuiltinTest, BuiltinsLoadWithoutFilesAndUnknownNamesFallThrough) {
  Resources::RegisterLoader<Shape>("TestShape", {".shape.json"}, [](const LoadedFile&) { return std::make_shared<Shape>(); });
  Resources::RegisterBuiltin<Shape>("Shapes/", [](std::string_view path) -> std::shared_ptr<Shape> {
    if (path != "Shapes/Round") return nullptr;
    return std::make_shared<Shape>(Shape{"round"});
  });
  auto round = Resources::Load<Shape>("Shapes/Round");
  ASSERT_TRUE(round);
  EXPECT_EQ(round->name, "round");
  EXPECT_EQ(Resources::Load<Shape>("Shapes/Round"), round);  // cached like any asset
  EXPECT_TRUE(Resources::Exists("TestShape", "Shapes/Round"));
  EXPECT_FALSE(Resources::Exists("TestShape", "Shapes/Square"));
  EXPECT_FALSE(Resources::Load<Shape>("Shapes/Square"));
  EXPECT_FALSE(Resources::Load<Shape>("../Shapes/Round"));  // path rules still apply first
}

}  // namespace
}  // namespace rs
