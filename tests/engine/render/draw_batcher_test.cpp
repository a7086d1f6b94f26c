// Batching decides how many draws a crowd costs: identical soldiers must share one instanced
// draw, and neither a per-soldier tint nor a hit flash may break that. Transparent things must
// come out back to front, with small neighbours of one material merged into one draw.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/draw_batcher.h"
#include "engine/render/merged_geometry.h"
#include "engine/render/primitives.h"

namespace rs {
namespace {

class DrawBatcherTest : public testing::Test {
 protected:
  DrawItem Item(const Mesh& mesh, const Material& material,
                const MaterialPropertyBlock* block = nullptr, int subMesh = 0) {
    DrawItem item;
    item.mesh = &mesh;
    item.subMesh = subMesh;
    item.material = &material;
    item.properties = block;
    return item;
  }

  // Sorts and batches like the opaque pass; returns the batch sizes in order.
  std::vector<uint32_t> OpaqueBatches(const std::vector<DrawItem>& items, int maxInstances = 256) {
    std::vector<VisibleItem> visible;
    for (uint32_t i = 0; i < items.size(); ++i)
      visible.push_back(VisibleItem::Make(items[i], i, 0));
    DrawBatcher::SortOpaque(visible);
    std::vector<DrawBatch> batches;
    DrawBatcher::BuildBatches(visible, maxInstances, batches);
    std::vector<uint32_t> sizes;
    for (const auto& b : batches) sizes.push_back(b.count);
    return sizes;
  }

  Mesh box{Primitives::Box()};
  Mesh sphere{Primitives::Sphere()};
  MaterialPtr olive = Material::Lit(Color::FromHex(0x6B7A3AFF));
  MaterialPtr maroon = Material::Lit(Color::FromHex(0x6E1E24FF));
};

TEST_F(DrawBatcherTest, SameMeshAndMaterialShareOneDraw) {
  std::vector<DrawItem> items;
  for (int i = 0; i < 5; ++i) items.push_back(Item(box, *olive));
  EXPECT_EQ(OpaqueBatches(items), (std::vector<uint32_t>{5}));
}

TEST_F(DrawBatcherTest, InterleavedItemsRegroupAfterSorting) {
  std::vector<DrawItem> items = {Item(box, *olive), Item(sphere, *olive), Item(box, *maroon),
                                 Item(box, *olive), Item(sphere, *olive), Item(box, *maroon)};
  std::vector<uint32_t> sizes = OpaqueBatches(items);
  EXPECT_EQ(sizes, (std::vector<uint32_t>{2, 2, 2}));
}

TEST_F(DrawBatcherTest, ColourAndGlowTravelPerInstanceButOtherOverridesSplit) {
  MaterialPropertyBlock red, blue, flash, flashAgain, glowing, glowingToo;
  red.SetColor("_Color", {1, 0, 0, 1});
  blue.SetColor("_Color", {0, 0, 1, 1});
  flash.SetColor("_RimColor", {1, 1, 1, 1});
  flash.SetFloat("_RimPower", 0.5f);
  flashAgain.SetColor("_RimColor", {1, 0.5f, 0, 0.3f});
  flashAgain.SetColor("_Color", {0, 1, 0, 1});
  glowing.SetColor("_EmissionColor", {0.4f, 0, 0, 1});
  glowingToo.SetColor("_EmissionColor", {0.4f, 0, 0, 1});
  glowingToo.SetColor("_RimColor", {1, 1, 1, 1});

  // No block, a colour-only block, another colour: one draw with per-instance colours.
  EXPECT_EQ(OpaqueBatches({Item(box, *olive), Item(box, *olive, &red), Item(box, *olive, &blue)}),
            (std::vector<uint32_t>{3}));
  // A soldier flashing from a hit keeps sharing the crowd's draw, however far into the flash.
  EXPECT_EQ(OpaqueBatches({Item(box, *olive), Item(box, *olive, &flash), Item(box, *olive),
                           Item(box, *olive, &flashAgain)}),
            (std::vector<uint32_t>{4}));
  // Any other override is a uniform: it needs its own draw...
  EXPECT_EQ(OpaqueBatches({Item(box, *olive), Item(box, *olive, &glowing), Item(box, *olive)}),
            (std::vector<uint32_t>{2, 1}));
  // ...shared with those overriding it alike, whatever their tints and glows.
  EXPECT_EQ(OpaqueBatches({Item(box, *olive, &glowing), Item(box, *olive, &glowingToo)}),
            (std::vector<uint32_t>{2}));
}

TEST_F(DrawBatcherTest, WhatElseSplitsABatch) {
  DrawItem noShadow = Item(box, *olive);
  noShadow.receiveShadows = false;
  EXPECT_EQ(OpaqueBatches({Item(box, *olive), noShadow}), (std::vector<uint32_t>{1, 1}));

  MeshData twoParts = Primitives::Box();
  twoParts.AddSubMesh({0, 1, 2});
  Mesh combined(twoParts);
  EXPECT_EQ(OpaqueBatches({Item(combined, *olive, nullptr, 0), Item(combined, *olive, nullptr, 1)}),
            (std::vector<uint32_t>{1, 1}));

  auto single = Material::Lit(Color::White());
  single->SetInstancingEnabled(false);
  EXPECT_EQ(OpaqueBatches({Item(box, *single), Item(box, *single)}), (std::vector<uint32_t>{1, 1}));

  std::vector<DrawItem> many(7, Item(box, *olive));
  EXPECT_EQ(OpaqueBatches(many, 3), (std::vector<uint32_t>{3, 3, 1}));
}

TEST_F(DrawBatcherTest, TransparentSortsByQueueThenOrderThenBackToFront) {
  auto glass = Material::Unlit(Color(1, 1, 1, 0.5f));
  glass->SetBlendMode(BlendMode::Alpha);
  auto late = glass->Clone();
  late->SetRenderQueue(RenderQueue::Transparent + 1);

  std::vector<DrawItem> items = {Item(box, *glass), Item(box, *glass), Item(box, *late),
                                 Item(box, *glass), Item(box, *glass)};
  items[3].sortingOrder = 1;
  const float depths[] = {5, 20, 50, 40, 20};
  std::vector<VisibleItem> visible;
  for (uint32_t i = 0; i < items.size(); ++i) {
    visible.push_back(VisibleItem::Make(items[i], i, depths[i]));
  }
  DrawBatcher::SortTransparent(visible);
  std::vector<uint32_t> order;
  for (const auto& v : visible) order.push_back(v.index);
  // Queue 3000 first: order 0 far to near (the two at 20 keep their list order), then order 1;
  // queue 3001 last even though it is the farthest.
  EXPECT_EQ(order, (std::vector<uint32_t>{1, 4, 0, 3, 2}));

  // Neighbours that match still merge (instances draw in order, so back to front holds); the
  // other queue's material does not.
  std::vector<DrawBatch> batches;
  DrawBatcher::BuildBatches(visible, 256, batches);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].count, 4u);
}

