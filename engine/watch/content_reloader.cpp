/*
 * Gathers changed file names frame by frame and, once they fall quiet, runs one checked reload.
 * EarlyFrame polls the watcher into a pending set and hands the batch to Reload, which sorts the
 * files by kind, validates the content folder, and then either shows the errors or applies the
 * changes and raises OnReloaded. The static functions and the engine system share one
 * ReloaderState, so there is one watch at a time. Start has to succeed before EarlyFrame does any
 * work; Stop or an engine reset ends it.
 */
#include "engine/watch/content_reloader.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/data/content_validator.h"
#include "engine/data/resources.h"
#include "engine/data/template.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/material_assets.h"
#include "engine/sdk/publisher_sdk.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/watch/content_watcher.h"

namespace rs {
namespace {

constexpr int SORTING_ORDER = 32000;  // over every window and the SDK's overlays
constexpr size_t SHOWN_ERRORS = 6;

// The pending set merges repeated changes to one file, and lastChange holds the unscaled time of
// the last poll that brought any; together they decide when a batch is ready.
struct ReloaderState {
  ContentWatcher watcher;
  std::filesystem::path root;
  std::set<std::string> pending;
  double lastChange = 0;
  std::vector<ContentError> errors;
  Ref<GameObject> panel;
  Ref<Text> label;
};

ReloaderState& State() {
  static ReloaderState state;
  return state;
}

// The resource kind of a file below resources/ by its longest matching extension, and its
// resource path.
std::optional<std::pair<std::string, std::string>> ResourceOf(const std::string& file) {
  const std::string prefix = "resources/";
  if (file.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string rest = file.substr(prefix.size());
  std::string kind;
  size_t best = 0;
  // The longest match wins whatever order the kinds come in: if both ".json" and ".sprite.json"
  // are listed, "UI/A.sprite.json" gives "UI/A" and not "UI/A.sprite". A file named by its
  // extension alone matches nothing.
  for (const Resources::KindInfo& info : Resources::Kinds())
    for (const std::string& extension : info.extensions)
      if (extension.size() > best && rest.size() > extension.size() && rest.ends_with(extension)) {
        best = extension.size();
        kind = info.name;
      }
  if (kind.empty()) return std::nullopt;
  return std::make_pair(kind, rest.substr(0, rest.size() - best));
}

void ShowErrors() {
  ReloaderState& s = State();
  // The panel is built on the first failed check and then reused: later checks replace its text
  // and switch it on or off.
  if (!s.panel) {
    RectTransform* root = RectTransform::Create("ContentErrors");
    SceneManager::KeepAsTool(root->gameObject());
    auto* canvas = root->gameObject()->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(SORTING_ORDER);
    auto* scaler = root->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
    RectTransform* band = RectTransform::Create("Panel", root);
    band->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-40, 420});
    auto* back = band->gameObject()->AddComponent<UiImage>();
    back->SetColor(Color(0.55f, 0.05f, 0.05f, 0.92f));
    back->SetRaycastTarget(false);  // the game stays playable under it
    RectTransform* textRect = RectTransform::Create("Text", band);
    textRect->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-48, -40});
    auto* text = textRect->gameObject()->AddComponent<Text>();
    text->SetSupportRichText(false);
    text->SetFontSize(30);
    text->SetResizeTextForBestFit(true);  // many errors shrink rather than run off the panel
    text->SetResizeTextMinSize(16);
    text->SetResizeTextMaxSize(30);
    text->SetAlignment(TextAnchor::UpperLeft);
    text->SetColor(Color::White());
    text->SetRaycastTarget(false);
    s.panel = root->gameObject();
    s.label = text;
  }
  std::string message = "Content error: the game goes on with what it had.\n";
  for (size_t i = 0; i < s.errors.size() && i < SHOWN_ERRORS; ++i)
    message += s.errors[i].ToString() + "\n";
  // With 8 errors the panel lists six and ends with "... and 2 more in the log"; with six or fewer
  // this line is left out.
  if (s.errors.size() > SHOWN_ERRORS)
    message += "... and " + std::to_string(s.errors.size() - SHOWN_ERRORS) + " more in the log";
  if (Text* label = s.label.Get()) label->SetText(message);
  s.panel->SetActive(true);
}

void HideErrors() {
  if (GameObject* panel = State().panel.Get()) panel->SetActive(false);
}

