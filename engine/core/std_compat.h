#pragma once
// The few C++20 library pieces the engine and the game use that older standard libraries lack.
//
// The browser build compiles with the WebAssembly toolchain's libc++ 13, which has no
// <coroutine> (only <experimental/coroutine>), no std::bit_cast and no floating-point
// to_chars / from_chars. This header gives those names where they are missing and is nothing
// at all on a complete library, so the code keeps writing plain std:: everywhere. The web build
// includes it in every file (the `web` preset's force-include); code that uses coroutines
// includes it instead of <coroutine>.

#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
// The compiler finds the traits in std::experimental by itself; the code names the rest.
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if !defined(__cpp_lib_bit_cast)
#include <cstring>
#include <type_traits>
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
           is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}
}  // namespace std
#endif

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

// C's printf and strtod stand in for the missing floating-point conversions. The browser's C
// library always runs in the "C" locale, so '.' is the decimal point as the standard functions
// require. Compiled everywhere, so the native tests check them too.
namespace rs_compat {

inline std::to_chars_result PrintFloating(char* first, char* last, const char* format, int precision,
                                     double value) {
  char buffer[64];
  const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
  if (n < 0 || n >= static_cast<int>(sizeof buffer) || n > last - first)
    return {last, std::errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(n));
  return {first + n, std::errc{}};
}

// The shortest text that reads back as the same value, as to_chars without a precision gives.
template <class T>
std::to_chars_result ShortestFloating(char* first, char* last, T value, std::chars_format fmt) {
  const char* format = fmt == std::chars_format::scientific ? "%.*e"
                       : fmt == std::chars_format::fixed    ? "%.*f"
                                                       : "%.*g";
  if (std::isnan(value) || std::isinf(value)) return PrintFloating(first, last, "%.*g", 0, value);
  const int digits = std::numeric_limits<T>::max_digits10;
  for (int precision = fmt == std::chars_format::general ? 1 : 0; precision <= digits; ++precision) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, precision, static_cast<double>(value));
    if (n < 0 || n >= static_cast<int>(sizeof buffer)) continue;
    if (static_cast<T>(std::strtod(buffer, nullptr)) == value || precision == digits)
      return PrintFloating(first, last, format, precision, static_cast<double>(value));
  }
  return {last, std::errc::value_too_large};
}

template <class T>
std::from_chars_result ReadFloating(const char* first, const char* last, T& value,
                                   std::chars_format fmt) {
  // The standard form: no leading spaces, no '+', no "0x" (hex only when asked for).
  if (first == last || *first == '+' || *first == ' ' || *first == '\t' || *first == '\n')
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  const char* begin = text.c_str();
  const char* digits = begin + (*begin == '-' ? 1 : 0);
  if (fmt != std::chars_format::hex && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
    text.resize(static_cast<size_t>(digits - begin) + 1);  // reads as the "0" before the x
  begin = text.c_str();
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(begin, &end);
  if (end == begin) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - begin);
  if (errno == ERANGE || (std::isfinite(parsed) && std::isinf(static_cast<T>(parsed))))
    return {stop, std::errc::result_out_of_range};
  value = static_cast<T>(parsed);
  return {stop, std::errc{}};
}

}  // namespace rs_compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
  return rs_compat::ShortestFloating(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return rs_compat::ShortestFloating(first, last, value, chars_format::general);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt) {
  return rs_compat::ShortestFloating(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt) {
  return rs_compat::ShortestFloating(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt,
                                int precision) {
  const char* format = fmt == chars_format::scientific ? "%.*e"
                       : fmt == chars_format::fixed    ? "%.*f"
                                                       : "%.*g";
  return rs_compat::PrintFloating(first, last, format, precision, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt,
                                int precision) {
  return to_chars(first, last, static_cast<double>(value), fmt, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return rs_compat::ReadFloating(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return rs_compat::ReadFloating(first, last, value, fmt);
}

}  // namespace std
#endif