TEST_F(DrawBatcherTest, TransparentNeighboursOfOneMaterialMergeInOrder) {
  auto smoke = Material::Particle(false);
  // Its own texture: a flash of the smoke's texture would join it premultiplied (see below).
  auto fire = Material::Particle(true, Texture::SoftDot(8));
  auto single = Material::Particle(false);
  single->SetInstancingEnabled(false);
  Mesh puffA{Primitives::Quad()}, puffB{Primitives::Quad()}, puffC{Primitives::Quad()};
  Mesh big{Primitives::Sphere(0.5f, 64, 32)};  // too many vertices to copy every frame
  ASSERT_FALSE(MergedGeometry::Fits(big));
  MaterialPropertyBlock tinted, flashing;
  tinted.SetColor("_Color", {1, 0, 0, 0.5f});
  flashing.SetColor("_RimColor", {1, 1, 1, 1});

  struct Case {
    const char* what;
    std::vector<DrawItem> items;  // already in back-to-front order
    std::vector<std::pair<uint32_t, bool>> batches;  // count, merged
  };
  const std::vector<Case> cases = {
      {"one mesh repeated is instanced", {Item(puffA, *smoke), Item(puffA, *smoke)}, {{2, false}}},
      {"different meshes merge",
       {Item(puffA, *smoke), Item(puffB, *smoke), Item(puffA, *smoke)},
       {{3, true}}},
      {"an instanced run turns into a merged one",
       {Item(puffA, *smoke), Item(puffA, *smoke), Item(puffC, *smoke)},
       {{3, true}}},
      {"a tint folds into the vertices",
       {Item(puffA, *smoke), Item(puffB, *smoke, &tinted)},
       {{2, true}}},
      {"another material in between keeps the order",
       {Item(puffA, *smoke), Item(puffB, *fire), Item(puffC, *smoke)},
       {{1, false}, {1, false}, {1, false}}},
      {"a different glow cannot share the one instance",
       {Item(puffA, *smoke), Item(puffB, *smoke, &flashing)},
       {{1, false}, {1, false}}},
      {"big meshes draw on their own",
       {Item(puffA, *smoke), Item(big, *smoke), Item(puffB, *smoke)},
       {{1, false}, {1, false}, {1, false}}},
      {"batching off merges nothing",
       {Item(puffA, *single), Item(puffB, *single)},
       {{1, false}, {1, false}}},
  };
  for (const Case& c : cases) {
    std::vector<VisibleItem> visible;
    for (uint32_t i = 0; i < c.items.size(); ++i)
      visible.push_back(VisibleItem::Make(c.items[i], i, 0));
    std::vector<DrawBatch> batches;
    DrawBatcher::BuildTransparentBatches(visible, 256, batches);
    std::vector<std::pair<uint32_t, bool>> got;
    for (const DrawBatch& b : batches) got.emplace_back(b.count, b.merged);
    EXPECT_EQ(got, c.batches) << c.what;
  }
}

