#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace mageborn {

// Day, week and month identities for the daily reset. Every rule works on the wall clock of
// UTC+9, whatever the device's own zone or culture, so the reset happens at the same moment
// for every player.
class ServerDate {
 public:
  struct Civil {
    int year, month, day, hour, minute, second;
    bool operator==(const Civil&) const = default;
  };

  static constexpr std::int64_t kOffsetSeconds = 9 * 3600;

  // "2024-06-01T12:34:56.789Z" (or with a "+hh:mm" / "-hh:mm" offset) to whole Unix seconds,
  // the fraction dropped. Nothing for text that is not such a time.
  static std::optional<std::int64_t> ParseUtcTime(std::string_view text);
  // The wall-clock time in UTC+9 of a Unix time.
  static Civil ConvertFromUnixTimestamp(std::int64_t seconds);

  // Days since 1970-01-01 on the UTC+9 calendar: equal exactly when both times fall on one date.
  static std::int64_t DayNumber(std::int64_t seconds);
  // Weeks that start on Monday 00:00 UTC+9, counted without a yearly restart, so the last days of
  // December and the first of January share a week whenever they share a Monday.
  static std::int64_t WeekNumber(std::int64_t seconds);
  // year * 12 + month index on the UTC+9 calendar.
  static std::int64_t MonthNumber(std::int64_t seconds);

  // Days from 1970-01-01 for a proleptic Gregorian date, and back.
  static std::int64_t DaysFromCivil(int year, int month, int day);
  static void CivilFromDays(std::int64_t days, int& year, int& month, int& day);
};

}  // namespace mageborn
