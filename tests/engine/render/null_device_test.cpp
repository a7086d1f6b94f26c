// The null device stands in for the GPU in headless runs: it must accept the same commands,
// count them as the GL device would and refuse the same bad ones.

#include <gtest/gtest.h>

#include "engine/render/builtin_shaders.h"
#include "engine/render/null_device.h"
#include "engine/render/primitives.h"

namespace rs {
namespace {

// Each case fills DrawCommand structures, hands them to a NullDevice and reads the outcome from
// Stats, as there is no picture to inspect. Counters accumulate over the draws since BeginFrame,
// which sets them back to zero. A refused command shows only as a draw count that does not move.
TEST(NullDevice, CountsDrawsInstancesAndTriangles) {
  NullDevice device;
  Mesh box(Primitives::Box());
  const InstanceData three[3];
  DrawCommand cmd;
  cmd.mesh = &box;
  cmd.shader = BuiltinShaders::Lit().get();
  cmd.instances = three;
  device.BeginFrame();
  device.Draw(cmd);
  device.Draw(cmd);
  EXPECT_EQ(device.Stats().drawCalls, 2);
  EXPECT_EQ(device.Stats().instances, 6);
  // Two draws of three instances of a box with 12 triangles make 72.
  EXPECT_EQ(device.Stats().triangles, 2 * 3 * 12);
  // The second draw uses the shader already in place, so it adds no change.
  EXPECT_EQ(device.Stats().shaderChanges, 1);
  device.BeginFrame();
  EXPECT_EQ(device.Stats().drawCalls, 0);
}

TEST(NullDevice, SkipsWhatCannotBeDrawn) {
  NullDevice device;
  Mesh box(Primitives::Box());
  MeshData broken = Primitives::Quad();
  // Index 1000 lies far beyond the quad's vertices, which makes the mesh invalid.
  broken.indices[0] = 1000;
  Mesh bad(broken);
  Mesh empty;
  const InstanceData one[1];
  auto draw = [&](const Mesh* mesh, int subMesh, std::span<const InstanceData> instances,
                  const Shader* shader) {
    DrawCommand cmd;
    cmd.mesh = mesh;
    cmd.subMesh = subMesh;
    cmd.shader = shader;
    cmd.instances = instances;
    device.Draw(cmd);
  };
  const Shader* lit = BuiltinShaders::Lit().get();
  draw(nullptr, 0, one, lit);
  draw(&bad, 0, one, lit);
  draw(&empty, 0, one, lit);
  // The box has just sub-mesh 0, so 1 and -1 lie on either side of the valid range.
  draw(&box, 1, one, lit);
  draw(&box, -1, one, lit);
  draw(&box, 0, {}, lit);
  draw(&box, 0, one, nullptr);
  EXPECT_EQ(device.Stats().drawCalls, 0);
  // The same helper with good arguments does count, so the zero above comes from the refusals.
  draw(&box, 0, one, lit);
  EXPECT_EQ(device.Stats().drawCalls, 1);
}

TEST(NullDevice, HasNoPixelsToRead) {
  NullDevice device({320, 240});
  Image image;
  EXPECT_FALSE(device.ReadPixels(nullptr, image));
  EXPECT_EQ(device.BackbufferSize(), glm::ivec2(320, 240));
  RenderTexture target(64, 32);
  EXPECT_EQ(device.SetTarget(&target), glm::ivec2(64, 32));
}

}  // namespace
}  // namespace rs
