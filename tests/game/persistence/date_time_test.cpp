// Dates: calendar arithmetic, time zones, the 64-bit form and the text form.

#include "game/persistence/date_time.h"

#include <gtest/gtest.h>

#include "persistence_test_support.h"

namespace roadsquad {
namespace {

// Checks DateTime as a count of ticks since the start of year 1 together with a kind: universal,
// local or unspecified. The tests go from calendar parts to ticks, across time zones, through the
// 64-bit and ISO text forms and through arithmetic at the calendar's ends. Those that depend on
// local time first set a fixed zone with test::TimeZone, whose destructor puts the old one back.
// Parts or texts that name no date give an empty optional, while arithmetic past either end stops
// there.
TEST(DateTimeTest, CalendarPartsAndTicks) {
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  EXPECT_EQ(DateTime::MinValue().Year(), 1);
  EXPECT_EQ(DateTime::MinValue().Month(), 1);
  EXPECT_EQ(DateTime::MinValue().Day(), 1);
  const auto date = DateTime::FromParts(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc);
  ASSERT_TRUE(date);
  // Ten million ticks make a second, so this is 63850163696 seconds: 739006 whole days and 45296
  // seconds, which is 12:34:56.
  EXPECT_EQ(date->Ticks(), 638501636960000000);
  EXPECT_EQ(date->Year(), 2024);
  EXPECT_EQ(date->Month(), 5);
  EXPECT_EQ(date->Day(), 1);
  EXPECT_EQ(date->Hour(), 12);
  EXPECT_EQ(date->Minute(), 34);
  EXPECT_EQ(date->Second(), 56);
  EXPECT_EQ(DateTime::FromParts(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc)->Ticks(),
            DateTime::UNIX_EPOCH_TICKS);
  // The parts stop at whole seconds, so the last one starts 9999999 ticks before the last tick of
  // the calendar.
  EXPECT_EQ(DateTime::FromParts(9999, 12, 31, 23, 59, 59, DateTimeKind::Utc)->Ticks(),
            DateTime::MAX_TICKS - (DateTime::TICKS_PER_SECOND - 1));
  // A century is a leap year when 400 divides it: 2000 is, 1900 is not. Parts out of range are
  // refused, not carried over into the next month or day.
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime::FromParts(2023, 13, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime::FromParts(0, 1, 1, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_FALSE(DateTime::FromParts(2023, 1, 1, 24, 0, 0, DateTimeKind::Utc));
}

TEST(DateTimeTest, LocalAndUniversalTimeFollowTheZone) {
  test::TimeZone zone("XST-3");
  // Late enough that three hours ahead crosses midnight: 22:00 on the 1st becomes 01:00 on the
  // 2nd.
  const DateTime utc = *DateTime::FromParts(2024, 5, 1, 22, 0, 0, DateTimeKind::Utc);
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.Day(), 2);
  EXPECT_EQ(local.Hour(), 1);
  EXPECT_EQ(local.ToUniversalTime(), utc);
  EXPECT_EQ(local.ToLocalTime(), local);
  EXPECT_EQ(utc.ToUniversalTime(), utc);
  // Unspecified dates count as local when made universal, as universal when made local.
  const DateTime plain(utc.Ticks(), DateTimeKind::Unspecified);
  // Read as local, 22:00 moves back three hours to 19:00; read as universal, it moves forward to
  // 01:00.
  EXPECT_EQ(plain.ToUniversalTime().Hour(), 19);
  EXPECT_EQ(plain.ToLocalTime().Hour(), 1);
  // The ends of the calendar do not wrap.
  EXPECT_EQ(DateTime::MinValue().ToUniversalTime().Ticks(), 0);
  EXPECT_EQ(DateTime::MaxValue().ToLocalTime().Ticks(), DateTime::MAX_TICKS);
}

TEST(DateTimeTest, BinaryFormRoundTripsEveryKind) {
  test::TimeZone zone("XST-3");
  const DateTime utc = *DateTime::FromParts(2024, 5, 1, 12, 34, 56, DateTimeKind::Utc);
  // The awkward cases are the ends and the local one at tick 0, which in this zone lies three
  // hours before the calendar once made universal, yet must come back as tick 0. The last case
  // carries a fraction of a second, which this form keeps and the ISO text drops.
  const DateTime cases[] = {utc,
                            utc.ToLocalTime(),
                            DateTime(utc.Ticks(), DateTimeKind::Unspecified),
                            DateTime::MinValue(),
                            DateTime::MaxValue(),
                            DateTime(DateTime::MAX_TICKS, DateTimeKind::Utc),
                            DateTime(0, DateTimeKind::Local),
                            utc.AddTicks(1234567).ToLocalTime()};
  for (const DateTime& date : cases) {
    const auto back = DateTime::FromBinary(date.ToBinary());
    ASSERT_TRUE(back) << date.Ticks();
    EXPECT_EQ(back->Ticks(), date.Ticks());
    EXPECT_EQ(back->Kind(), date.Kind());
  }
}

TEST(DateTimeTest, BinaryValuesThatAreNoDateAreRefused) {
  EXPECT_FALSE(DateTime::FromBinary(DateTime::MAX_TICKS + 1));
  // All 62 tick bits set, first without a kind and then with the universal bit: a valid kind does
  // not excuse ticks beyond MAX_TICKS.
  EXPECT_FALSE(DateTime::FromBinary(0x3FFF'FFFF'FFFF'FFFFll));
  EXPECT_FALSE(DateTime::FromBinary(0x7FFF'FFFF'FFFF'FFFFll));
  EXPECT_TRUE(DateTime::FromBinary(0));
}

TEST(DateTimeTest, IsoTextIsUniversalToTheSecond) {
  test::TimeZone zone("YST+5");  // five hours behind
  const DateTime local = *DateTime::FromParts(2024, 1, 2, 3, 4, 5, DateTimeKind::Local);
  // The added ticks are one short of a full second and are cut off, not rounded up. 03:04:05 local
  // plus five hours gives 08:04:05.
  EXPECT_EQ(local.AddTicks(9'999'999).ToIsoString(), "2024-01-02T08:04:05Z");
  EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T05:00:00Z");

  const auto back = DateTime::ParseIso("2024-01-02T08:04:05Z");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, local);
  EXPECT_EQ(back->Kind(), DateTimeKind::Local);
  EXPECT_EQ(*DateTime::ParseIso("2024-01-02T08:04:05.999Z"), local);
  // An offset is subtracted first: 10:04:05+02:00 is 08:04:05 universal, or 03:04:05 in this zone.
  EXPECT_EQ(*DateTime::ParseIso("2024-01-02T10:04:05+02:00"), local);
  // Seconds, two-digit fields, the T and a full offset are all required, and nothing may follow
  // the zone.
  for (const char* text :
       {"", "2024-01-02", "2024-01-02T08:04Z", "2024-13-02T08:04:05Z", "2024-01-02T08:04:05Zjunk",
        "2024-01-02 08:04:05Z", "2024-1-2T8:4:5Z", "2024-01-02T08:04:05+2"})
    EXPECT_FALSE(DateTime::ParseIso(text)) << text;
}

TEST(DateTimeTest, ArithmeticStaysInTheCalendar) {
  const DateTime start = *DateTime::FromParts(2024, 12, 31, 23, 59, 30, DateTimeKind::Utc);
  // 23:59:30 plus 45 seconds passes New Year and lands on 00:00:15.
  const DateTime later = start.AddSeconds(45);
  EXPECT_EQ(later.Year(), 2025);
  EXPECT_EQ(later.Second(), 15);
  EXPECT_DOUBLE_EQ(DateTime::SecondsBetween(start, later), 45.0);
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(10).Ticks(), DateTime::MAX_TICKS);
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-10).Ticks(), 0);
  EXPECT_LT(start, later);
}

TEST(DateTimeTest, NowIsLocalAndCloseToUniversalNow) {
  test::TimeZone zone("XST-3");
  const DateTime now = DateTime::Now();
  const DateTime utcNow = DateTime::UtcNow();
  EXPECT_EQ(now.Kind(), DateTimeKind::Local);
  // SecondsBetween compares raw ticks without aligning the kinds, so the zone's three hours show
  // up as 10800 seconds. The tolerance covers the time between the two clock readings.
  EXPECT_NEAR(DateTime::SecondsBetween(utcNow, now), 3 * 3600.0, 5.0);
  EXPECT_GE(utcNow.Year(), 2024);
}

}  // namespace
}  // namespace roadsquad
