/*
 * Builds meshes by appending vertices to a MeshData and then joining them by index. Shapes list
 * their corners without caring about winding, because AddTriangle orients each triangle by its
 * vertex normals; positions and normals must therefore be in place before the triangle is added.
 * Sphere and Capsule differ only in the rows they pass to the shared latitude/longitude grid,
 * while Cylinder and Cone build their own sides and close them with AddCap. Round shapes raise
 * too-small segment counts to a minimum instead of failing.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace rs::Primitives {
namespace {

// Normals may come in at any length except zero, which cannot be normalised. The returned index
// counts everything already in the mesh, so parts can be appended one after another.
uint32_t AddVertex(MeshData& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
  m.positions.push_back(p);
  m.normals.push_back(glm::normalize(n));
  m.uvs.push_back(uv);
  return static_cast<uint32_t>(m.positions.size() - 1);
}

// Adds the triangle wound so that its face normal agrees with its vertex normals; drops
// degenerate triangles (the collapsed quads at a sphere's poles).
void AddTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 face =
      glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  // This is a squared length, so the limit is absolute and not relative to the shape: a right
  // triangle with legs of 0.0001 gives 1e-16 and is dropped.
  if (glm::dot(face, face) < 1e-14f) return;
  const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
  // Swapping the last two corners reverses the winding. The summed normals only need to point to
  // the correct side of the face.
  if (glm::dot(face, n) >= 0.0f) {
    m.indices.insert(m.indices.end(), {a, b, c});
  } else {
    m.indices.insert(m.indices.end(), {a, c, b});
  }
}

// Corners must run around the perimeter, in either direction, since the split is along a-c. Where
// two neighbouring corners coincide, one triangle is dropped and the other still fills the gap.
void AddQuad(MeshData& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
}

// A flat disc at height y facing up (+1) or down (-1).
void AddCap(MeshData& m, float radius, float y, float facing, int segments) {
  const glm::vec3 n(0, facing, 0);
  const uint32_t center = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  // The rim's first vertex is repeated at the end, so the triangle loop needs no wrap-around: 24
  // segments make 25 rim vertices and 24 triangles.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float x = std::sin(a), z = std::cos(a);
    AddVertex(m, {x * radius, y, z * radius}, n, {0.5f + 0.5f * x, 0.5f + 0.5f * z});
  }
  for (int i = 0; i < segments; ++i) {
    AddTriangle(m, center, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1);
  }
}

// Rows of a latitude/longitude grid: each row is a ring at a latitude angle (0 at the top pole,
// pi at the bottom) whose centre sits at yOffset. Rows are joined in order.
struct LatRow {
  float latitude;
  float yOffset;
};

void AddLatLongGrid(MeshData& m, float radius, int segments, const std::vector<LatRow>& rows,
                    float totalHeight) {
  const uint32_t base = static_cast<uint32_t>(m.positions.size());
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (const LatRow& row : rows) {
    const float sy = std::cos(row.latitude), sr = std::sin(row.latitude);
    // The seam column is stored twice because it needs u = 0 on one side and u = 1 on the other;
    // hence a stride of segments + 1.
    for (int j = 0; j <= segments; ++j) {
      const float a = glm::two_pi<float>() * static_cast<float>(j) / static_cast<float>(segments);
      const glm::vec3 dir(sr * std::sin(a), sy, sr * std::cos(a));
      // The row offset moves the position but not the normal, so a capsule's caps shade like
      // halves of a sphere.
      const glm::vec3 p = dir * radius + glm::vec3(0, row.yOffset, 0);
      // v runs from 0 at the top to 1 at the bottom: with a total height of 2, y = 1 gives 0 and y
      // = 0.5 gives 0.25.
      const float v = 0.5f - p.y / totalHeight;
      AddVertex(m, p, dir, {static_cast<float>(j) / static_cast<float>(segments), v});
    }
  }
  for (uint32_t r = 0; r + 1 < rows.size(); ++r) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = base + r * stride + j, b = a + 1;
      const uint32_t c = a + stride + 1, d = a + stride;
      AddQuad(m, a, b, c, d);
    }
  }
}

}  // namespace

MeshData Box(const glm::vec3& size) {
  MeshData m;
  const glm::vec3 h = size * 0.5f;
  // Each face: normal and two in-plane axes spanning it.
  const glm::vec3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& f : faces) {
    const glm::vec3 n = f[0], u = f[1], v = f[2];
    // The componentwise product keeps only the half-size along the normal. For size (2, 4, 6) the
    // +y face is centred at (0, 2, 0).
    const glm::vec3 c = n * h;
    const glm::vec3 du = u * h, dv = v * h;
    const uint32_t a = AddVertex(m, c - du - dv, n, {0, 0});
    const uint32_t b = AddVertex(m, c + du - dv, n, {1, 0});
    const uint32_t cc = AddVertex(m, c + du + dv, n, {1, 1});
    const uint32_t d = AddVertex(m, c - du + dv, n, {0, 1});
    AddQuad(m, a, b, cc, d);
  }
  return m;
}

MeshData Sphere(float radius, int segments, int rings) {
  // Three segments and two rings are the least that still enclose a volume; two rings means one
  // equator between the poles.
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<LatRow> rows;
  for (int i = 0; i <= rings; ++i) {
    rows.push_back({glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings), 0.0f});
  }
  MeshData m;
  AddLatLongGrid(m, radius, segments, rows, 2.0f * radius);
  return m;
}

MeshData Cylinder(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  const uint32_t first = static_cast<uint32_t>(m.positions.size());
  // Each column adds its bottom vertex and then its top one, so column i starts at first + 2 * i,
  // and the last column repeats the first with u = 1.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float a = glm::two_pi<float>() * t;
    const glm::vec3 n(std::sin(a), 0, std::cos(a));
    AddVertex(m, n * radius + glm::vec3(0, -h, 0), n, {t, 0});
    AddVertex(m, n * radius + glm::vec3(0, h, 0), n, {t, 1});
  }
  for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
    const uint32_t a = first + 2 * i;
    // Bottom, next bottom, next top, top: the perimeter order AddQuad needs.
    AddQuad(m, a, a + 2, a + 3, a + 1);
  }
  AddCap(m, radius, h, 1.0f, segments);
  AddCap(m, radius, -h, -1.0f, segments);
  return m;
}

MeshData Cone(float radius, float height, int segments) {
  segments = std::max(segments, 3);
  MeshData m;
  const float h = height * 0.5f;
  // The side normal leans up by the slope; each segment gets its own tip vertex so the
  // shading follows the facet around the tip.
  const float slope = radius / std::max(height, 1e-6f);
  // The slope makes the normal perpendicular to the side: radius 0.5 and height 1 give 0.5 up for
  // each 1 outwards. Base normals use their own angle, so neighbouring segments match there.
  for (int i = 0; i < segments; ++i) {
    const float t0 = static_cast<float>(i) / static_cast<float>(segments);
    const float t1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    const float a0 = glm::two_pi<float>() * t0, a1 = glm::two_pi<float>() * t1;
    const float am = 0.5f * (a0 + a1);
    const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
    const glm::vec3 dm(std::sin(am), 0, std::cos(am));
    const uint32_t b0 =
        AddVertex(m, d0 * radius + glm::vec3(0, -h, 0), d0 + glm::vec3(0, slope, 0), {t0, 0});
    const uint32_t b1 =
        AddVertex(m, d1 * radius + glm::vec3(0, -h, 0), d1 + glm::vec3(0, slope, 0), {t1, 0});
    const uint32_t tip =
        AddVertex(m, {0, h, 0}, dm + glm::vec3(0, slope, 0), {0.5f * (t0 + t1), 1});
    AddTriangle(m, b0, b1, tip);
  }
  AddCap(m, radius, -h, -1.0f, segments);
  return m;
}

MeshData Capsule(float radius, float height, int segments, int capRings) {
  segments = std::max(segments, 3);
  capRings = std::max(capRings, 1);
  // Keeps the straight part from going negative. At exactly 2 * radius it vanishes and the shape
  // is a sphere.
  height = std::max(height, 2.0f * radius);
  const float half = 0.5f * height - radius;  // half the straight part
  std::vector<LatRow> rows;
  // Upper cap, from the pole down to the equator. The next loop starts at the equator again, lower
  // by the straight part, so the grid band between the two equator rows forms the cylinder wall.
  // Radius 0.5 and height 2 put those rows at y = 0.5 and -0.5; with no straight part they
  // coincide and AddTriangle drops the band.
  for (int i = 0; i <= capRings; ++i) {
    rows.push_back(
        {glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(capRings), half});
  }
  for (int i = 0; i <= capRings; ++i) {
    rows.push_back(
        {glm::half_pi<float>() * (1.0f + static_cast<float>(i) / static_cast<float>(capRings)),
         -half});
  }
  MeshData m;
  AddLatLongGrid(m, radius, segments, rows, height);
  return m;
}

MeshData Plane(float width, float depth, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  MeshData m;
  // Vertices lie row by row along x, so one stride further is the same x in the next z row. Two
  // subdivisions give a stride of 3 and 9 vertices.
  const uint32_t stride = static_cast<uint32_t>(subdivisions + 1);
  for (int z = 0; z <= subdivisions; ++z) {
    for (int x = 0; x <= subdivisions; ++x) {
      const float u = static_cast<float>(x) / static_cast<float>(subdivisions);
      const float v = static_cast<float>(z) / static_cast<float>(subdivisions);
      AddVertex(m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
    }
  }
  for (uint32_t z = 0; z < static_cast<uint32_t>(subdivisions); ++z) {
    for (uint32_t x = 0; x < static_cast<uint32_t>(subdivisions); ++x) {
      const uint32_t a = z * stride + x;
      AddQuad(m, a, a + 1, a + stride + 1, a + stride);
    }
  }
  return m;
}

MeshData Quad(float width, float height) {
  MeshData m;
  const float w = width * 0.5f, h = height * 0.5f;
  // This normal decides which side is the front, since AddTriangle winds the corners to agree with
  // it.
  const glm::vec3 n(0, 0, -1);
  const uint32_t a = AddVertex(m, {-w, -h, 0}, n, {0, 0});
  const uint32_t b = AddVertex(m, {w, -h, 0}, n, {1, 0});
  const uint32_t c = AddVertex(m, {w, h, 0}, n, {1, 1});
  const uint32_t d = AddVertex(m, {-w, h, 0}, n, {0, 1});
  AddQuad(m, a, b, c, d);
  return m;
}

MeshData FullScreenTriangle() {
  MeshData m;
  // Faces the viewer (normal -z) so it survives back-face culling.
  const glm::vec3 n(0, 0, -1);
  // The long edge passes through (1, 1), so the whole -1..1 square is covered without a diagonal
  // seam. UVs reach 2 at the far corners so that they are exactly 1 where x or y is 1.
  const uint32_t a = AddVertex(m, {-1, -1, 0}, n, {0, 0});
  const uint32_t b = AddVertex(m, {3, -1, 0}, n, {2, 0});
  const uint32_t c = AddVertex(m, {-1, 3, 0}, n, {0, 2});
  AddTriangle(m, a, b, c);
  return m;
}

}  // namespace rs::Primitives
