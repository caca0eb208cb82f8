#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/rules/TBoard.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TStock.h"

// What a game command may change, as it was at one moment: the cells of the board in use,
// the loose letters in list order, the stock, the score, the modified flag and the random
// source's state. The words list and the letter tables are not part of it.
class TGameSnapshot {
 public:
  explicit TGameSnapshot(const TGame& game);

  // Puts the game back as it was. Only cells that differ are set again (and repainted);
  // the put-word commands follow the restored loose letters.
  void Restore(TGame& game) const;

  friend bool operator==(const TGameSnapshot&, const TGameSnapshot&) = default;

 private:
  std::int32_t ColumnsCount;
  std::int32_t RowsCount;
  std::vector<char> Letters;
  std::vector<bool> LooseFlags;
  std::vector<TCellPosition> LooseLetters;
  std::array<char, StockSize> Stock{};
  std::int32_t Score;
  bool Modified;
  std::uint64_t RandomState;
};
