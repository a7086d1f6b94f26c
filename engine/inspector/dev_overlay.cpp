/*
 * Draws a Dear ImGui inspector window over the game, with tabs for the scene tree, frame times,
 * physics layers and saved keys. Open must come first: it creates the context and renderer without
 * which event handling and drawing return at once. Draw then builds the whole window anew each
 * frame from live engine data, and what must last between frames, such as the selection and
 * half-typed text, sits in the single InspectorState. Changes made in the Scene tab go straight to
 * the object or component, or through FieldEditor for fields.
 */
#include "engine/inspector/dev_overlay.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/data/project_settings.h"
#include "engine/inspector/field_editor.h"
#include "engine/inspector/frame_phase_clock.h"
#include "engine/inspector/imgui_input.h"
#include "engine/inspector/imgui_renderer.h"
#include "engine/physics/physics.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_device.h"
#include "engine/render/render_system.h"

namespace rs {
namespace {

// A null context means closed; visible only hides the window of an open overlay.
struct InspectorState {
  ImGuiContext* context = nullptr;
  std::unique_ptr<ImGuiRenderer> renderer;
  bool visible = true;
  Ref<GameObject> selected;
  bool selectionAsked = false;
  bool revealSelection = false;  // open the tree down to the selection once
  // The field being typed into, and its text.
  std::string editKey;
  // Kept apart from the component because the text may not be a valid value until it is complete.
  // An empty editKey means no field is being edited.
  std::string editText;
  std::map<const Component*, std::string> editErrors;
};

InspectorState& State() {
  static InspectorState state;
  return state;
}

const ImVec4 kErrorColor{1.0f, 0.45f, 0.4f, 1.0f};
const ImVec4 kDimColor{0.65f, 0.68f, 0.75f, 1.0f};

// ImGui calls this when the text's length changes. The resize may reallocate the string, so Buf
// has to be pointed at the new storage or ImGui would write to the old one.
int TextCallback(ImGuiInputTextCallbackData* data) {
  auto* text = static_cast<std::string*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    text->resize(static_cast<size_t>(data->BufTextLen));
    data->Buf = text->data();
  }
  return 0;
}

// An InputText over a std::string (the package ships no helper for it in every version).
bool InputString(const char* label, std::string& text, ImGuiInputTextFlags flags) {
  flags |= ImGuiInputTextFlags_CallbackResize;
  // The size given to ImGui counts the closing zero, hence capacity plus one; the callback then
  // sets the string's length to that of the typed text.
  return ImGui::InputText(label, text.data(), text.capacity() + 1, flags, &TextCallback, &text);
}

void DrawTree(GameObject* object) {
  InspectorState& s = State();
  if (object->IsDestroyed()) return;
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object->transform()->childCount() == 0) flags |= ImGuiTreeNodeFlags_Leaf;
  if (s.selected.Get() == object) flags |= ImGuiTreeNodeFlags_Selected;
  // Only ancestors of the selection are forced open, not the selected object itself, so the path
  // to it shows without unfolding its children.
  if (s.revealSelection && s.selected && s.selected.Get() != object &&
      s.selected->transform()->IsChildOf(object->transform()))
    ImGui::SetNextItemOpen(true);
  if (!object->activeInHierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, kDimColor);
  // The object's address is the node's ID, so siblings with the same name open and close
  // separately.
  const bool open = ImGui::TreeNodeEx(object, flags, "%s", object->name().c_str());
  if (!object->activeInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow only folds or unfolds; a click elsewhere on the row selects.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) s.selected = object;
  if (s.revealSelection && s.selected.Get() == object) ImGui::SetScrollHereY(0.3f);
  // A closed node pushed nothing, so TreePop must be reached only for an open one. Leaves count as
  // open and are popped too.
  if (!open) return;
  const std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children) DrawTree(child->gameObject());
  ImGui::TreePop();
}

