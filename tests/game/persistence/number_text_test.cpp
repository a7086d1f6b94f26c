// Number texts that do not depend on the device's language settings.

#include "game/persistence/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace roadsquad {
namespace {

TEST(NumberTextTest, ParsesInvariantNumbersOnly) {
  EXPECT_EQ(NumberText::ParseDouble("1.5"), 1.5);
  EXPECT_EQ(NumberText::ParseDouble(" -2e3 "), -2000.0);
  EXPECT_EQ(NumberText::ParseDouble("+4"), 4.0);
  EXPECT_TRUE(std::isinf(*NumberText::ParseDouble("Infinity")));
  EXPECT_TRUE(std::isinf(*NumberText::ParseDouble("-Infinity")));
  EXPECT_TRUE(std::isnan(*NumberText::ParseDouble("NaN")));
  EXPECT_TRUE(std::isinf(*NumberText::ParseDouble("1e999")));
  EXPECT_TRUE(std::isinf(*NumberText::ParseFloat("1e39")));
  for (const char* text : {"", " ", "1,5", "1.5.5", "0x10", "abc", "+-1", "1e"})
    EXPECT_FALSE(NumberText::ParseDouble(text)) << text;
}

TEST(NumberTextTest, TextsIgnoreTheProcessLocale) {
  // A locale with a decimal comma, when the system has one; the texts must not change.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  const std::string saved = previous ? previous : "C";
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  EXPECT_EQ(NumberText::G17(0.5), "0.5");
  EXPECT_EQ(NumberText::Shortest(2.5f), "2.5");
  EXPECT_EQ(NumberText::ParseDouble("2.5"), 2.5);
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace roadsquad
