#include "WordsListAnalysis.h"

std::int64_t TWordsListAnalysis::LetterPerThousand(int letter) const {
  if (LettersTotal == 0) return 0;
  return 1000 * LetterCounts[static_cast<std::size_t>(letter)] / LettersTotal;
}

TWordsListAnalysis AnalyzeWordsList(const TWordsList& list) {
  TWordsListAnalysis analysis;
  for (std::size_t index = 0; index < list.Count(); ++index) {
    const std::string_view entry = list.Entry(index);
    const std::size_t length = entry.size();
    if (length == 0 || length > 10) {
      ++analysis.OtherLengths;
    } else {
      ++analysis.LengthCounts[length - 1];
    }
    for (const char c : entry) {
      int letter = -1;
      if (c >= 'A' && c <= 'Z') letter = c - 'A';
      if (c >= 'a' && c <= 'z') letter = c - 'a';
      if (letter < 0) continue;
      ++analysis.LetterCounts[static_cast<std::size_t>(letter)];
      ++analysis.LettersTotal;
    }
  }
  return analysis;
}

std::optional<std::string> AnalysisReportText(const TWordsList& list) {
  if (list.Count() == 0) return std::nullopt;
  const TWordsListAnalysis analysis = AnalyzeWordsList(list);
  if (analysis.LettersTotal == 0) return std::nullopt;
  std::string text = "Analyze report:\n\n* Letters = " + std::to_string(analysis.LettersTotal);
  text += "\n* Number of words, by word length: ";
  for (int n = 1; n <= 10; ++n) {
    text += std::to_string(n) + " = " +
            std::to_string(analysis.LengthCounts[static_cast<std::size_t>(n - 1)]) + "; ";
  }
  text += "other lengths = " + std::to_string(analysis.OtherLengths) + ";";
  text += "\n* Letter probabilities (the total is 1000), rounded: ";
  for (int letter = 0; letter < LettersCount; ++letter) {
    text += std::string(1, static_cast<char>('A' + letter)) + " = " +
            std::to_string(analysis.LetterPerThousand(letter)) + "; ";
  }
  return text;
}
