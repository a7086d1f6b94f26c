#pragma once
// Utf8Text: the two conversions the record texts need between UTF-8 (how the game keeps
// text) and code points (what "\u" escapes are made of).

#include <string>
#include <string_view>
#include <vector>

namespace roadsquad::Utf8Text {

inline constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The code points of the text; every byte that is not part of a well-formed sequence reads
// as one REPLACEMENT_CHARACTER.
std::vector<char32_t> Decode(std::string_view text);
// Appends a code point; surrogate halves and values past U+10FFFF append the replacement.
void Append(std::string& out, char32_t code);

}  // namespace roadsquad::Utf8Text
