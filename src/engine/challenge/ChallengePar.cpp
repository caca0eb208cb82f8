/*
 * Plays a whole deal without a player and records what the turns earned. MakeParInput copies what
 * the search needs out of the running game; ComputePar then loops over board, stock and drawing
 * position until the bag is used up and no move or no letter remains. The two score readers walk
 * the recorded turns afterwards.
 */
#include "ChallengePar.h"

#include "engine/rules/Scoring.h"
#include "engine/rules/TBoard.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TStock.h"

namespace {

struct TParPlay {
  // A reference, so the input must outlive the play.
  const std::string& Letters;
  std::size_t Drawn = 0;
  TStock Stock;

  void Fill() { DrawFromBag(Stock, Letters, Drawn); }
  bool StockEmpty() const { return StockSlotsEmpty(Stock); }
  // Empties one slot per call, so a move that lays two equal letters uses up two slots.
  void Take(char letter) {
    for (int slot = 1; slot <= StockSize; ++slot) {
      if (Stock.Letter(slot) == letter) {
        Stock.SetLetter(slot, 0);
        return;
      }
    }
  }
};

}  // namespace

TParInput MakeParInput(const TChallenge& challenge, const TGame& game,
                       const TMoveFinder* finder) {
  TParInput input;
  input.Letters = challenge.Letters();
  if (game.CurrentTables() != nullptr) input.Tables = *game.CurrentTables();
  input.WordsList = game.CurrentWordsList() != nullptr
                        ? std::make_shared<const TWordsList>(*game.CurrentWordsList())
                        : std::make_shared<const TWordsList>();
  input.Columns = challenge.Deal().Columns;
  input.Rows = challenge.Deal().Rows;
  if (finder != nullptr) {
    input.Finder = std::make_shared<TMoveFinder>(*finder);
    // Points the copied finder at the input's own words list, which the input keeps alive, instead
    // of the list it was copied with.
    input.Finder->SetIndexedWordsList(input.WordsList.get());
  }
  return input;
}

TPar ComputePar(const TParInput& input, const std::atomic<bool>* cancel) {
  TPar par;
  TBoard board;
  board.ColumnsCount = input.Columns;
  board.RowsCount = input.Rows;
  board.ClearBoard(input.Columns, input.Rows);
  TParPlay play{input.Letters, 0, TStock{}};
  play.Fill();
  TMoveFinder ownFinder;
  if (input.Finder == nullptr) ownFinder.SetWordsList(input.WordsList.get());
  TMoveFinder& finder = input.Finder != nullptr ? *input.Finder : ownFinder;

  for (;;) {
    if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) return par;
    const bool bagEmpty = play.Drawn == input.Letters.size();
    if (bagEmpty && play.StockEmpty()) break;
    std::optional<TMove> best = finder.FindBestMove(board, play.Stock, &input.Tables);
    TParTurn turn;
    if (!best) {
      // With letters left in the bag an exchange always draws further, so the loop comes to an
      // end.
      if (bagEmpty) break;
      play.Stock.Clear();
      play.Fill();
      turn.Exchange = true;
    } else {
      for (const TLaidLetter& laid : best->Letters) {
        board.Cell(laid.Column, laid.Row) = TBoardCell{laid.Letter, false};
        play.Take(laid.Letter);
      }
      par.Score = AddToScore(par.Score, best->Score);
      play.Fill();
      turn.Move = std::move(*best);
    }
    turn.ScoreAfter = par.Score;
    par.Turns.push_back(std::move(turn));
  }
  par.Complete = true;
  return par;
}

std::int32_t TPar::ScoreAfterWords(int words) const {
  std::int32_t score = 0;
  int counted = 0;
  for (const TParTurn& turn : Turns) {
    // With turns of 20, an exchange and 15, one word gives 20 and two give 35.
    if (turn.Exchange) continue;
    if (counted == words) break;
    score = turn.ScoreAfter;
    ++counted;
  }
  return score;
}

std::vector<std::int32_t> TPar::WordScores() const {
  std::vector<std::int32_t> scores;
  for (const TParTurn& turn : Turns) {
    if (!turn.Exchange) scores.push_back(turn.Move.Score);
  }
  return scores;
}
