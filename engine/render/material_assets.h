#pragma once
// MaterialAssets: materials by resource path, as renderers name them in data
// ("material": "Materials/Olive" is resources/Materials/Olive.material.json):
//
//   { "kind": "Material",
//     "shader": "Lit",                 // Lit (default), Unlit, Particle, Ui
//     "color": "#6B7A3A",              // "_Color", the tint ("#RRGGBB[AA]" or [r, g, b, a])
//     "blend": "Opaque",               // Opaque, Alpha, Additive (Particle defaults to Additive)
//     "queue": 2000,                   // render queue; the blend mode picks one when absent
//     "cull": "Back",                  // Back, Front, Off
//     "depthWrite": true, "depthTest": true, "instancing": true,
//     "texture": "Textures/Stripes",   // "_MainTex": resources/Textures/Stripes.png
//     "properties": { "_RimPower": 3, "_RimColor": "#FFFFFF00", "_MainTex_ST": [2, 2, 0, 0] } }
//
// A property takes the kind of the shader's default of that name (colour, vector or number);
// names the shader has no default for read numbers as floats, colour texts and [r, g, b, a]
// lists as colours, and other texts as texture paths. Unknown keys are ignored, a wrong value
// fails the load with the file and the key in the log (renderers then draw without it).

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace rs {

class MaterialAssets {
 public:
  // Builds a material from the file form above; null and `error` set when it is wrong.
  static MaterialPtr FromJson(const nlohmann::json& doc, const std::string& name,
                              std::string* error);
  // A PNG below the resources folder by resource path, decoded once and shared; null (and a
  // log line) when it is missing or not a PNG.
  static TexturePtr LoadTexture(std::string_view path);
  // Every material read from the file at `path` that something still holds (each reading after
  // the cache was cleared is another copy): what live content reload updates in place.
  static std::vector<MaterialPtr> LoadedFrom(const std::string& path);
  // Adds the "Material" asset kind (.material.json) to Resources. Called by
  // RegisterRenderComponents.
  static void RegisterLoader();
};

}  // namespace rs
