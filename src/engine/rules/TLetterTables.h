#pragma once

#include <array>
#include <cstdint>
#include <string>

// "A" to "Z", the letters of every dictionary.
inline constexpr int LettersCount = 26;
// A to Z and the letters of a language's own beyond them.
inline constexpr int MaxLettersCount = 64;
inline constexpr int LengthScoresCount = 7;
// Each table entry lies in this range.
inline constexpr std::int32_t MaxTableValue = 1000;

// The letter tables of the current dictionary; all 0 until a dictionary is read.
struct TLetterTables {
  // Drawing weights of "A" to "Z", then of OwnLetters in their order.
  std::array<std::int32_t, MaxLettersCount> LetterProbabilities{};
  // Points of the same letters.
  std::array<std::int32_t, MaxLettersCount> LetterScores{};
  // Entry n - 1 is the bonus of a move that lays n letters.
  std::array<std::int32_t, LengthScoresCount> LengthScores{};
  // The bytes, in the dictionary's code page, of the letters beyond "A" to "Z" that its
  // language has as letters of their own (upper case, each once); empty for most.
  std::string OwnLetters;

  void Clear() { *this = TLetterTables{}; }

  int Count() const { return LettersCount + static_cast<int>(OwnLetters.size()); }
  // The letter of a table index; an index outside A to Z and the own letters gives the
  // byte 'A' + index, as drawing from empty tables always has.
  char LetterAt(int index) const {
    if (index >= LettersCount && index < Count()) {
      return OwnLetters[static_cast<std::size_t>(index - LettersCount)];
    }
    return static_cast<char>(static_cast<unsigned char>(('A' + index) & 0xFF));
  }
  // The table index of a letter, or -1.
  int IndexOf(char letter) const {
    if (letter >= 'A' && letter <= 'Z') return letter - 'A';
    if (letter == 0) return -1;
    const auto at = OwnLetters.find(letter);
    return at == std::string::npos ? -1 : LettersCount + static_cast<int>(at);
  }
  // The points of a letter; 0 for a letter that is none of the dictionary's.
  std::int32_t LetterScore(char letter) const {
    const int index = IndexOf(letter);
    return index >= 0 ? LetterScores[static_cast<std::size_t>(index)] : 0;
  }
  // The bonus for a move of n letters; 0 outside 1 to 7.
  std::int32_t LengthScore(int n) const {
    return n >= 1 && n <= LengthScoresCount ? LengthScores[static_cast<std::size_t>(n - 1)] : 0;
  }
};
