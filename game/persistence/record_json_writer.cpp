/*
 * Builds the text in one pass by appending to out_. A stack of frames records which container is
 * open and whether it has had a value yet, and BeginValue uses this to put the right comma, member
 * name or colon before a value. Begin and End calls must therefore nest properly, and Text() is
 * complete only once the outermost container is closed.
 */
#include "game/persistence/record_json_writer.h"

#include "game/persistence/number_text.h"
#include "game/persistence/utf8_text.h"

namespace roadsquad {
namespace {

constexpr char HEX[] = "0123456789abcdef";

void AppendUnitEscape(std::string& out, uint32_t unit) {
  out += "\\u";
  out += HEX[(unit >> 12) & 0xF];
  out += HEX[(unit >> 8) & 0xF];
  out += HEX[(unit >> 4) & 0xF];
  out += HEX[unit & 0xF];
}

void AppendCode(std::string& out, char32_t code) {
  switch (code) {
    case '"':
      out += "\\\"";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\b':
      out += "\\b";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\f':
      out += "\\f";
      return;
    case '\r':
      out += "\\r";
      return;
    default:
      break;
  }
  if (code >= 32 && code <= 126) {
    out += static_cast<char>(code);
  } else if (code >= 0x10000) {
    // Codes past 16 bits become a surrogate pair. For 0x1F600 the offset is 0xF600, whose top ten
    // bits give 0xD83D and low ten bits 0xDE00.
    const uint32_t offset = static_cast<uint32_t>(code) - 0x10000;
    AppendUnitEscape(out, 0xD800 + (offset >> 10));
    AppendUnitEscape(out, 0xDC00 + (offset & 0x3FF));
  } else {
    AppendUnitEscape(out, static_cast<uint32_t>(code));
  }
}

}  // namespace

void RecordJsonWriter::AppendString(std::string& out, std::string_view text) {
  out += '"';
  for (char32_t code : Utf8Text::Decode(text)) AppendCode(out, code);
  out += '"';
}

// Must run once before each value. For a dictionary of 3 to 25 and 4 to 30 the text grows as 3,
// :25, ,4 and :30, with the comma coming from the Dictionary frame and the colons from the Entry
// frames.
void RecordJsonWriter::BeginValue(const char* name) {
  Frame& frame = frames_.back();
  switch (frame.scope) {
    case Scope::Root:
      break;
    case Scope::Object:
      if (!frame.first) out_ += ',';
      frame.first = false;
      AppendString(out_, name ? name : "");
      out_ += ':';
      break;
    case Scope::Array:
      if (!frame.first) out_ += ',';
      frame.first = false;
      break;
    case Scope::Dictionary:
      // Entries are visited as records; a value straight in a dictionary has no key.
      if (!frame.first) out_ += ',';
      frame.first = false;
      break;
    case Scope::Entry:
      // "key" is written first, then ':' and "value".
      if (!frame.first) out_ += ':';
      frame.first = false;
      break;
  }
}

void RecordJsonWriter::Raw(std::string_view text) {
  out_ += text;
}

void RecordJsonWriter::Field(const char* name, bool& value) {
  BeginValue(name);
  Raw(value ? "true" : "false");
}

void RecordJsonWriter::Field(const char* name, int& value) {
  BeginValue(name);
  Raw(std::to_string(value));
}

void RecordJsonWriter::Field(const char* name, float& value) {
  BeginValue(name);
  Raw(NumberText::Shortest(value));
}

void RecordJsonWriter::Field(const char* name, std::string& value) {
  BeginValue(name);
  AppendString(out_, value);
}

template <class... Floats>
void RecordJsonWriter::FloatObject(const char* name, const char* const* names, Floats... values) {
  // Opens the Object frame that makes BeginValue write names and commas. The fold below runs left
  // to right, which keeps names[index++] in step with the values; names needs an item for each
  // value.
  BeginRecord(name);
  int index = 0;
  ((BeginValue(names[index++]), Raw(NumberText::Shortest(values))), ...);
  EndRecord();
}

void RecordJsonWriter::Field(const char* name, rs::Vector2& value) {
  static constexpr const char* NAMES[] = {"x", "y"};
  FloatObject(name, NAMES, value.x, value.y);
}
void RecordJsonWriter::Field(const char* name, rs::Vector3& value) {
  static constexpr const char* NAMES[] = {"x", "y", "z"};
  FloatObject(name, NAMES, value.x, value.y, value.z);
}
void RecordJsonWriter::Field(const char* name, rs::Vector4& value) {
  static constexpr const char* NAMES[] = {"x", "y", "z", "w"};
  FloatObject(name, NAMES, value.x, value.y, value.z, value.w);
}
void RecordJsonWriter::Field(const char* name, rs::Quaternion& value) {
  static constexpr const char* NAMES[] = {"x", "y", "z", "w"};
  FloatObject(name, NAMES, value.x, value.y, value.z, value.w);
}
void RecordJsonWriter::Field(const char* name, rs::Color& value) {
  static constexpr const char* NAMES[] = {"r", "g", "b", "a"};
  FloatObject(name, NAMES, value.r, value.g, value.b, value.a);
}

// Curves and scene links have no record text form; saved records never hold them.
void RecordJsonWriter::Field(const char* name, rs::AnimationCurve& value) {}
void RecordJsonWriter::FieldRef(const char* name, rs::ObjectId& id, RefTypeCheck accepts) {}

// Stored by number, so renumbering an enumeration changes what already saved texts mean. The names
// are not used here, though the reader accepts them.
void RecordJsonWriter::FieldEnum(const char* name, int& value, const char* const* names,
                                 int nameCount) {
  BeginValue(name);
  Raw(std::to_string(value));
}

void RecordJsonWriter::FieldAsset(const char* name, std::string& path, const char* kind) {
  Field(name, path);
}

bool RecordJsonWriter::BeginList(const char* name, size_t& count) {
  BeginValue(name);
  out_ += '[';
  frames_.push_back({Scope::Array});
  return true;
}

void RecordJsonWriter::EndList() {
  frames_.pop_back();
  out_ += ']';
}

bool RecordJsonWriter::BeginRecord(const char* name) {
  // An unnamed record in a dictionary is an entry: it gets its comma from the Dictionary frame but
  // no braces, and its first value is the key.
  if (frames_.back().scope == Scope::Dictionary && !name) {
    BeginValue(name);
    frames_.push_back({Scope::Entry});
    return true;
  }
  BeginValue(name);
  out_ += '{';
  frames_.push_back({Scope::Object});
  return true;
}

void RecordJsonWriter::EndRecord() {
  // Read before the pop, because it tells whether BeginRecord opened a brace.
  const Scope scope = frames_.back().scope;
  frames_.pop_back();
  if (scope != Scope::Entry) out_ += '}';
}

bool RecordJsonWriter::BeginDictionary(const char* name, size_t& count) {
  BeginValue(name);
  out_ += '{';
  frames_.push_back({Scope::Dictionary});
  return true;
}

void RecordJsonWriter::EndDictionary() {
  frames_.pop_back();
  out_ += '}';
}

void RecordJsonWriter::FieldInt64(const char* name, int64_t& value) {
  BeginValue(name);
  Raw(std::to_string(value));
}

void RecordJsonWriter::FieldUInt64(const char* name, uint64_t& value) {
  BeginValue(name);
  Raw(std::to_string(value));
}

void RecordJsonWriter::FieldDouble(const char* name, double& value) {
  BeginValue(name);
  Raw(NumberText::Shortest(value));
}

// The quotes are added here because the value is a single UTF-16 unit, not the UTF-8 text
// AppendString decodes.
void RecordJsonWriter::FieldChar(const char* name, char16_t& value) {
  BeginValue(name);
  out_ += '"';
  if (value >= 0xD800 && value <= 0xDFFF)
    AppendUnitEscape(out_, value);  // half of a pair: kept as the code unit it is
  else
    AppendCode(out_, value);
  out_ += '"';
}

// Returning before BeginValue leaves the frame's first flag untouched, so a skipped member causes
// no stray comma. In a list, 1, absent and 3 become [1,null,3].
void RecordJsonWriter::FieldAbsent(const char* name) {
  // An absent record member is left out; elsewhere the place must be held.
  if (frames_.back().scope == Scope::Object) return;
  BeginValue(name);
  Raw("null");
}

}  // namespace roadsquad
