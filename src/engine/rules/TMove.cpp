/*
 * Ranks moves against each other and builds the label texts for a search's outcome.
 */
#include "TMove.h"

#include <tuple>

bool MoveRanksBefore(const TMove& a, const TMove& b) {
  if (a.Score != b.Score) return a.Score > b.Score;
  // False sorts before true, so plain moves precede flipped ones and horizontal precede vertical.
  return std::tie(a.Flipped, a.Word, a.Vertical, a.Row, a.Column) <
         std::tie(b.Flipped, b.Word, b.Vertical, b.Row, b.Column);
}

std::string BestMoveText(const TMove& move) {
  return std::string(move.Flipped ? "Best move, flipped: \"" : "Best move: \"") + move.Word + "\"";
}

std::string NoMoveText() { return "No word can be made with these stock letters."; }

std::string BestMoveWaitText() { return "Looking through the word list..."; }
