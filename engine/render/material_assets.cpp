/*
 * Turns material JSON into Material objects and PNG paths into textures. RegisterLoader hooks this
 * into Resources: the loader parses the text, hands the document to FromJson and remembers the
 * result by resource path, which is what LoadedFrom reads back. Textures are cached with strong
 * references and stay for the whole run, while loaded materials are tracked only weakly.
 */
#include "engine/render/material_assets.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/resources.h"
#include "engine/render/builtin_shaders.h"
#include "engine/render/image.h"

namespace rs {
namespace {

using nlohmann::json;

// One element that is not a number rejects the whole array. With three elements, alpha keeps the
// value a default Color has.
std::optional<Color> ReadColor(const json& value) {
  if (value.is_string()) return Color::FromHtml(value.get<std::string>());
  if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    Color c;
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return std::nullopt;
      *channels[i] = value[i].get<float>();
    }
    return c;
  }
  return std::nullopt;
}

// Components left out stay 0: [0.5, 1] becomes (0.5, 1, 0, 0).
std::optional<glm::vec4> ReadVector(const json& value) {
  if (!value.is_array() || value.size() < 2 || value.size() > 4) return std::nullopt;
  glm::vec4 v(0.0f);
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return std::nullopt;
    v[static_cast<int>(i)] = value[i].get<float>();
  }
  return v;
}

// Sets one named property, taking the kind from the shader's default when it has one.
bool SetProperty(Material& m, const std::string& key, const json& value, std::string* error) {
  // error must not be null here. Without a shader default, the order of the tests below decides
  // the kind: a number is a float, [1, 0, 0] a colour, [1, 0] a vector, and a string is a colour
  // if it parses as one, else a texture path.
  const PropertyName name(key);
  const PropertyValue* known = m.GetShader()->Defaults().Find(name);
  const bool wantsColor = known && std::holds_alternative<Color>(*known);
  const bool wantsVector = known && std::holds_alternative<glm::vec4>(*known);
  const bool wantsFloat = known && std::holds_alternative<float>(*known);
  if (value.is_number() && !wantsColor && !wantsVector) {
    m.SetFloat(name, value.get<float>());
    return true;
  }
  if (!wantsFloat && !wantsVector) {
    if (std::optional<Color> c = ReadColor(value)) {
      m.SetColor(name, *c);
      return true;
    }
  }
  if (!wantsFloat && value.is_array()) {
    if (std::optional<glm::vec4> v = ReadVector(value)) {
      m.SetVector(name, *v);
      return true;
    }
  }
  if (!known && value.is_string()) {
    TexturePtr texture = MaterialAssets::LoadTexture(value.get<std::string>());
    if (!texture) {
      *error = "property \"" + key + "\": texture '" + value.get<std::string>() + "' not found";
      return false;
    }
    m.SetTexture(name, std::move(texture));
    return true;
  }
  *error = "property \"" + key + "\" has a value of the wrong kind (" +
           std::string(wantsColor    ? "a colour"
                       : wantsVector ? "[x, y, z, w]"
                       : wantsFloat  ? "a number"
                                     : "a number, colour, vector or texture path") +
           " expected)";
  return false;
}

template <class E>
bool ReadEnum(const json& doc, const char* key,
              std::initializer_list<std::pair<const char*, E>> names, std::optional<E>& out,
              std::string* error) {
  auto it = doc.find(key);
  // A missing key succeeds and leaves out empty, so the caller can tell "not given" from a given
  // value.
  if (it == doc.end()) return true;
  if (it->is_string()) {
    for (const auto& [n, e] : names)
      if (it->get<std::string>() == n) {
        out = e;
        return true;
      }
  }
  // Reached for a value that is not a string as well as for an unknown name; the message lists the
  // choices, such as "Back, Front, Off".
  std::string list;
  for (const auto& [n, e] : names) list += (list.empty() ? "" : ", ") + std::string(n);
  *error = std::string("\"") + key + "\" should be one of " + list;
  return false;
}

bool ReadBool(const json& doc, const char* key, std::optional<bool>& out, std::string* error) {
  auto it = doc.find(key);
  if (it == doc.end()) return true;
  if (!it->is_boolean()) {
    *error = std::string("\"") + key + "\" should be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

}  // namespace

TexturePtr MaterialAssets::LoadTexture(std::string_view path) {
  // Keyed by the path as given; std::less<> allows a lookup by string_view without building a
  // string. A cached texture is returned without reading the file again. Failures are not stored,
  // so a missing or bad file is tried again on the next call.
  static std::map<std::string, TexturePtr, std::less<>> loaded;
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  std::optional<LoadedFile> file = Resources::Read(path, {".png"});
  if (!file) return nullptr;
  std::string error;
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->contents.data()),
                                 file->contents.size());
  std::optional<Image> image = Image::DecodePng(bytes, &error);
  if (!image) {
    Log::Error(file->displayName, ": ", error);
    return nullptr;
  }
  TexturePtr texture = Texture::FromImage(*image, std::string(path));
  loaded.emplace(std::string(path), texture);
  return texture;
}

