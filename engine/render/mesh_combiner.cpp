/*
 * Appends each instance's transformed vertices to one mesh, then the triangles of the sub-meshes
 * it asks for. Null or invalid sources are skipped silently and add no sub-mesh, so the ones after
 * them move up a place. Colours are decided for the whole result before any vertex is copied,
 * which keeps that array as long as the positions.
 */
#include "engine/render/mesh_combiner.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace rs {

MeshData MeshCombiner::Combine(std::span<const CombineInstance> instances, bool mergeSubMeshes) {
  MeshData out;
  bool anyColors = false;
  for (const auto& inst : instances) {
    if (inst.mesh && !inst.mesh->colors.empty()) anyColors = true;
  }
  for (const auto& inst : instances) {
    if (!inst.mesh || !inst.mesh->Validate()) continue;
    const MeshData& src = *inst.mesh;
    // Source indices count from 0, so they are shifted by the vertices already present: after a
    // 24-vertex mesh, index 2 becomes 26.
    const uint32_t base = static_cast<uint32_t>(out.positions.size());
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(inst.transform)));
    // A scale of (-1, 1, 1) has determinant -1, so triangle 0, 1, 2 is written as 0, 2, 1.
    const bool mirrored = glm::determinant(glm::mat3(inst.transform)) < 0.0f;
    for (size_t i = 0; i < src.positions.size(); ++i) {
      out.positions.push_back(glm::vec3(inst.transform * glm::vec4(src.positions[i], 1.0f)));
      const glm::vec3 n = normalMatrix * src.normals[i];
      const float len = glm::length(n);
      // A zero-length normal cannot be normalised, so it becomes straight up.
      out.normals.push_back(len > 0.0f ? n / len : glm::vec3(0, 1, 0));
      out.uvs.push_back(src.uvs[i]);
      if (anyColors) out.colors.push_back(src.colors.empty() ? glm::vec4(1.0f) : src.colors[i]);
    }
    const int sourceCount = src.subMeshes.empty() ? 1 : static_cast<int>(src.subMeshes.size());
    for (int s = 0; s < sourceCount; ++s) {
      if (inst.subMesh >= 0 && s != inst.subMesh) continue;
      const SubMesh range = src.subMeshes.empty()
                                ? SubMesh{0, static_cast<uint32_t>(src.indices.size())}
                                : src.subMeshes[static_cast<size_t>(s)];
      const uint32_t start = static_cast<uint32_t>(out.indices.size());
      for (uint32_t i = 0; i < range.indexCount; i += 3) {
        const uint32_t* tri = &src.indices[range.indexStart + i];
        if (mirrored) {
          out.indices.insert(out.indices.end(), {base + tri[0], base + tri[2], base + tri[1]});
        } else {
          out.indices.insert(out.indices.end(), {base + tri[0], base + tri[1], base + tri[2]});
        }
      }
      if (!mergeSubMeshes) out.subMeshes.push_back({start, range.indexCount});
    }
  }
  if (mergeSubMeshes) out.subMeshes.clear();
  return out;
}

}  // namespace rs
