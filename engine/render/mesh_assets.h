#pragma once
// MeshAssets: meshes by resource path, for MeshFilter's "mesh" field and for code.
//
// "Primitives/<Shape>" names a built-in shape at its default size (Box, Sphere, Cylinder, Cone,
// Capsule, Plane, Quad; see primitives.h); each is made once and shared, so every soldier's
// capsule is the same Mesh and instances into one draw. Any other path is a mesh file,
// resources/<path>.mesh.json, built from primitives:
//
//   { "kind": "Mesh",
//     "parts": [
//       { "primitive": "Capsule", "radius": 0.3, "height": 1.2, "position": [0, 0.6, 0] },
//       { "primitive": "Box", "size": [0.1, 0.1, 0.6], "position": [0.25, 0.8, 0.3],
//         "rotation": [0, 0, 0], "scale": [1, 1, 1], "color": "#202020" } ],
//     "mergeSubMeshes": false }
//
// or a single shape: { "primitive": "Cylinder", "radius": 0.2, "height": 3 }. Shape sizes:
// Box "size"; Sphere "radius", "segments", "rings"; Cylinder and Cone "radius", "height",
// "segments"; Capsule "radius", "height", "segments", "capRings"; Plane "width", "depth",
// "subdivisions"; Quad "width", "height". Each part becomes its own sub-mesh (so a renderer
// lists one material per part) unless mergeSubMeshes is true. An optional "color" gives the
// part vertex colours. Bad files load as null with the file and the problem in the log.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/mesh.h"

namespace rs {

class MeshAssets {
 public:
  static constexpr const char* kPrimitivePrefix = "Primitives/";

  // A built-in shape or a mesh file; null (and a log line) when it cannot be had.
  static std::shared_ptr<Mesh> Load(std::string_view path);
  // "Box", "Capsule", ...: the shared built-in mesh; null for an unknown name.
  static std::shared_ptr<Mesh> Primitive(std::string_view shape);
  static bool IsPrimitivePath(std::string_view path);
  // Builds a mesh from the file form above; null and `error` set when it is wrong.
  static std::shared_ptr<Mesh> FromJson(const nlohmann::json& doc, const std::string& name,
                                        std::string* error);
  // Adds the "Mesh" asset kind (.mesh.json) to Resources. Called by RegisterRenderComponents.
  static void RegisterLoader();
};

}  // namespace rs
