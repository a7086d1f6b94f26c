#pragma once
// RichText: the markup labels understand, a small subset that reads like HTML:
//   <b>bold</b>   <i>italic</i> (accepted; drawn upright, there is no italic face)
//   <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> ... </color>   (quotes are allowed)
//   <size=N> ... </size>   (N in canvas units)
// Tags nest. A tag that is malformed, unknown or closes nothing that is open stays in the
// text as written, so a stray "<" in a label is never lost. Text is UTF-8; broken bytes read
// as U+FFFD.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace rs {

// One character of text after the markup is taken out, with the style the markup gave it.
struct StyledChar {
  char32_t codepoint = 0;
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // a <color> tag set it; otherwise the label's colour applies
  Color color = Color::White();
  int size = 0;  // 0: the label's size
};

namespace RichText {

// The characters of `text` with markup applied (richText true) or read literally.
std::vector<StyledChar> Parse(std::string_view text, bool richText);
// The text with the markup taken out.
std::string StripTags(std::string_view text);
// UTF-8 decoding and encoding.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
// Removes the last character (not byte) of UTF-8 text.
void PopLastCharacter(std::string& text);

}  // namespace RichText
}  // namespace rs
