/*
 * Returns the pinned moment while one is set and DateTime::Now otherwise; reader and setter share
 * one function-local static optional.
 */
#include "game/level_objects/resources/chest_clock.h"

namespace roadsquad {
namespace {

std::optional<DateTime>& PinnedNow() {
  static std::optional<DateTime> pinned;
  return pinned;
}

}  // namespace

DateTime ChestClock::Now() {
  if (const auto& pinned = PinnedNow()) return *pinned;
  return DateTime::Now();
}

void ChestClock::SetNowForTests(std::optional<DateTime> now) {
  PinnedNow() = now;
}

}  // namespace roadsquad
