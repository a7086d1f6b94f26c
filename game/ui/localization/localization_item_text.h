#pragma once
// The localised labels: a label whose text is the localisation's text for its `key`, in the
// player's language, set on creation and again whenever the language changes (the settings'
// language switch re-reads every label on screen at once).
//
// LocalizationItemRichText keeps the label's rich-text markup from the table ("<b>ON</b>");
// UiLocalizationItemText is for plain labels and turns on best-fit sizing (4 up to the
// designer's size), since a German word may be twice as long as the English one.
//
//   { "type": "Text", "text": "<b>VIBRATION</b>", ... },
//   { "type": "UiLocalizationItemText", "key": "settings_vibration" }

#include <string>

#include "engine/core/component.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"

namespace roadsquad {

class LocalizationItemRichText : public rs::Component {
  RS_COMPONENT(LocalizationItemRichText)

 public:
  rs::Ref<rs::Text> text;  // the label on this object when not set
  std::string key;

  // Sets the text from the table again.
  void Localize();
  // Editing aid: takes the label on this object and builds `key` from the outermost object
  // below the root that holds it and the label's current text ("gamewindow_vibration").
  void Reset();

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 protected:
  virtual void PrepareLabel(rs::Text&) {}
};

class UiLocalizationItemText : public LocalizationItemRichText {
  RS_COMPONENT(UiLocalizationItemText)

 protected:
  void PrepareLabel(rs::Text& label) override;
};

// The key an editor's Reset builds: `rootName` lower-cased, "_", then the lower-case letters and
// digits of `text` (markup, spaces and line breaks dropped).
std::string LocalizationKeyFor(const std::string& rootName, const std::string& text);

}  // namespace roadsquad
