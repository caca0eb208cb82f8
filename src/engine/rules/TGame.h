#pragma once

#include <cstdint>
#include <string>

#include "engine/rules/TBoard.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TPutWordOutcome.h"
#include "engine/rules/TRandomSource.h"
#include "engine/rules/TStock.h"
#include "engine/rules/TWordsList.h"

// The game as the main window plays it: the board, the stock, the score and the modified
// flag, with the letter tables and the words list of the current dictionary. The window
// owns one TGame, shows what it holds after each handler, and takes every label's text
// from it.
//
// The tables, the words list and the random source are not owned and may be changed at any
// time. Null tables act as tables of zeros; a null words list as an empty list to which
// nothing can be added. The random source defaults to Math.
class TGame {
 public:
  TGame();

  void SetTables(const TLetterTables* tables) { Tables = tables; }
  void SetWordsList(TWordsList* wordsList) { WordsList = wordsList; }
  // Null restores Math.
  void SetRandomSource(TRandomSource* random);
  TRandomSource& RandomSource() const { return *Random; }
  const TLetterTables* CurrentTables() const { return Tables; }
  const TWordsList* CurrentWordsList() const { return WordsList; }

  TBoard& Board() { return GameBoard; }
  const TBoard& Board() const { return GameBoard; }
  TStock& Stock() { return StockLetters; }
  const TStock& Stock() const { return StockLetters; }

  std::int32_t Score() const { return GameScore; }
  // For a new game (0) and a game file's stored score.
  void SetScore(std::int32_t score) { GameScore = score; }
  bool GameModified() const { return Modified; }
  void SetGameModified(bool modified) { Modified = modified; }

  // A letter drawn by the current letter probabilities.
  char DrawLetter();
  // Marks the game modified, then fills every empty stock slot, slot 1 first.
  void RefillStockLetters();
  // Empties all seven stock slots.
  void ClearStockLetters() { StockLetters.Clear(); }
  // "New stock letters": every loose letter's cell is emptied (in list order, each
  // repainted), the loose-letter list is reset, the stock is cleared and dealt anew, and
  // the game is marked modified. The score stays.
  void NewStockLetters();

  // The word the loose letters form, or empty (see FindWord.h).
  std::string FindWord() const;
  // A press of "Put word on board" or "Put flipped word" (options.Flipped), with the ticks
  // of "Allow unknown words" and "Automatically add unknown words to words list". An accepted move
  // adds LooseLettersScore to the score (kept at most MaxScore), fixes the loose letters and
  // refills the stock. Failures of the words list (out of memory) pass on as they are, before the
  // score or the board changed.
  TPutWordOutcome PutWord(const TPutWordOptions& options);
  // Takes back the words appended to the words list since the mark (see
  // TWordsList::TakeBackAddedWords); false when none could be.
  bool TakeBackNewWords(const TWordsList::TMark& mark, std::uint64_t versionAfter);

  // What the loose letters would earn now.
  std::int32_t LooseLettersScore() const;
  // The score label's text with the given possible score (ShowScore).
  std::string ScoreText(std::int32_t possibleScore) const;
  // The letter score label's text for a letter, empty for 0 (ShowLetterScore).
  std::string LetterScoreText(char letter) const;

 private:
  TBoard GameBoard;
  TStock StockLetters;
  std::int32_t GameScore = 0;
  bool Modified = false;
  const TLetterTables* Tables = nullptr;
  TWordsList* WordsList = nullptr;
  TRandomSource* Random;
};
