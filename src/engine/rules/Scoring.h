#pragma once

#include <cstdint>
#include <string>

#include "engine/rules/TBoard.h"
#include "engine/rules/TLetterTables.h"

// The largest score a game can hold (and a game file accepts).
inline constexpr std::int32_t MaxScore = 2147483647;

// What the loose letters would earn: 0 when none is loose, otherwise the letter scores of
// the listed cells plus the length bonus for LooseLettersCount letters. A listed cell
// without a letter adds no letter score but counts for the bonus. Null tables score 0.
std::int32_t LooseLettersScore(const TBoard& board, const TLetterTables* tables);

// score + gain, computed wide and kept within 0 .. MaxScore.
std::int32_t AddToScore(std::int32_t score, std::int32_t gain);

// The score label: "Score N", followed by "; possible score now M" only when M > 0.
std::string ScoreText(std::int32_t score, std::int32_t possibleScore);
// The letter score label: empty for letter 0, otherwise "Letter score N".
std::string LetterScoreText(char letter, const TLetterTables* tables);
