#pragma once
// The log console: ConsoleWindow lists the console's messages (one ConsoleItem each, coloured
// by type, with the repeat count), shows the chosen one's text and stack text below, and has
// a clear and a close button. It opens from the debug window, drawn above it.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field_visitor.h"
#include "engine/core/object.h"
#include "engine/data/asset_ref.h"
#include "engine/data/template.h"
#include "engine/ui/ui.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/debug/vant_console.h"

namespace roadsquad {

class ConsoleItem : public rs::Component {
  RS_COMPONENT(ConsoleItem)

 public:
  rs::Event<const std::string&, const std::string&> OnChoose;  // stack text, message

  rs::Ref<rs::RectTransform> rectTransform;
  rs::Ref<rs::UiImage> roundImage;
  rs::Ref<rs::Text> messageText;
  rs::Ref<rs::Text> stacktraceText;
  rs::Ref<rs::Text> countText;
  Log currentLog;

  // The marker's colour by type, the texts (cut at 16382 characters) and the repeat count.
  void SetUp(const Log& log);
  static std::string Truncated(const std::string& text);
  static rs::Color ColorOf(LogType type);

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Button_OnClick();
  rs::Ref<rs::Button> listenedButton;
};

class ConsoleWindow : public rs::Component {
  RS_COMPONENT(ConsoleWindow)

 public:
  rs::AssetRef<rs::Template> consoleItemTemplate;
  rs::Ref<rs::RectTransform> content;
  rs::Ref<rs::Text> stacktraceText;
  rs::Ref<rs::Text> messageText;
  rs::Ref<rs::Button> closeButton;
  rs::Ref<rs::Button> clearButton;
  std::vector<rs::Ref<ConsoleItem>> consoleItems;

  void VisitFields(rs::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void CloseButton_OnClick();
  void ClearButton_OnClick();
  void ConsoleItem_OnChoose(const std::string& stackTrace, const std::string& message);
};

}  // namespace roadsquad
