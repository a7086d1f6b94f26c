#pragma once
// DateTime: a calendar moment as saves keep it — 100-nanosecond ticks since year 1, January
// 1, 00:00:00, plus whether the moment is universal time, local time or unspecified.
// Resource buildings store when they last dropped; the preference store keeps dates in their
// 64-bit form (ToBinary) and records keep them as universal-time text to the second.
//
// Equality and ordering compare ticks only, whatever the kind (a local and a universal date
// with the same clock reading are equal), as the stored dates have always been compared.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace roadsquad {

enum class DateTimeKind : int { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  static constexpr int64_t TICKS_PER_DAY = TICKS_PER_SECOND * 86'400;
  // 9999-12-31 23:59:59.9999999.
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
  // 1970-01-01 00:00:00.
  static constexpr int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

  // The minimum date (year 1, January 1, midnight), kind unspecified.
  constexpr DateTime() = default;
  // Ticks are clamped into [0, MAX_TICKS].
  DateTime(int64_t ticks, DateTimeKind kind);
  // A calendar date and time of day; nothing when a part is out of range.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour, int minute,
                                           int second, DateTimeKind kind);

  static constexpr DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MAX_TICKS, DateTimeKind::Unspecified); }
  static DateTime Now();     // local time
  static DateTime UtcNow();  // universal time

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }
  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  // Local and unspecified dates are taken as local time; results stay in the date range.
  DateTime ToUniversalTime() const;
  // Universal dates are converted; local ones are returned as they are; unspecified ones are
  // taken as universal time.
  DateTime ToLocalTime() const;

  // The 64-bit form: bits 0-61 ticks, bits 62-63 the kind (1 universal, 2 local). A local
  // date is kept as its universal-time ticks and turned back into local time when read.
  int64_t ToBinary() const;
  // Nothing when the number is not a date this form can hold.
  static std::optional<DateTime> FromBinary(int64_t data);

  // "yyyy-MM-ddTHH:mm:ssZ" of the date in universal time; fractions of a second dropped.
  std::string ToIsoString() const;
  // Reads "yyyy-MM-ddTHH:mm:ss" with optional fractions and "Z" or a "+hh:mm" offset; the
  // result is the local time of that instant, to the second. Nothing when it doesn't read.
  static std::optional<DateTime> ParseIso(std::string_view text);

  DateTime AddSeconds(double seconds) const;
  DateTime AddTicks(int64_t ticks) const;
  // (later - earlier) in seconds, kinds ignored.
  static double SecondsBetween(const DateTime& earlier, const DateTime& later);

  bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
  std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

 private:
  // The local clock's offset from universal time, in ticks, at a universal-time moment.
  static int64_t LocalOffsetAtUtc(int64_t utcTicks);
  // The same for a local clock reading.
  static int64_t LocalOffsetAtLocal(int64_t localTicks);

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace roadsquad
