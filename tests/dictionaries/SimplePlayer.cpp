/*
 * Finds a playable move by looking letters up, not by walking the words list. The constructor
 * files words under their sorted letters; Choices sorts each subset of the letters at hand the
 * same way, so one map lookup yields the words that subset spells. On a board with fixed letters,
 * FindMove adds one fixed letter to the stock and lets TryWord check each word in place. The first
 * fit is returned, whatever it would score.
 */
#include "SimplePlayer.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr int LongestWord = 8;

std::string SortedLetters(std::string letters) {
  std::sort(letters.begin(), letters.end());
  return letters;
}

// Every choice of at least two of the letters that keeps the letter at `must` (when it is
// not -1), each choice sorted, without repeats, in the order of the choosing masks.
std::vector<std::string> Choices(const std::string& letters, int must) {
  // For "AAT" without a required letter, masks 5 and 6 both give "AT"; `seen` keeps only the
  // first.
  std::vector<std::string> choices;
  std::unordered_set<std::string> seen;
  const unsigned count = static_cast<unsigned>(letters.size());
  for (unsigned mask = 1; mask < (1u << count); ++mask) {
    if (must >= 0 && (mask & (1u << must)) == 0) continue;
    std::string chosen;
    for (unsigned i = 0; i < count; ++i) {
      if (mask & (1u << i)) chosen += letters[i];
    }
    // With a required letter the minimum is three, because that letter is already on the board and
    // a move lays at least two more.
    if (chosen.size() < (must >= 0 ? 3u : 2u)) continue;
    chosen = SortedLetters(chosen);
    if (seen.insert(chosen).second) choices.push_back(chosen);
  }
  return choices;
}

}  // namespace

TSimplePlayer::TSimplePlayer(const TWordsList& words) {
  for (std::size_t i = 0; i < words.Count(); ++i) {
    const std::string word(words.Entry(i));
    if (word.size() < 2 || word.size() > LongestWord) continue;
    Anagrams[SortedLetters(word)].push_back(word);
  }
}

// Tries `word` with its letter number `at`, counted from 0, on the fixed cell (column, row).
// Nothing is laid on the board; the result only lists the letters to lay.
std::optional<TSimplePlayer::TMove> TSimplePlayer::TryWord(const TGame& game,
                                                           const std::string& word, int at,
                                                           int column, int row, bool down) const {
  const TBoard& board = game.Board();
  const int dc = down ? 0 : 1;
  const int dr = down ? 1 : 0;
  const int length = static_cast<int>(word.size());
  // "CAT" across with `at` 1 on column 5 starts at column 4 and ends at column 6.
  const int startColumn = column - at * dc;
  const int startRow = row - at * dr;
  if (!board.IsOnBoard(startColumn, startRow) ||
      !board.IsOnBoard(startColumn + (length - 1) * dc, startRow + (length - 1) * dr)) {
    return std::nullopt;
  }
  // A letter touching either end would make the laid word longer than `word`.
  if (board.HoldsLetter(startColumn - dc, startRow - dr) ||
      board.HoldsLetter(startColumn + length * dc, startRow + length * dr)) {
    return std::nullopt;
  }
  TMove move{word, {}};
  // Every slot is added, even an empty one, so that index + 1 is the slot number.
  std::string stock;
  for (int slot = 1; slot <= StockSize; ++slot) stock += game.Stock().Letter(slot);
  for (int i = 0; i < length; ++i) {
    const int c = startColumn + i * dc;
    const int r = startRow + i * dr;
    // The crossing cell takes nothing from the stock and skips the neighbour check below.
    if (i == at) continue;
    // Swapping dc and dr gives the two cells beside the word, so no side words can form.
    if (board.HoldsLetter(c, r) || board.HoldsLetter(c - dr, r - dc) ||
        board.HoldsLetter(c + dr, r + dc)) {
      return std::nullopt;
    }
    const auto slot = stock.find(word[static_cast<std::size_t>(i)]);
    if (slot == std::string::npos) return std::nullopt;
    // A used slot is blanked, not erased: a doubled letter then takes another slot and later
    // indexes stay right.
    stock[slot] = 0;
    move.Letters.push_back({c, r, word[static_cast<std::size_t>(i)], static_cast<int>(slot) + 1});
  }
  if (move.Letters.size() < 2) return std::nullopt;  // a move lays two letters or more
  return move;
}

std::optional<TSimplePlayer::TMove> TSimplePlayer::FindMove(const TGame& game) const {
  const TBoard& board = game.Board();
  std::string stock;
  for (int slot = 1; slot <= StockSize; ++slot) {
    if (!game.Stock().IsEmpty(slot)) stock += game.Stock().Letter(slot);
  }
  // With no fixed letter to cross, the stock alone must spell the word.
  if (board.BoardHasNoFixedLetters(board.ColumnsCount, board.RowsCount)) {
    for (const std::string& chosen : Choices(stock, -1)) {
      const auto found = Anagrams.find(chosen);
      if (found == Anagrams.end()) continue;
      // Any word of these letters: laid across the middle row, centred.
      const std::string& word = found->second.front();
      // On 10 columns a three-letter word starts at (10 - 3) / 2 = 3.
      const int column = (board.ColumnsCount - static_cast<int>(word.size())) / 2;
      std::string slots;
      for (int slot = 1; slot <= StockSize; ++slot) slots += game.Stock().Letter(slot);
      TMove move{word, {}};
      for (std::size_t i = 0; i < word.size(); ++i) {
        // The find always succeeds, since the word is an anagram of letters chosen from these
        // slots.
        const auto slot = slots.find(word[i]);
        slots[slot] = 0;
        move.Letters.push_back({column + static_cast<int>(i), board.RowsCount / 2, word[i],
                                static_cast<int>(slot) + 1});
      }
      return move;
    }
    return std::nullopt;
  }
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column) {
      const TBoardCell& cell = board.Cell(column, row);
      if (cell.Letter == 0 || cell.Loose) continue;
      // The fixed letter goes last, so its index is the `must` passed to Choices.
      const std::string letters = stock + cell.Letter;
      const std::vector<std::string> choices =
          Choices(letters, static_cast<int>(letters.size()) - 1);
      for (const bool down : {false, true}) {
        for (const std::string& chosen : choices) {
          const auto found = Anagrams.find(chosen);
          if (found == Anagrams.end()) continue;
          for (const std::string& word : found->second) {
            // A word may hold the fixed letter more than once, and each place gives a different
            // position.
            for (std::size_t at = 0; at < word.size(); ++at) {
              if (word[at] != cell.Letter) continue;
              if (auto move = TryWord(game, word, static_cast<int>(at), column, row, down)) {
                return move;
              }
            }
          }
        }
      }
    }
  }
  return std::nullopt;
}
