#pragma once
// Primitives: the procedural shapes every model in the game is built from. All are centred on
// the origin with y up, have outward unit normals, UVs in 0..1 and one sub-mesh; flat faces
// (box faces, cylinder and cone caps) get their own vertices so edges stay hard, which is the
// toy look. Sizes are full sizes (a Box(1) spans -0.5..0.5).

#include <glm/vec3.hpp>

#include "engine/render/mesh.h"

namespace rs::Primitives {

MeshData Box(const glm::vec3& size = glm::vec3(1.0f));
// A UV sphere; segments around, rings from pole to pole.
MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// Axis along y; height is the full height.
MeshData Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Base at -height/2, tip at +height/2.
MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
// Axis along y; height includes both caps (clamped to at least 2 * radius).
MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int capRings = 8);
// In the xz plane, facing +y; subdivisions cells along each side.
MeshData Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
// In the xy plane, facing -z (towards a camera that looks along +z).
MeshData Quad(float width = 1.0f, float height = 1.0f);
// One triangle covering all of clip space (x, y in -1..3); for the sky and full-screen passes.
MeshData FullScreenTriangle();

}  // namespace rs::Primitives
