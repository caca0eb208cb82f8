/*
 * Builds inputs for the engine tests: a queue of chosen random numbers, boards drawn as text, and
 * sparse letter tables. An exhausted queue or an unknown picture character is recorded through
 * ADD_FAILURE, which marks the test failed without stopping it.
 */
#include "EngineFixtures.h"

#include <gtest/gtest.h>

TChosenNumbers::TChosenNumbers(std::vector<std::int32_t> numbers)
    : Numbers(numbers.begin(), numbers.end()) {}

std::int32_t TChosenNumbers::NextRandom() {
  // Counted before the empty check, so a request beyond the chosen numbers still shows in Used().
  ++UsedCount;
  if (Numbers.empty()) {
    ADD_FAILURE() << "more random numbers taken than chosen";
    return 0;
  }
  const std::int32_t number = Numbers.front();
  Numbers.pop_front();
  return number;
}

void LayPicture(TBoard& board, int columns, int rows, const std::vector<std::string>& picture) {
  // Clears at full size, not columns by rows, so no letter stays beyond a smaller extent.
  board.ClearBoard(MaxBoardSize, MaxBoardSize);
  board.ColumnsCount = columns;
  board.RowsCount = rows;
  for (std::size_t row = 0; row < picture.size(); ++row) {
    // Rows may be short or missing; cells they don't mention stay as cleared.
    for (std::size_t column = 0; column < picture[row].size(); ++column) {
      const char c = picture[row][column];
      const int x = static_cast<int>(column);
      const int y = static_cast<int>(row);
      if (c == '.') continue;
      if (c >= 'A' && c <= 'Z') {
        board.SetCell(x, y, c, false);
      } else if (c >= 'a' && c <= 'z') {
        board.SetCell(x, y, static_cast<char>(c - 'a' + 'A'), true);
        board.AddLooseLetter(x, y);
      } else if (c == '?') {
        board.SetCell(x, y, 0, true);
        board.AddLooseLetter(x, y);
      } else {
        ADD_FAILURE() << "unknown picture character " << c;
      }
    }
  }
}

TLetterTables MakeTables(const std::vector<std::pair<char, std::int32_t>>& probabilities,
                         const std::vector<std::pair<char, std::int32_t>>& scores,
                         const std::vector<std::int32_t>& lengthScores) {
  TLetterTables tables;
  for (const auto& [letter, value] : probabilities) {
    // Unchecked index: 'C' gives 2, so letters must lie in 'A' to 'Z'.
    tables.LetterProbabilities[static_cast<std::size_t>(letter - 'A')] = value;
  }
  for (const auto& [letter, value] : scores) {
    tables.LetterScores[static_cast<std::size_t>(letter - 'A')] = value;
  }
  // Surplus length scores are dropped.
  for (std::size_t i = 0; i < lengthScores.size() && i < tables.LengthScores.size(); ++i) {
    tables.LengthScores[i] = lengthScores[i];
  }
  return tables;
}
