/*
 * Turns a text into a tree of nodes by recursive descent. One cursor moves through the text;
 * ParseValue picks a reader by the next character, and the object and array readers call it again
 * one level deeper. A reader that fails returns false and its callers pass that straight up, so
 * parsing stops at the first error. Strings and numbers are copied into the nodes, so the finished
 * tree doesn't depend on the text.
 */
#include "game/persistence/json_node.h"

#include <cstdint>

#include "game/persistence/utf8_text.h"

namespace roadsquad {
namespace {

// Good for one document: the cursor and the error are never reset. It holds only a view, so the
// text must outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // Exactly one value may fill the text: "1 2" fails at offset 2, and an empty text fails at
  // offset 0.
  bool ParseDocument(JsonNode& root) {
    SkipSpace();
    if (!ParseValue(root, 0)) return false;
    SkipSpace();
    if (at_ != text_.size()) return Fail("unexpected text after the value");
    return true;
  }
  const std::string& error() const { return error_; }

 private:
  // Keeps the first reason only, so the innermost failure and its offset survive when outer
  // readers fail in turn.
  bool Fail(const char* reason) {
    if (error_.empty()) error_ = std::string(reason) + " at offset " + std::to_string(at_);
    return false;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The '\0' at the end matches no token, so callers can compare without a bounds check of their
  // own.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  void SkipSpace() {
    while (!AtEnd() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }
  // Moves the cursor only on a full match; near the end substr gives a shorter piece, which simply
  // doesn't match.
  bool Consume(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  // The root has depth 0 and plain values count too: 64 nested arrays parse if the innermost is
  // empty, but a number inside it would be at depth 64 and is refused.
  bool ParseValue(JsonNode& node, int depth) {
    if (depth >= JsonNode::MAX_DEPTH) return Fail("nesting too deep");
    switch (Peek()) {
      case '{':
        return ParseObject(node, depth);
      case '[':
        return ParseArray(node, depth);
      case '"':
        node.kind = JsonNode::Kind::String;
        return ParseString(node.text);
      case 't':
        if (!Consume("true")) return Fail("bad literal");
        node.kind = JsonNode::Kind::Bool;
        node.boolean = true;
        return true;
      case 'f':
        if (!Consume("false")) return Fail("bad literal");
        node.kind = JsonNode::Kind::Bool;
        node.boolean = false;
        return true;
      case 'n':
        if (!Consume("null")) return Fail("bad literal");
        node.kind = JsonNode::Kind::Null;
        return true;
      default:
        return ParseNumber(node);
    }
  }

  // Expects the cursor on '{'. Repeated keys are all kept, in text order.
  bool ParseObject(JsonNode& node, int depth) {
    node.kind = JsonNode::Kind::Object;
    ++at_;  // '{'
    SkipSpace();
    if (Peek() == '}') {
      ++at_;
      return true;
    }
    while (true) {
      JsonMember member;
      if (Peek() == '"') {
        member.key.kind = JsonNode::Kind::String;
        if (!ParseString(member.key.text)) return false;
      } else if (!ParseNumber(member.key)) {
        return Fail("expected a member name");
      }
      SkipSpace();
      if (Peek() != ':') return Fail("expected ':'");
      ++at_;
      SkipSpace();
      if (!ParseValue(member.value, depth + 1)) return false;
      node.members.push_back(std::move(member));
      SkipSpace();
      if (Peek() == ',') {
        ++at_;
        SkipSpace();
        // The loop's start demands a key, so a comma before '}' is an error.
        continue;
      }
      if (Peek() == '}') {
        ++at_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool ParseArray(JsonNode& node, int depth) {
    node.kind = JsonNode::Kind::Array;
    ++at_;  // '['
    SkipSpace();
    if (Peek() == ']') {
      ++at_;
      return true;
    }
    while (true) {
      JsonNode item;
      // A comma before ']' fails here: "[1,]" reports offset 3, where a value should start.
      if (!ParseValue(item, depth + 1)) return false;
      node.items.push_back(std::move(item));
      SkipSpace();
      if (Peek() == ',') {
        ++at_;
        SkipSpace();
        continue;
      }
      if (Peek() == ']') {
        ++at_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Checks the shape only, never the range, and keeps the text as written: "+007" passes
  // unchanged, while ".5" and "1." fail. It stops at the first character that doesn't fit and
  // leaves that to the caller.
  bool ParseNumber(JsonNode& node) {
    const size_t start = at_;
    if (Peek() == '-' || Peek() == '+') ++at_;
    if (Consume("NaN") || Consume("Infinity")) {
      node.kind = JsonNode::Kind::Number;
      node.text = std::string(text_.substr(start, at_ - start));
      return true;
    }
    const size_t digitsStart = at_;
    while (IsDigit(Peek())) ++at_;
    if (at_ == digitsStart) return Fail("expected a value");
    if (Peek() == '.') {
      ++at_;
      const size_t fraction = at_;
      while (IsDigit(Peek())) ++at_;
      if (at_ == fraction) return Fail("expected digits after '.'");
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++at_;
      if (Peek() == '+' || Peek() == '-') ++at_;
      const size_t exponent = at_;
      while (IsDigit(Peek())) ++at_;
      if (at_ == exponent) return Fail("expected exponent digits");
    }
    node.kind = JsonNode::Kind::Number;
    node.text = std::string(text_.substr(start, at_ - start));
    return true;
  }

  // Reads exactly four hex digits as one UTF-16 unit, so "00e9" gives 0xE9.
  bool ReadHex4(uint32_t& value) {
    if (at_ + 4 > text_.size()) return Fail("short \\u escape");
    value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      value <<= 4;
      if (c >= '0' && c <= '9')
        value |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        value |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        value |= static_cast<uint32_t>(c - 'A' + 10);
      else
        return Fail("bad \\u escape");
    }
    return true;
  }

  // Bytes outside escapes are copied unchanged, so UTF-8 passes through and raw line breaks are
  // accepted. After a failure `out` may hold part of the string.
  bool ParseString(std::string& out) {
    ++at_;  // opening quote
    out.clear();
    while (true) {
      if (AtEnd()) return Fail("unterminated string");
      const char c = text_[at_++];
      if (c == '"') return true;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (AtEnd()) return Fail("unterminated string");
      const char escape = text_[at_++];
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          uint32_t unit = 0;
          if (!ReadHex4(unit)) return false;
          // Characters above U+FFFF come as two escapes: D83D and DE00 give 0x10000 + (0x3D << 10)
          // + 0x200 = 0x1F600.
          if (unit >= 0xD800 && unit <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
            const size_t save = at_;
            at_ += 2;
            uint32_t low = 0;
            if (!ReadHex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) {
              Utf8Text::Append(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
              break;
            }
            at_ = save;  // not a pair: the high half stands alone
          }
          // A lone half of a surrogate pair has no UTF-8 form and reads as the replacement.
          Utf8Text::Append(out, unit);
          break;
        }
        default:
          return Fail("bad escape");
      }
    }
  }

  std::string_view text_;
  // Never passes text_.size(), which the substr calls rely on, since they throw beyond it.
  size_t at_ = 0;
  std::string error_;
};

}  // namespace

// Scans from the back so that a later duplicate wins: {"a":1,"a":2} gives 2. A bare key 0 isn't
// found by the name "0". The pointer leads into `members` and is valid only while that list is
// unchanged.
const JsonNode* JsonNode::FindMember(std::string_view name) const {
  for (size_t i = members.size(); i-- > 0;)
    if (members[i].key.kind == Kind::String && members[i].key.text == name)
      return &members[i].value;
  return nullptr;
}

// `error` is written only on failure, so test the returned optional, not the string. A half-built
// root is dropped.
std::optional<JsonNode> JsonNode::Parse(std::string_view text, std::string* error) {
  Parser parser(text);
  JsonNode root;
  if (!parser.ParseDocument(root)) {
    if (error) *error = parser.error();
    return std::nullopt;
  }
  return root;
}

}  // namespace roadsquad
