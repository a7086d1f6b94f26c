/*
 * Turns resource paths and JSON descriptions into meshes. Built-in shapes come from a cache filled
 * on first request, while other paths go through Resources to the loader registered here, which
 * parses the text and hands it to FromJson. That builds one MeshData per part, combines them with
 * their transforms and validates the result. The small readers at the top share one convention: an
 * absent key succeeds and leaves the caller's default alone, and a wrong value sets the error and
 * returns false.
 */
#include "engine/render/mesh_assets.h"

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/color.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/data/json_text.h"
#include "engine/data/resources.h"
#include "engine/render/mesh_combiner.h"
#include "engine/render/primitives.h"

namespace rs {
namespace {

using nlohmann::json;

// Reads an optional number; false (and the error) when present but not a number.
bool Number(const json& part, const char* key, float& out, std::string* error) {
  // `error` is written without a null check here and in the other readers, so callers must pass a
  // real string.
  auto it = part.find(key);
  if (it == part.end()) return true;
  if (!it->is_number()) {
    *error = std::string("\"") + key + "\" should be a number";
    return false;
  }
  out = it->get<float>();
  return true;
}

bool Integer(const json& part, const char* key, int& out, std::string* error) {
  auto it = part.find(key);
  if (it == part.end()) return true;
  // A number written with a decimal point, such as 24.0, is parsed as floating point and so is
  // refused even though its value is whole.
  if (!it->is_number_integer() || it->get<int>() < 1 || it->get<int>() > 512) {
    *error = std::string("\"") + key + "\" should be a whole number from 1 to 512";
    return false;
  }
  out = it->get<int>();
  return true;
}

bool Vector(const json& part, const char* key, glm::vec3& out, std::string* error) {
  auto it = part.find(key);
  if (it == part.end()) return true;
  if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
      !(*it)[2].is_number()) {
    *error = std::string("\"") + key + "\" should be [x, y, z]";
    return false;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
  return true;
}

// The result is optional so that the caller can tell a part with no colour from one that asks for
// white.
bool ColorValue(const json& part, const char* key, std::optional<Color>& out, std::string* error) {
  auto it = part.find(key);
  if (it == part.end()) return true;
  if (it->is_string()) {
    // Text that doesn't parse leaves `out` empty and falls through to the shared error at the end.
    out = Color::FromHtml(it->get<std::string>());
    if (out) return true;
  } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
    Color c;
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    bool ok = true;
    // With three numbers the loop never touches alpha, which keeps the value a new Color starts
    // with.
    for (size_t i = 0; i < it->size(); ++i) {
      if (!(*it)[i].is_number())
        ok = false;
      else
        *channels[i] = (*it)[i].get<float>();
    }
    if (ok) {
      out = c;
      return true;
    }
  }
  *error = std::string("\"") + key + "\" should be a colour (\"#RRGGBB\" or [r, g, b, a])";
  return false;
}

// One shape from its parameters; nothing for an unknown shape.
std::optional<MeshData> Shape(const json& part, std::string* error) {
  auto it = part.find("primitive");
  if (it == part.end() || !it->is_string()) {
    *error =
        "each part needs \"primitive\": one of Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad";
    return std::nullopt;
  }
  const std::string shape = it->get<std::string>();
  if (shape == "Box") {
    glm::vec3 size(1.0f);
    if (!Vector(part, "size", size, error)) return std::nullopt;
    return Primitives::Box(size);
  }
  // Defaults for the shapes below, replaced only by keys that are present: a Cylinder with radius
  // 0.2 and height 3 still gets 24 segments. Keys a shape doesn't read are ignored without an
  // error.
  float radius = 0.5f, height = 1.0f;
  int segments = 24;
  if (shape == "Sphere") {
    int rings = 16;
    if (!Number(part, "radius", radius, error) || !Integer(part, "segments", segments, error) ||
        !Integer(part, "rings", rings, error))
      return std::nullopt;
    return Primitives::Sphere(radius, segments, rings);
  }
  if (shape == "Cylinder" || shape == "Cone") {
    if (!Number(part, "radius", radius, error) || !Number(part, "height", height, error) ||
        !Integer(part, "segments", segments, error))
      return std::nullopt;
    return shape == "Cone" ? Primitives::Cone(radius, height, segments)
                           : Primitives::Cylinder(radius, height, segments);
  }
  if (shape == "Capsule") {
    // A Capsule defaults to twice the height of the other shapes, so this must be set before
    // "height" is read.
    height = 2.0f;
    int capRings = 8;
    if (!Number(part, "radius", radius, error) || !Number(part, "height", height, error) ||
        !Integer(part, "segments", segments, error) || !Integer(part, "capRings", capRings, error))
      return std::nullopt;
    return Primitives::Capsule(radius, height, segments, capRings);
  }
  if (shape == "Plane") {
    float width = 10.0f, depth = 10.0f;
    int subdivisions = 1;
    if (!Number(part, "width", width, error) || !Number(part, "depth", depth, error) ||
        !Integer(part, "subdivisions", subdivisions, error))
      return std::nullopt;
    return Primitives::Plane(width, depth, subdivisions);
  }
  if (shape == "Quad") {
    float width = 1.0f;
    height = 1.0f;
    if (!Number(part, "width", width, error) || !Number(part, "height", height, error))
      return std::nullopt;
    return Primitives::Quad(width, height);
  }
  *error = "unknown primitive '" + shape + "' (Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad)";
  return std::nullopt;
}

}  // namespace

bool MeshAssets::IsPrimitivePath(std::string_view path) {
  return path.starts_with(kPrimitivePrefix);
}

