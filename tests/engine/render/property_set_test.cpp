// Material properties resolve by name; equality decides batching, so it must not depend on the
// order properties were set in, and lookups must fall back the documented way.

#include <gtest/gtest.h>

#include "engine/render/builtin_shaders.h"
#include "engine/render/material.h"
#include "engine/render/material_property_block.h"
#include "engine/render/texture.h"

namespace rs {
namespace {

TEST(PropertySet, EqualityIgnoresInsertionOrder) {
  // Both sets get the same two pairs in opposite order. The hash is checked next to equality
  // because equal sets with different hashes would land in different buckets of a hash lookup.
  PropertySet a, b;
  a.SetColor("_Color", {1, 0, 0, 1});
  a.SetFloat("_RimPower", 2.0f);
  b.SetFloat("_RimPower", 2.0f);
  b.SetColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.HashIgnoring({}), b.HashIgnoring({}));
  b.SetFloat("_RimPower", 2.5f);
  EXPECT_FALSE(a == b);
}

TEST(PropertySet, EqualsIgnoringLeavesOneNameOut) {
  PropertySet a, b, empty;
  a.SetColor("_Color", {1, 0, 0, 1});
  b.SetColor("_Color", {0, 1, 0, 1});
  // An ignored name counts neither by value nor by presence: red against green passes, and so does
  // red against a set with no _Color at all. The hash has to skip the name in the same way, so a
  // hashes like the empty set.
  EXPECT_TRUE(a.EqualsIgnoring(b, Prop::Color));
  EXPECT_TRUE(a.EqualsIgnoring(empty, Prop::Color));
  EXPECT_EQ(a.HashIgnoring(Prop::Color), empty.HashIgnoring(Prop::Color));
  // _RimColor exists only in b and is not the ignored name, so one extra entry breaks equality
  // even with _Color left out.
  b.SetColor("_RimColor", {1, 1, 1, 1});
  EXPECT_FALSE(a.EqualsIgnoring(b, Prop::Color));
}

TEST(PropertySet, KindsAndFallbacks) {
  PropertySet p;
  auto tex = std::make_shared<Texture>(2, 2);
  p.SetFloat("_RimPower", 4.0f);
  p.SetVector("_MainTex_ST", {2, 2, 0.5f, 0});
  p.SetTexture("_MainTex", tex);
  EXPECT_FLOAT_EQ(p.GetFloat("_RimPower"), 4.0f);
  EXPECT_FLOAT_EQ(p.GetFloat("_Missing", 7.0f), 7.0f);
  EXPECT_FLOAT_EQ(p.GetFloat("_MainTex", 3.0f), 3.0f);         // wrong kind reads the fallback
  EXPECT_EQ(p.GetColor("_MainTex_ST"), Color(2, 2, 0.5f, 0));  // vectors read as colours
  EXPECT_EQ(p.GetTexture("_MainTex"), tex);
  EXPECT_EQ(p.GetTexture("_RimPower"), nullptr);
  // Taken before Remove, so that the later check shows a removal raises the version as well; a
  // cache keyed on the version would otherwise keep the removed value.
  const uint32_t v = p.Version();
  p.Remove("_RimPower");
  EXPECT_FALSE(p.Has("_RimPower"));
  EXPECT_GT(p.Version(), v);
}

TEST(PropertyName, SameNameSameId) {
  EXPECT_EQ(PropertyName("_Color"), Prop::Color);
  EXPECT_EQ(PropertyName("_Color").Str(), "_Color");
  EXPECT_FALSE(PropertyName("_Colour") == Prop::Color);
  EXPECT_TRUE(PropertyName("").IsEmpty());
}

TEST(Material, ReadsItsOwnValueThenTheShaderDefault) {
  auto m = Material::Lit(Color(0.2f, 0.3f, 0.4f));
  EXPECT_EQ(m->GetMainColor(), Color(0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(m->GetFloat("_RimPower"), 3.0f);  // Lit's default
  EXPECT_EQ(m->GetColor("_EmissionColor"), Color::Clear());
  m->SetFloat("_RimPower", 1.5f);
  EXPECT_FLOAT_EQ(m->GetFloat("_RimPower"), 1.5f);
}

TEST(Material, BlendModeMovesItToTheRightPass) {
  auto m = Material::Lit(Color::White());
  EXPECT_FALSE(m->IsTransparent());
  // Choosing a blend mode sets two more things along with it: Alpha makes the material transparent
  // and turns depth writes off, Opaque reverses both.
  m->SetBlendMode(BlendMode::Alpha);
  EXPECT_TRUE(m->IsTransparent());
  EXPECT_FALSE(m->DepthWrite());
  m->SetBlendMode(BlendMode::Opaque);
  EXPECT_FALSE(m->IsTransparent());
  EXPECT_TRUE(m->DepthWrite());
  EXPECT_TRUE(Material::Particle(true)->IsTransparent());
  EXPECT_EQ(Material::Particle(true)->GetBlendMode(), BlendMode::Additive);
}

TEST(Material, CloneIsIndependent) {
  auto a = Material::Lit(Color(1, 0, 0));
  auto b = a->Clone();
  b->SetColor("_Color", Color(0, 0, 1));
  EXPECT_EQ(a->GetMainColor(), Color(1, 0, 0));
  EXPECT_NE(a->Serial(), b->Serial());
  EXPECT_EQ(a->GetShader(), b->GetShader());
  // A null shader is replaced by Lit, so GetShader still gives the caller a usable shader here.
  Material nullShader(nullptr);
  EXPECT_EQ(nullShader.GetShader(), BuiltinShaders::Lit());
}

}  // namespace
}  // namespace rs
