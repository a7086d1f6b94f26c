// Merging small things into one draw must not change what is seen: each piece lands where its
// matrix puts it, in the order appended, tinted as before, facing the same way, and only the
// sub-mesh asked for comes along.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/merged_geometry.h"
#include "engine/render/primitives.h"
#include "mesh_test_util.h"

namespace rs {
namespace {

TEST(MergedGeometry, PiecesLandInOrderMovedAndTinted) {
  Mesh quad(Primitives::Quad(), "quad");
  MeshData coloured = Primitives::Box();
  coloured.colors.assign(coloured.VertexCount(), glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
  Mesh box(std::move(coloured), "box");

  MeshData out;
  MergedGeometry::Append(out, quad, 0, glm::translate(glm::mat4(1.0f), {10, 0, 0}),
                         glm::vec4(1, 0, 0, 0.5f));
  MergedGeometry::Append(out, box, 0, glm::translate(glm::mat4(1.0f), {0, 0, 20}), glm::vec4(1));
  ASSERT_TRUE(out.Validate());
  ASSERT_EQ(out.VertexCount(), quad.Data().VertexCount() + box.Data().VertexCount());
  ASSERT_EQ(out.indices.size(), quad.Data().indices.size() + box.Data().indices.size());

  const size_t quadVertices = quad.Data().VertexCount();
  for (size_t v = 0; v < out.VertexCount(); ++v) {
    if (v < quadVertices) {
      EXPECT_NEAR(out.positions[v].x, 10.0f + quad.Data().positions[v].x, 1e-5f);
      EXPECT_EQ(out.colors[v], glm::vec4(1, 0, 0, 0.5f));  // the tint, on white vertices
    } else {
      EXPECT_NEAR(out.positions[v].z, 20.0f + box.Data().positions[v - quadVertices].z, 1e-5f);
      EXPECT_EQ(out.colors[v], glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    }
  }
  // The first piece's triangles come first and use only its vertices: back to front holds.
  for (size_t i = 0; i < quad.Data().indices.size(); ++i) EXPECT_LT(out.indices[i], quadVertices);
  for (size_t i = quad.Data().indices.size(); i < out.indices.size(); ++i)
    EXPECT_GE(out.indices[i], quadVertices);
}

TEST(MergedGeometry, MirroredAndScaledPiecesKeepFacingOut) {
  Mesh box(Primitives::Box(), "box");
  MeshData out;
  MergedGeometry::Append(out, box, 0, glm::scale(glm::mat4(1.0f), {-1, 2, 1}), glm::vec4(1));
  MergedGeometry::Append(out, box, 0, glm::rotate(glm::mat4(1.0f), 0.7f, {0, 1, 0}), glm::vec4(1));
  ASSERT_TRUE(out.Validate());
  EXPECT_EQ(test::CountMiswoundTriangles(out), 0);
  for (const glm::vec3& n : out.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);

  // A piece scaled to nothing still gives usable numbers.
  MeshData flat;
  MergedGeometry::Append(flat, box, 0, glm::scale(glm::mat4(1.0f), glm::vec3(0.0f)),
                         glm::vec4(1));
  ASSERT_TRUE(flat.Validate());
  for (const glm::vec3& n : flat.normals) EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y));
}

TEST(MergedGeometry, OnlyTheAskedSubMeshComesAlong) {
  MeshData twoParts = Primitives::Quad();       // vertices 0-3, one quad
  const MeshData second = Primitives::Quad();   // appended as sub-mesh 1 on vertices 4-7
  std::vector<uint32_t> secondIndices;
  for (uint32_t i : second.indices) secondIndices.push_back(i + 4);
  for (size_t v = 0; v < second.VertexCount(); ++v) {
    twoParts.positions.push_back(second.positions[v] + glm::vec3(0, 5, 0));
    twoParts.normals.push_back(second.normals[v]);
    twoParts.uvs.push_back(second.uvs[v]);
  }
  twoParts.AddSubMesh(secondIndices);
  Mesh mesh(std::move(twoParts), "two quads");
  ASSERT_TRUE(mesh.IsValid());

  MeshData out;
  MergedGeometry::Append(out, mesh, 1, glm::mat4(1.0f), glm::vec4(1));
  MergedGeometry::Append(out, mesh, 7, glm::mat4(1.0f), glm::vec4(1));  // no such part: nothing
  ASSERT_TRUE(out.Validate());
  ASSERT_EQ(out.VertexCount(), 4u);
  EXPECT_EQ(out.indices.size(), secondIndices.size());
  for (const glm::vec3& p : out.positions) EXPECT_GT(p.y, 4.0f);
}

}  // namespace
}  // namespace rs
