// The floating-point text conversions the browser build's standard library lacks, as
// std_compat.h gives them there: they must read and write what std::from_chars and
// std::to_chars do, or saved records and content numbers would differ between the builds.
#include "engine/core/std_compat.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// Holds the rs_compat number conversions to the results that std::from_chars and std::to_chars
// promise. Reading is checked by a table of texts plus two tests of a cut range and a float
// overflow, looking at the error code, the value and where the pointer stopped. Writing is checked
// by reading the text back with strtof or strtod and comparing for exact equality.
struct ReadCase {
  const char* text;
  std::errc error;
  double value;
  int consumed;
};

TEST(StdCompat, ReadsFloatingPointTextAsFromCharsDoes) {
  const ReadCase cases[] = {
      {"1.5", std::errc{}, 1.5, 3},
      {"-0.25x", std::errc{}, -0.25, 5},
      {"1e3", std::errc{}, 1000, 3},
      {"7", std::errc{}, 7, 1},
      {".5", std::errc{}, 0.5, 2},
      {"0x10", std::errc{}, 0, 1},  // no hex unless asked for: the "0" alone
      {"+1", std::errc::invalid_argument, 0, 0},
      {" 1", std::errc::invalid_argument, 0, 0},
      {"", std::errc::invalid_argument, 0, 0},
      {"abc", std::errc::invalid_argument, 0, 0},
      {"1e999", std::errc::result_out_of_range, 0, 5},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    double value = 0;
    auto result = rs_compat::ReadFloating(text.data(), text.data() + text.size(), value,
                                          std::chars_format::general);
    EXPECT_EQ(result.ec, c.error);
    // The value column counts only for rows that succeed; the 0 in the "1e999" row is never
    // compared.
    if (c.error == std::errc{}) {
      EXPECT_DOUBLE_EQ(value, c.value);
    }
    // An out-of-range number is still consumed whole, so "1e999" moves the pointer by 5. Text that
    // is no number leaves the pointer at the start.
    if (c.error != std::errc::invalid_argument) {
      EXPECT_EQ(result.ptr - text.data(), c.consumed);
    } else {
      EXPECT_EQ(result.ptr, text.data());
    }
  }
}

TEST(StdCompat, ReadsOnlyTheGivenRange) {
  const std::string text = "12345";
  float value = 0;
  // The range ends after "12" although more digits follow in memory. A reader that ran on to the
  // terminating null would give 12345.
  auto result = rs_compat::ReadFloating(text.data(), text.data() + 2, value, std::chars_format::general);
  EXPECT_EQ(result.ec, std::errc{});
  EXPECT_EQ(value, 12.0f);
  EXPECT_EQ(result.ptr, text.data() + 2);
}

TEST(StdCompat, FloatOutOfRangeIsReportedNotInfinite) {
  const std::string text = "1e300";
  // Starts at 3, neither zero nor infinity, so any write on failure shows. 1e300 fits a double but
  // not a float, whose largest value is about 3.4e38.
  float value = 3;
  auto result = rs_compat::ReadFloating(text.data(), text.data() + text.size(), value,
                                        std::chars_format::general);
  EXPECT_EQ(result.ec, std::errc::result_out_of_range);
  EXPECT_EQ(value, 3);  // untouched, as the standard says
}

// The shortest text reads back as the same value, for floats and doubles alike.
TEST(StdCompat, WritesTheShortestTextThatReadsBack) {
  char buffer[64];
  const float floats[] = {0.1f, 1.0f, 3.14159f, -2.5e-7f, 123456.78f, 1e30f};
  for (float f : floats) {
    auto result = rs_compat::ShortestFloating(buffer, buffer + sizeof buffer, f, std::chars_format::general);
    ASSERT_EQ(result.ec, std::errc{});
    // The result pointer marks the end of the text: no terminating null is promised, and the
    // buffer may still hold characters of a longer number from an earlier round.
    const std::string text(buffer, result.ptr);
    EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
  }
  auto tenth = rs_compat::ShortestFloating(buffer, buffer + sizeof buffer, 0.1f, std::chars_format::general);
  // Shortest means shortest for a float: the same value widened to double would need about
  // 0.10000000149.
  EXPECT_EQ(std::string(buffer, tenth.ptr), "0.1");
  const double doubles[] = {0.1, 1.0 / 3.0, 6.02214076e23, -1e-300};
  for (double d : doubles) {
    auto result = rs_compat::ShortestFloating(buffer, buffer + sizeof buffer, d, std::chars_format::scientific);
    ASSERT_EQ(result.ec, std::errc{});
    const std::string text(buffer, result.ptr);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), d) << text;
    EXPECT_NE(text.find('e'), std::string::npos) << text;
  }
}

TEST(StdCompat, ReportsATooSmallBuffer) {
  char buffer[4];
  auto result = rs_compat::ShortestFloating(buffer, buffer + sizeof buffer, 1.0 / 3.0, std::chars_format::general);
  EXPECT_EQ(result.ec, std::errc::value_too_large);
  EXPECT_EQ(result.ptr, buffer + sizeof buffer);
}

}  // namespace
