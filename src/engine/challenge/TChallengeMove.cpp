/*
 * Writes a move's place for reading: Column 0, Row 4, vertical and flipped gives "column 1, row 5,
 * down, flipped".
 */
#include "TChallengeMove.h"

std::string MovePlaceText(const TChallengeMove& move) {
  if (move.Exchange) return {};
  std::string text = "column " + std::to_string(move.Column + 1) + ", row " +
                     std::to_string(move.Row + 1) + (move.Vertical ? ", down" : ", across");
  if (move.Flipped) text += ", flipped";
  return text;
}
