#pragma once

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "engine/rules/TBoard.h"
#include "engine/rules/TGrowingLetterTree.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TLetterTree.h"
#include "engine/rules/TMove.h"
#include "engine/rules/TStock.h"
#include "engine/rules/TWordsList.h"

// The index of a words list that the move finder searches: a letter tree of the list's
// words and what it was built from. Once built it is only read, from any thread.
struct TMoveIndex {
  TLetterAlphabet Alphabet;
  TLetterTree Tree;
  // The list's version, its entries count, their fingerprint and the last of them.
  std::uint64_t Version = 0;
  std::size_t Count = 0;
  std::uint64_t Fingerprint = 0;
  std::string LastEntry;

  std::size_t MemoryBytes() const { return Tree.MemoryBytes() + LastEntry.capacity(); }
};

// Builds the index of the list as it stands. Reads the list only, so that it may run on
// another thread while nobody changes the list. A stop request makes it return early with
// nothing.
std::shared_ptr<const TMoveIndex> BuildMoveIndex(const TWordsList& list,
                                                 std::stop_token stop = {});
// The fingerprint of the first count entries, as BuildMoveIndex keeps it.
std::uint64_t WordsListFingerprint(const TWordsList& list, std::size_t count);

// Finds the best move that the stock letters make on the board: the highest-scoring
// arrangement that "Put word on board" or "Put flipped word" would accept as a known word,
// by exactly the rules of FindWord, scored as LooseLettersScore scores it, the best chosen
// by MoveRanksBefore.
//
// Only entries made of letters are ever suggested, and only upper-case stock letters are
// laid: the letters "A" to "Z" and single bytes from 0x80 up, the letters of a code page, up
// to 64 distinct letters in all (the lowest bytes first; words with any other are left
// out). Entries and fixed letters on the board match ignoring case as the words list folds
// it (its fold table, the code page's own case).
//
// The index of the words list is built at the first search, not before, and kept in step
// with words that are appended to the list later (learned words). A list whose version is
// the one indexed is taken as it is. A list that may have been read anew must be announced
// with WordsListReloaded; when its version changed, the index is then checked against the
// list at the next search and rebuilt only when the words differ.
//
// The index may instead be built on a worker thread: StartIndexBuild hands the worker an
// immutable snapshot of the list. The finder itself stays on its own thread: every call,
// StartIndexBuild included, comes from that one. The next search (or PrepareIndex) takes
// the result in, waiting for it if need be, when the snapshot was of the list still set;
// it then brings it in step with the list as for an index built at the snapshot's version
// (learned words since are taken in, a list announced as reloaded since is compared).
// A build for a list no longer set is dropped.
class TMoveFinder {
 public:
  TMoveFinder();
  // A copy shares the index and has no build under way.
  TMoveFinder(const TMoveFinder& other);
  TMoveFinder& operator=(const TMoveFinder& other);
  ~TMoveFinder();

  // The list is not owned; null is an empty list. Drops a build under way for another list.
  void SetWordsList(const TWordsList* wordsList);
  void WordsListReloaded();
  // Points a copy of a finder at a copy of the list it has indexed, keeping the index when
  // the list's version is the one indexed; any other list is taken as SetWordsList takes it.
  void SetIndexedWordsList(const TWordsList* wordsList);

  // The board must hold no loose letters. Null tables score every move 0.
  std::optional<TMove> FindBestMove(const TBoard& board, const TStock& stock,
                                    const TLetterTables* tables);

  // Builds the index now, or brings it in step with the list.
  void PrepareIndex();
  // True when the next search builds the index, waits for a build under way, or compares
  // the whole list with it first; false when it only takes in learned words, or nothing.
  bool SearchMayTakeLong() const;
  std::size_t IndexMemoryBytes() const;
  // How often the big index was built or taken in from a worker (for checks of the lazy
  // build).
  int IndexBuilds() const { return Builds; }
  // How often every entry of the list was compared with the index.
  int WholeListChecks() const { return Checks; }

  // Starts building the index of the list set, on a worker thread, from a copy of the list
  // made now (cheap: the copy shares the read entries and copies only the words added); or
  // from the snapshot given, which must be the list as it is now (a copy of it or the list
  // itself, kept unchanged while the build runs): false, and nothing starts, when its
  // version is not the list's. A build under way before is dropped.
  void StartIndexBuild();
  bool StartIndexBuild(std::shared_ptr<const TWordsList> snapshot);
  // True while a build started is neither taken in nor dropped.
  bool IndexBuildPending() const { return Job != nullptr; }
  // True when a build started has finished (taking it in will not wait).
  bool IndexBuildDone() const;
  // Takes the index of a build started in when it is the list's; false when there was none
  // or it was dropped. Waits for the build.
  bool AdoptIndexBuild();
  // Takes in an index built by BuildMoveIndex from a list with the version of the list set
  // (the list itself or a copy of it); false, and nothing changes, otherwise.
  bool AdoptIndex(std::shared_ptr<const TMoveIndex> index);

 private:
  struct TIndexJob;
  void BuildIndex();
  void UseIndex(std::shared_ptr<const TMoveIndex> index);
  void AddLearnedWords();
  void DropIndexBuild();
  bool TakeInLearnedWord(std::string_view entry);

  const TWordsList* WordsList = nullptr;
  std::shared_ptr<const TMoveIndex> Index;
  TGrowingLetterTree Learned;
  std::unique_ptr<TIndexJob> Job;
  bool Built = false;
  bool CheckWholeList = false;
  int Builds = 0;
  int Checks = 0;
  // The version of the list when the index was last brought in step with it.
  std::uint64_t IndexedVersion = 0;
  // Then the entries taken into the learned tree, as they read.
  std::vector<std::string> LearnedEntries;
};
