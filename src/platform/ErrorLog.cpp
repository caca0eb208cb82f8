/*
 * Formats one error as a block between rows of stars; the leading line break separates it from
 * earlier log text.
 */
#include "ErrorLog.h"

std::string BuildErrorLogRecord(const std::string& timeStamp, const std::string& programFile,
                                int recursionCount, const std::string& text) {
  return "\r\n**********\r\nLOGGED ERROR:\r\n* Time: " + timeStamp + "\r\n* Program: " +
         programFile + "\r\n* Recursive attempts: " + std::to_string(recursionCount) +
         "\r\n\r\n" + text + "\r\n**********\r\n";
}
