/*
 * Keeps a label showing the localised text for `key`. Awake resolves the label, lets the virtual
 * PrepareLabel adjust it, sets the text and then subscribes to the language event, which runs
 * Localize again at each change until OnDestroy unsubscribes. Reset and LocalizationKeyFor serve
 * authoring by deriving a key from the hierarchy and the current text.
 */
#include "game/ui/localization/localization_item_text.h"

#include <cctype>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/ads/quillo_controller.h"

namespace roadsquad {

void LocalizationItemRichText::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("text", text);
  v.Field("key", key);
}

void LocalizationItemRichText::Awake() {
  if (!text) text = GetComponent<rs::Text>();
  if (rs::Text* label = text.Get()) PrepareLabel(*label);
  Localize();
  QuilloController::OnLanguageChanged().Add(this, &LocalizationItemRichText::Localize);
}

void LocalizationItemRichText::OnDestroy() {
  QuilloController::OnLanguageChanged().RemoveAll(this);
}

void LocalizationItemRichText::Localize() {
  if (rs::Text* label = text.Get()) label->SetText(QuilloController::GetLocalizedString(key));
}

void LocalizationItemRichText::Reset() {
  text = GetComponent<rs::Text>();
  // Stops one step below the root: for Root/GameWindow/Panel/Label it ends on GameWindow.
  const rs::Transform* outermost = transform();
  while (outermost->parent() && outermost->parent()->parent()) outermost = outermost->parent();
  const std::string current = text ? text->text() : std::string();
  key = LocalizationKeyFor(outermost->gameObject()->name(), current);
}

void UiLocalizationItemText::PrepareLabel(rs::Text& label) {
  // A label already on best fit keeps its own size limits.
  if (label.resizeTextForBestFit()) return;
  label.SetResizeTextMaxSize(label.fontSize());
  label.SetResizeTextMinSize(4);
  label.SetResizeTextForBestFit(true);
}

std::string LocalizationKeyFor(const std::string& rootName, const std::string& text) {
  std::string key;
  for (char c : rootName) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  key += '_';
  // Characters from '<' through '>' are skipped, so "GameWindow" with "<b>ON</b>" gives
  // "gamewindow_on"; an unclosed '<' drops the rest.
  bool inTag = false;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '<') inTag = true;
    if (!inTag && std::isalnum(u)) key += static_cast<char>(std::tolower(u));
    if (c == '>') inTag = false;
  }
  return key;
}

}  // namespace roadsquad
