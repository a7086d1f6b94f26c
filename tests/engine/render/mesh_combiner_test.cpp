// Baking parts into one mesh: sub-mesh k must still be part k (so material k lands on it),
// matrices must move positions and normals, and mirrored parts must keep facing out.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/mesh_combiner.h"
#include "engine/render/primitives.h"
#include "mesh_test_util.h"

namespace rs {
namespace {

// Vertex range each output sub-mesh's indices fall into.
std::pair<uint32_t, uint32_t> IndexRange(const MeshData& m, const SubMesh& s) {
  // Starting lo at the largest value and hi at 0 lets the first index replace both. A sub-mesh
  // without indices would return that inverted pair.
  uint32_t lo = ~0u, hi = 0;
  for (uint32_t i = s.indexStart; i < s.indexStart + s.indexCount; ++i) {
    lo = std::min(lo, m.indices[i]);
    hi = std::max(hi, m.indices[i]);
  }
  return {lo, hi};
}

TEST(MeshCombiner, EachSourceSubMeshStaysItsOwnSubMeshInOrder) {
  const MeshData box = Primitives::Box();
  const MeshData sphere = Primitives::Sphere(0.5f, 8, 6);
  MeshData twoPart = Primitives::Cylinder(0.5f, 1.0f, 8);
  // Eight segments of two triangles each give 48 indices.
  const uint32_t sideIndices = 8 * 6;  // the side band comes first
  // The cap indices are copied out before the resize drops them. AddSubMesh then appends them
  // again as a second sub-mesh and leaves the side band as the first, while the vertices stay
  // untouched.
  std::vector<uint32_t> caps(twoPart.indices.begin() + sideIndices, twoPart.indices.end());
  twoPart.indices.resize(sideIndices);
  twoPart.AddSubMesh(caps);
  ASSERT_EQ(twoPart.subMeshes.size(), 2u);

  const CombineInstance parts[] = {
      {&box, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0})},
      {nullptr, glm::mat4(1.0f)},  // skipped
      {&sphere, glm::translate(glm::mat4(1.0f), {0, 1.5f, 0})},
      {&twoPart, glm::translate(glm::mat4(1.0f), {3, 0, 0})},
  };
  const MeshData out = MeshCombiner::Combine(parts);
  ASSERT_TRUE(out.Validate());
  // Box and sphere give one sub-mesh each, the cylinder gives two, and the null entry leaves no
  // gap in the numbering.
  ASSERT_EQ(out.subMeshes.size(), 4u);
  // The cylinder's vertices are counted once although two sub-meshes use them.
  EXPECT_EQ(out.VertexCount(), box.VertexCount() + sphere.VertexCount() + twoPart.VertexCount());
  EXPECT_EQ(out.subMeshes[0].indexCount, box.indices.size());
  EXPECT_EQ(out.subMeshes[1].indexCount, sphere.indices.size());
  EXPECT_EQ(out.subMeshes[2].indexCount, sideIndices);
  EXPECT_EQ(out.subMeshes[3].indexCount, caps.size());

  // Sub-mesh k only references the vertices copied from part k.
  const uint32_t sphereStart = static_cast<uint32_t>(box.VertexCount());
  // Vertices are laid out part after part: the box from 0, the sphere from sphereStart, the
  // cylinder from cylStart. Both cylinder sub-meshes point into that last block.
  const uint32_t cylStart = sphereStart + static_cast<uint32_t>(sphere.VertexCount());
  EXPECT_LT(IndexRange(out, out.subMeshes[0]).second, sphereStart);
  EXPECT_GE(IndexRange(out, out.subMeshes[1]).first, sphereStart);
  EXPECT_LT(IndexRange(out, out.subMeshes[1]).second, cylStart);
  EXPECT_GE(IndexRange(out, out.subMeshes[2]).first, cylStart);
  EXPECT_GE(IndexRange(out, out.subMeshes[3]).first, cylStart);

