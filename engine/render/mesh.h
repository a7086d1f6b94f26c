#pragma once
// Mesh: vertices (positions, normals, UVs, optional vertex colours) and triangle indices split
// into sub-meshes; sub-mesh k is drawn with a renderer's material k. MeshData is the plain
// editable form (primitives and the combiner produce it); a Mesh wraps it with bounds, a
// serial and a version so devices upload it once and again only after an edit.
//
// Winding: a triangle (a, b, c) faces the side cross(b - a, c - a) points to, its normal side.
// The devices treat that side as the front in the left-handed world.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/bounds.h"
#include "engine/render/gpu_resource.h"

namespace rs {

// A range of the index list drawn as one piece.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
  bool operator==(const SubMesh&) const = default;
};

struct MeshData {
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // one per position
  std::vector<glm::vec2> uvs;      // one per position
  std::vector<glm::vec4> colors;   // empty (white) or one per position
  // Empty, or one per position: which part of a whole model the vertex belongs to (the meshes
  // ModelBatchRoot draws as one, whose parts' matrices the shader fetches by this number).
  std::vector<float> parts;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;  // empty means one sub-mesh over all indices

  size_t VertexCount() const { return positions.size(); }
  // Sizes agree, indices are in range, sub-meshes lie inside the index list and hold whole
  // triangles. On failure, says what is wrong.
  bool Validate(std::string* error = nullptr) const;
  Bounds ComputeBounds() const;
  // Appends indices as a new sub-mesh (the vertices must already be there).
  void AddSubMesh(const std::vector<uint32_t>& subMeshIndices);
  void Clear();
};

class Mesh {
 public:
  explicit Mesh(MeshData data = {}, std::string name = {});
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const MeshData& Data() const { return data_; }
  // Replaces the data; bounds and validity are recomputed and the GPU copy is refreshed on
  // the next draw. An invalid mesh logs an error once and is never drawn.
  void SetData(MeshData data);
  // Edits in place (a particle system rebuilding its quads each frame keeps its buffers).
  template <class Fn>
  void Edit(Fn&& edit) {
    edit(data_);
    Changed();
  }

  const Bounds& GetBounds() const { return bounds_; }
  bool IsValid() const { return valid_; }
  int SubMeshCount() const;
  // Sub-mesh i; out-of-range i gives an empty range.
  SubMesh GetSubMesh(int i) const;

  uint64_t Serial() const { return serial_; }
  uint32_t Version() const { return version_; }
  GpuSlot& Gpu() const { return gpu_; }

 private:
  void Changed();

  std::string name_;
  MeshData data_;
  Bounds bounds_;
  bool valid_ = true;
  uint64_t serial_;
  uint32_t version_ = 1;
  mutable GpuSlot gpu_;
};

}  // namespace rs
