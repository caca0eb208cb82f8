#pragma once

#include <array>
#include <cstdint>

inline constexpr int LettersCount = 26;
inline constexpr int LengthScoresCount = 7;
// Each table entry lies in this range.
inline constexpr std::int32_t MaxTableValue = 1000;

// The letter tables of the current dictionary; all 0 until a dictionary is read.
struct TLetterTables {
  // Drawing weights of "A" to "Z".
  std::array<std::int32_t, LettersCount> LetterProbabilities{};
  // Points of "A" to "Z".
  std::array<std::int32_t, LettersCount> LetterScores{};
  // Entry n - 1 is the bonus of a move that lays n letters.
  std::array<std::int32_t, LengthScoresCount> LengthScores{};

  void Clear() { *this = TLetterTables{}; }

  // The points of a letter; 0 for anything but "A" to "Z".
  std::int32_t LetterScore(char letter) const {
    return letter >= 'A' && letter <= 'Z' ? LetterScores[static_cast<std::size_t>(letter - 'A')] : 0;
  }
  // The bonus for a move of n letters; 0 outside 1 to 7.
  std::int32_t LengthScore(int n) const {
    return n >= 1 && n <= LengthScoresCount ? LengthScores[static_cast<std::size_t>(n - 1)] : 0;
  }
};