void Reload(const std::vector<std::string>& files) {
  ReloaderState& s = State();
  ContentChange change;
  change.files = files;
  for (const std::string& file : files) {
    if (file == ContentWatcher::kEverything) {
      // Too many changes to follow one by one: take everything in again.
      change.settings = change.localization = change.remoteConfig = change.scenes = true;
      // Handlers of OnReloaded receive this "*" among the template paths, where it stands for
      // every template and is not a path to load.
      change.templates.push_back("*");
      continue;
    }
    if (file == "project_settings.json") change.settings = true;
    if (file.rfind("localization/", 0) == 0) change.localization = true;
    if (file == "remote_config.json") change.remoteConfig = true;
    if (file.rfind("scenes/", 0) == 0) change.scenes = true;
    // Resource paths carry neither the "resources/" prefix nor the extension, the form
    // Resources::Load takes below.
    if (auto resource = ResourceOf(file)) {
      if (resource->first == "Material") {
        change.materials.push_back(resource->second);
      } else if (resource->first == Resources::KindOf<Template>()) {
        change.templates.push_back(resource->second);
      }
    }
  }
  Log::Info("live reload: checking the content after changes to ", files.size(), " file(s)");
  // Nothing has been dropped or applied yet, so returning on errors leaves the cached assets and
  // settings in use as they were.
  ValidationReport report = ValidateContent(s.root);
  s.errors = report.errors;
  if (!s.errors.empty()) {
    for (const ContentError& e : s.errors) Log::Error("live reload: ", e.ToString());
    ShowErrors();
    return;
  }
  HideErrors();
  // This has to come before the loads below, or they could hand back the cached material instead
  // of reading the changed file.
  Resources::ClearCache();
  // Every copy renderers hold, however many times the file was read before.
  for (const std::string& path : change.materials)
    if (MaterialPtr fresh = Resources::Load<Material>(path))
      for (const MaterialPtr& held : MaterialAssets::LoadedFrom(path))
        if (held != fresh) held->CopyFrom(*fresh);
  if (change.settings) Physics::LoadProjectSettings();
  if (change.localization) PublisherSdk::ReloadLocalization();
  if (change.remoteConfig) PublisherSdk::ReloadRemoteConfig();
  if (change.scenes) Log::Info("live reload: a changed scene shows the next time it loads");
  // front() needs a non-empty list, which EarlyFrame ensures by returning while nothing is
  // pending.
  Log::Info("live reload: ", files.front(), files.size() > 1 ? " and more" : "", " reloaded");
  // Raised last, so handlers that re-create objects find the new materials and settings in place.
  // The change is a local of this call; a handler that needs it later must copy it.
  ContentReloader::OnReloaded(change);
}

}  // namespace

// The watcher starts first, so a failure returns before the root, pending files and errors are
// touched. Starting again with another folder replaces the watch, since the watcher stops its old
// one itself.
bool ContentReloader::Start(const std::filesystem::path& contentDir, std::string* error) {
  ReloaderState& s = State();
  if (!s.watcher.Start(contentDir, error)) return false;
  s.root = contentDir;
  s.pending.clear();
  s.errors.clear();
  Engine::RequireSystem<ContentReloader>();
  Log::Info("live reload: watching ", contentDir.string());
  return true;
}

void ContentReloader::Stop() {
  ReloaderState& s = State();
  s.watcher.Stop();
  s.pending.clear();
  s.errors.clear();
  if (GameObject* panel = s.panel.Get()) Destroy(panel);
}

bool ContentReloader::IsWatching() {
  return State().watcher.IsRunning();
}

const std::vector<ContentError>& ContentReloader::Errors() {
  return State().errors;
}

void ContentReloader::EarlyFrame() {
  ReloaderState& s = State();
  if (!s.watcher.IsRunning()) return;
  const std::vector<std::string> changed = s.watcher.Poll();
  if (!changed.empty()) {
    s.pending.insert(changed.begin(), changed.end());
    s.lastChange = Time::unscaledTime();
  }
  // Each new change restarts the wait: with changes at 10.00 s and 10.20 s, the reload runs on the
  // first frame at or after 10.45 s. Unscaled time keeps this working while the game is paused or
  // slowed.
  if (s.pending.empty() || Time::unscaledTime() - s.lastChange < QUIET_SECONDS) return;
  const std::vector<std::string> files(s.pending.begin(), s.pending.end());
  // Emptied before the reload, so a batch runs once even when its check finds errors.
  s.pending.clear();
  Reload(files);
}

void ContentReloader::OnReset() {
  Stop();
}

}  // namespace rs