MaterialPtr MaterialAssets::FromJson(const json& doc, const std::string& name, std::string* error) {
  // The helpers write their message without a null check, so they get this local; fail passes it
  // on only if the caller gave an error pointer.
  std::string why;
  auto fail = [&](const std::string& message) -> MaterialPtr {
    if (error) *error = message;
    return nullptr;
  };
  if (!doc.is_object()) return fail("a material file holds a JSON object");

  std::string shader = "Lit";
  if (auto it = doc.find("shader"); it != doc.end()) {
    if (!it->is_string()) return fail("\"shader\" should be Lit, Unlit, Particle or Ui");
    shader = it->get<std::string>();
  }
  // Read before the material is made, because the Particle factory needs the blend mode; with none
  // given, particles are additive.
  std::optional<BlendMode> blend;
  std::optional<CullMode> cull;
  if (!ReadEnum<BlendMode>(doc, "blend",
                           {{"Opaque", BlendMode::Opaque},
                            {"Alpha", BlendMode::Alpha},
                            {"Additive", BlendMode::Additive}},
                           blend, &why) ||
      !ReadEnum<CullMode>(
          doc, "cull",
          {{"Back", CullMode::Back}, {"Front", CullMode::Front}, {"Off", CullMode::Off}}, cull,
          &why))
    return fail(why);

  MaterialPtr m;
  if (shader == "Lit")
    m = Material::Lit(Color::White(), name);
  else if (shader == "Unlit")
    m = Material::Unlit(Color::White(), name);
  else if (shader == "Particle")
    m = Material::Particle(blend.value_or(BlendMode::Additive) != BlendMode::Alpha, nullptr, name);
  else if (shader == "Ui")
    m = Material::Ui(nullptr, name);
  else
    return fail("unknown shader '" + shader + "' (Lit, Unlit, Particle, Ui)");

  // The order matters: SetBlendMode may move the queue and always sets depth writing, so an
  // explicit queue or depthWrite has to come after it. For shader Ui with blend Opaque and queue
  // 4000, the queue goes 4000, 2000, 4000.
  if (blend) m->SetBlendMode(*blend);
  if (cull) m->SetCullMode(*cull);
  if (auto it = doc.find("queue"); it != doc.end()) {
    // The type is tested first, so get<int> runs only on integers; 3000.0 is refused.
    if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 5000)
      return fail("\"queue\" should be a whole number from 0 to 5000");
    m->SetRenderQueue(it->get<int>());
  }
  std::optional<bool> depthWrite, depthTest, instancing;
  if (!ReadBool(doc, "depthWrite", depthWrite, &why) ||
      !ReadBool(doc, "depthTest", depthTest, &why) ||
      !ReadBool(doc, "instancing", instancing, &why))
    return fail(why);
  if (depthWrite) m->SetDepthWrite(*depthWrite);
  if (depthTest) m->SetDepthTest(*depthTest);
  if (instancing) m->SetInstancingEnabled(*instancing);
  if (auto it = doc.find("color"); it != doc.end()) {
    std::optional<Color> c = ReadColor(*it);
    if (!c) return fail("\"color\" should be a colour (\"#RRGGBB\" or [r, g, b, a])");
    m->SetColor(Prop::Color, *c);
  }
  if (auto it = doc.find("texture"); it != doc.end()) {
    if (!it->is_string()) return fail("\"texture\" should be a resource path");
    TexturePtr texture = LoadTexture(it->get<std::string>());
    if (!texture) return fail("texture '" + it->get<std::string>() + "' not found");
    m->SetTexture(Prop::MainTex, std::move(texture));
  }
  if (auto it = doc.find("properties"); it != doc.end()) {
    if (!it->is_object()) return fail("\"properties\" should be an object of name: value");
    for (const auto& [key, value] : it->items()) {
      // JSON has no comments of its own, so a key starting with two slashes serves as a note and
      // may hold any value.
      if (key.starts_with("//")) continue;
      if (!SetProperty(*m, key, value, &why)) return fail(why);
    }
  }
  return m;
}

namespace {

// Every material read from a file, by resource path, for as long as something holds it.
std::map<std::string, std::vector<std::weak_ptr<Material>>>& LoadedMaterials() {
  static std::map<std::string, std::vector<std::weak_ptr<Material>>> loaded;
  return loaded;
}

}  // namespace

// Expired entries are passed over, not removed; the loader does that on the next load of the path.
// The returned pointers keep the materials alive while the caller holds them.
std::vector<MaterialPtr> MaterialAssets::LoadedFrom(const std::string& path) {
  std::vector<MaterialPtr> alive;
  auto it = LoadedMaterials().find(path);
  if (it == LoadedMaterials().end()) return alive;
  for (const std::weak_ptr<Material>& weak : it->second)
    if (MaterialPtr material = weak.lock()) alive.push_back(std::move(material));
  return alive;
}

void MaterialAssets::RegisterLoader() {
  Resources::RegisterLoader<Material>("Material", {".material.json"}, [](const LoadedFile& file) {
    // The last two arguments turn exceptions off and allow comments in the file, so bad text gives
    // a discarded value instead of a throw.
    json doc = json::parse(file.contents, nullptr, false, true);
    if (doc.is_discarded()) {
      Log::Error(file.displayName, ": not valid JSON");
      return MaterialPtr();
    }
    std::string error;
    const std::string& path = file.resourcePath;
    // The name is the last part of the path: "props/crate" gives "crate". Without a slash, npos +
    // 1 wraps to 0 and the whole path is used.
    MaterialPtr material = FromJson(doc, path.substr(path.find_last_of('/') + 1), &error);
    if (!material) {
      Log::Error(file.displayName, ": ", error);
      return material;
    }
    auto& copies = LoadedMaterials()[path];
    // Weak pointers keep this list from prolonging a material's life; dropping the dead ones here
    // stops it growing over repeated loads.
    std::erase_if(copies, [](const std::weak_ptr<Material>& weak) { return weak.expired(); });
    copies.push_back(material);
    return material;
  });
}

}  // namespace rs