std::shared_ptr<Mesh> MeshAssets::Primitive(std::string_view shape) {
  // The map holds a reference to each mesh, so a shape lives on after its last user lets go.
  // Because every caller gets the same object, editing it would change it everywhere. std::less<>
  // lets the lookup take a string_view without building a string.
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> made;
  if (auto it = made.find(shape); it != made.end()) return it->second;
  std::optional<MeshData> data;
  if (shape == "Box")
    data = Primitives::Box();
  else if (shape == "Sphere")
    data = Primitives::Sphere();
  else if (shape == "Cylinder")
    data = Primitives::Cylinder();
  else if (shape == "Cone")
    data = Primitives::Cone();
  else if (shape == "Capsule")
    data = Primitives::Capsule();
  else if (shape == "Plane")
    data = Primitives::Plane();
  else if (shape == "Quad")
    data = Primitives::Quad();
  // Unknown names return before the cache is touched, so they leave no entry behind.
  if (!data) return nullptr;
  auto mesh =
      std::make_shared<Mesh>(std::move(*data), std::string(kPrimitivePrefix) + std::string(shape));
  made.emplace(std::string(shape), mesh);
  return mesh;
}

std::shared_ptr<Mesh> MeshAssets::Load(std::string_view path) {
  if (IsPrimitivePath(path)) {
    // Cuts off the prefix, so "Primitives/Box" asks for "Box". Primitive itself is silent about
    // unknown names, so the log line is written here.
    std::shared_ptr<Mesh> mesh = Primitive(path.substr(std::string_view(kPrimitivePrefix).size()));
    if (!mesh)
      Log::Error("mesh '", path,
                 "': no such built-in shape (Box, Sphere, Cylinder, Cone, Capsule, Plane, Quad)");
    return mesh;
  }
  return Resources::Load<Mesh>(path);
}

std::shared_ptr<Mesh> MeshAssets::FromJson(const json& doc, const std::string& name,
                                           std::string* error) {
  // The readers need somewhere to write their message even when the caller passed a null `error`,
  // hence this local string; fail copies it out only if there is a place for it.
  std::string why;
  auto fail = [&](const std::string& message) -> std::shared_ptr<Mesh> {
    if (error) *error = message;
    return nullptr;
  };
  if (!doc.is_object()) return fail("a mesh file holds a JSON object");
  std::vector<json> parts;
  if (auto it = doc.find("parts"); it != doc.end()) {
    if (!it->is_array() || it->empty()) return fail("\"parts\" should be a non-empty list");
    parts.assign(it->begin(), it->end());
  } else if (doc.contains("primitive")) {
    // A single-shape file is treated as a list holding the document itself, so "position", "scale"
    // and "color" work at its top level too, and its errors read "part 0: ...".
    parts.push_back(doc);
  } else {
    return fail("a mesh file names a \"primitive\" or lists \"parts\"");
  }
  bool merge = false;
  if (auto it = doc.find("mergeSubMeshes"); it != doc.end()) {
    if (!it->is_boolean()) return fail("\"mergeSubMeshes\" should be true or false");
    merge = it->get<bool>();
  }
  std::vector<MeshData> shapes;
  std::vector<CombineInstance> instances;
  shapes.reserve(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    const json& part = parts[i];
    const std::string where = "part " + std::to_string(i) + ": ";
    if (!part.is_object()) return fail(where + "should be an object");
    std::optional<MeshData> shape = Shape(part, &why);
    if (!shape) return fail(where + why);
    glm::vec3 position(0.0f), rotation(0.0f), scale(1.0f);
    std::optional<Color> color;
    if (!Vector(part, "position", position, &why) || !Vector(part, "rotation", rotation, &why) ||
        !Vector(part, "scale", scale, &why) || !ColorValue(part, "color", color, &why))
      return fail(where + why);
    // Vertex colours need one entry per position, so the single colour is repeated for each
    // vertex. Parts without "color" keep whatever the primitive gave them.
    if (color) shape->colors.assign(shape->positions.size(), color->ToVec4());
    shapes.push_back(std::move(*shape));
    // The mesh pointer stays null for now and is filled in once every shape is stored.
    instances.push_back({nullptr, math::TRS(position, math::Euler(rotation), scale), -1});
  }
  // Pointers into a vector hold only while it doesn't reallocate, so they are taken after the last
  // push_back. `shapes` must then stay unchanged until Combine returns.
  for (size_t i = 0; i < shapes.size(); ++i) instances[i].mesh = &shapes[i];
  MeshData combined = MeshCombiner::Combine(instances, merge);
  // Checked here so that a bad combination fails the load with a reason, rather than becoming a
  // Mesh that exists but never draws.
  if (!combined.Validate(&why)) return fail(why);
  return std::make_shared<Mesh>(std::move(combined), name);
}

void MeshAssets::RegisterLoader() {
  // Lets a request made directly through Resources reach the same shared shapes as Load.
  Resources::RegisterBuiltin<Mesh>(kPrimitivePrefix, [](std::string_view path) {
    return Primitive(path.substr(std::string_view(kPrimitivePrefix).size()));
  });
  Resources::RegisterLoader<Mesh>("Mesh", {".mesh.json"}, [](const LoadedFile& file) {
    std::string why;
    std::optional<json> parsed = JsonText::Parse(file.contents, &why, JsonText::Comments::Ignored);
    if (!parsed) {
      Log::Error(file.displayName, ": not valid JSON: ", why);
      // The type is spelled out because both returns of the lambda must deduce to the same one; a
      // bare nullptr would not compile.
      return std::shared_ptr<Mesh>();
    }
    std::string error;
    // The mesh is named by its resource path, while log lines use the file's display name.
    std::shared_ptr<Mesh> mesh = FromJson(*parsed, file.resourcePath, &error);
    if (!mesh) Log::Error(file.displayName, ": ", error);
    return mesh;
  });
}

}  // namespace rs
