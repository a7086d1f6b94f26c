#pragma once
// Checks shared by the mesh tests: normals, winding and closedness of MeshData.

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include <glm/geometric.hpp>

#include "engine/render/mesh.h"

namespace rs::test {

// Every triangle's face normal (right-hand rule) agrees with its vertex normals.
inline int CountMiswoundTriangles(const MeshData& m, uint32_t start = 0, uint32_t count = ~0u) {
  if (count == ~0u) count = static_cast<uint32_t>(m.indices.size()) - start;
  int bad = 0;
  for (uint32_t i = start; i < start + count; i += 3) {
    const uint32_t a = m.indices[i], b = m.indices[i + 1], c = m.indices[i + 2];
    const glm::vec3 face =
        glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
    const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
    if (glm::dot(face, n) <= 0.0f) ++bad;
  }
  return bad;
}

// Directed edges by rounded position: in a closed, consistently wound surface each edge a->b
// appears exactly once and so does b->a. Returns the number of edges without their partner.
inline int CountOpenEdges(const MeshData& m) {
  using Key = std::tuple<long, long, long>;
  auto key = [&](uint32_t i) {
    const glm::vec3 p = m.positions[i] * 1e4f;
    return Key{std::lround(p.x), std::lround(p.y), std::lround(p.z)};
  };
  std::map<std::pair<Key, Key>, int> edges;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    for (int e = 0; e < 3; ++e) {
      const Key a = key(m.indices[i + e]), b = key(m.indices[i + (e + 1) % 3]);
      if (a != b) ++edges[{a, b}];
    }
  }
  int open = 0;
  for (const auto& [edge, n] : edges) {
    auto reverse = edges.find({edge.second, edge.first});
    if (n != 1 || reverse == edges.end() || reverse->second != 1) ++open;
  }
  return open;
}

}  // namespace rs::test
