/*
 * Works out points for the loose letters and the running score, and words them for display. Sums
 * are made in 64 bits and clamped before they are narrowed, so extreme table values cannot
 * overflow.
 */
#include "Scoring.h"

#include <algorithm>

std::int32_t LooseLettersScore(const TBoard& board, const TLetterTables* tables) {
  const int count = board.LooseLettersCount();
  if (count == 0 || tables == nullptr) return 0;
  std::int64_t sum = 0;
  for (int i = 0; i < count; ++i) {
    const TCellPosition& position = board.LooseLetter(i);
    sum += tables->LetterScore(board.LetterOnBoard(position.Column, position.Row));
  }
  // The length part depends on the number of loose letters, not on the length of the whole word
  // with its fixed letters.
  sum += tables->LengthScore(count);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, INT32_MIN, INT32_MAX));
}

std::int32_t AddToScore(std::int32_t score, std::int32_t gain) {
  // Widening one operand makes the whole addition 64-bit. A score of 10 with a gain of -25 gives
  // -15, which is clamped to 0.
  const std::int64_t sum = std::int64_t{score} + gain;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, MaxScore));
}

std::string ScoreText(std::int32_t score, std::int32_t possibleScore) {
  std::string text = "Score " + std::to_string(score);
  if (possibleScore > 0) text += "; possible score now " + std::to_string(possibleScore);
  return text;
}

std::string LetterScoreText(char letter, const TLetterTables* tables) {
  if (letter == 0) return {};
  return "Letter score " + std::to_string(tables != nullptr ? tables->LetterScore(letter) : 0);
}