void DrawField(Component& component, const FieldView& field) {
  InspectorState& s = State();
  // The address keeps apart equal field names on two components. The same key, behind ##, is the
  // widget's hidden label, so it must stay the same from frame to frame while typing.
  const std::string key =
      std::to_string(reinterpret_cast<uintptr_t>(&component)) + "/" + field.name;
  const bool editing = s.editKey == key;
  // While a field is edited the typed text is shown instead of the live value, which would
  // otherwise overwrite the typing every frame.
  std::string shown = editing ? s.editText : field.value;
  shown.reserve(shown.size() + 64);
  // A negative width leaves that much room at the right for the name: 117 pixels at a font size of
  // 13.
  ImGui::SetNextItemWidth(-ImGui::GetFontSize() * 9);
  const bool entered =
      InputString(("##" + key).c_str(), shown, ImGuiInputTextFlags_EnterReturnsTrue);
  // The frame that activates the field starts from its current value; later frames store what has
  // been typed so far.
  if (ImGui::IsItemActivated()) {
    s.editKey = key;
    s.editText = field.value;
  } else if (s.editKey == key) {
    s.editText = shown;
  }
  ImGui::SameLine();
  ImGui::TextUnformatted(field.name.c_str());
  if (entered) {
    std::string error;
    // Values are applied only on Enter. A refusal is kept per component and stays on show until a
    // later edit of that component is accepted.
    if (FieldEditor::Edit(component, field.name, shown, &error))
      s.editErrors.erase(&component);
    else
      s.editErrors[&component] = error;
    // Accepted or refused, editing ends here, so the next frame shows the value the component
    // really holds.
    s.editKey.clear();
  } else if (s.editKey == key && ImGui::IsItemDeactivated()) {
    s.editKey.clear();
  }
}

void DrawSelected() {
  InspectorState& s = State();
  GameObject* object = s.selected.Get();
  if (!object) {
    ImGui::TextColored(kDimColor, "Select an object in the tree.");
    return;
  }
  ImGui::Text("%s", object->name().c_str());
  bool active = object->activeSelf();
  ImGui::SameLine();
  if (ImGui::Checkbox("active", &active)) object->SetActive(active);
  const std::string layer = ProjectSettings::LayerToName(object->layer());
  ImGui::TextColored(kDimColor, "layer %d %s, tag %s", object->layer(), layer.c_str(),
                     object->tag().c_str());
  int index = 0;
  for (const auto& owned : object->components()) {
    Component* component = owned.get();
    if (component->IsDestroyed()) continue;
    // Two components of one type have equal headers and checkboxes; the pushed index keeps their
    // IDs apart.
    ImGui::PushID(index++);
    const bool open =
        ImGui::CollapsingHeader(component->GetTypeName(), ImGuiTreeNodeFlags_DefaultOpen);
    if (open) {
      bool enabled = component->enabled();
      if (ImGui::Checkbox("enabled", &enabled)) component->SetEnabled(enabled);
      for (const FieldView& field : FieldEditor::Fields(*component)) DrawField(*component, field);
      // Looked up after the fields are drawn, so a refusal shows in the same frame as the Enter
      // that caused it.
      auto error = s.editErrors.find(component);
      if (error != s.editErrors.end()) {
        ImGui::PushStyleColor(ImGuiCol_Text, kErrorColor);
        ImGui::TextWrapped("refused: %s", error->second.c_str());
        ImGui::PopStyleColor();
      }
    }
    ImGui::PopID();
  }
}

void DrawSceneTab() {
  const float treeHeight = ImGui::GetContentRegionAvail().y * 0.42f;
  ImGui::BeginChild("tree", ImVec2(0, treeHeight), true);
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    Scene* scene = SceneManager::GetSceneAt(i);
    if (!scene) continue;
    if (ImGui::TreeNodeEx(scene, ImGuiTreeNodeFlags_DefaultOpen, "scene %s (%zu objects)",
                          scene->name().c_str(), scene->objectCount())) {
      const std::vector<GameObject*> roots = scene->rootObjects();
      for (GameObject* root : roots) DrawTree(root);
      ImGui::TreePop();
    }
  }
  // Cleared once all scenes have been walked, so the tree is forced open for one frame and can be
  // folded by hand afterwards. A request made while another tab is open waits until this one is
  // drawn.
  State().revealSelection = false;
  ImGui::EndChild();
  ImGui::BeginChild("selected", ImVec2(0, 0), true);
  DrawSelected();
  ImGui::EndChild();
}

