#pragma once

#include <cstdint>
#include <string>

// One turn of a challenge, as the result lists it: a word put on the board or an exchange
// of the stock letters.
struct TChallengeMove {
  // 1 for the first turn; exchanges count as turns.
  int Turn = 0;
  bool Exchange = false;
  // The word as looked up (reversed for "Put flipped word"); empty for an exchange.
  std::string Word;
  bool Flipped = false;
  bool Vertical = false;
  // The top or left end of the word on the board, counted from 0.
  int Column = 0;
  int Row = 0;
  // What the turn earned (0 for an exchange).
  std::int32_t Score = 0;
  // The best score the board and the stock offered at the start of the turn (0: no move).
  std::int32_t BestScore = 0;
  friend bool operator==(const TChallengeMove&, const TChallengeMove&) = default;
};

// Where a word lies, for the result's list: "column 4, row 8, across" (counted from 1),
// "down" for a vertical word, followed by ", flipped" for "Put flipped word"; empty for an
// exchange.
std::string MovePlaceText(const TChallengeMove& move);
