/*
 * Turns an asset type and a resource path into a shared asset. Registered kinds supply the file
 * extensions and the loader for a type, while built-ins make assets for a path prefix without a
 * file. LoadErased ties these together: it checks the path, then tries the cache, the built-ins
 * and finally the file through Read and the kind's loader, caching what succeeds. Lookups by kind
 * name serve checks that leave the cache unchanged. All of it shares one State, whose root decides
 * where files are sought.
 */
#include "engine/data/resources.h"

#include <exception>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/data/content_file.h"
#include "engine/data/data_module.h"
#include "engine/data/project_settings.h"
#include "engine/data/template.h"

#ifndef ROADSQUAD_DEFAULT_CONTENT_DIR
// Used when the build defines no folder; being relative, it is resolved against the working
// directory until SetRoot is called.
#define ROADSQUAD_DEFAULT_CONTENT_DIR "content"
#endif

namespace rs {
namespace fs = std::filesystem;

namespace {

// Found by type when loading and by name when checking links, so RegisterKind keeps both unique. A
// null result from `load` means the file was refused.
struct Kind {
  std::type_index type;
  std::string name;
  std::vector<std::string> extensions;
  std::function<std::shared_ptr<void>(const LoadedFile&)> load;
};

// `make` may return null for a path it doesn't know; the search then goes on to the next entry,
// and after that to files.
struct Builtin {
  std::type_index type;
  std::string prefix;
  std::function<std::shared_ptr<void>(std::string_view)> make;
};

struct State {
  fs::path root = ROADSQUAD_DEFAULT_CONTENT_DIR;
  std::vector<Kind> kinds;
  std::vector<Builtin> builtins;
  // The type is part of the key, so one path can be cached separately for two asset types. Only
  // successful loads are entered, and the cache keeps them alive until it is cleared.
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
  std::set<std::pair<std::type_index, std::string>>
      loading;  // guards against templates nesting themselves
  bool builtinsDone = false;
};

State& TheState() {
  static State state;
  return state;
}

// Registering a known type or name replaces that entry in place. A new entry may reallocate the
// list, so a Kind pointer from KindByType or KindByName must not be used after a registration.
void RegisterKind(State& s, std::type_index type, const char* name,
                  std::vector<std::string> extensions,
                  std::function<std::shared_ptr<void>(const LoadedFile&)> load) {
  for (auto& kind : s.kinds)
    if (kind.type == type || kind.name == name) {
      kind.type = type;
      kind.name = name;
      kind.extensions = std::move(extensions);
      kind.load = std::move(load);
      return;
    }
  s.kinds.push_back({type, name, std::move(extensions), std::move(load)});
}

// The built-in asset for `path`, or null when no built-in prefix of the type knows it.
std::shared_ptr<void> MakeBuiltin(const State& s, std::type_index type, std::string_view path) {
  for (const auto& builtin : s.builtins) {
    if (builtin.type != type || !path.starts_with(builtin.prefix)) continue;
    auto make = builtin.make;
    if (auto asset = make(path)) return asset;
  }
  return nullptr;
}

// Registers the Template loader ahead of any other kind, so a later registration for Template
// replaces it instead of being overwritten by it.
State& Ready() {
  State& s = TheState();
  if (!s.builtinsDone) {
    s.builtinsDone = true;
    RegisterKind(
        s, typeid(Template), "Template", {".json"},
        [](const LoadedFile& file) -> std::shared_ptr<void> { return Template::Load(file); });
  }
  return s;
}

const Kind* KindByType(State& s, std::type_index type) {
  for (const auto& kind : s.kinds)
    if (kind.type == type) return &kind;
  return nullptr;
}
const Kind* KindByName(State& s, std::string_view name) {
  for (const auto& kind : s.kinds)
    if (kind.name == name) return &kind;
  return nullptr;
}

// True when `inner` (canonical) lies inside `outer` (canonical).
bool IsInside(const fs::path& inner, const fs::path& outer) {
  // Compares whole path components, not characters: "/c/resources2/a" is not inside
  // "/c/resources", though the text starts the same.
  auto o = outer.begin(), i = inner.begin();
  for (; o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

// The cache must go with the old root, since the same resource path may now name another file.
// Registered kinds and built-ins stay, and assets already handed out live on with their holders.
void Resources::SetRoot(const fs::path& contentDir) {
  State& s = Ready();
  s.root = contentDir;
  s.cache.clear();
  ProjectSettings::Reload();
  RegisterDataModule();
}

fs::path Resources::root() {
  return Ready().root;
}
fs::path Resources::resourcesFolder() {
  return Ready().root / "resources";
}
fs::path Resources::scenesFolder() {
  return Ready().root / "scenes";
}

void Resources::RegisterErased(std::type_index type, const char* kind,
                               std::vector<std::string> extensions, ErasedLoader load) {
  RegisterKind(Ready(), type, kind, std::move(extensions), std::move(load));
}

const char* Resources::KindName(std::type_index type) {
  const Kind* kind = KindByType(Ready(), type);
  return kind ? kind->name.c_str() : "";
}

bool Resources::IsValidPath(std::string_view path, std::string* whyNot) {
  auto refuse = [&](const char* reason) {
    if (whyNot) *whyNot = reason;
    return false;
  };
  if (path.empty()) return refuse("the path is empty");
  for (char c : path) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters without this cast.
    auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return refuse("the path holds a control character");
    if (c == '\\') return refuse("the path holds a backslash");
    if (c == ':') return refuse("the path holds a drive letter or stream name (':')");
  }
  if (path.front() == '/') return refuse("the path is absolute");
  if (path.front() == '~') return refuse("the path starts with '~'");
  size_t start = 0;
  // The <= lets a trailing slash show up as an empty last segment: "Units/" has size 6, so the
  // second round starts at 6, finds nothing and refuses. "Units" sets start to 6, past its size of
  // 5, and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty()) return refuse("the path has an empty segment");
    if (segment == "..") return refuse("the path climbs out with '..'");
    if (segment == ".") return refuse("the path has a '.' segment");
    start = end + 1;
  }
  return true;
}

// "Assets/Resources/Units/Soldier.prefab" becomes "Units/Soldier". The pieces are removed wherever
// they occur, not just at the ends.
std::string Resources::CleanEditorPath(std::string_view editorPath) {
  std::string path(editorPath);
  auto removeAll = [&](std::string_view what) {
    for (size_t at = path.find(what); at != std::string::npos; at = path.find(what, at))
      path.erase(at, what.size());
  };
  // Prefix first, then extensions; repeat until nothing changes so "a.json.prefab" goes too.
  std::string before;
  // One removal can form another piece: "a.pre.jsonfab" turns into "a.prefab" in the first pass
  // and "a" in the second.
  do {
    before = path;
    removeAll("Assets/Resources/");
    removeAll(".prefab");
    removeAll(".json");
    removeAll(".asset");
  } while (path != before);
  return path;
}

std::optional<fs::path> Resources::Locate(std::string_view path,
                                          const std::vector<std::string>& extensions,
                                          std::string* error) {
  return LocateIn(resourcesFolder(), path, extensions, error);
}

// Extensions are tried in the order given and the first regular file wins.
std::optional<fs::path> Resources::LocateIn(const fs::path& folder, std::string_view path,
                                            const std::vector<std::string>& extensions,
                                            std::string* error) {
  std::string why;
  if (!IsValidPath(path, &why)) {
    if (error) *error = "refused: " + why;
    return std::nullopt;
  }
  std::error_code ec;
  fs::path canonicalFolder = fs::canonical(folder, ec);
  if (ec) {
    if (error) *error = "the folder '" + folder.string() + "' does not exist";
    return std::nullopt;
  }
  for (const auto& extension : extensions) {
    // The extension is appended, not substituted, so a dot in the name survives: "Units/v1.2" with
    // ".json" looks for "Units/v1.2.json".
    fs::path candidate = folder / (std::string(path) + extension);
    if (!fs::exists(candidate, ec)) continue;
    fs::path resolved = fs::canonical(candidate, ec);
    if (ec) continue;
    // IsValidPath sees only the text; this check works on the path with symbolic links resolved. A
    // link leading out of the folder ends the search instead of moving on to the next extension.
    if (!IsInside(resolved, canonicalFolder)) {
      if (error) *error = "refused: the file resolves outside " + folder.filename().string() + "/";
      return std::nullopt;
    }
    if (!fs::is_regular_file(resolved, ec)) continue;
    return resolved;
  }
  if (error) *error = "no such file";
  return std::nullopt;
}

std::optional<LoadedFile> Resources::Read(std::string_view path,
                                          const std::vector<std::string>& extensions) {
  std::string error;
  std::optional<fs::path> found = Locate(path, extensions, &error);
  if (!found) {
    Log::Error("resource '", path, "': ", error);
    return std::nullopt;
  }
  LoadedFile file;
  file.resourcePath = std::string(path);
  file.filePath = *found;
  // Locate returns just the path, so the extension is found again by matching the file name's
  // ending against the list.
  for (const auto& extension : extensions) {
    std::string name = found->filename().string();
    if (name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      file.extension = extension;
      break;
    }
  }
  file.displayName = DisplayName(fs::path("resources") / (std::string(path) + file.extension));
  std::string readError;
  std::optional<std::string> contents = ContentFile::Read(*found, &readError);
  if (!contents) {
    Log::Error("resource '", path, "': ", readError);
    return std::nullopt;
  }
  file.contents = std::move(*contents);
  return file;
}

// Says whether something answers to the path, not whether it loads: the file's contents aren't
// read. A built-in is made for the check and dropped again.
bool Resources::Exists(std::string_view kind, std::string_view path, std::string* error) {
  const Kind* k = KindByName(Ready(), kind);
  if (!k) {
    if (error) *error = "no loader is registered for asset kind '" + std::string(kind) + "'";
    return false;
  }
  // An asset already loaded exists for everyone who asks (the same materials and meshes are
  // checked for every template that names them), without touching the disk again.
  if (Ready().cache.count(std::make_pair(k->type, std::string(path)))) return true;
  if (MakeBuiltin(Ready(), k->type, path)) return true;
  return Locate(path, k->extensions, error).has_value();
}

std::vector<Resources::KindInfo> Resources::Kinds() {
  std::vector<KindInfo> kinds;
  for (const auto& kind : Ready().kinds) kinds.push_back({kind.name, kind.extensions});
  return kinds;
}

std::optional<Resources::KindInfo> Resources::FindKind(std::string_view kind) {
  const Kind* k = KindByName(Ready(), kind);
  if (!k) return std::nullopt;
  return KindInfo{k->name, k->extensions};
}

// Runs the loader on the file as it is now, neither consulting nor filling the cache, and discards
// the asset.
bool Resources::TryLoadKind(std::string_view kind, std::string_view path, std::string* error) {
  State& s = Ready();
  const Kind* k = KindByName(s, kind);
  if (!k) {
    if (error) *error = "no loader is registered for asset kind '" + std::string(kind) + "'";
    return false;
  }
  if (MakeBuiltin(s, k->type, path)) return true;
  // Located first so the caller gets the reason in `error`; Read reports its failures only to the
  // log.
  std::optional<fs::path> found = Locate(path, k->extensions, error);
  if (!found) return false;
  std::optional<LoadedFile> file = Read(path, k->extensions);
  if (!file) return false;
  auto load = k->load;  // the loader may register kinds and move the list
  if (!load(*file)) {
    if (error) *error = "the " + std::string(kind) + " loader refused the file";
    return false;
  }
  return true;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  State& s = Ready();
  const Kind* kind = KindByType(s, type);
  if (!kind) {
    Log::Error("resource '", path, "': no loader is registered for asset type ", type.name());
    return nullptr;
  }
  // Name, extensions and loader are copied out of the entry because `kind` points into a list that
  // a registration made during loading could move.
  std::string kindName = kind->name;
  std::string why;
  if (!IsValidPath(path, &why)) {
    Log::Error(kindName, " '", path, "' refused: ", why);
    return nullptr;
  }
  auto key = std::make_pair(type, std::string(path));
  if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
  // If A's loader asks for B and B's for A, the inner request for A finds its key here and gets
  // null, which ends the recursion.
  if (s.loading.count(key)) {
    Log::Error(kindName, " '", path, "' refers to itself while loading; not loaded");
    return nullptr;
  }
  // Built-ins come before files, so a built-in hides a file with the same path.
  if (auto builtin = MakeBuiltin(s, type, path)) {
    s.cache[key] = builtin;
    return builtin;
  }
  std::vector<std::string> extensions = kind->extensions;
  auto load = kind->load;
  std::optional<LoadedFile> file = Read(path, extensions);
  if (!file) return nullptr;
  s.loading.insert(key);
  std::shared_ptr<void> asset;
  try {
    asset = load(*file);
  } catch (const std::exception& e) {
    // A loader that trips over a value of the wrong kind (a JSON type error, say) costs this
    // asset, not the game.
    Log::Error(kindName, " '", path, "': ", e.what());
  }
  // Reached after a caught exception too; a key left behind would make every later request look
  // like a self-reference.
  s.loading.erase(key);
  // Failures aren't cached, so the next request reads the file again and picks up a corrected one.
  if (!asset) {
    Log::Error(kindName, " '", path, "' could not be loaded from ", file->displayName);
    return nullptr;
  }
  s.cache[key] = asset;
  return asset;
}

// The same type and prefix replace the earlier maker, but assets it already made stay cached until
// the cache is cleared. Among overlapping prefixes the one registered first is asked first.
void Resources::RegisterBuiltinErased(std::type_index type, std::string prefix, ErasedBuiltin make) {
  State& s = TheState();
  for (auto& builtin : s.builtins)
    if (builtin.type == type && builtin.prefix == prefix) {
      builtin.make = std::move(make);
      return;
    }
  s.builtins.push_back({type, std::move(prefix), std::move(make)});
}

// Holders keep their assets; a later load of the same path makes a separate object, so old and new
// can exist side by side.
void Resources::ClearCache() {
  TheState().cache.clear();
}

// With the root at "/game/content", "/game/content/resources/a.json" is shown as
// "resources/a.json". Relative paths, and files outside the root, are shown as given.
std::string Resources::DisplayName(const fs::path& file) {
  if (file.is_relative()) return file.generic_string();
  std::error_code ec;
  fs::path rootPath = fs::weakly_canonical(root(), ec);
  fs::path filePath = fs::weakly_canonical(file, ec);
  if (!ec && IsInside(filePath, rootPath))
    return filePath.lexically_relative(rootPath).generic_string();
  return file.generic_string();
}

}  // namespace rs
