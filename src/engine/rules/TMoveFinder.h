#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/TBoard.h"
#include "engine/rules/TGrowingLetterTree.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TLetterTree.h"
#include "engine/rules/TMove.h"
#include "engine/rules/TStock.h"
#include "engine/rules/TWordsList.h"

// Finds the best move that the stock letters make on the board: the highest-scoring
// arrangement that "Put word on board" or "Put flipped word" would accept as a known word,
// by exactly the rules of FindWord, scored as LooseLettersScore scores it, the best chosen
// by MoveRanksBefore.
//
// Only entries made of the letters "A" to "Z" (in either case) are ever suggested, and only
// stock letters "A" to "Z" are laid. Fixed letters on the board match an entry ignoring the
// case of ASCII letters, as the words-list lookup does.
//
// The index of the words list is built at the first search, not before, and kept in step
// with words that are appended to the list later (learned words). A list whose version is
// the one indexed is taken as it is. A list that may have been read anew must be announced
// with WordsListReloaded; when its version changed, the index is then checked against the
// list at the next search and rebuilt only when the words differ.
class TMoveFinder {
 public:
  // The list is not owned; null is an empty list.
  void SetWordsList(const TWordsList* wordsList);
  void WordsListReloaded() { CheckWholeList = true; }
  // Points a copy of a finder at a copy of the list it has indexed, keeping the index when
  // the list's version is the one indexed; any other list is taken as SetWordsList takes it.
  void SetIndexedWordsList(const TWordsList* wordsList);

  // The board must hold no loose letters. Null tables score every move 0.
  std::optional<TMove> FindBestMove(const TBoard& board, const TStock& stock,
                                    const TLetterTables* tables);

  // Builds the index now, or brings it in step with the list.
  void PrepareIndex();
  // True when the next search builds the index or compares the whole list with it first;
  // false when it only takes in learned words, or nothing.
  bool SearchMayTakeLong() const;
  std::size_t IndexMemoryBytes() const;
  // How often the big index was built (for checks of the lazy build).
  int IndexBuilds() const { return Builds; }
  // How often every entry of the list was compared with the index.
  int WholeListChecks() const { return Checks; }

 private:
  void BuildIndex();
  void AddLearnedWords();

  const TWordsList* WordsList = nullptr;
  TLetterTree Tree;
  TGrowingLetterTree Learned;
  bool Built = false;
  bool CheckWholeList = false;
  int Builds = 0;
  int Checks = 0;
  // The version of the list when the index was last brought in step with it.
  std::uint64_t IndexedVersion = 0;
  // What the big tree was built from: the first IndexedCount entries, their fingerprint and
  // the last of them; then the entries taken into the learned tree, as they read.
  std::size_t IndexedCount = 0;
  std::uint64_t IndexedFingerprint = 0;
  std::string LastIndexedEntry;
  std::vector<std::string> LearnedEntries;
};
