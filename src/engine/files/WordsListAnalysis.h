#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/rules/TLetterTables.h"
#include "engine/rules/TWordsList.h"

// Statistics of a words list: entries by length 1 to 10, other lengths (longer entries and
// empty ones), and the letters "A" to "Z" (lower case counted as upper case), then a
// dictionary's own letters when the tables name them (counted through the list's fold
// table). Counts are 64-bit, so no list can overflow them.
struct TWordsListAnalysis {
  std::array<std::int64_t, 10> LengthCounts{};
  std::int64_t OtherLengths = 0;
  std::array<std::int64_t, MaxLettersCount> LetterCounts{};
  std::int64_t LettersTotal = 0;

  // 1000 x count / total, truncated; 0 when there are no letters.
  std::int64_t LetterPerThousand(int letter) const;
};

TWordsListAnalysis AnalyzeWordsList(const TWordsList& list, const TLetterTables* tables = nullptr);

inline constexpr const char* NothingToAnalyzeText = "There is nothing to analyze.";

// The report the "Analyze words list" command shows, or nothing when there is nothing to
// analyze (no entries, or no letter "A" to "Z" in any of them).
// With tables, the dictionary's own letters follow Z in the report, as their bytes.
std::optional<std::string> AnalysisReportText(const TWordsList& list,
                                              const TLetterTables* tables = nullptr);
