/*
 * Implements a calendar date and time as a count of ticks plus a kind: UTC, local or unspecified.
 * Calendar fields are worked out from the ticks on request, through a day count relative to 1970.
 * Conversions between kinds ask the system for the time zone offset at the instant concerned. The
 * binary form packs ticks and kind into 64 bits, and the ISO form is written in UTC and parsed
 * back to local time. Construction clamps ticks to the calendar, so the parsers check the range
 * themselves before constructing.
 */
#include "game/persistence/date_time.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/wall_clock.h"

namespace roadsquad {
namespace {

// Layout of the binary form: the low 62 bits hold ticks, bit 62 marks UTC and bit 63 marks local
// time. With neither mark the kind is unspecified. TICKS_CEILING is 2^62, one more than the
// largest value the tick bits can hold.
constexpr uint64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr uint64_t UTC_MASK = 0x4000'0000'0000'0000ull;
constexpr uint64_t LOCAL_MASK = 0x8000'0000'0000'0000ull;
constexpr int64_t TICKS_CEILING = 0x4000'0000'0000'0000ll;

int64_t ClampTicks(int64_t ticks) {
  return std::clamp<int64_t>(ticks, 0, DateTime::MAX_TICKS);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the end. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 *
  // 146097 + 135080 - 719468 gives day 0.
  y -= m <= 2;
  // Division truncates towards zero, so negative years are shifted first to round down. This keeps
  // yoe within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

// The inverse of DaysFromCivil. Day 0 becomes 719468, giving era 4, doe 135080, yoe 369 and doy
// 306; mp is then 10 and d is 1, so m is 1 and the March-based year 1969 moves up to 1970.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

constexpr int64_t DAYS_TO_UNIX_EPOCH = DateTime::UNIX_EPOCH_TICKS / DateTime::TICKS_PER_DAY;

Civil CivilOf(int64_t ticks) {
  return CivilFromDays(ticks / DateTime::TICKS_PER_DAY - DAYS_TO_UNIX_EPOCH);
}

int DaysInMonth(int year, int month) {
  static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Reads exactly `count` digits. The position moves only on success, but `value` may already have
// changed when it fails.
bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ClampTicks(ticks)), kind_(kind) {}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, DateTimeKind kind) {
  // The month is tested before DaysInMonth uses it as an array index, so the order of these
  // conditions matters. A leap second, written as second 60, is refused.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day) + DAYS_TO_UNIX_EPOCH;
  const int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
  return DateTime(seconds * TICKS_PER_SECOND, kind);
}

DateTime DateTime::UtcNow() {
  // The engine's wall clock, which a recorded or replayed run pins to the recording's start.
  const int64_t ticks = UNIX_EPOCH_TICKS + rs::WallClock::NowUnixNanos() / 100;
  return DateTime(ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  return UtcNow().ToLocalTime();
}

int DateTime::Year() const {
  return CivilOf(ticks_).year;
}
int DateTime::Month() const {
  return CivilOf(ticks_).month;
}
int DateTime::Day() const {
  return CivilOf(ticks_).day;
}
int DateTime::Hour() const {
  return static_cast<int>(ticks_ / (3600 * TICKS_PER_SECOND) % 24);
}
int DateTime::Minute() const {
  return static_cast<int>(ticks_ / (60 * TICKS_PER_SECOND) % 60);
}
int DateTime::Second() const {
  return static_cast<int>(ticks_ / TICKS_PER_SECOND % 60);
}

int64_t DateTime::LocalOffsetAtUtc(int64_t utcTicks) {
  const int64_t fromEpoch = utcTicks - UNIX_EPOCH_TICKS;
  int64_t seconds = fromEpoch / TICKS_PER_SECOND;
  // Rounds down for moments before 1970: one tick before the epoch divides to second 0 with a
  // negative remainder, and belongs to second -1.
  if (fromEpoch % TICKS_PER_SECOND < 0) --seconds;
  const std::time_t moment = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (!localtime_r(&moment, &local)) return 0;
  return static_cast<int64_t>(local.tm_gmtoff) * TICKS_PER_SECOND;
}

int64_t DateTime::LocalOffsetAtLocal(int64_t localTicks) {
  // The offset depends on the instant, which depends on the offset: two rounds settle it
  // everywhere but inside a daylight-saving change, where either answer is a fair reading.
  const int64_t first = LocalOffsetAtUtc(localTicks - LocalOffsetAtUtc(localTicks));
  return LocalOffsetAtUtc(localTicks - first);
}

// An unspecified kind is taken as local time here, whereas ToLocalTime takes it as UTC. Converting
// such a date one way and back may therefore not return the same ticks.
DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return DateTime(ticks_ - LocalOffsetAtLocal(ticks_), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
  if (kind_ == DateTimeKind::Local) return *this;
  return DateTime(ticks_ + LocalOffsetAtUtc(ticks_), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
  switch (kind_) {
    case DateTimeKind::Local: {
      // Local time is stored as its UTC instant, so a reader in another time zone gets the same
      // instant with its own offset. Near the start of the calendar the subtraction can go below
      // zero: 00:30 on the first day at one hour ahead of UTC gives minus 30 minutes.
      int64_t stored = ticks_ - LocalOffsetAtLocal(ticks_);
      if (stored < 0) stored += TICKS_CEILING;  // kept in 62 bits; FromBinary undoes it
      return static_cast<int64_t>(static_cast<uint64_t>(stored) | LOCAL_MASK);
    }
    case DateTimeKind::Utc:
      return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | UTC_MASK);
    case DateTimeKind::Unspecified:
      break;
  }
  return ticks_;
}

std::optional<DateTime> DateTime::FromBinary(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  // The local mark is tested first, so it wins if both marks are set.
  if (bits & LOCAL_MASK) {
    int64_t ticks = static_cast<int64_t>(bits & TICKS_MASK);
    // Values in the last day below the ceiling are the negative instants that ToBinary wrapped;
    // subtracting the ceiling restores them.
    if (ticks > TICKS_CEILING - TICKS_PER_DAY) ticks -= TICKS_CEILING;
    // The restored instant may be negative, so the offset is looked up at the nearest instant
    // inside the calendar.
    const int64_t offset = LocalOffsetAtUtc(std::clamp<int64_t>(ticks, 0, MAX_TICKS));
    ticks += offset;
    if (ticks < 0) ticks += TICKS_PER_DAY;
    if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
    return DateTime(ticks, DateTimeKind::Local);
  }
  const int64_t ticks = static_cast<int64_t>(bits & TICKS_MASK);
  // Checked here because the constructor would clamp an oversized count to the last date instead
  // of reporting it.
  if (ticks > MAX_TICKS) return std::nullopt;
  return DateTime(ticks, (bits & UTC_MASK) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::string DateTime::ToIsoString() const {
  const DateTime utc = ToUniversalTime();
  const Civil date = CivilOf(utc.ticks_);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year, date.month,
                date.day, utc.Hour(), utc.Minute(), utc.Second());
  return text;
}

// Accepts a full date and time, an optional fraction and an optional zone. Without a zone the
// clock is read as UTC.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  size_t at = 0;
  int year, month, day, hour, minute, second;
  if (!ReadDigits(text, at, 4, year) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, month) ||
      !Expect(text, at, '-') || !ReadDigits(text, at, 2, day) || !Expect(text, at, 'T') ||
      !ReadDigits(text, at, 2, hour) || !Expect(text, at, ':') ||
      !ReadDigits(text, at, 2, minute) || !Expect(text, at, ':') ||
      !ReadDigits(text, at, 2, second))
    return std::nullopt;
  if (at < text.size() && text[at] == '.') {
    ++at;
    const size_t digitsStart = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    // A point needs at least one digit after it. The digits are skipped, so the result has whole
    // seconds.
    if (at == digitsStart) return std::nullopt;
  }
  int64_t offsetSeconds = 0;
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    const int sign = text[at] == '-' ? -1 : 1;
    ++at;
    int offsetHours, offsetMinutes;
    if (!ReadDigits(text, at, 2, offsetHours) || !Expect(text, at, ':') ||
        !ReadDigits(text, at, 2, offsetMinutes) || offsetHours > 14 || offsetMinutes > 59)
      return std::nullopt;
    offsetSeconds = sign * (offsetHours * 3600 + offsetMinutes * 60);
  }
  // Text left over after the zone makes the whole string invalid.
  if (at != text.size()) return std::nullopt;
  const auto clock = FromParts(year, month, day, hour, minute, second, DateTimeKind::Utc);
  if (!clock) return std::nullopt;
  // The offset says how far the written clock is ahead of UTC, so it is subtracted: 12:00:00+02:00
  // gives 7200 seconds and becomes 10:00:00 UTC.
  const int64_t utcTicks = clock->ticks_ - offsetSeconds * TICKS_PER_SECOND;
  if (utcTicks < 0 || utcTicks > MAX_TICKS) return std::nullopt;
  return DateTime(utcTicks, DateTimeKind::Utc).ToLocalTime();
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Saturating: a date pushed past either end of the calendar stops there.
  if (ticks > 0 && ticks_ > MAX_TICKS - ticks) return DateTime(MAX_TICKS, kind_);
  if (ticks < 0 && ticks_ < -ticks) return DateTime(0, kind_);
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
  const double ticks = seconds * static_cast<double>(TICKS_PER_SECOND);
  // NaN fails both comparisons below and would reach llround, which has no defined result for it.
  // Those comparisons also catch infinities and values too large for 64 bits.
  if (std::isnan(ticks)) return *this;
  if (ticks >= static_cast<double>(MAX_TICKS)) return DateTime(MAX_TICKS, kind_);
  if (ticks <= -static_cast<double>(MAX_TICKS)) return DateTime(0, kind_);
  return AddTicks(std::llround(ticks));
}

// Subtracts raw ticks without looking at the kinds, so both dates should be of the same kind. The
// result is negative when `later` comes first.
double DateTime::SecondsBetween(const DateTime& earlier, const DateTime& later) {
  return static_cast<double>(later.ticks_ - earlier.ticks_) / static_cast<double>(TICKS_PER_SECOND);
}

}  // namespace roadsquad
