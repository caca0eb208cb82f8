#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/challenge/TChallenge.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TMove.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TWordsList.h"

// Everything the par depends on, held by value (the words list shared and never changed), so
// that it can be computed on another thread while the game goes on.
struct TParInput {
  // The whole deal in drawing order.
  std::string Letters;
  TLetterTables Tables;
  std::shared_ptr<const TWordsList> WordsList;
  int Columns = 15;
  int Rows = 15;
  // The par's own copy of a move finder that has indexed this words list, so that the par
  // need not build the index again; null: the par builds one. The par searches with it in
  // place (its index stays as it is), so one input serves one par at a time.
  std::shared_ptr<TMoveFinder> Finder;
};

// The input of a running challenge: its deal's letters, the game's tables, a copy of the
// game's words list and the deal's board size, and a copy of the session's move finder when
// given (TChallenge::Start has had it build its index for the game's words list).
TParInput MakeParInput(const TChallenge& challenge, const TGame& game,
                       const TMoveFinder* finder = nullptr);

// One turn of the par's game.
struct TParTurn {
  bool Exchange = false;
  // The move taken (empty for an exchange); its Score is what the turn earned.
  TMove Move;
  // The par's score after this turn.
  std::int32_t ScoreAfter = 0;
};

// The computer's par: the deal played to its end by always taking the move finder's best
// move (by its tie order) and exchanging the stock when there is none.
struct TPar {
  // False when the computation was cancelled; the turns then are those played so far.
  bool Complete = false;
  std::int32_t Score = 0;
  std::vector<TParTurn> Turns;

  // The par's score after its first n words (exchanges not counted); the whole par for n at
  // least the number of its words.
  std::int32_t ScoreAfterWords(int words) const;
  // What each of the par's words earned, in order: the best score of each of its turns.
  std::vector<std::int32_t> WordScores() const;
};

// Plays the par's game on a board and stock of its own with the input's move finder, or one
// of its own whose index it builds first. The same input always gives the same par. The cancel flag, when
// given, is read before each turn; once it is set the computation returns at once.
TPar ComputePar(const TParInput& input, const std::atomic<bool>* cancel = nullptr);
