#pragma once
// The SDK's URL opener on SDL: hands web addresses to the system's browser (SDL_OpenURL). The
// address it is asked to open, the store page, is a setting a file can change, so it is
// outside input: only http:// and https:// addresses with a host, no spaces or control
// characters and at most MAX_WEB_URL_LENGTH bytes are opened. Anything else (file:, a custom
// scheme, an empty string, a command-line switch) is refused with a warning in the log, in
// which the address is shown cut short and with control characters escaped.
//
//   PublisherSdk::SetUrlOpener([](const std::string& url) { OpenUrlWithSdl(url); });

#include <functional>
#include <string>
#include <string_view>

namespace rs {

inline constexpr size_t MAX_WEB_URL_LENGTH = 2048;

// Whether `url` is an address OpenWebUrl passes on (see above).
bool IsWebUrl(std::string_view url);

// Checks `url` and, when it is a web address, hands it to `open` (which reports success);
// returns whether it was opened. Refusals and failures are logged.
bool OpenWebUrl(const std::string& url, const std::function<bool(const std::string&)>& open);

// OpenWebUrl with SDL_OpenURL as the system's opener.
bool OpenUrlWithSdl(const std::string& url);

}  // namespace rs