  // The box spans y 0 to 1, the sphere 1 to 2 and the cylinder -0.5 to 0.5. The cylinder also sets
  // the largest x, 3 + 0.5.
  const Bounds b = out.ComputeBounds();
  EXPECT_NEAR(b.min.y, -0.5f, 1e-4f);  // cylinder bottom
  EXPECT_NEAR(b.max.y, 2.0f, 1e-4f);   // sphere top
  EXPECT_NEAR(b.max.x, 3.5f, 1e-4f);
  EXPECT_EQ(test::CountMiswoundTriangles(out), 0);
}

TEST(MeshCombiner, MergeAndPickSubMeshes) {
  MeshData twoPart = Primitives::Box();
  twoPart.AddSubMesh({0, 1, 2});
  // The third field picks sub-mesh 1, the single added triangle, so none of the box's own indices
  // may come along.
  const CombineInstance picked[] = {{&twoPart, glm::mat4(1.0f), 1}};
  const MeshData one = MeshCombiner::Combine(picked);
  ASSERT_EQ(one.subMeshes.size(), 1u);
  EXPECT_EQ(one.subMeshes[0].indexCount, 3u);

  // Without a pick, all sub-meshes of a source are taken. Kept apart, these two parts would give
  // four; merging leaves the sub-mesh list empty and one run of indices.
  const CombineInstance both[] = {{&twoPart, glm::mat4(1.0f)}, {&twoPart, glm::mat4(1.0f)}};
  const MeshData merged = MeshCombiner::Combine(both, true);
  EXPECT_TRUE(merged.subMeshes.empty());
  EXPECT_EQ(merged.indices.size(), 2 * twoPart.indices.size());
  EXPECT_TRUE(merged.Validate());
}

TEST(MeshCombiner, NonUniformScaleKeepsNormalsPerpendicularToFaces) {
  const MeshData sphere = Primitives::Sphere(0.5f, 12, 8);
  // Normals need the inverse transpose of the matrix. A sphere normal (x, y, z) has to become
  // (x/3, 2y, z) before normalising; multiplying by the scale itself would give (3x, y/2, z) and
  // tilt it off the surface.
  const CombineInstance squashed[] = {{&sphere, glm::scale(glm::mat4(1.0f), {3, 0.5f, 1})}};
  const MeshData out = MeshCombiner::Combine(squashed);
  for (size_t i = 0; i < out.VertexCount(); ++i) {
    ASSERT_NEAR(glm::length(out.normals[i]), 1.0f, 1e-4f);
    // The ellipsoid's gradient at p is (x/9, y/0.25, z): that is where the normal must point.
    const glm::vec3 p = out.positions[i];
    const glm::vec3 gradient = glm::normalize(glm::vec3(p.x / 9.0f, p.y / 0.25f, p.z));
    // A cosine of 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(out.normals[i], gradient), 0.999f) << "vertex " << i;
  }
}

TEST(MeshCombiner, MirroredPartsStillFaceOutward) {
  const MeshData cone = Primitives::Cone();
  // A scale of -1 on one axis has a negative determinant, which reverses the winding of each
  // triangle. The combiner has to swap the index order back, or the faces would disagree with
  // their normals.
  const CombineInstance mirrored[] = {{&cone, glm::scale(glm::mat4(1.0f), {-1, 1, 1})}};
  const MeshData out = MeshCombiner::Combine(mirrored);
  EXPECT_EQ(test::CountMiswoundTriangles(out), 0);
  // Had only some triangles been turned round, shared edges would run the same way twice and be
  // counted here.
  EXPECT_EQ(test::CountOpenEdges(out), 0);
}

TEST(MeshCombiner, VertexColoursAreKeptAndFilledWithWhite) {
  MeshData painted = Primitives::Quad();
  painted.colors.assign(painted.VertexCount(), glm::vec4(1, 0, 0, 1));
  const MeshData plain = Primitives::Quad();
  const CombineInstance parts[] = {{&painted, glm::mat4(1.0f)}, {&plain, glm::mat4(1.0f)}};
  // The painted part comes first, so the front colour is its red and the back one belongs to the
  // part without colours.
  const MeshData out = MeshCombiner::Combine(parts);
  ASSERT_EQ(out.colors.size(), out.VertexCount());
  EXPECT_EQ(out.colors.front(), glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(out.colors.back(), glm::vec4(1.0f));
}

}  // namespace
}  // namespace rs
