/*
 * Counts the words of a list by length and its letters by kind, and turns the counts into a
 * report. AnalyzeWordsList makes one pass over the entries. AnalysisReportText runs it and formats
 * the result, with each letter's share worked out by LetterPerThousand.
 */
#include "WordsListAnalysis.h"

std::int64_t TWordsListAnalysis::LetterPerThousand(int letter) const {
  if (LettersTotal == 0) return 0;
  // Multiplying first keeps the fraction: 3 of 7 letters give 3000 / 7 = 428, where 3 / 7 would
  // already be 0. Since each share is cut down, they can add up to less than 1000: three equally
  // common letters give 333 each.
  return 1000 * LetterCounts[static_cast<std::size_t>(letter)] / LettersTotal;
}

TWordsListAnalysis AnalyzeWordsList(const TWordsList& list, const TLetterTables* tables) {
  TWordsListAnalysis analysis;
  // Byte to table index for the own letters, through the list's case folding.
  std::array<int, 256> own;
  // A negative entry means the byte is no own letter. Without tables the whole array stays so, and
  // only A to Z are counted.
  own.fill(-1);
  if (tables != nullptr) {
    const auto& fold = list.Fold();
    // The bytes below 0x80 are left out because the loop over the entries recognises the ASCII
    // letters itself. Looking up the folded byte gives both cases of an own letter the same index.
    for (int byte = 0x80; byte < 256; ++byte) {
      const auto index = static_cast<std::size_t>(byte);
      own[index] = tables->IndexOf(static_cast<char>(fold[index]));
    }
  }
  for (std::size_t index = 0; index < list.Count(); ++index) {
    const std::string_view entry = list.Entry(index);
    const std::size_t length = entry.size();
    // The test for 0 also protects the index below, as length - 1 would wrap around. Length 10
    // goes to slot 9, length 11 to the other lengths.
    if (length == 0 || length > 10) {
      ++analysis.OtherLengths;
    } else {
      ++analysis.LengthCounts[length - 1];
    }
    for (const char c : entry) {
      int letter = -1;
      if (c >= 'A' && c <= 'Z') letter = c - 'A';
      if (c >= 'a' && c <= 'z') letter = c - 'a';
      // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
      if (letter < 0) letter = own[static_cast<unsigned char>(c)];
      // A character that is no letter, such as a hyphen, still counted towards the word's length
      // but stays out of LettersTotal, so the shares are shares of letters only.
      if (letter < 0) continue;
      ++analysis.LetterCounts[static_cast<std::size_t>(letter)];
      ++analysis.LettersTotal;
    }
  }
  return analysis;
}

std::optional<std::string> AnalysisReportText(const TWordsList& list,
                                              const TLetterTables* tables) {
  if (list.Count() == 0) return std::nullopt;
  const TWordsListAnalysis analysis = AnalyzeWordsList(list, tables);
  // A list can have entries and still no letters, for example only digits.
  if (analysis.LettersTotal == 0) return std::nullopt;
  std::string text = "Analyze report:\n\n* Letters = " + std::to_string(analysis.LettersTotal);
  text += "\n* Number of words, by word length: ";
  for (int n = 1; n <= 10; ++n) {
    text += std::to_string(n) + " = " +
            std::to_string(analysis.LengthCounts[static_cast<std::size_t>(n - 1)]) + "; ";
  }
  text += "other lengths = " + std::to_string(analysis.OtherLengths) + ";";
  text += "\n* Letter probabilities (the total is 1000), rounded: ";
  const int letters = tables != nullptr ? tables->Count() : LettersCount;
  for (int letter = 0; letter < letters; ++letter) {
    const char shown = tables != nullptr ? tables->LetterAt(letter) : static_cast<char>('A' + letter);
    text += std::string(1, shown) + " = " +
            std::to_string(analysis.LetterPerThousand(letter)) + "; ";
  }
  return text;
}