// Smoke covers and flashes add light, but with one texture they bake into one premultiplied
// draw in their own back-to-front order; anything else between them still splits the run.
TEST_F(DrawBatcherTest, AlphaAndAdditiveParticlesOfOneTextureMergePremultiplied) {
  auto dot = Texture::SoftDot(8);
  auto smoke = Material::Particle(false, dot);
  auto flash = Material::Particle(true, dot);
  auto otherFlash = Material::Particle(true, Texture::SoftDot(16));
  auto ui = Material::Ui();
  auto opaqueLit = Material::Lit(Color::White());
  opaqueLit->SetBlendMode(BlendMode::Alpha);  // a see-through lit thing is not a particle
  Mesh puffA{Primitives::Quad()}, puffB{Primitives::Quad()}, puffC{Primitives::Quad()};
  MaterialPropertyBlock flashing;
  flashing.SetColor("_RimColor", {1, 1, 1, 1});

  struct Case {
    const char* what;
    std::vector<DrawItem> items;                            // already in back-to-front order
    std::vector<std::tuple<uint32_t, bool, bool>> batches;  // count, merged, premultiplied
  };
  const std::vector<Case> cases = {
      {"smoke, flash, smoke",
       {Item(puffA, *smoke), Item(puffB, *flash), Item(puffC, *smoke)},
       {{3, true, true}}},
      {"one blending stays with its own material",
       {Item(puffA, *flash), Item(puffB, *flash)},
       {{2, true, false}}},
      {"another texture splits",
       {Item(puffA, *smoke), Item(puffB, *otherFlash), Item(puffC, *smoke)},
       {{1, false, false}, {1, false, false}, {1, false, false}}},
      {"UI between particles splits",
       {Item(puffA, *smoke), Item(puffB, *ui), Item(puffC, *flash)},
       {{1, false, false}, {1, false, false}, {1, false, false}}},
      {"a lit see-through thing does not join",
       {Item(puffA, *smoke), Item(puffB, *opaqueLit)},
       {{1, false, false}, {1, false, false}}},
      {"a different glow splits",
       {Item(puffA, *smoke), Item(puffB, *flash, &flashing)},
       {{1, false, false}, {1, false, false}}},
  };
  for (const Case& c : cases) {
    std::vector<VisibleItem> visible;
    for (uint32_t i = 0; i < c.items.size(); ++i)
      visible.push_back(VisibleItem::Make(c.items[i], i, 0));
    std::vector<DrawBatch> batches;
    DrawBatcher::BuildTransparentBatches(visible, 256, batches);
    std::vector<std::tuple<uint32_t, bool, bool>> got;
    for (const DrawBatch& b : batches) got.emplace_back(b.count, b.merged, b.premultiplied);
    EXPECT_EQ(got, c.batches) << c.what;
  }
}

TEST_F(DrawBatcherTest, ShadowCastersOnlyNeedTheSameMesh) {
  std::vector<DrawItem> items = {Item(box, *olive), Item(box, *maroon), Item(sphere, *olive),
                                 Item(box, *olive)};
  std::vector<VisibleItem> visible;
  for (uint32_t i = 0; i < items.size(); ++i) visible.push_back(VisibleItem::Make(items[i], i, 0));
  DrawBatcher::SortShadowCasters(visible);
  std::vector<DrawBatch> batches;
  DrawBatcher::BuildShadowBatches(visible, 256, batches);
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].count + batches[1].count, 4u);
}

}  // namespace
}  // namespace rs
