/*
 * Checks mesh data, keeps its sub-mesh list and tracks its changes. Both construction and later
 * edits end in Changed, which refreshes bounds, validity and version together. An empty sub-mesh
 * list stands for one range over all indices, and the sub-mesh methods here keep to that reading.
 */
#include "engine/render/mesh.h"

#include "engine/core/log.h"

namespace rs {

bool MeshData::Validate(std::string* error) const {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  const size_t n = positions.size();
  if (normals.size() != n) return fail("normals count differs from positions count");
  if (uvs.size() != n) return fail("uvs count differs from positions count");
  if (!colors.empty() && colors.size() != n) return fail("colors count differs from positions");
  if (!parts.empty() && parts.size() != n) return fail("parts count differs from positions");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (size_t i = 0; i < indices.size(); ++i) {
    if (indices[i] >= n) return fail("index " + std::to_string(i) + " out of range");
  }
  for (size_t s = 0; s < subMeshes.size(); ++s) {
    const SubMesh& sm = subMeshes[s];
    // The sum is taken in 64 bits because it could wrap in 32: start 4294967295 plus count 3 would
    // come out as 2 and pass.
    if (static_cast<uint64_t>(sm.indexStart) + sm.indexCount > indices.size() ||
        sm.indexStart % 3 != 0 || sm.indexCount % 3 != 0) {
      return fail("sub-mesh " + std::to_string(s) + " lies outside the index list");
    }
  }
  return true;
}

Bounds MeshData::ComputeBounds() const {
  Bounds b;
  for (const auto& p : positions) b.Encapsulate(p);
  return b;
}

void MeshData::AddSubMesh(const std::vector<uint32_t>& subMeshIndices) {
  // Existing indices were an implicit single sub-mesh, so they are written down first or they
  // would belong to none. With 6 indices and 3 added, the list becomes {0, 6}, {6, 3}.
  if (subMeshes.empty() && !indices.empty()) {
    subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
  }
  subMeshes.push_back(
      {static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(subMeshIndices.size())});
  indices.insert(indices.end(), subMeshIndices.begin(), subMeshIndices.end());
}

void MeshData::Clear() {
  *this = MeshData{};
}

Mesh::Mesh(MeshData data, std::string name)
    : name_(std::move(name)), data_(std::move(data)), serial_(NextAssetSerial()) {
  // Changed also raises the version, so it is set back to 1 afterwards.
  Changed();
  version_ = 1;
}

void Mesh::SetData(MeshData data) {
  data_ = std::move(data);
  Changed();
}

void Mesh::Changed() {
  ++version_;
  bounds_ = data_.ComputeBounds();
  std::string error;
  const bool wasValid = valid_;
  valid_ = data_.Validate(&error);
  // Logs only on the step from valid to invalid, so a mesh rebuilt badly each frame doesn't flood
  // the log; becoming valid again rearms the message.
  if (!valid_ && wasValid) Log::Error("mesh '", name_, "' is invalid and will not draw: ", error);
}

int Mesh::SubMeshCount() const {
  return data_.subMeshes.empty() ? 1 : static_cast<int>(data_.subMeshes.size());
}

SubMesh Mesh::GetSubMesh(int i) const {
  if (data_.subMeshes.empty()) {
    return i == 0 ? SubMesh{0, static_cast<uint32_t>(data_.indices.size())} : SubMesh{};
  }
  if (i < 0 || i >= static_cast<int>(data_.subMeshes.size())) return {};
  return data_.subMeshes[static_cast<size_t>(i)];
}

}  // namespace rs
