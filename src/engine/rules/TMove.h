#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A letter that a move lays from the stock into an empty cell.
struct TLaidLetter {
  int Column = 0;
  int Row = 0;
  char Letter = 0;
  friend bool operator==(const TLaidLetter&, const TLaidLetter&) = default;
};

// One move that a put-word command accepts as a known word.
struct TMove {
  // The word as the command looks it up: the board's reading, reversed for a flipped move.
  std::string Word;
  // The move needs "Put flipped word" (the word reads right to left or bottom to top).
  bool Flipped = false;
  bool Vertical = false;
  // The top or left end of the word on the board.
  int Column = 0;
  int Row = 0;
  // The letters to lay, top to bottom or left to right.
  std::vector<TLaidLetter> Letters;
  // What the move earns: the laid letters' scores and the bonus for their number.
  std::int32_t Score = 0;
  friend bool operator==(const TMove&, const TMove&) = default;
};

// The order among moves, best first: the higher score; at equal scores a plain move before
// a flipped one, then the word looked up in byte order, then a horizontal move before a
// vertical one, then the upper end, then the left end. Two different moves never tie.
bool MoveRanksBefore(const TMove& a, const TMove& b);

// The valid-word label after "Show best move": "Best move: \"WORD\"", or "Best move,
// flipped: \"WORD\"" for a move of "Put flipped word".
std::string BestMoveText(const TMove& move);
// The valid-word label when the stock letters make no known word on the board.
std::string NoMoveText();
// The valid-word label while "Show best move" waits for the words list to be made ready.
std::string BestMoveWaitText();
