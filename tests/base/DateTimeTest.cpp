/*
 * Checks the date-time helpers against dates and times built with EncodeDate and EncodeTime, where
 * whole days and the part of a day add up in one number. The day of the year and the count of
 * 100-second units are tested alone first, then inside GetDateTimeText, which puts them in
 * parentheses behind the date and time texts.
 */
#include <gtest/gtest.h>

#include "base/DateTime.h"

namespace {

// Catches off-by-one days at the year's edges and a wrong leap year.
TEST(DateTimeTest, DayOfYear) {
  EXPECT_EQ(GetDayOfYear(EncodeDate(2002, 1, 1)), 1);
  EXPECT_EQ(GetDayOfYear(EncodeDate(2000, 12, 31) + EncodeTime(23, 59, 0, 0)), 366);
  EXPECT_EQ(GetDayOfYear(EncodeDate(2001, 12, 31)), 365);
  EXPECT_EQ(GetDayOfYear(EncodeDate(2002, 12, 21) + 0.6), 355);
}

// Catches rounding instead of truncation of the 100-second units.
TEST(DateTimeTest, HundredSecondsOfDay) {
  struct Row {
    int H, M, S, Expected;
  };
  // 14:31:10 is 52270 seconds, or 522.7 units, so truncation gives 522 where rounding would give
  // 523. The rows at 99 and 101 seconds sit on both sides of the first full unit.
  for (const Row& row : {Row{0, 0, 0, 0}, Row{0, 1, 39, 0}, Row{0, 1, 41, 1}, Row{12, 0, 0, 432},
                         Row{23, 59, 59, 863}, Row{14, 31, 10, 522}}) {
    SCOPED_TRACE(std::to_string(row.H) + ":" + std::to_string(row.M) + ":" + std::to_string(row.S));
    EXPECT_EQ(GetHundredSecondsOfDay(EncodeDate(2002, 12, 21) + EncodeTime(row.H, row.M, row.S, 0)),
              row.Expected);
  }
  EXPECT_EQ(GetHundredSecondsOfDay(-0.5), 432);
}

TEST(DateTimeTest, CalendarFormOfNegativeValues) {
  EXPECT_DOUBLE_EQ(ToCalendarTime(2.5), 2.5);
  EXPECT_DOUBLE_EQ(ToCalendarTime(-0.5), -1.5);
  // The day is rounded down and the time counts forward from it: -1.25 is day -2 plus 0.75,
  // written as -2.75. That is 18:00 on December 28, since day 0 is December 30, 1899.
  EXPECT_DOUBLE_EQ(ToCalendarTime(-1.25), -2.75);
  const TCalendarTime t = DecodeDateTime(-1.25);
  EXPECT_EQ(t.Year, 1899);
  EXPECT_EQ(t.Month, 12);
  EXPECT_EQ(t.Day, 28);
  EXPECT_EQ(t.Hour, 18);
}

// Catches a time stamp whose pieces or separator are out of place.
TEST(DateTimeTest, TimeStampOfExample) {
  const TDateTime x = EncodeDate(2002, 12, 21) + EncodeTime(14, 31, 10, 0);
  EXPECT_EQ(GetDateText(x), "Saturday, December 21, 2002");
  EXPECT_EQ(GetTimeText(x), "2:31:10 PM");
  EXPECT_EQ(GetDateTimeText(" \x7f ", x),
            "Saturday, December 21, 2002 (355) \x7f 2:31:10 PM (522)");
  EXPECT_EQ(GetDateTimeText("", x), "Saturday, December 21, 2002 (355)2:31:10 PM (522)");
  EXPECT_EQ(GetTimeText(EncodeDate(2002, 1, 1)), "12:00:00 AM");
  EXPECT_EQ(GetTimeText(EncodeDate(2002, 1, 1) + EncodeTime(12, 5, 9, 0)), "12:05:09 PM");
  EXPECT_EQ(GetDateText(0), "Saturday, December 30, 1899");
}

TEST(DateTimeTest, NowIsAPlausibleLocalTime) {
  const TDateTime now = Now();
  EXPECT_GT(now, EncodeDate(2020, 1, 1));
  EXPECT_LT(now, EncodeDate(2200, 1, 1));
}

}  // namespace