void DrawFrameTab() {
  const std::vector<FrameTiming> history = FramePhaseClock::History();
  if (history.empty()) {
    ImGui::TextColored(kDimColor, "No frame measured yet.");
    return;
  }
  std::vector<float> totals;
  totals.reserve(history.size());
  for (const FrameTiming& t : history) totals.push_back(t.Total());
  // The empty check above is what makes this dereference, totals.back() and the divisions by the
  // line size valid.
  const float peak = *std::max_element(totals.begin(), totals.end());
  ImGui::Text("frame %.2f ms (peak %.2f ms over the last %zu frames)", totals.back(), peak,
              totals.size());
  // The scale never drops below 1 ms, so frames peaking at 0.3 ms draw as a low line instead of
  // filling the graph.
  ImGui::PlotLines("##total", totals.data(), static_cast<int>(totals.size()), 0, nullptr, 0.0f,
                   std::max(peak, 1.0f),
                   ImVec2(ImGui::GetContentRegionAvail().x, ImGui::GetFontSize() * 5));
  // Each phase: its mean over the history and its own line on the same scale.
  for (size_t p = 0; p < static_cast<size_t>(FramePhase::Count); ++p) {
    std::vector<float> line;
    line.reserve(history.size());
    float sum = 0;
    for (const FrameTiming& t : history) {
      line.push_back(t.milliseconds[p]);
      sum += t.milliseconds[p];
    }
    ImGui::PlotLines(("##phase" + std::to_string(p)).c_str(), line.data(),
                     static_cast<int>(line.size()), 0, nullptr, 0.0f, std::max(peak, 1.0f),
                     ImVec2(ImGui::GetContentRegionAvail().x * 0.5f, ImGui::GetFontSize() * 1.6f));
    ImGui::SameLine();
    ImGui::Text("%-12s %6.2f ms", kFramePhaseNames[p], sum / static_cast<float>(line.size()));
  }
  // Without a render system the tab simply ends after the timings.
  if (const RenderSystem* rendering = Engine::GetSystem<RenderSystem>()) {
    const FrameStats& stats = rendering->LastFrameStats();
    ImGui::Separator();
    ImGui::Text("draw calls %d (shadows %d), instances %d, triangles %d", stats.drawCalls,
                stats.shadowDrawCalls, stats.instances, stats.triangles);
    ImGui::Text("shader changes %d, visible %d, culled %d", stats.shaderChanges, stats.visibleItems,
                stats.culledItems);
  }
}

void DrawPhysicsTab() {
  const PhysicsSettings& settings = Physics::settings();
  ImGui::Text("gravity (%.2f, %.2f, %.2f), solver iterations %d", settings.gravity.x,
              settings.gravity.y, settings.gravity.z, settings.solverIterations);
  // When BeginTable returns false, EndTable must not be called, hence the early return.
  if (!ImGui::BeginTable("layers", 2, ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV))
    return;
  ImGui::TableSetupColumn("layer", ImGuiTableColumnFlags_WidthFixed, ImGui::GetFontSize() * 9);
  ImGui::TableSetupColumn("meets");
  ImGui::TableHeadersRow();
  for (int a = 0; a < kLayerCount; ++a) {
    // Layers without a name are left out both as rows and in the lists of the other rows.
    if (settings.layerNames[static_cast<size_t>(a)].empty()) continue;
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::Text("%d %s", a, settings.layerNames[static_cast<size_t>(a)].c_str());
    ImGui::TableNextColumn();
    std::string meets;
    // Starts at 0 and includes the row's own layer, so a layer that collides with itself lists
    // itself. The separator goes before every name but the first.
    for (int b = 0; b < kLayerCount; ++b)
      if (!settings.layerNames[static_cast<size_t>(b)].empty() && settings.LayersCollide(a, b))
        meets += (meets.empty() ? "" : ", ") + settings.layerNames[static_cast<size_t>(b)];
    ImGui::TextWrapped("%s", meets.empty() ? "nothing" : meets.c_str());
  }
  ImGui::EndTable();
}

void DrawKeysTab() {
  const auto entries = PreferenceStore::Instance().Entries();
  ImGui::Text("%zu saved keys", entries.size());
  if (!ImGui::BeginTable(
          "keys", 3,
          ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV | ImGuiTableFlags_Resizable))
    return;
  ImGui::TableSetupColumn("key");
  ImGui::TableSetupColumn("type", ImGuiTableColumnFlags_WidthFixed, ImGui::GetFontSize() * 3.5f);
  ImGui::TableSetupColumn("value");
  ImGui::TableHeadersRow();
  for (const auto& [key, value] : entries) {
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(key.c_str());
    ImGui::TableNextColumn();
    ImGui::TableNextColumn();
    // Each branch picks columns 1 and 2 itself, so type and value are written together. The last
    // branch takes whatever is neither int nor float as a string, and std::get throws on a
    // mismatch, so a new value type needs its own branch.
    if (const int* i = std::get_if<int>(&value)) {
      ImGui::TableSetColumnIndex(1);
      ImGui::TextUnformatted("int");
      ImGui::TableSetColumnIndex(2);
      ImGui::Text("%d", *i);
    } else if (const float* f = std::get_if<float>(&value)) {
      ImGui::TableSetColumnIndex(1);
      ImGui::TextUnformatted("float");
      ImGui::TableSetColumnIndex(2);
      ImGui::Text("%g", static_cast<double>(*f));
    } else {
      ImGui::TableSetColumnIndex(1);
      ImGui::TextUnformatted("string");
      ImGui::TableSetColumnIndex(2);
      ImGui::TextWrapped("%s", std::get<std::string>(value).c_str());
    }
  }
  ImGui::EndTable();
}

