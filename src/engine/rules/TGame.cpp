/*
 * Plays moves by joining the board, the stock and the score with the borrowed tables and words
 * list. PutWord is the main path: it reads the word from the board, looks it up, and only for an
 * accepted word scores, fixes the letters and refills the stock.
 */
#include "TGame.h"

#include <utility>

#include "base/Text.h"
#include "engine/rules/FindWord.h"
#include "engine/rules/MyMath.h"
#include "engine/rules/Scoring.h"

TGame::TGame() : Random(&Math) {}

void TGame::SetRandomSource(TRandomSource* random) {
  Random = random != nullptr ? random : &Math;
}

// The :: reaches the free function, which this member's own name would otherwise hide.
char TGame::DrawLetter() { return ::DrawLetter(Tables, *Random); }

void TGame::RefillStockLetters() {
  Modified = true;
  StockLetters.FillEmptySlots(Tables, *Random);
}

void TGame::NewStockLetters() {
  for (int i = 0; i < GameBoard.LooseLettersCount(); ++i) {
    const TCellPosition position = GameBoard.LooseLetter(i);
    GameBoard.SetCell(position.Column, position.Row, 0, false);
  }
  GameBoard.ResetLooseLetters();
  // Refilling touches empty slots only, so the old letters must go first.
  ClearStockLetters();
  RefillStockLetters();
}

std::string TGame::FindWord() const { return ::FindWord(GameBoard); }

TPutWordOutcome TGame::PutWord(const TPutWordOptions& options) {
  TPutWordOutcome outcome;
  std::string word = FindWord();
  if (word.empty()) return outcome;
  // Flipping comes before the lookup, so the reversed word is the one checked, reported and
  // perhaps added.
  if (options.Flipped) word = ReverseText(word);

  outcome.Found = true;
  outcome.Known = WordsList != nullptr && WordsList->IsInWordsList(word);
  outcome.ValidWordText = ValidWordText(word, outcome.Known);
  outcome.Word = std::move(word);
  if (!outcome.Known) {
    // A refused word still returns with its text and Found set, while score, board and stock stay
    // untouched.
    if (!options.AllowUnknownWords) return outcome;
    if (options.AddToWordsList && WordsList != nullptr) {
      WordsList->AddNewWord(outcome.Word);
      outcome.Added = true;
    }
  }

  // The score must be taken before FixLooseLetters empties the list, after which it would be 0. A
  // gain of 20 on a score of 2147483640 ends at 2147483647.
  outcome.Gained = LooseLettersScore();
  GameScore = AddToScore(GameScore, outcome.Gained);
  GameBoard.FixLooseLetters();
  RefillStockLetters();
  outcome.Accepted = true;
  return outcome;
}

bool TGame::TakeBackNewWords(const TWordsList::TMark& mark, std::uint64_t versionAfter) {
  return WordsList != nullptr && WordsList->TakeBackAddedWords(mark, versionAfter);
}

std::int32_t TGame::LooseLettersScore() const { return ::LooseLettersScore(GameBoard, Tables); }

std::string TGame::ScoreText(std::int32_t possibleScore) const {
  return ::ScoreText(GameScore, possibleScore);
}

std::string TGame::LetterScoreText(char letter) const {
  return ::LetterScoreText(letter, Tables);
}
