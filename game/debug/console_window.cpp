/*
 * Shows the stored log messages as rows and the chosen one in full below them. ConsoleWindow
 * copies the list from VantConsole once, in Awake, and makes one ConsoleItem per message; nothing
 * here adds later messages to a window that is already open. A click on a row raises its OnChoose
 * with the stack text and the message, and the window writes both into its two detail texts.
 */
#include "game/debug/console_window.h"

#include "engine/core/game_object.h"
#include "engine/data/instantiate.h"

namespace roadsquad {

// currentLog and listenedButton are not visited, because they are filled at run time by SetUp and
// Awake.
void ConsoleItem::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("rectTransform", rectTransform);
  v.Field("roundImage", roundImage);
  v.Field("messageText", messageText);
  v.Field("stacktraceText", stacktraceText);
  v.Field("countText", countText);
}

// The button is looked up on the row's own object and remembered, so that OnDestroy unsubscribes
// from the very button used here. A row without one is still listed but can't be chosen.
void ConsoleItem::Awake() {
  if (rs::Button* clickable = GetComponent<rs::Button>()) {
    clickable->onClick.Add(this, &ConsoleItem::Button_OnClick);
    listenedButton = clickable;
  }
}

void ConsoleItem::OnDestroy() {
  if (rs::Button* clickable = listenedButton.Get())
    clickable->onClick.Remove(this, &ConsoleItem::Button_OnClick);
}

// A text of exactly maxMessageLength is kept whole; a longer one loses its end.
std::string ConsoleItem::Truncated(const std::string& text) {
  return text.size() > Log::maxMessageLength ? text.substr(0, Log::maxMessageLength) : text;
}

rs::Color ConsoleItem::ColorOf(LogType type) {
  switch (type) {
    case LogType::Warning: return rs::Color(1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f);
    case LogType::Log: return rs::Color(0.0f, 0.0f, 1.0f, 1.0f);
    case LogType::Exception: return rs::Color(1.0f, 0.0f, 0.0f, 1.0f);
    // Types without a case of their own get a white marker.
    default: return rs::Color(1.0f, 1.0f, 1.0f, 1.0f);
  }
}

// Keeps the whole log as well as filling the labels, since a click later needs the uncut stack
// text. Each label is optional.
void ConsoleItem::SetUp(const Log& log) {
  currentLog = log;
  if (rs::UiImage* marker = roundImage.Get()) marker->SetColor(ColorOf(log.type));
  if (rs::Text* text = messageText.Get()) text->SetText(Truncated(log.message));
  if (rs::Text* text = stacktraceText.Get()) text->SetText(Truncated(log.stackTrace));
  // A message logged once shows no number, one logged three times shows "3".
  if (rs::Text* text = countText.Get())
    text->SetText(log.duplicateCount > 1 ? std::to_string(log.duplicateCount) : "");
}

// The stack text goes out whole though the row shows it cut; the message is cut here too.
void ConsoleItem::Button_OnClick() {
  OnChoose(currentLog.stackTrace, Truncated(currentLog.message));
}

void ConsoleWindow::VisitFields(rs::FieldVisitor& v) {
  Component::VisitFields(v);
  v.Field("consoleItemTemplate", consoleItemTemplate);
  v.Field("content", content);
  v.Field("stacktraceText", stacktraceText);
  v.Field("messageText", messageText);
  v.Field("closeButton", closeButton);
  v.Field("clearButton", clearButton);
}

// The buttons are connected before the early return, so the window can still be closed when the
// row template or the content is not set.
void ConsoleWindow::Awake() {
  if (rs::Button* close = closeButton.Get()) close->onClick.Add(this, &ConsoleWindow::CloseButton_OnClick);
  if (rs::Button* clear = clearButton.Get()) clear->onClick.Add(this, &ConsoleWindow::ClearButton_OnClick);
  const rs::Template* itemTemplate = consoleItemTemplate.Get();
  if (!itemTemplate || !content) return;
  // The newest first: the lines a tester came for are on top.
  const std::vector<Log> logs = VantConsole::Logs();
  for (auto it = logs.rbegin(); it != logs.rend(); ++it) {
    ConsoleItem* item = rs::InstantiateAs<ConsoleItem>(*itemTemplate, content.Get());
    if (!item) continue;
    item->SetUp(*it);
    item->OnChoose.Add(this, &ConsoleWindow::ConsoleItem_OnChoose);
    consoleItems.emplace_back(item);
  }
}

void ConsoleWindow::OnDestroy() {
  if (rs::Button* close = closeButton.Get()) close->onClick.Remove(this, &ConsoleWindow::CloseButton_OnClick);
  if (rs::Button* clear = clearButton.Get()) clear->onClick.Remove(this, &ConsoleWindow::ClearButton_OnClick);
  for (auto& ref : consoleItems)
    if (ConsoleItem* item = ref.Get()) item->OnChoose.RemoveAll(this);
}

void ConsoleWindow::CloseButton_OnClick() { rs::Destroy(gameObject()); }

// Empties VantConsole's store along with the rows: with only the rows gone, the next opening would
// list the same messages again.
void ConsoleWindow::ClearButton_OnClick() {
  for (auto& ref : consoleItems)
    if (ConsoleItem* item = ref.Get()) rs::Destroy(item->gameObject());
  consoleItems.clear();
  VantConsole::ClearLogs();
}

void ConsoleWindow::ConsoleItem_OnChoose(const std::string& stackTrace, const std::string& message) {
  if (rs::Text* text = stacktraceText.Get()) text->SetText(stackTrace);
  if (rs::Text* text = messageText.Get()) text->SetText(message);
}

}  // namespace roadsquad
