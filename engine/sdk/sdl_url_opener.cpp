/*
 * Opens web addresses through SDL after checking their form. OpenWebUrl holds the checks and the
 * logging and takes the actual opener as a function, so they work with any opener; OpenUrlWithSdl
 * supplies SDL's. An address that fails IsWebUrl never reaches the opener.
 */
#include "engine/sdk/sdl_url_opener.h"

#include <SDL.h>

#include <cctype>
#include <cstdio>

#include "engine/core/log.h"

namespace rs {
namespace {

// A refused address may be anything: keep the log line short and on one line.
std::string Printable(std::string_view url) {
  constexpr size_t kShown = 120;
  std::string out;
  for (size_t i = 0; i < url.size() && i < kShown; ++i) {
    // Without the cast, bytes above 0x7f could be negative where char is signed and would be
    // escaped as control characters. A newline is written as \x0a.
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (c < 0x20 || c == 0x7f) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > kShown) out += "...";
  return out;
}

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

}  // namespace

bool IsWebUrl(std::string_view url) {
  if (url.size() > MAX_WEB_URL_LENGTH) return false;
  size_t rest = 0;
  if (StartsWithNoCase(url, "https://")) {
    rest = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    rest = 7;
  } else {
    return false;
  }
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // spaces and control characters
  // A host must follow: "https://" alone, or "https:///path", opens nothing sensible.
  const std::string_view afterScheme = url.substr(rest);
  // With no delimiter the result is npos, and substr then takes the whole rest as the authority.
  const size_t hostEnd = afterScheme.find_first_of("/?#");
  const std::string_view authority = afterScheme.substr(0, hostEnd);
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

bool OpenWebUrl(const std::string& url, const std::function<bool(const std::string&)>& open) {
  if (!IsWebUrl(url)) {
    Log::Warning("url opener: refused \"", Printable(url),
                 "\": only http:// and https:// web addresses are opened");
    return false;
  }
  // Calling an empty std::function would throw, so it is tested first and counts as a failure.
  if (!open || !open(url)) {
    Log::Warning("url opener: the system could not open ", Printable(url));
    return false;
  }
  Log::Info("url opener: opened ", Printable(url));
  return true;
}

bool OpenUrlWithSdl(const std::string& url) {
  return OpenWebUrl(url, [](const std::string& address) {
    // SDL_OpenURL returns 0 on success. On failure SDL's reason is logged here, and OpenWebUrl
    // then adds its own warning with the address.
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Log::Warning("url opener: SDL_OpenURL failed: ", SDL_GetError());
    return false;
  });
}

}  // namespace rs
