/*
 * Converts between UTF-8 bytes and code points, substituting a replacement character for malformed
 * input instead of failing. Decode takes the length from the lead byte, gathers six bits from each
 * following byte, then checks the result's range; Append splits a code the opposite way.
 */
#include "game/persistence/utf8_text.h"

#include <cstdint>

namespace roadsquad::Utf8Text {

std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> codes;
  codes.reserve(text.size());
  size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<uint8_t>(text[at]);
    int length = 0;
    char32_t code = 0;
    // The smallest code that needs this length. C0 80 decodes to 0, below 0x80, and is refused as
    // overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
      codes.push_back(lead);
      ++at;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, minimum = 0x10000;
    }
    // A stray continuation byte or a lead from 0xF8 up leaves length at 0; the size test stops a
    // cut-off sequence from being read past the end.
    bool valid = length > 0 && at + length <= text.size();
    for (int i = 1; valid && i < length; ++i) {
      const auto next = static_cast<uint8_t>(text[at + i]);
      if ((next & 0xC0) != 0x80) valid = false;
      code = (code << 6) | (next & 0x3F);
    }
    if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
      valid = false;
    if (!valid) {
      codes.push_back(REPLACEMENT_CHARACTER);
      // Skipping one byte, not the whole length, lets the next byte count as a lead: E2 41 gives a
      // replacement, then "A".
      ++at;
      continue;
    }
    codes.push_back(code);
    at += length;
  }
  return codes;
}

void Append(std::string& out, char32_t code) {
  if ((code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) code = REPLACEMENT_CHARACTER;
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    // For U+20AC the three parts are 0x2, 0x02 and 0x2C, giving E2 82 AC.
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

}  // namespace roadsquad::Utf8Text
