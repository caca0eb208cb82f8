#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/rules/TGame.h"
#include "engine/rules/TWordsList.h"

// A player for whole-game tests: it knows the words list's words of two to eight letters by
// their letters, and finds a move that lays a word from the stock across the middle row of an
// empty board, or a word that runs through one fixed letter across the words already laid.
// It tries the fixed letters in reading order, across before down, so a seed always gives the
// same game.
class TSimplePlayer {
 public:
  explicit TSimplePlayer(const TWordsList& words);

  struct TLaid {
    int Column, Row;
    char Letter;
    int Slot;
  };
  struct TMove {
    std::string Word;
    std::vector<TLaid> Letters;
  };

  // A move for the game's stock on its board, or nothing when this player sees none.
  std::optional<TMove> FindMove(const TGame& game) const;

 private:
  // The words whose letters, sorted, are the key.
  std::unordered_map<std::string, std::vector<std::string>> Anagrams;

  std::optional<TMove> TryWord(const TGame& game, const std::string& word, int at, int column,
                               int row, bool down) const;
};
