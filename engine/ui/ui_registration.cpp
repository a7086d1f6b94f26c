/*
 * Connects the UI to the component registry and the resource system. RegisterUiComponents first
 * registers the component types under their base names, then gives Resources the functions that
 * build sprites and fonts from files, and last points SpriteAssets and FontAssets at Resources. A
 * sprite path set on an image can thus end in the helpers here, which decode a PNG or read a JSON
 * description that names one. Content a helper cannot use is logged with the file's display name
 * and gives null.
 */
#include "engine/ui/ui_registration.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/data/data.h"
#include "engine/data/json_text.h"
#include "engine/render/image.h"
#include "engine/ui/ui.h"

namespace rs {
namespace {

// The span only views the file's contents, so nothing is copied before decoding.
std::optional<Image> DecodePng(const LoadedFile& file) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file.contents.data()),
                                 file.contents.size());
  std::string error;
  std::optional<Image> image = Image::DecodePng(bytes, &error);
  if (!image) Log::Error(file.displayName, ": ", error);
  return image;
}

// A bare PNG gets no border and 100 pixels per unit, the values a description gets when it leaves
// those keys out.
std::shared_ptr<Sprite> SpriteFromPng(const LoadedFile& file) {
  std::optional<Image> image = DecodePng(file);
  if (!image) return nullptr;
  return Sprite::FromImage(*image, {}, Vector4(0.0f), 100.0f, file.resourcePath);
}

// Two forms are accepted: "generated" names a built-in sprite, while "texture" names a PNG with
// optional "rect", "border" and "pixelsPerUnit". If "generated" is present it decides alone and
// the other keys are not read.
std::shared_ptr<Sprite> SpriteFromDescription(const LoadedFile& file) {
  // Text that does not parse becomes a null JSON value, so the object check below reports it as
  // well.
  nlohmann::json json = JsonText::Parse(file.contents).value_or(nlohmann::json());
  if (!json.is_object()) {
    Log::Error(file.displayName, ": not a JSON object");
    return nullptr;
  }
  if (json.contains("generated")) {
    if (!json["generated"].is_string()) {
      Log::Error(file.displayName, ": \"generated\" must name a built-in sprite");
      return nullptr;
    }
    SpritePtr builtin = SpriteAssets::Builtin(json["generated"].get<std::string>());
    if (!builtin)
      Log::Error(file.displayName, ": no built-in sprite '", json["generated"].get<std::string>(),
                 "'");
    // Returns the shared built-in itself, not a copy; the cast only drops const to fit the
    // loader's return type, so callers must not modify it.
    return builtin ? std::const_pointer_cast<Sprite>(builtin) : nullptr;
  }
  if (!json.contains("texture") || !json["texture"].is_string()) {
    Log::Error(file.displayName, ": \"texture\" (a resource path of a PNG) is missing");
    return nullptr;
  }
  std::string texturePath = json["texture"].get<std::string>();
  std::optional<LoadedFile> png = Resources::Read(texturePath, {".png"});
  if (!png) return nullptr;
  std::optional<Image> image = DecodePng(*png);
  if (!image) return nullptr;
  // An absent key succeeds and leaves the list empty, which selects the default below. A present
  // key must hold exactly the given count of numbers: [0, 0, 64] fails for "rect" because it has
  // three.
  auto numbers = [&](const char* key, size_t count, std::vector<float>& out) {
    out.clear();
    if (!json.contains(key)) return true;
    const auto& v = json[key];
    if (!v.is_array() || v.size() != count) return false;
    for (const auto& n : v) {
      if (!n.is_number()) return false;
      out.push_back(n.get<float>());
    }
    return true;
  };
  std::vector<float> rect, border;
  if (!numbers("rect", 4, rect) || !numbers("border", 4, border)) {
    Log::Error(file.displayName, ": \"rect\" and \"border\" are lists of four numbers");
    return nullptr;
  }
  float ppu = json.value("pixelsPerUnit", 100.0f);
  // The size checks above make indexes 0 to 3 valid whenever a list is not empty.
  Rect r = rect.empty() ? Rect{} : Rect(rect[0], rect[1], rect[2], rect[3]);
  Vector4 b = border.empty() ? Vector4(0.0f) : Vector4(border[0], border[1], border[2], border[3]);
  return Sprite::FromImage(*image, r, b, ppu, file.resourcePath);
}

}  // namespace

