/*
 * Copies one sub-mesh into a growing MeshData, baking matrix and colour into its vertices. The
 * index range gives the span of vertices to copy, the vertex lists are extended in step, and the
 * triangles are renumbered to the new positions. The source must satisfy MeshData::Validate, since
 * its indices are used unchecked.
 */
#include "engine/render/merged_geometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace rs {

void MergedGeometry::Append(MeshData& out, const Mesh& mesh, int subMesh, const glm::mat4& world,
                            const glm::vec4& color, BlendMode premultiplyAs) {
  const MeshData& src = mesh.Data();
  const SubMesh range = mesh.GetSubMesh(subMesh);
  if (range.indexCount == 0) return;
  const uint32_t* first = src.indices.data() + range.indexStart;
  const uint32_t* last = first + range.indexCount;
  // The whole span from low to high is copied, including vertices in it that no triangle here
  // uses, so renumbering is one subtraction: with low 10 and base 100, source index 12 becomes
  // 102.
  const uint32_t low = *std::min_element(first, last);
  const uint32_t high = *std::max_element(first, last);

  // Everything merged carries colours, so earlier vertices without any read as white.
  out.colors.resize(out.positions.size(), glm::vec4(1.0f));
  const uint32_t base = static_cast<uint32_t>(out.positions.size());
  const auto from = [&](const auto& list) { return list.begin() + low; };
  const auto to = [&](const auto& list) { return list.begin() + high + 1; };
  // A negative determinant, such as -1 for scale (-1, 1, 1), means the matrix turns triangles
  // inside out.
  const bool mirrored = glm::determinant(glm::mat3(world)) < 0.0f;
  if (world == glm::mat4(1.0f)) {
    // Particles simulate in world space: their vertices come over as they are.
    out.positions.insert(out.positions.end(), from(src.positions), to(src.positions));
    out.normals.insert(out.normals.end(), from(src.normals), to(src.normals));
  } else {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(world)));
    for (uint32_t v = low; v <= high; ++v) {
      out.positions.push_back(glm::vec3(world * glm::vec4(src.positions[v], 1.0f)));
      const glm::vec3 n = normalMatrix * src.normals[v];
      const float length = glm::length(n);
      // A matrix scaled to nothing (a bar shrunk away) has no normals to speak of.
      out.normals.push_back(std::isfinite(length) && length > 0.0f ? n / length
                                                                   : glm::vec3(0, 1, 0));
    }
  }
  out.uvs.insert(out.uvs.end(), from(src.uvs), to(src.uvs));
  if (src.colors.empty()) {
    out.colors.insert(out.colors.end(), high - low + 1, color);
  } else if (color == glm::vec4(1.0f)) {
    out.colors.insert(out.colors.end(), from(src.colors), to(src.colors));
  } else {
    for (uint32_t v = low; v <= high; ++v) out.colors.push_back(src.colors[v] * color);
  }
  if (premultiplyAs == BlendMode::Alpha || premultiplyAs == BlendMode::Additive) {
    const bool adds = premultiplyAs == BlendMode::Additive;
    // Starts at base because earlier items were already treated by their own call. For example (1,
    // 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5) for Alpha, and the same colour with alpha 0 for
    // Additive.
    for (auto c = out.colors.begin() + base; c != out.colors.end(); ++c)
      *c = glm::vec4(glm::vec3(*c) * c->w, adds ? 0.0f : c->w);
  }
  for (uint32_t i = 0; i + 2 < range.indexCount; i += 3) {
    const uint32_t a = base + (first[i] - low);
    const uint32_t b = base + (first[i + 1] - low);
    const uint32_t c = base + (first[i + 2] - low);
    if (mirrored) {
      out.indices.insert(out.indices.end(), {a, c, b});
    } else {
      out.indices.insert(out.indices.end(), {a, b, c});
    }
  }
}

}  // namespace rs
