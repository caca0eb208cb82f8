#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/rules/TBoard.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TRandomSource.h"

// Random numbers chosen by the test, handed out in order. Taking one more than given is a
// test failure (and gives 0).
class TChosenNumbers : public TRandomSource {
 public:
  TChosenNumbers() = default;
  explicit TChosenNumbers(std::vector<std::int32_t> numbers);
  std::int32_t NextRandom() override;
  int Used() const { return UsedCount; }
  std::size_t Left() const { return Numbers.size(); }

 private:
  std::deque<std::int32_t> Numbers;
  int UsedCount = 0;
};

// Records what the board tells its view.
class TRecordingObserver : public TBoardObserver {
 public:
  void CellChanged(int column, int row) override { Cells.push_back({column, row}); }
  void BoardCleared() override { ++Clears; }
  void PutWordCommandsChanged(bool enabled) override { Commands.push_back(enabled); }

  std::vector<TCellPosition> Cells;
  int Clears = 0;
  std::vector<bool> Commands;
};

// Empties the whole grid, sets the extent and lays the picture from the top-left cell:
// "." empty, "A" to "Z" a fixed letter, "a" to "z" that letter in upper case as a loose
// letter, "?" a loose cell without a letter. Loose cells are listed in reading order.
void LayPicture(TBoard& board, int columns, int rows, const std::vector<std::string>& picture);

// Tables whose entries are given as letter-value pairs; every other entry is 0.
TLetterTables MakeTables(const std::vector<std::pair<char, std::int32_t>>& probabilities,
                         const std::vector<std::pair<char, std::int32_t>>& scores,
                         const std::vector<std::int32_t>& lengthScores);
