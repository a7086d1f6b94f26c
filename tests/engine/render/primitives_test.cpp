// The procedural shapes every model is built from: valid data, unit outward normals, faces
// wound to match (the GL device culls by winding), closed surfaces, and the documented sizes.

#include <gtest/gtest.h>

#include <functional>

#include "engine/render/primitives.h"
#include "mesh_test_util.h"

namespace rs {
namespace {

// One table of shapes drives two parameterised suites: PrimitiveTest runs on every row,
// SolidPrimitiveTest on the rows marked closed. A row holds a function that builds the mesh, so
// each check starts from fresh data, together with the bounds and outward direction to compare
// against. The plain tests after the suites cover extreme arguments, then how Mesh validates,
// versions and divides its data, and how Bounds are transformed.
struct PrimitiveCase {
  const char* name;
  std::function<MeshData()> make;
  Bounds expected;
  bool closed;
  // Outward direction at a surface point, for shapes where "away from the centre" is wrong.
  std::function<glm::vec3(const glm::vec3&)> outward;
};

// GoogleTest finds this overload through the namespace of PrimitiveCase and prints the name in
// place of the struct's raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) {
  *os << c.name;
}

// The solids are centred on the origin, so a surface point is itself a direction pointing
// outwards.
glm::vec3 FromCenter(const glm::vec3& p) {
  return p;
}

// The expected bounds are half the requested size to each side. The capsule's height of 3 includes
// its round caps, hence 1.5 up and down.
std::vector<PrimitiveCase> Cases() {
  return {
      {"box",
       [] {
         return Primitives::Box({2, 1, 3});
       },
       {{-1, -0.5f, -1.5f}, {1, 0.5f, 1.5f}},
       true,
       FromCenter},
      {"sphere",
       [] { return Primitives::Sphere(0.5f, 16, 12); },
       {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
       true,
       FromCenter},
      {"cylinder",
       [] { return Primitives::Cylinder(0.5f, 2.0f, 12); },
       {{-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
       true,
       FromCenter},
      {"cone",
       [] { return Primitives::Cone(1.0f, 2.0f, 12); },
       {{-1, -1, -1}, {1, 1, 1}},
       true,
       FromCenter},
      {"capsule",
       [] { return Primitives::Capsule(0.5f, 3.0f, 12, 6); },
       {{-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
       true,
       FromCenter},
      {"plane",
       [] { return Primitives::Plane(10, 4, 3); },
       {{-5, 0, -2}, {5, 0, 2}},
       false,
       [](const glm::vec3&) { return glm::vec3(0, 1, 0); }},
      {"quad",
       [] { return Primitives::Quad(2, 1); },
       {{-1, -0.5f, 0}, {1, 0.5f, 0}},
       false,
       [](const glm::vec3&) { return glm::vec3(0, 0, -1); }},
  };
}

class PrimitiveTest : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveTest, IsValidWithUnitOutwardNormalsAndMatchingWinding) {
  const PrimitiveCase& c = GetParam();
  const MeshData m = c.make();
  std::string error;
  ASSERT_TRUE(m.Validate(&error)) << error;
  // An empty mesh would pass the checks below without testing anything.
  ASSERT_GT(m.indices.size(), 0u);
  EXPECT_TRUE(m.colors.empty());
  for (size_t i = 0; i < m.VertexCount(); ++i) {
    EXPECT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-4f) << c.name << " vertex " << i;
    // This only asks that the normal lies on the outward side; a cone's slanted normal need not be
    // parallel to the direction from the centre.
    EXPECT_GT(glm::dot(m.normals[i], c.outward(m.positions[i])), 0.0f)
        << c.name << " normal points inward at vertex " << i;
    EXPECT_TRUE(m.uvs[i].x >= 0 && m.uvs[i].x <= 1 && m.uvs[i].y >= 0 && m.uvs[i].y <= 1)
        << c.name << " uv out of range at vertex " << i;
  }
  EXPECT_EQ(test::CountMiswoundTriangles(m), 0) << c.name;
}

TEST_P(PrimitiveTest, BoundsMatchTheRequestedSize) {
  const PrimitiveCase& c = GetParam();
  const Bounds b = c.make().ComputeBounds();
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(b.min[axis], c.expected.min[axis], 1e-4f) << c.name << " axis " << axis;
    EXPECT_NEAR(b.max[axis], c.expected.max[axis], 1e-4f) << c.name << " axis " << axis;
  }
}

INSTANTIATE_TEST_SUITE_P(All, PrimitiveTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PrimitiveCase>& p) {
                           // The name becomes part of the test's name, so it must be unique in the
                           // table and use only characters GoogleTest accepts there.
                           return std::string(p.param.name);
                         });

// A fixture type of its own lets the closedness test have its own, shorter list of cases. In
// PrimitiveTest it would also run on the plane and the quad, whose border edges have no partner.
class SolidPrimitiveTest : public PrimitiveTest {};

TEST_P(SolidPrimitiveTest, IsAClosedSurface) {
  EXPECT_EQ(test::CountOpenEdges(GetParam().make()), 0) << GetParam().name;
}

std::vector<PrimitiveCase> SolidCases() {
  std::vector<PrimitiveCase> out;
  for (const auto& c : Cases()) {
    if (c.closed) out.push_back(c);
  }
  return out;
}

INSTANTIATE_TEST_SUITE_P(Solids, SolidPrimitiveTest, testing::ValuesIn(SolidCases()),
                         [](const testing::TestParamInfo<PrimitiveCase>& p) {
                           return std::string(p.param.name);
                         });

TEST(Primitives, CapsuleNeverShorterThanItsCaps) {
  // Two caps of radius 0.5 already take 1.0, so the requested height of 0.2 is raised to that.
  const Bounds b = Primitives::Capsule(0.5f, 0.2f).ComputeBounds();
  EXPECT_NEAR(b.Size().y, 1.0f, 1e-4f);
}

TEST(Primitives, SurvivesDegenerateTessellation) {
  // Segment counts of 0, 1 and -5 cannot form a shape as given; the builders still have to return
  // triangles rather than empty or broken data.
  for (const MeshData& m : {Primitives::Sphere(1, 0, 0), Primitives::Cylinder(1, 1, 1),
                            Primitives::Cone(1, 1, -5), Primitives::Plane(1, 1, 0)}) {
    EXPECT_TRUE(m.Validate());
    EXPECT_GT(m.indices.size(), 0u);
  }
}

TEST(Mesh, InvalidDataIsFlaggedNotDrawn) {
  MeshData m = Primitives::Quad();
  // Three indices are added so that the total stays a multiple of three and 99, beyond the quad's
  // vertices, is what makes the data invalid.
  m.indices.push_back(0);
  m.indices.push_back(1);
  m.indices.push_back(99);
  Mesh mesh(m, "broken");
  EXPECT_FALSE(mesh.IsValid());
  // Validity is worked out anew from the new data, so a mesh can recover.
  mesh.SetData(Primitives::Quad());
  EXPECT_TRUE(mesh.IsValid());
}

TEST(Mesh, SubMeshBookkeeping) {
  MeshData m = Primitives::Box();
  // The count is taken before AddSubMesh appends its three indices, because it marks both the end
  // of sub-mesh 0 and the start of sub-mesh 1.
  const uint32_t boxIndices = static_cast<uint32_t>(m.indices.size());
  m.AddSubMesh({0, 1, 2});
  Mesh mesh(m);
  ASSERT_EQ(mesh.SubMeshCount(), 2);
  EXPECT_EQ(mesh.GetSubMesh(0), (SubMesh{0, boxIndices}));
  EXPECT_EQ(mesh.GetSubMesh(1), (SubMesh{boxIndices, 3}));
  // A sub-mesh number out of range, on either side, yields an empty range instead of reading past
  // the list.
  EXPECT_EQ(mesh.GetSubMesh(2).indexCount, 0u);
  EXPECT_EQ(mesh.GetSubMesh(-1).indexCount, 0u);
}

TEST(Mesh, EditsBumpTheVersionAndRefreshBounds) {
  Mesh mesh(Primitives::Box());
  const uint32_t v = mesh.Version();
  mesh.Edit([](MeshData& d) {
    for (auto& p : d.positions) p *= 4.0f;
  });
  EXPECT_GT(mesh.Version(), v);
  // The box reaches 0.5 from its centre, times 4 is 2; bounds kept from before the edit would
  // still say 0.5.
  EXPECT_NEAR(mesh.GetBounds().max.x, 2.0f, 1e-5f);
}

TEST(Bounds, TransformedCoversTheRotatedCorners) {
  const Bounds unit({-1, -1, -1}, {1, 1, 1});
  glm::mat4 m(1.0f);
  m = glm::mat4(glm::mat3(0.7071f, 0, -0.7071f, 0, 1, 0, 0.7071f, 0, 0.7071f));  // 45° about y
  // The fourth column holds the translation in glm's column-major layout.
  m[3] = glm::vec4(10, 0, 0, 1);
  const Bounds b = unit.Transformed(m);
  // A corner at x = z = 1 turns to 0.7071 + 0.7071 = 1.4142, farther out than the unrotated 1.
  // Height is unchanged by a turn about y.
  EXPECT_NEAR(b.min.x, 10 - 1.4142f, 1e-3f);
  EXPECT_NEAR(b.max.z, 1.4142f, 1e-3f);
  EXPECT_NEAR(b.max.y, 1.0f, 1e-5f);
  // An empty box has no corners to move and must stay empty, translation included.
  EXPECT_TRUE(Bounds().Transformed(m).IsEmpty());
}

}  // namespace
}  // namespace rs
