/*
 * Checks the letter and length statistics of a words list, both as numbers and as report text. The
 * tests build each list in memory from CR LF text, so no file is read.
 */
#include <gtest/gtest.h>

#include "engine/files/WordsListAnalysis.h"

namespace {

TWordsList ListOf(const std::string& text) {
  TWordsList list;
  list.SetFromText(text);
  return list;
}

// Catches rounding instead of truncation, and a report whose separators drift.
TEST(WordsListAnalysisTest, ReportOfCatAndDog) {
  const auto report = AnalysisReportText(ListOf("cat\r\nDog\r\n"));
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(*report,
            "Analyze report:\n\n* Letters = 6\n* Number of words, by word length: 1 = 0; 2 = 0; "
            "3 = 2; 4 = 0; 5 = 0; 6 = 0; 7 = 0; 8 = 0; 9 = 0; 10 = 0; other lengths = 0;\n"
            "* Letter probabilities (the total is 1000), rounded: A = 166; B = 0; C = 166; "
            "D = 166; E = 0; F = 0; G = 166; H = 0; I = 0; J = 0; K = 0; L = 0; M = 0; N = 0; "
            "O = 166; P = 0; Q = 0; R = 0; S = 0; T = 166; U = 0; V = 0; W = 0; X = 0; Y = 0; "
            "Z = 0; ");
  const TWordsListAnalysis analysis = AnalyzeWordsList(ListOf("cat\r\nDog\r\n"));
  // Six different letters occur once each, so each share is 1000 / 6, cut to 166, and the sum is 6
  // * 166 = 996, not 1000.
  std::int64_t sum = 0;
  for (int letter = 0; letter < LettersCount; ++letter) sum += analysis.LetterPerThousand(letter);
  EXPECT_EQ(sum, 996);
}

// Catches empty or long entries counted under a length, and non-letters counted as letters.
TEST(WordsListAnalysisTest, OtherLengthsAndNonLetters) {
  const TWordsListAnalysis analysis =
      AnalyzeWordsList(ListOf("Apple\r\n\r\nPEAR\r\nabcdefghijk\r\nx-1\r\n\xe9t\xe9\r\n"));
  // The empty entry and the 11-letter one. Index n counts length n + 1, and x-1 and the last entry
  // are three bytes long with one letter each.
  EXPECT_EQ(analysis.OtherLengths, 2);
  EXPECT_EQ(analysis.LengthCounts[4], 1);
  EXPECT_EQ(analysis.LengthCounts[3], 1);
  EXPECT_EQ(analysis.LengthCounts[2], 2);
  EXPECT_EQ(analysis.LettersTotal, 5 + 4 + 11 + 1 + 1);
}

TEST(WordsListAnalysisTest, NothingToAnalyze) {
  EXPECT_FALSE(AnalysisReportText(ListOf("")).has_value());
  // Entries exist here, but without a letter there is no report.
  EXPECT_FALSE(AnalysisReportText(ListOf("\r\n123\r\n-\r\n")).has_value());
}

}  // namespace
