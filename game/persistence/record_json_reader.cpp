/*
 * Turns a parsed JsonNode tree into field values, one visitor call at a time. A stack of frames
 * holds the reading position: Begin calls push a frame for a list, object, dictionary or
 * dictionary entry, and the matching End calls pop it. Scalar fields use Take to get their node
 * from the top frame, by name in objects and entries and by position in lists. Fail only records a
 * problem and reading carries on, so the caller has to check failed() after the visit.
 */
#include "game/persistence/record_json_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>

#include "game/persistence/number_text.h"
#include "game/persistence/utf8_text.h"

namespace roadsquad {
namespace {

// An optional sign, then digits only. An empty text or a lone sign fails, as do "3.0" and "1E+02",
// which ReadWhole then tries as doubles.
bool IsPlainInteger(std::string_view text) {
  size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  if (at == text.size()) return false;
  for (; at < text.size(); ++at)
    if (text[at] < '0' || text[at] > '9') return false;
  return true;
}

// A number or numeric string as a whole number of type T; false when it isn't one or
// doesn't fit.
template <class T>
bool ReadWhole(const JsonNode& node, T& value) {
  if (node.kind != JsonNode::Kind::Number && node.kind != JsonNode::Kind::String) return false;
  std::string_view text = node.text;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Plain digits are parsed straight as T, so a 64-bit value such as 9007199254740993 isn't
  // rounded as it would be by a double's 53 bits of precision.
  if (IsPlainInteger(text)) {
    if (text.front() == '+') text.remove_prefix(1);
    T parsed{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A value too big for T, or a minus sign with an unsigned T, ends here without trying the
    // double route.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
  }
  // "3.0" or "1E+02": whole numbers written in another form.
  auto number = NumberText::ParseDouble(text);
  if (!number || !std::isfinite(*number) || std::trunc(*number) != *number) return false;
  // One past T's largest value and a power of two, so a double holds it exactly: for int,
  // 2147483647.0 passes and 2147483648.0 doesn't. The check comes before the cast because casting
  // an out-of-range double is undefined.
  const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);  // 2^31, 2^63, 2^64
  const double lowest = std::is_signed_v<T> ? -limit : 0.0;
  if (*number < lowest || *number >= limit) return false;
  value = static_cast<T>(*number);
  return true;
}

}  // namespace

// The frames point into the tree under root, which must outlive the reader. This bottom frame
// stays for the whole read, so frames_.back() also works outside containers.
RecordJsonReader::RecordJsonReader(const JsonNode& root) : root_(root) {
  frames_.push_back({Scope::Root, &root_, 0, nullptr, std::string()});
}

// The first reason is kept and later ones are dropped. It mustn't be empty, since failed() judges
// by the text alone.
void RecordJsonReader::Fail(const std::string& reason) {
  if (error_.empty()) error_ = reason;
}

// In an object labelled "gate" the member "x" gives "gate.x"; in a list labelled "gates" with next
// at 2 the result is "gates[2]". An entry's value shares the entry's own label.
std::string RecordJsonReader::ChildLabel(const char* name) const {
  const Frame& frame = frames_.back();
  switch (frame.scope) {
    case Scope::Root:
      return "";
    case Scope::Array:
      return frame.label + "[" + std::to_string(frame.next) + "]";
    case Scope::Entry:
      if (name && std::string_view(name) == "key") return frame.label + " key";
      return frame.label;
    default:
      break;
  }
  if (!name) return frame.label;
  return frame.label.empty() ? std::string(name) : frame.label + "." + name;
}

std::string RecordJsonReader::Where(const char* name) const {
  const std::string label = ChildLabel(name);
  return label.empty() ? std::string("the value") : "'" + label + "'";
}

// Looks without moving, so Peek can test a value before it is read. The root is found only until
// it has been taken, and a dictionary frame gives null because its entries are entered through
// BeginRecord.
const JsonNode* RecordJsonReader::Locate(const char* name) const {
  const Frame& frame = frames_.back();
  switch (frame.scope) {
    case Scope::Root:
      return frame.next == 0 ? frame.node : nullptr;
    case Scope::Object:
      return name ? frame.node->FindMember(name) : nullptr;
    case Scope::Array:
      return frame.next < frame.node->items.size() ? &frame.node->items[frame.next] : nullptr;
    case Scope::Dictionary:
      return nullptr;
    case Scope::Entry:
      if (!name) return nullptr;
      if (std::string_view(name) == "key") return &frame.entry->key;
      if (std::string_view(name) == "value") return &frame.entry->value;
      return nullptr;
  }
  return nullptr;
}

const JsonNode* RecordJsonReader::Take(const char* name) {
  const JsonNode* node = Locate(name);
  Frame& frame = frames_.back();
  // These two scopes find their node by position. Objects and entries look up by name, so their
  // fields may be visited in any order.
  if (frame.scope == Scope::Root || frame.scope == Scope::Array) ++frame.next;
  return node;
}

RecordFieldVisitor::Presence RecordJsonReader::Peek(const char* name) {
  const JsonNode* node = Locate(name);
  if (!node) return Presence::Absent;
  return node->IsNull() ? Presence::Null : Presence::Value;
}

void RecordJsonReader::Field(const char* name, bool& value) {
  const JsonNode* node = Take(name);
  if (!node) return;
  if (node->kind == JsonNode::Kind::Bool) {
    value = node->boolean;
  } else if (node->kind == JsonNode::Kind::String &&
             (node->text == "true" || node->text == "True")) {
    value = true;
  } else if (node->kind == JsonNode::Kind::String &&
             (node->text == "false" || node->text == "False")) {
    value = false;
  } else {
    Fail(Where(name) + " is not true or false");
  }
}

// A missing value leaves the field alone, but a null is neither a number nor a string, so
// ReadWhole refuses it and the read fails.
void RecordJsonReader::Field(const char* name, int& value) {
  const JsonNode* node = Take(name);
  if (node && !ReadWhole(*node, value)) Fail(Where(name) + " is not a 32-bit integer");
}

void RecordJsonReader::FieldInt64(const char* name, int64_t& value) {
  const JsonNode* node = Take(name);
  if (node && !ReadWhole(*node, value)) Fail(Where(name) + " is not a 64-bit integer");
}

void RecordJsonReader::FieldUInt64(const char* name, uint64_t& value) {
  const JsonNode* node = Take(name);
  if (node && !ReadWhole(*node, value)) Fail(Where(name) + " is not an unsigned integer");
}

bool RecordJsonReader::ReadFloat(const JsonNode& node, float& value) {
  if (node.kind != JsonNode::Kind::Number && node.kind != JsonNode::Kind::String) return false;
  auto parsed = NumberText::ParseFloat(node.text);
  if (!parsed) return false;
  value = *parsed;
  return true;
}

void RecordJsonReader::Field(const char* name, float& value) {
  const JsonNode* node = Take(name);
  if (node && !ReadFloat(*node, value)) Fail(Where(name) + " is not a number");
}

void RecordJsonReader::FieldDouble(const char* name, double& value) {
  const JsonNode* node = Take(name);
  if (!node) return;
  auto parsed = (node->kind == JsonNode::Kind::Number || node->kind == JsonNode::Kind::String)
                    ? NumberText::ParseDouble(node->text)
                    : std::nullopt;
  if (parsed)
    value = *parsed;
  else
    Fail(Where(name) + " is not a number");
}

// Lenient about kinds: numbers and bools become text, and null empties the string instead of
// keeping its default.
void RecordJsonReader::Field(const char* name, std::string& value) {
  const JsonNode* node = Take(name);
  if (!node) return;
  switch (node->kind) {
    case JsonNode::Kind::String:
    case JsonNode::Kind::Number:
      value = node->text;
      break;
    case JsonNode::Kind::Bool:
      value = node->boolean ? "true" : "false";
      break;
    case JsonNode::Kind::Null:
      value.clear();
      break;
    default:
      Fail(Where(name) + " is not a string");
  }
}

void RecordJsonReader::FieldChar(const char* name, char16_t& value) {
  const JsonNode* node = Take(name);
  if (!node) return;
  if (node->kind == JsonNode::Kind::String) {
    const auto codes = Utf8Text::Decode(node->text);
    // The character must fit one UTF-16 unit. An empty string, two characters, or a code from
    // 0x10000 up, which needs a surrogate pair, falls through to Fail.
    if (codes.size() == 1 && codes[0] < 0x10000) {
      value = static_cast<char16_t>(codes[0]);
      return;
    }
  }
  Fail(Where(name) + " is not a single character");
}

// names and targets pair up by index. A member the object lacks leaves its target alone, so
// {"x":5} read into (1, 2, 3) gives (5, 2, 3).
template <size_t N>
void RecordJsonReader::FloatObject(const char* name, const char* const (&names)[N],
                                   float* const (&targets)[N]) {
  const JsonNode* node = TakeContainer(name, JsonNode::Kind::Object);
  if (!node) return;
  for (size_t i = 0; i < N; ++i)
    if (const JsonNode* member = node->FindMember(names[i]);
        member && !ReadFloat(*member, *targets[i]))
      Fail(Where(name) + " has a " + names[i] + " that is not a number");
}

void RecordJsonReader::Field(const char* name, rs::Vector2& value) {
  FloatObject(name, {"x", "y"}, {&value.x, &value.y});
}
void RecordJsonReader::Field(const char* name, rs::Vector3& value) {
  FloatObject(name, {"x", "y", "z"}, {&value.x, &value.y, &value.z});
}
void RecordJsonReader::Field(const char* name, rs::Vector4& value) {
  FloatObject(name, {"x", "y", "z", "w"}, {&value.x, &value.y, &value.z, &value.w});
}
void RecordJsonReader::Field(const char* name, rs::Quaternion& value) {
  FloatObject(name, {"x", "y", "z", "w"}, {&value.x, &value.y, &value.z, &value.w});
}
void RecordJsonReader::Field(const char* name, rs::Color& value) {
  FloatObject(name, {"r", "g", "b", "a"}, {&value.r, &value.g, &value.b, &value.a});
}

// The curve is left unchanged; Take moves past its node so that in a list the next element gets
// its own.
void RecordJsonReader::Field(const char* name, rs::AnimationCurve& value) {
  Take(name);
}
void RecordJsonReader::FieldRef(const char* name, rs::ObjectId& id, RefTypeCheck accepts) {
  Take(name);
}

void RecordJsonReader::FieldEnum(const char* name, int& value, const char* const* names,
                                 int nameCount) {
  const JsonNode* node = Take(name);
  if (!node) return;
  // Numbers and numeric strings are tried first. Other text must match a name exactly, and the
  // name's index becomes the value: "B" in {"A", "B"} stores 1.
  if (ReadWhole(*node, value)) return;
  if (node->kind == JsonNode::Kind::String && names) {
    for (int i = 0; i < nameCount; ++i) {
      if (names[i] && node->text == names[i]) {
        value = i;
        return;
      }
    }
  }
  Fail(Where(name) + " is not one of the enumeration's values");
}

void RecordJsonReader::FieldAsset(const char* name, std::string& path, const char* kind) {
  Field(name, path);
}

const JsonNode* RecordJsonReader::TakeContainer(const char* name, JsonNode::Kind kind) {
  const JsonNode* node = Take(name);
  if (!node || node->IsNull()) return nullptr;  // missing or null: the field keeps its value
  if (node->kind != kind) {
    Fail(Where(name) + (kind == JsonNode::Kind::Array ? " is not a list" : " is not an object"));
    return nullptr;
  }
  return node;
}

// A false return has pushed no frame, so EndList must follow only a true one. The same holds for
// records and dictionaries.
bool RecordJsonReader::BeginList(const char* name, size_t& count) {
  // Built first because TakeContainer advances next in a list: element 0 would otherwise be
  // labelled [1].
  std::string label = ChildLabel(name);
  const JsonNode* node = TakeContainer(name, JsonNode::Kind::Array);
  if (!node) return false;
  count = node->items.size();
  frames_.push_back({Scope::Array, node, 0, nullptr, std::move(label)});
  return true;
}

void RecordJsonReader::EndList() {
  frames_.pop_back();
}

bool RecordJsonReader::BeginRecord(const char* name) {
  Frame& top = frames_.back();
  // An unnamed record directly in a dictionary stands for its next entry. The Entry frame then
  // serves "key" and "value" from that member; false means the entries have run out.
  if (top.scope == Scope::Dictionary && !name) {
    if (top.next >= top.node->members.size()) return false;
    const JsonMember* entry = &top.node->members[top.next++];
    std::string label = top.label + "[" +
                        (entry->key.kind == JsonNode::Kind::String ? "\"" + entry->key.text + "\""
                                                                   : entry->key.text) +
                        "]";
    frames_.push_back({Scope::Entry, top.node, 0, entry, std::move(label)});
    return true;
  }
  std::string label = ChildLabel(name);
  const JsonNode* node = TakeContainer(name, JsonNode::Kind::Object);
  if (!node) return false;
  frames_.push_back({Scope::Object, node, 0, nullptr, std::move(label)});
  return true;
}

void RecordJsonReader::EndRecord() {
  frames_.pop_back();
}

// The entries themselves are read one by one with BeginRecord(nullptr) and EndRecord, count times.
bool RecordJsonReader::BeginDictionary(const char* name, size_t& count) {
  std::string label = ChildLabel(name);
  const JsonNode* node = TakeContainer(name, JsonNode::Kind::Object);
  if (!node) return false;
  count = node->members.size();
  frames_.push_back({Scope::Dictionary, node, 0, nullptr, std::move(label)});
  return true;
}

void RecordJsonReader::EndDictionary() {
  frames_.pop_back();
}

}  // namespace roadsquad