// The string passed with a type names its base, mirroring the C++ classes: UiOutline is listed
// under UiShadow, which is under BaseMeshEffect. Bases registered as abstract have only a name
// here. A new UI component needs its own line to be available by name.
void RegisterUiComponents() {
  ComponentRegistry::Register<RectTransform>("Transform");
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<CanvasScaler>();
  ComponentRegistry::Register<CanvasGroup>();
  ComponentRegistry::Register<GraphicRaycaster>();
  ComponentRegistry::Register<RectMask>();
  ComponentRegistry::RegisterAbstract("Graphic");
  ComponentRegistry::Register<UiImage>("Graphic");
  ComponentRegistry::Register<RawImage>("Graphic");
  ComponentRegistry::Register<Text>("Graphic");
  ComponentRegistry::RegisterAbstract("BaseMeshEffect");
  ComponentRegistry::Register<UiShadow>("BaseMeshEffect");
  ComponentRegistry::Register<UiOutline>("UiShadow");
  ComponentRegistry::RegisterAbstract("Selectable");
  ComponentRegistry::Register<Button>("Selectable");
  ComponentRegistry::Register<Toggle>("Selectable");
  ComponentRegistry::Register<ToggleGroup>();
  ComponentRegistry::Register<Dropdown>("Selectable");
  ComponentRegistry::Register<InputField>("Selectable");
  ComponentRegistry::Register<EventSystem>();
  ComponentRegistry::Register<LayoutElement>();
  ComponentRegistry::RegisterAbstract("HorizontalOrVerticalLayoutGroup");
  ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  ComponentRegistry::Register<VerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup");
  ComponentRegistry::Register<ContentSizeFitter>();

  // Generated sprites are shared and never changed; the resource cache stores them as assets.
  Resources::RegisterBuiltin<Sprite>("Builtin/", [](std::string_view path) {
    // Only the part after the prefix names the sprite: "Builtin/Panel" asks SpriteAssets for
    // "Panel".
    return std::const_pointer_cast<Sprite>(SpriteAssets::Builtin(path.substr(std::string_view("Builtin/").size())));
  });
  // Both file kinds yield a Sprite, so the extension picks the reader; whatever is not ".png" is
  // treated as a description.
  Resources::RegisterLoader<Sprite>("Sprite", {".sprite.json", ".png"}, [](const LoadedFile& file) {
    return file.extension == ".png" ? SpriteFromPng(file) : SpriteFromDescription(file);
  });
  Resources::RegisterLoader<Font>(
      "Font", {".ttf"}, [](const LoadedFile& file) -> std::shared_ptr<Font> {
        // Shared by the regular face and its bold companion, so a failure in either is logged
        // under that file's own name.
        auto parse = [](const LoadedFile& f) -> std::shared_ptr<Font> {
          std::string error;
          // The font is handed its own buffer, because the loaded file is const here and cannot
          // give up its contents.
          std::vector<uint8_t> bytes(f.contents.begin(), f.contents.end());
          std::shared_ptr<Font> font = Font::FromBytes(std::move(bytes), f.resourcePath, &error);
          if (!font) Log::Error(f.displayName, ": ", error);
          return font;
        };
        std::shared_ptr<Font> font = parse(file);
        // A bold file loaded by its own path stops here, so "Main-Bold" never looks for
        // "Main-Bold-Bold".
        if (!font || file.resourcePath.ends_with("-Bold")) return font;
        // A bold companion file beside it serves <b>.
        std::string boldPath = file.resourcePath + "-Bold";
        // Having no bold file is a normal case, so its presence is tested before reading; the
        // regular font is returned either way.
        if (Resources::Locate(boldPath, {".ttf"})) {
          if (std::optional<LoadedFile> bold = Resources::Read(boldPath, {".ttf"}))
            font->SetBoldFace(parse(*bold));
        }
        return font;
      });
  // These two hooks let UI code ask for a sprite or font by path while the loading itself goes
  // through Resources and the loaders registered above.
  SpriteAssets::SetLoader(
      [](std::string_view path) -> SpritePtr { return Resources::Load<Sprite>(path); });
  FontAssets::SetLoader(
      [](std::string_view path) -> FontPtr { return Resources::Load<Font>(path); });
}

}  // namespace rs
