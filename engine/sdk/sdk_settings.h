#pragma once
// SdkSettings: the publisher SDK's own settings, kept out of the code. Read from
// <content>/sdk_settings.json, then overridden key by key by sdk_settings.json in the user
// data folder (a developer's or a build machine's real key and secret).
//
// Keys (all optional; a value of the wrong type is reported by name and the default kept):
//   "appKey"               string  the SDK application key: 7 lower-case letters
//   "appSecret"            string  the SDK application secret: 32 letters and digits
//   "storeUrl"             string  the store page the rate-app popup opens
//   "startupDelaySeconds"  number  unscaled seconds from Start until the SDK is initialised (0.5)
//   "language"             string  forces the localisation language ("de"); empty: the system's
//
// The key and the secret are never written to the log or the analytics file, not even in a
// parse error (broken settings files are reported by byte offset only).

#include <string>
#include <string_view>

namespace rs {

struct SdkSettings {
  std::string appKey;
  std::string appSecret;
  std::string storeUrl;
  float startupDelaySeconds = 0.5f;
  std::string language;

  // Reads both files (see above); missing files leave the defaults.
  static SdkSettings Load();

  // The shapes the publisher issues: 7 lower-case letters, 32 ASCII letters and digits.
  static bool IsWellFormedAppKey(std::string_view key);
  static bool IsWellFormedAppSecret(std::string_view secret);
};

}  // namespace rs
