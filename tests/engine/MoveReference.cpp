/*
 * Finds the best move by exhaustive trial and builds the boards, stocks and score tables such a
 * search runs on. Each words-list entry is folded, then tried in both readings, in both directions
 * and at every start that fits; a placement is laid on a scratch board, judged, scored and taken
 * off again before the next. The caller's board is only read, so it stays the record of which
 * cells were empty. The remaining functions set up positions, count letters and turn a move into
 * text.
 */
#include "MoveReference.h"

#include <array>
#include <string>

#include "base/Text.h"
#include "engine/rules/FindWord.h"
#include "engine/rules/Scoring.h"

namespace {

// Letters are "A" to "Z" and the bytes from 0x80 up, in upper case.
bool OnlyLetters(const std::string& word) {
  for (const char letter : word) {
    // Where char is signed, bytes from 0x80 up are negative and fall below 'A'; the cast is what
    // lets them through.
    if ((letter < 'A' || letter > 'Z') && static_cast<unsigned char>(letter) < 0x80) return false;
  }
  return !word.empty();
}

std::string Folded(std::string text) {
  for (char& c : text) c = static_cast<char>(FoldAnsiChar(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::optional<TMove> FindBestMoveByBruteForce(const TBoard& board, const TStock& stock,
                                              const TLetterTables* tables,
                                              const TWordsList& wordsList) {
  std::optional<TMove> best;
  std::array<int, 256> inStock{};
  for (int slot = 1; slot <= StockSize; ++slot) {
    // The cast keeps the index in 0 to 255. Stock letters are counted unfolded, so they must
    // already be in upper case to match; empty slots count under 0, which no accepted word
    // contains.
    ++inStock[static_cast<unsigned char>(stock.Letter(slot))];
  }
  TBoard trial = board;
  trial.SetObserver(nullptr);
  for (std::size_t entry = 0; entry < wordsList.Count(); ++entry) {
    const std::string word = Folded(std::string(wordsList.Entry(entry)));
    if (!OnlyLetters(word)) continue;
    const int length = static_cast<int>(word.size());
    for (const bool flipped : {false, true}) {
      const std::string reading = flipped ? ReverseText(word) : word;
      for (const bool vertical : {false, true}) {
        for (int line = 0; line < (vertical ? board.ColumnsCount : board.RowsCount); ++line) {
          const int lineLength = vertical ? board.RowsCount : board.ColumnsCount;
          // A line of 15 cells and a word of 5 letters give starts 0 to 10; a word longer than the
          // line gives none.
          for (int start = 0; start + length <= lineLength; ++start) {
            // Fresh counts for each placement: with one E in stock, a word needing two E's fails
            // at the second unless the board already supplies one.
            std::array<int, 256> left = inStock;
            bool fits = true;
            TMove move;
            for (int i = 0; i < length && fits; ++i) {
              const int column = vertical ? line : start + i;
              const int row = vertical ? start + i : line;
              const char onBoard = board.Cell(column, row).Letter;
              const char wanted = reading[static_cast<std::size_t>(i)];
              if (onBoard != 0) {
                fits = Folded(std::string(1, onBoard))[0] == wanted;
              } else if (left[static_cast<unsigned char>(wanted)] == 0) {
                fits = false;
              } else {
                --left[static_cast<unsigned char>(wanted)];
                move.Letters.push_back({column, row, wanted});
              }
            }
            // A word already standing complete on the board lays nothing and is no move.
            if (!fits || move.Letters.empty()) continue;

            for (const TLaidLetter& laid : move.Letters) {
              trial.SetCell(laid.Column, laid.Row, laid.Letter, true);
              trial.AddLooseLetter(laid.Column, laid.Row);
            }
            const std::string found = FindWord(trial);
            // The board holds the reversed reading, so entry TAR lies as RAT and is turned back
            // before the lookup.
            const std::string looked = flipped ? ReverseText(found) : found;
            if (!found.empty() && wordsList.IsInWordsList(looked)) {
              move.Word = looked;
              move.Flipped = flipped;
              move.Vertical = vertical;
              move.Column = vertical ? line : start;
              move.Row = vertical ? start : line;
              // Scoring has to come before the undo below, while the letters are still on the
              // trial board and marked loose.
              move.Score = LooseLettersScore(trial, tables);
              // The placement may read a longer word than the entry; it is that word's move.
              if (found.size() == word.size() && (!best || MoveRanksBefore(move, *best))) {
                best = move;
              }
            }
            // Runs for rejected placements too. Laid cells were all empty before, so writing 0
            // restores them, and the next trial starts from the original position.
            for (const TLaidLetter& laid : move.Letters) {
              trial.SetCell(laid.Column, laid.Row, 0, false);
            }
            trial.ResetLooseLetters();
          }
        }
      }
    }
  }
  return best;
}

std::string DescribeMove(const std::optional<TMove>& move) {
  if (!move) return "no move";
  // For example "CAT across from (3, 7) score 12 laying C(3,7) T(5,7)": the A is missing from the
  // list because it was already on the board.
  std::string text = move->Word + (move->Flipped ? " flipped" : "") +
                     (move->Vertical ? " down from (" : " across from (") +
                     std::to_string(move->Column) + ", " + std::to_string(move->Row) + ") score " +
                     std::to_string(move->Score) + " laying";
  for (const TLaidLetter& laid : move->Letters) {
    text += " " + std::string(1, laid.Letter) + "(" + std::to_string(laid.Column) + "," +
            std::to_string(laid.Row) + ")";
  }
  return text;
}

TStock MakeStock(const std::string& letters) {
  TStock stock;
  // Slots count from 1 and the text from 0. Letters beyond StockSize are ignored, and a shorter
  // text leaves the last slots as a new TStock has them.
  for (int slot = 1; slot <= StockSize && slot <= static_cast<int>(letters.size()); ++slot) {
    const char letter = letters[static_cast<std::size_t>(slot - 1)];
    stock.SetLetter(slot, letter == '.' ? 0 : letter);
  }
  return stock;
}

void EmptyBoard(TBoard& board, int columns, int rows) {
  // Clearing at the maximum size, not the new extent, keeps letters of an earlier, larger board
  // from lingering outside it.
  board.ClearBoard(MaxBoardSize, MaxBoardSize);
  board.ColumnsCount = columns;
  board.RowsCount = rows;
}

int LettersOn(const TBoard& board) {
  int count = 0;
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column) {
      count += board.HoldsLetter(column, row);
    }
  }
  return count;
}

TLetterTables EnglishScores() {
  TLetterTables tables;
  const std::array<int, 26> scores = {1, 3, 3, 2,  1, 4, 2, 4, 1, 8, 5, 1, 3,
                                      1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
  // Index 0 is A, so Q at index 16 and Z at index 25 both score 10. Entries past the 26th keep
  // their defaults.
  for (std::size_t i = 0; i < scores.size(); ++i) tables.LetterScores[i] = scores[i];
  tables.LengthScores = {0, 2, 4, 6, 8, 15, 50};
  return tables;
}
