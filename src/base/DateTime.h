#pragma once

#include <string>

// A date-time value: days since 30 December 1899, 00:00, as a double; the fraction is the
// time of day.
using TDateTime = double;

struct TCalendarTime {
  int Year = 1899;
  int Month = 12;
  int Day = 30;
  int Hour = 0;
  int Minute = 0;
  int Second = 0;
  int Millisecond = 0;
  int DayOfWeek = 6;  // 0 Sunday ... 6 Saturday
};

// The current local date and time.
TDateTime Now();

// The date value of a calendar day.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond);

// A linear count of days turned into the form in which a negative value has the day as its
// integral part and the time as the absolute value of its fraction.
TDateTime ToCalendarTime(TDateTime x);

// Calendar fields of a value taken as a linear count of days.
TCalendarTime DecodeDateTime(TDateTime x);

// "Saturday, December 21, 2002"
std::string GetDateText(TDateTime x);
// "2:31:10 PM"
std::string GetTimeText(TDateTime x);
int GetDayOfYear(TDateTime x);
int GetHundredSecondsOfDay(TDateTime x);
// Date, " (", day of year, ")", the separator, time, " (", hundred seconds, ")".
std::string GetDateTimeText(const std::string& separator, TDateTime x);
