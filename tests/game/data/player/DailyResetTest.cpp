#include <gtest/gtest.h>

#include "game/data/player/IAPServerTable.h"
#include "game/data/player/ServerDate.h"

namespace mageborn {
namespace {

std::int64_t Utc(const char* text) {
  auto t = ServerDate::ParseUtcTime(text);
  EXPECT_TRUE(t.has_value()) << text;
  return t.value_or(0);
}

TEST(DailyResetTest, ServerTimesParseToUnixSecondsAndBadTextIsRefused) {
  EXPECT_EQ(Utc("1970-01-01T00:00:00Z"), 0);
  EXPECT_EQ(Utc("2024-06-01T12:34:56.789Z"), 1717245296);
  EXPECT_EQ(Utc("2024-06-01T21:34:56+09:00"), 1717245296);
  for (const char* bad : {"", "2024-06-01", "2024-06-01T12:34:56", "2024-02-30T00:00:00Z", "2024-06-01T25:00:00Z",
                          "2024-06-01T12:34:56Zjunk", "abcd-ef-ghTij:kl:mnZ"}) {
    EXPECT_FALSE(ServerDate::ParseUtcTime(bad).has_value()) << bad;
  }
  EXPECT_EQ(ServerDate::ConvertFromUnixTimestamp(Utc("2024-12-31T15:00:00Z")),
            (ServerDate::Civil{2025, 1, 1, 0, 0, 0}));
}

TEST(DailyResetTest, DayWeekAndMonthChangesOnTheUtcPlus9Calendar) {
  struct Case {
    const char* last;
    const char* now;
    bool day, week, month;
  };
  const Case cases[] = {
      // Same day number a month later is a new day (the day of the month alone is not enough).
      {"2024-03-05T03:00:00Z", "2024-04-05T03:00:00Z", true, true, true},
      {"2024-03-05T01:00:00Z", "2024-03-05T14:59:59Z", false, false, false},
      // Midnight is in UTC+9: 15:00 UTC is the next day there.
      {"2024-03-05T14:59:59Z", "2024-03-05T15:00:00Z", true, false, false},
      // Sunday to Monday (UTC+9) changes the week; Monday to Sunday of one week does not.
      {"2024-03-10T03:00:00Z", "2024-03-11T03:00:00Z", true, true, false},
      {"2024-03-11T03:00:00Z", "2024-03-17T14:00:00Z", true, false, false},
      // Across the year: Tue 31 Dec 2024 and Wed 1 Jan 2025 share a Monday-started week.
      {"2024-12-31T03:00:00Z", "2025-01-01T03:00:00Z", true, false, true},
      // Sun 29 Dec 2024 and Mon 30 Dec 2024 do not.
      {"2024-12-29T03:00:00Z", "2024-12-30T03:00:00Z", true, true, false},
      // The same week number one year later is another week.
      {"2024-03-05T03:00:00Z", "2025-03-04T03:00:00Z", true, true, true},
      {"2024-01-31T03:00:00Z", "2024-02-01T03:00:00Z", true, false, true},
  };
  for (const Case& c : cases) {
    std::int64_t last = Utc(c.last), now = Utc(c.now);
    EXPECT_EQ(ServerDate::DayNumber(last) != ServerDate::DayNumber(now), c.day) << c.last << " -> " << c.now;
    EXPECT_EQ(ServerDate::WeekNumber(last) != ServerDate::WeekNumber(now), c.week) << c.last << " -> " << c.now;
    EXPECT_EQ(ServerDate::MonthNumber(last) != ServerDate::MonthNumber(now), c.month) << c.last << " -> " << c.now;
  }
}

TEST(DailyResetTest, PurchaseLimitsResetOnTheirOwnPeriod) {
  struct Case {
    BuyType type;
    int max;
    bool day, week, month;  // reset on a plain new day, on a new week, on a new month
  };
  const Case cases[] = {
      {BuyType::NoLimit, std::numeric_limits<int>::max(), false, false, false},
      {BuyType::DayOfOne, 1, true, true, true},
      {BuyType::DayOfFive, 5, true, true, true},
      {BuyType::WeekOfTwo, 2, false, true, false},
      {BuyType::WeekOfFive, 5, false, true, false},
      {BuyType::MonthOfOne, 1, false, false, true},
      {BuyType::MonthOfFive, 5, false, false, true},
      {BuyType::AllTimeOne, 1, false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IAPServerTable::MaxBuyCount(c.type), c.max);
    EXPECT_EQ(IAPServerTable::ResetsOn(c.type, false, false), c.day);
    EXPECT_EQ(IAPServerTable::ResetsOn(c.type, true, false), c.week);
    EXPECT_EQ(IAPServerTable::ResetsOn(c.type, false, true), c.month);
  }
}

}  // namespace
}  // namespace mageborn
