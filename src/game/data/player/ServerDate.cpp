/*
 * Turns UTC time texts into Unix seconds and Unix seconds into day, week and month numbers on the
 * UTC+9 calendar. The offset is added before the division into days, so boundaries fall at local
 * midnight. Floor division keeps the numbering continuous for times before 1970.
 */
#include "game/data/player/ServerDate.h"

namespace mageborn {

namespace {

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Plain division truncates toward zero: -1 / 86400 gives 0, but the second before day 0 belongs
  // to day -1.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::optional<int> Digits(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return std::nullopt;
  int v = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

// Howard Hinnant's civil-date algorithms.
std::int64_t ServerDate::DaysFromCivil(int year, int month, int day) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // comes last.
  std::int64_t y = year - (month <= 2 ? 1 : 0);
  std::int64_t era = FloorDiv(y, 400);
  std::int64_t yoe = y - era * 400;
  std::int64_t mp = (month + 9) % 12;
  // Gives the days before each month counted from March: April has mp 1, and (153 + 2) / 5 is 31,
  // the length of March.
  std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void ServerDate::CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  days += 719468;
  std::int64_t era = FloorDiv(days, 146097);
  std::int64_t doe = days - era * 146097;
  // The corrections take out leap days before dividing: day 1460 gives (1460 - 1) / 365 = 3, the
  // last day of the fourth year, where 1460 / 365 would give 4.
  std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  std::int64_t mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

std::optional<std::int64_t> ServerDate::ParseUtcTime(std::string_view t) {
  // YYYY-MM-DDThh:mm:ss
  auto y = Digits(t, 0, 4), mo = Digits(t, 5, 2), d = Digits(t, 8, 2);
  auto h = Digits(t, 11, 2), mi = Digits(t, 14, 2), s = Digits(t, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s || t.size() < 19) return std::nullopt;
  if (t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') || t[13] != ':' || t[16] != ':') return std::nullopt;
  // The month is checked before DaysInMonth uses it as an array index. Second 60 is accepted for
  // leap seconds and counts as second 0 of the next minute.
  if (*mo < 1 || *mo > 12 || *d < 1 || *d > DaysInMonth(*y, *mo) || *h > 23 || *mi > 59 || *s > 60) return std::nullopt;
  size_t at = 19;
  if (at < t.size() && t[at] == '.') {
    ++at;
    size_t digits = 0;
    while (at < t.size() && t[at] >= '0' && t[at] <= '9') ++at, ++digits;
    if (digits == 0) return std::nullopt;
  }
  std::int64_t offset = 0;
  if (at < t.size() && (t[at] == 'Z' || t[at] == 'z')) {
    ++at;
  } else if (at < t.size() && (t[at] == '+' || t[at] == '-')) {
    auto oh = Digits(t, at + 1, 2), om = Digits(t, at + 4, 2);
    if (!oh || !om || t.size() < at + 6 || t[at + 3] != ':') return std::nullopt;
    // The offset is subtracted at the end: "+09:00" gives 32400, so 09:00 there becomes 00:00 UTC.
    offset = (*oh * 3600 + *om * 60) * (t[at] == '+' ? 1 : -1);
    at += 6;
  } else {
    return std::nullopt;  // a time without a zone cannot be placed on the UTC+9 calendar
  }
  if (at != t.size()) return std::nullopt;
  return DaysFromCivil(*y, *mo, *d) * 86400 + *h * 3600 + *mi * 60 + *s - offset;
}

ServerDate::Civil ServerDate::ConvertFromUnixTimestamp(std::int64_t seconds) {
  std::int64_t local = seconds + kOffsetSeconds;
  std::int64_t days = FloorDiv(local, 86400);
  std::int64_t rest = local - days * 86400;
  Civil c{};
  CivilFromDays(days, c.year, c.month, c.day);
  c.hour = static_cast<int>(rest / 3600);
  c.minute = static_cast<int>(rest % 3600 / 60);
  c.second = static_cast<int>(rest % 60);
  return c;
}

// 15:00 UTC on 1970-01-01 is 54000 seconds; adding 32400 gives 86400, the start of day 1.
std::int64_t ServerDate::DayNumber(std::int64_t seconds) { return FloorDiv(seconds + kOffsetSeconds, 86400); }

std::int64_t ServerDate::WeekNumber(std::int64_t seconds) {
  // 1970-01-01 was a Thursday: day 0 is the fourth day (index 3) of its Monday week.
  return FloorDiv(DayNumber(seconds) + 3, 7);
}

std::int64_t ServerDate::MonthNumber(std::int64_t seconds) {
  Civil c = ConvertFromUnixTimestamp(seconds);
  // A zero-based month keeps the numbers consecutive over a new year: December 2023 is 24287 and
  // January 2024 is 24288.
  return static_cast<std::int64_t>(c.year) * 12 + (c.month - 1);
}

}  // namespace mageborn
