/*
 * Converts between calendar fields and a day count held as a double, and formats such values as
 * text. Encoding and decoding go through DaysFromCivil and CivilFromDays, which count from
 * 1970-01-01; UnixEpochOffset shifts that to the epoch of TDateTime. The text functions read their
 * value as a linear count through DecodeDateTime, so a value changed by ToCalendarTime does not
 * suit them when negative.
 */
#include "DateTime.h"

#include <array>
#include <chrono>
#include <cmath>
#include <ctime>

namespace {

constexpr double MillisecondsPerDay = 86400000.0;
// Days from 1970-01-01 back to 1899-12-30.
constexpr long long UnixEpochOffset = 25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // Years run from March here, so a leap day is the last day of its year; January and February
  // belong to the year before.
  y -= m <= 2;
  // An era is 400 years or 146097 days. Subtracting 399 makes the division round down for negative
  // years.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // Gives the day within the March-based year, from 0. For 1 May, (153 * 2 + 2) / 5 = 61, the days
  // of March and April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term serves the final day of an era:
  // 146096 becomes 145999 and gives year 399, where 146000 would give 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long y = static_cast<long long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, so 10 and 11 are January and February, which belong to the next
  // calendar year.
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

const std::array<const char*, 7> DayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                             "Thursday", "Friday", "Saturday"};
const std::array<const char*, 12> MonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

TDateTime Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // time_t carries whole seconds here, so the milliseconds are taken from the clock separately.
  const auto fraction = std::chrono::duration_cast<std::chrono::milliseconds>(
                            now - std::chrono::system_clock::from_time_t(seconds))
                            .count();
  // Copied at once, since std::localtime returns a buffer that later calls overwrite.
  const std::tm local = *std::localtime(&seconds);
  return EncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         EncodeTime(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(fraction));
}

TDateTime EncodeDate(int year, int month, int day) {
  return static_cast<double>(DaysFromCivil(year, static_cast<unsigned>(month),
                                           static_cast<unsigned>(day)) +
                             UnixEpochOffset);
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  // 6:00 is 21600000 milliseconds, which gives 0.25.
  return (((hour * 60.0 + minute) * 60.0 + second) * 1000.0 + millisecond) / MillisecondsPerDay;
}

TDateTime ToCalendarTime(TDateTime x) {
  const double f = x - std::trunc(x);
  if (f >= 0) return x;
  // For -1.25 the linear reading is day -2 plus 0.75. Floor gives -2 and f + 1 gives 0.75, so the
  // result is -2.75.
  return std::floor(x) - (f + 1);
}

TCalendarTime DecodeDateTime(TDateTime x) {
  TCalendarTime result;
  // Floor, not truncation, keeps the time of day positive for days before the epoch.
  const double day = std::floor(x);
  long long milliseconds = std::llround((x - day) * MillisecondsPerDay);
  // Rounding can reach a full day just before midnight; holding it at 23:59:59.999 prevents an
  // hour of 24.
  if (milliseconds >= static_cast<long long>(MillisecondsPerDay)) {
    milliseconds = static_cast<long long>(MillisecondsPerDay) - 1;
  }
  const auto days = static_cast<long long>(day);
  CivilFromDays(days - UnixEpochOffset, result.Year, result.Month, result.Day);
  // 30 December 1899 was a Saturday.
  result.DayOfWeek = static_cast<int>(((days % 7) + 7 + 6) % 7);
  result.Millisecond = static_cast<int>(milliseconds % 1000);
  const long long seconds = milliseconds / 1000;
  result.Second = static_cast<int>(seconds % 60);
  result.Minute = static_cast<int>((seconds / 60) % 60);
  result.Hour = static_cast<int>(seconds / 3600);
  return result;
}

std::string GetDateText(TDateTime x) {
  const TCalendarTime t = DecodeDateTime(x);
  return std::string(DayNames[static_cast<std::size_t>(t.DayOfWeek)]) + ", " +
         MonthNames[static_cast<std::size_t>(t.Month - 1)] + " " + std::to_string(t.Day) + ", " +
         std::to_string(t.Year);
}

std::string GetTimeText(TDateTime x) {
  const TCalendarTime t = DecodeDateTime(x);
  // Hours 0 and 12 both show as 12; 13 shows as 1.
  const int hour12 = t.Hour % 12 == 0 ? 12 : t.Hour % 12;
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(hour12) + ":" + two(t.Minute) + ":" + two(t.Second) +
         (t.Hour < 12 ? " AM" : " PM");
}

int GetDayOfYear(TDateTime x) {
  const TCalendarTime t = DecodeDateTime(x);
  // The added 1 makes 1 January day 1.
  return static_cast<int>(std::trunc(std::floor(x) + 1 - EncodeDate(t.Year, 1, 1)));
}

int GetHundredSecondsOfDay(TDateTime x) {
  double f = x - std::trunc(x);
  // Matches the linear reading of DecodeDateTime: -1.25 leaves -0.25, which becomes 0.75, or
  // 18:00.
  if (f < 0) f += 1;
  // A day has 864 spans of 100 seconds, so noon gives 432.
  return static_cast<int>(std::trunc(f * 864));
}

std::string GetDateTimeText(const std::string& separator, TDateTime x) {
  return GetDateText(x) + " (" + std::to_string(GetDayOfYear(x)) + ")" + separator +
         GetTimeText(x) + " (" + std::to_string(GetHundredSecondsOfDay(x)) + ")";
}
