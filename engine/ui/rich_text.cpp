/*
 * Turns UTF-8 label text into a flat list of styled characters. The bytes are decoded to code
 * points first, so tag scanning and styling work on whole characters. Parse then walks them once,
 * handing what lies between "<" and the next ">" to ParseTag and keeping the open styles in two
 * depth counters and two stacks. Stripping tags is the same parse with the styles dropped and the
 * characters encoded again.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <optional>

namespace rs::RichText {

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    char32_t cp;
    int extra;
    // The lead byte's high bits give the number of continuation bytes, and its low bits start the
    // code point.
    if (byte < 0x80) {
      cp = byte;
      extra = 0;
    } else if ((byte & 0xE0) == 0xC0) {
      cp = byte & 0x1F;
      extra = 1;
    } else if ((byte & 0xF0) == 0xE0) {
      cp = byte & 0x0F;
      extra = 2;
    } else if ((byte & 0xF8) == 0xF0) {
      cp = byte & 0x07;
      extra = 3;
    } else {
      // A continuation byte with no lead, or a byte of 0xF8 and above, becomes one replacement
      // character.
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // The last byte of the sequence must lie inside the text, or the loop below would read past
    // its end.
    bool ok = i + static_cast<size_t>(extra) < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82, then 0x20AC,
      // the euro sign.
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Only the lead byte is skipped, so a valid character right after a broken sequence still
      // decodes. A lone E2 82 gives two replacement characters.
      ++i;
      continue;
    }
    // Four-byte sequences can hold values up to 0x1FFFFF, beyond the last Unicode code point.
    out.push_back(cp > 0x10FFFF ? U'\uFFFD' : cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      // The top bits go into the lead byte and six into each byte after it: U+00E9 becomes C3 A9.
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

void PopLastCharacter(std::string& text) {
  if (text.empty()) return;
  // Walks back over continuation bytes to the character's lead byte, so a two-byte letter loses
  // both bytes. The walk stops at index 0 even if no lead byte turns up.
  size_t i = text.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
  text.erase(i);
}

namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct Tag {
  TagKind kind;
  bool closing;
  Color color;
  int size = 0;
};

std::u32string_view Unquote(std::u32string_view v) {
  // The length check keeps a single quote mark from counting as both the opening and the closing
  // one.
  if (v.size() >= 2 && (v.front() == U'"' || v.front() == U'\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Reads the text between the angle brackets, without them. An empty result tells Parse to keep the
// "<" as ordinary text.
std::optional<Tag> ParseTag(std::u32string_view body) {
  bool closing = !body.empty() && body.front() == U'/';
  if (closing) body.remove_prefix(1);
  std::u32string_view name = body, value;
  size_t eq = body.find(U'=');
  if (eq != std::u32string_view::npos) {
    name = body.substr(0, eq);
    value = Unquote(body.substr(eq + 1));
  }
  std::string ascii;
  for (char32_t c : name) {
    if (c > 0x7F) return std::nullopt;
    // Names are folded to lower case, so <B> and <b> are the same tag; the value keeps its case.
    ascii.push_back(static_cast<char>(c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c));
  }
  std::string valueAscii;
  for (char32_t c : value) {
    if (c > 0x7F) return std::nullopt;
    valueAscii.push_back(static_cast<char>(c));
  }
  // A closing tag takes no value: </color=red> is not a tag.
  if (closing && eq != std::u32string_view::npos) return std::nullopt;
  if (ascii == "b" && eq == std::u32string_view::npos) return Tag{TagKind::Bold, closing, {}, 0};
  if (ascii == "i" && eq == std::u32string_view::npos) return Tag{TagKind::Italic, closing, {}, 0};
  if (ascii == "color") {
    if (closing) return Tag{TagKind::Color, true, {}, 0};
    if (valueAscii.empty()) return std::nullopt;
    std::optional<Color> c = Color::FromHtml(valueAscii);
    if (!c) return std::nullopt;
    return Tag{TagKind::Color, false, *c, 0};
  }
  if (ascii == "size") {
    if (closing) return Tag{TagKind::Size, true, {}, 0};
    int size = 0;
    auto [end, error] =
        std::from_chars(valueAscii.data(), valueAscii.data() + valueAscii.size(), size);
    // The number must fill the whole value and be positive, so "12px", "0", an empty value and one
    // too large for int are all refused.
    if (error != std::errc() || end != valueAscii.data() + valueAscii.size() || size <= 0)
      return std::nullopt;
    return Tag{TagKind::Size, false, {}, size};
  }
  return std::nullopt;
}

}  // namespace

std::vector<StyledChar> Parse(std::string_view text, bool richText) {
  std::u32string chars = DecodeUtf8(text);
  std::vector<StyledChar> out;
  out.reserve(chars.size());
  // Each kind of style is tracked on its own, so tags may cross: in <b><i>x</b>y</i> the y is
  // italic only.
  int boldDepth = 0, italicDepth = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (richText && chars[i] == U'<') {
      // In "a < b <b>x", the first "<" pairs with the ">" of <b>. The body " b <b" is no tag, so
      // that "<" is kept, and the scan reaches the real tag a few characters later.
      size_t close = chars.find(U'>', i + 1);
      if (close != std::u32string::npos) {
        std::u32string_view body(chars.data() + i + 1, close - i - 1);
        if (std::optional<Tag> tag = ParseTag(body)) {
          // Turns false when a closing tag finds nothing of its kind open; the tag is then emitted
          // character by character.
          bool consumed = true;
          switch (tag->kind) {
            case TagKind::Bold:
              if (!tag->closing)
                ++boldDepth;
              else if (boldDepth > 0)
                --boldDepth;
              else
                consumed = false;
              break;
            case TagKind::Italic:
              if (!tag->closing)
                ++italicDepth;
              else if (italicDepth > 0)
                --italicDepth;
              else
                consumed = false;
              break;
            case TagKind::Color:
              if (!tag->closing)
                colors.push_back(tag->color);
              else if (!colors.empty())
                colors.pop_back();
              else
                consumed = false;
              break;
            case TagKind::Size:
              if (!tag->closing)
                sizes.push_back(tag->size);
              else if (!sizes.empty())
                sizes.pop_back();
              else
                consumed = false;
              break;
          }
          if (consumed) {
            // Moves to the ">", which the loop's own increment then passes.
            i = close;
            continue;
          }
        }
      }
    }
    StyledChar c;
    c.codepoint = chars[i];
    c.bold = boldDepth > 0;
    c.italic = italicDepth > 0;
    c.hasColor = !colors.empty();
    if (c.hasColor) c.color = colors.back();
    // The innermost open size wins, and closing it brings back the one around it. A tag left open
    // applies to the end of the text.
    c.size = sizes.empty() ? 0 : sizes.back();
    out.push_back(c);
  }
  return out;
}

std::string StripTags(std::string_view text) {
  std::u32string plain;
  for (const StyledChar& c : Parse(text, true)) plain.push_back(c.codepoint);
  return EncodeUtf8(plain);
}

}  // namespace rs::RichText