void DrawPanels(glm::ivec2 size) {
  const float width = static_cast<float>(size.x);
  const float height = static_cast<float>(size.y);
  // These are starting values only; the window can be moved and resized afterwards. As no layout
  // file is kept, each run begins here again.
  ImGui::SetNextWindowPos(ImVec2(width * 0.02f, height * 0.02f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(width * 0.96f, height * 0.6f), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowBgAlpha(0.86f);
  // Unlike tables and tabs, a window needs its End even when Begin returns false because it is
  // collapsed.
  if (!ImGui::Begin("Inspector  (F12 hides)")) {
    ImGui::End();
    return;
  }
  // ROADSQUAD_INSPECT_TAB=<tab> opens at that tab (screenshots).
  static const char* firstTab = std::getenv("ROADSQUAD_INSPECT_TAB");
  static bool tabChosen = false;
  auto tab = [](const char* name, void (*draw)()) {
    // The match is exact, so the last tab needs "Saved keys". The tab is forced only in the first
    // frame the bar is drawn; forcing it every frame would make the other tabs impossible to open.
    const bool pick = !tabChosen && firstTab && std::strcmp(firstTab, name) == 0;
    if (ImGui::BeginTabItem(name, nullptr, pick ? ImGuiTabItemFlags_SetSelected : 0)) {
      draw();
      ImGui::EndTabItem();
    }
  };
  if (ImGui::BeginTabBar("tabs")) {
    tab("Scene", &DrawSceneTab);
    tab("Frame", &DrawFrameTab);
    tab("Physics", &DrawPhysicsTab);
    tab("Saved keys", &DrawKeysTab);
    tabChosen = true;
    ImGui::EndTabBar();
  }
  ImGui::End();
}

}  // namespace

void DevOverlay::Open() {
  InspectorState& s = State();
  // A second call does nothing, so the context and renderer are created once until Close.
  if (s.context) return;
  IMGUI_CHECKVERSION();
  s.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the layout is the same every run; nothing is written
  io.BackendPlatformName = "roadsquad";
  io.BackendRendererName = "roadsquad render device";
  // Lets ImGui use more than 65,536 vertices in one draw list with 16-bit indices; the renderer
  // must then apply each draw command's vertex offset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGuiInput::Setup();
  ImGui::StyleColorsDark();
  ImGui::GetStyle().ScaleAllSizes(1.0f);
  s.renderer = std::make_unique<ImGuiRenderer>();
  s.renderer->CreateFontTexture();
  FramePhaseClock::Start();
}

bool DevOverlay::IsOpen() {
  return State().context != nullptr;
}

// Only the context and renderer are released. Visibility, selection and the one-time environment
// lookup stay in State, so a reopened overlay carries on with them.
void DevOverlay::Close() {
  InspectorState& s = State();
  if (!s.context) return;
  ImGui::DestroyContext(s.context);
  s.context = nullptr;
  s.renderer.reset();
}

// Works before Open too, since State exists on its own; the tree scrolls to the object when the
// Scene tab is next drawn.
void DevOverlay::Select(GameObject* object) {
  State().selected = object;
  State().revealSelection = true;
}

bool DevOverlay::ProcessSdlEvent(const SDL_Event& event, float pixelScale) {
  InspectorState& s = State();
  if (!s.context) return false;
  // Tested before the visibility check so that F12 can bring a hidden window back. Key repeats are
  // skipped, or holding the key would make the window flicker.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && !event.key.repeat) {
    s.visible = !s.visible;
    return true;
  }
  if (!s.visible) return false;
  return ImGuiInput::Process(event, pixelScale);
}

void DevOverlay::Draw(RenderDevice& device, glm::ivec2 size) {
  InspectorState& s = State();
  if (!s.context || !s.visible || device.IsNull()) return;
  // The name is looked up once, in the first frame that is really drawn; if no object has it then,
  // it is not tried again.
  if (!s.selectionAsked) {
    s.selectionAsked = true;
    if (const char* name = std::getenv("ROADSQUAD_INSPECT"))
      if (GameObject* object = GameObject::Find(name)) Select(object);
  }
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(size.x), static_cast<float>(size.y));
  // ImGui needs a time step above zero, so a frame of 0 seconds is passed as 0.001.
  io.DeltaTime = std::max(Time::unscaledDeltaTime(), 1.0f / 1000.0f);
  ImGui::NewFrame();
  DrawPanels(size);
  ImGui::Render();
  // SDL sends typed characters only while text input is on. It is started when a field wants it
  // and not already active, and only with SDL's video part running.
  if (io.WantTextInput && SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsTextInputActive())
    SDL_StartTextInput();
  // The draw data is valid only between Render and the next NewFrame, so it is drawn right here.
  s.renderer->Draw(device, *ImGui::GetDrawData(), size);
}

}  // namespace rs
