#pragma once
// Resources: assets by resource path. A resource path names a file below
// <content>/resources/ without its extension ("Units/Soldier" is
// content/resources/Units/Soldier.json). Paths come from data and from remote configuration,
// so every path is checked before any file is touched: empty paths, absolute paths, "..",
// ".", empty segments, backslashes, drive letters and control characters are refused, and a
// file that resolves (through symlinks) outside the resources folder is refused too. A refused
// or missing path logs one line and gives null; it never throws.
//
// Each asset kind is registered once with its extensions and a loader; templates are built in,
// other modules add materials, meshes, clips, controllers, sprites:
//
//   rs::Resources::RegisterLoader<Material>("Material", {".material.json"},
//       [](const rs::LoadedFile& file) { return ParseMaterial(file); });
//   std::shared_ptr<Material> red = rs::Resources::Load<Material>("Materials/Red");
//
// Loaded assets are cached by kind and path until ClearCache or SetRoot.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rs {

// What a loader gets: the file that was found for a resource path.
struct LoadedFile {
  std::string resourcePath;        // what was asked for: "Units/Soldier"
  std::filesystem::path filePath;  // the file that was read, inside the resources folder
  std::string extension;           // which of the kind's extensions matched: ".json"
  std::string displayName;         // for messages: "resources/Units/Soldier.json"
  std::string contents;            // the file's bytes
};

class Resources {
 public:
  // The content folder (holding resources/, scenes/, project_settings.json). Forgets cached
  // assets and project settings, and installs the scene-file and data-asset loaders.
  // Until called, the folder is the build's content folder.
  static void SetRoot(const std::filesystem::path& contentDir);
  static std::filesystem::path root();
  static std::filesystem::path resourcesFolder();  // root()/resources
  static std::filesystem::path scenesFolder();     // root()/scenes

  template <class T>
  static void RegisterLoader(const char* kind, std::vector<std::string> extensions,
                             std::function<std::shared_ptr<T>(const LoadedFile&)> load) {
    RegisterErased(typeid(T), kind, std::move(extensions),
                   [load = std::move(load)](const LoadedFile& file) -> std::shared_ptr<void> {
                     return load(file);
                   });
  }

  // Assets made in code rather than read from files, for every path that starts with
  // `prefix` ("Primitives/Box", "Builtin/RoundedRect24"): `make` gives the asset or null when
  // it knows no such name. Built-ins are looked up before files, and validation accepts them.
  template <class T>
  static void RegisterBuiltin(std::string prefix, std::function<std::shared_ptr<T>(std::string_view path)> make) {
    RegisterBuiltinErased(typeid(T), std::move(prefix),
                          [make = std::move(make)](std::string_view path) -> std::shared_ptr<void> {
                            return make(path);
                          });
  }

  // The asset of type T at `path`, loaded on first use and cached; null (and a log line) when
  // the path is refused, no file is there, or the loader failed.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
  }
  // The registered kind name of T ("Template"), or "" when T has no loader.
  template <class T>
  static const char* KindOf() {
    return KindName(typeid(T));
  }

  // The path rules above, without touching the disk. `whyNot` says which rule failed.
  static bool IsValidPath(std::string_view path, std::string* whyNot = nullptr);
  // An editor-style path to a resource path: removes every "Assets/Resources/" and every
  // template-file extension (".prefab", ".json", ".asset"):
  // "Assets/Resources/Levels/Level1.prefab" -> "Levels/Level1".
  static std::string CleanEditorPath(std::string_view editorPath);

  // The file for `path` with the first of `extensions` that exists, confined to the resources
  // folder; nothing when refused or missing (`error` says why; nothing is logged).
  static std::optional<std::filesystem::path> Locate(std::string_view path,
                                                     const std::vector<std::string>& extensions,
                                                     std::string* error = nullptr);
  // The same rules for another folder (scenes/): the file must resolve inside `folder`.
  static std::optional<std::filesystem::path> LocateIn(const std::filesystem::path& folder,
                                                       std::string_view path,
                                                       const std::vector<std::string>& extensions,
                                                       std::string* error = nullptr);
  // Locate and read; logs and gives nothing on failure.
  static std::optional<LoadedFile> Read(std::string_view path,
                                        const std::vector<std::string>& extensions);
  // Whether an asset of the named kind exists at `path` (validation; nothing is loaded).
  static bool Exists(std::string_view kind, std::string_view path, std::string* error = nullptr);

  struct KindInfo {
    std::string name;
    std::vector<std::string> extensions;
  };
  // The registered kinds (templates first).
  static std::vector<KindInfo> Kinds();
  static std::optional<KindInfo> FindKind(std::string_view kind);
  // Loads through the named kind's loader, bypassing the cache (the validator).
  static bool TryLoadKind(std::string_view kind, std::string_view path,
                          std::string* error = nullptr);

  static void ClearCache();

  // Relative name of a file for messages ("resources/Units/Soldier.json").
  static std::string DisplayName(const std::filesystem::path& file);

 private:
  using ErasedLoader = std::function<std::shared_ptr<void>(const LoadedFile&)>;
  static void RegisterErased(std::type_index type, const char* kind,
                             std::vector<std::string> extensions, ErasedLoader load);
  static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  using ErasedBuiltin = std::function<std::shared_ptr<void>(std::string_view path)>;
  static void RegisterBuiltinErased(std::type_index type, std::string prefix, ErasedBuiltin make);
  static const char* KindName(std::type_index type);
};

}  // namespace rs
