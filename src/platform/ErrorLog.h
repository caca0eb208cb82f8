#pragma once

#include <string>

inline constexpr const char* ErrorLogFileName = "Errors.log";
// A log larger than this starts afresh with the next record.
inline constexpr unsigned long long ErrorLogLimit = 10000;

// One record of the error log, with CR LF line ends.
std::string BuildErrorLogRecord(const std::string& timeStamp, const std::string& programFile,
                                int recursionCount, const std::string& text);

// Appends the record to the log at the path, creating it when missing and emptying it first
// when it is larger than the limit. The log is replaced safely (WriteFileReplacing) by the
// old log and the record: a link in its place is replaced, never written through, and a
// folder, FIFO or device of that name is left alone (false). False when the log could not be
// read or written; the old log then stays as it was. Err is as it was before the call.
bool AppendErrorLog(const std::string& path, const std::string& record);
