/*
 * Runs a challenge turn by turn on the caller's game. Start and Resume set up the bag and the
 * drawing position; PutWord and Exchange change the game, refill the stock, append to the move
 * list and then call BeginTurn, which searches for the new turn's best move and decides whether
 * the challenge is over. Bag stays whole and Drawn moves forward through it, so the letters handed
 * out are always its first Drawn letters.
 */
#include "TChallenge.h"

#include <algorithm>
#include <utility>

#include "base/Text.h"
#include "engine/rules/Scoring.h"

namespace {

// The top or left end and the direction of the word the loose letters form; FindWord has
// found one, so at least two letters are loose and lie in one line.
void FindPlace(const TBoard& board, TChallengeMove& move) {
  const TCellPosition first = board.LooseLetter(0);
  bool vertical = true;
  int start = first.Row;
  // The word counts as vertical until a loose letter lies in another column.
  for (int i = 1; i < board.LooseLettersCount(); ++i) {
    if (board.LooseLetter(i).Column != first.Column) vertical = false;
  }
  if (vertical) {
    // Starts at the topmost loose letter and walks up over letters already on the board: loose
    // letters in rows 5 and 7 with a fixed one in row 4 give row 4.
    for (int i = 0; i < board.LooseLettersCount(); ++i) start = std::min(start, board.LooseLetter(i).Row);
    while (board.HoldsLetter(first.Column, start - 1)) --start;
    move.Column = first.Column;
    move.Row = start;
  } else {
    start = first.Column;
    for (int i = 0; i < board.LooseLettersCount(); ++i) {
      start = std::min(start, board.LooseLetter(i).Column);
    }
    while (board.HoldsLetter(start - 1, first.Row)) --start;
    move.Column = start;
    move.Row = first.Row;
  }
  move.Vertical = vertical;
}

}  // namespace

std::optional<TMove> BestMoveNow(const TGame& game, TMoveFinder& finder) {
  TBoard board = game.Board();
  // The copy must not report its changes to the observer of the real board.
  board.SetObserver(nullptr);
  TStock stock = game.Stock();
  int slot = 1;
  for (int i = 0; i < board.LooseLettersCount(); ++i) {
    const TCellPosition position = board.LooseLetter(i);
    TBoardCell& cell = board.Cell(position.Column, position.Row);
    while (slot <= StockSize && !stock.IsEmpty(slot)) ++slot;
    // The filled slot is no longer empty, so the search for the next letter's slot moves past it.
    if (slot <= StockSize && cell.Letter != 0) stock.SetLetter(slot, cell.Letter);
    cell = TBoardCell{};
  }
  board.ResetLooseLetters();
  return finder.FindBestMove(board, stock, game.CurrentTables());
}

void TChallenge::Start(TGame& game, const TDeal& deal, TMoveFinder& finder) {
  *this = TChallenge{};
  WasStarted = true;
  CurrentDeal = deal;
  Bag = DealLetters(deal, game.CurrentTables());
  TBoard& board = game.Board();
  board.ColumnsCount = deal.Columns;
  board.RowsCount = deal.Rows;
  // The bag, the empty board and the empty stock must be ready before FillStock, and the stock
  // before BeginTurn searches it.
  board.ClearBoard(deal.Columns, deal.Rows);
  game.SetScore(0);
  game.ClearStockLetters();
  FillStock(game);
  game.SetGameModified(false);
  BeginTurn(game, finder);
}

void TChallenge::Resume(TGame& game, const TSavedChallenge& saved, const std::string& dictionary,
                        TMoveFinder& finder) {
  *this = TChallenge{};
  WasStarted = true;
  CurrentDeal = TDeal{saved.Deal, dictionary, game.Board().ColumnsCount, game.Board().RowsCount};
  Bag = DealLetters(CurrentDeal, game.CurrentTables());
  Practice = saved.Practice;
  // The saved letters must be a prefix of the bag. If seven were saved and the fifth differs, the
  // challenge becomes practice and the next letter drawn is still the bag's eighth.
  if (saved.Drawn.size() > Bag.size() || Bag.compare(0, saved.Drawn.size(), saved.Drawn) != 0) {
    Practice = true;
  }
  // Drawn may not pass the end of the bag, or the unsigned subtraction in LettersLeft would wrap
  // around.
  Drawn = std::min(saved.Drawn.size(), Bag.size());
  MoveList = saved.Moves;
  End = saved.End;
  // The best score is not saved, so a running challenge searches for it again; an ended one keeps
  // its end without a search.
  if (End == TChallengeEnd::None) BeginTurn(game, finder);
}

TPutWordOutcome TChallenge::PutWord(TGame& game, bool flipped, TMoveFinder& finder) {
  TPutWordOutcome outcome;
  if (!Running()) return outcome;
  std::string word = game.FindWord();
  if (word.empty()) return outcome;
  if (flipped) word = ReverseText(word);

  TChallengeMove move;
  // Place and score are both taken from the loose letters, so they must be read before
  // FixLooseLetters.
  FindPlace(game.Board(), move);
  outcome.Found = true;
  const TWordsList* list = game.CurrentWordsList();
  outcome.Known = list != nullptr && list->IsInWordsList(word);
  outcome.ValidWordText = ValidWordText(word, outcome.Known);
  outcome.Word = std::move(word);
  // A refused word leaves Found set and Accepted unset; score, stock and turn count stay as they
  // were.
  if (!outcome.Known) return outcome;

  outcome.Gained = game.LooseLettersScore();
  game.SetScore(AddToScore(game.Score(), outcome.Gained));
  game.Board().FixLooseLetters();
  game.SetGameModified(true);
  FillStock(game);
  outcome.Accepted = true;

  move.Turn = static_cast<int>(MoveList.size()) + 1;
  move.Word = outcome.Word;
  move.Flipped = flipped;
  move.Score = outcome.Gained;
  // TurnBest still belongs to the turn just played; BeginTurn overwrites it for the next one.
  move.BestScore = TurnBest;
  MoveList.push_back(std::move(move));
  BeginTurn(game, finder);
  return outcome;
}

bool TChallenge::Exchange(TGame& game, TMoveFinder& finder) {
  if (!Running()) return false;
  TBoard& board = game.Board();
  for (int i = 0; i < board.LooseLettersCount(); ++i) {
    const TCellPosition position = board.LooseLetter(i);
    board.SetCell(position.Column, position.Row, 0, false);
  }
  // Only after the loop, which reads the positions from this list.
  board.ResetLooseLetters();
  game.ClearStockLetters();
  game.SetGameModified(true);
  // Discarded letters do not return to the bag. With an empty bag the stock stays empty, and
  // BeginTurn ends the challenge as AllLettersUsed.
  FillStock(game);

  TChallengeMove move;
  move.Turn = static_cast<int>(MoveList.size()) + 1;
  move.Exchange = true;
  move.BestScore = TurnBest;
  MoveList.push_back(std::move(move));
  BeginTurn(game, finder);
  return true;
}

void TChallenge::EndByPlayer() {
  if (Running()) End = TChallengeEnd::EndedByPlayer;
}

int TChallenge::LettersLeft() const { return static_cast<int>(Bag.size() - Drawn); }

std::string TChallenge::LettersLeftText() const {
  return "Letters left: " + std::to_string(LettersLeft());
}

int TChallenge::WordsPut() const {
  return static_cast<int>(std::count_if(MoveList.begin(), MoveList.end(),
                                        [](const TChallengeMove& move) { return !move.Exchange; }));
}

TSavedChallenge TChallenge::Saved() const {
  TSavedChallenge saved;
  saved.Deal = CurrentDeal.Number;
  saved.Drawn = Bag.substr(0, Drawn);
  saved.Practice = Practice;
  saved.End = End;
  saved.Moves = MoveList;
  return saved;
}

void TChallenge::FillStock(TGame& game) { DrawFromBag(game.Stock(), Bag, Drawn); }

bool TChallenge::StockIsEmpty(const TGame& game) const {
  // Loose letters still belong to the player, so a stock laid out completely on the board is not
  // empty.
  return StockSlotsEmpty(game.Stock()) && game.Board().LooseLettersCount() == 0;
}

void TChallenge::BeginTurn(const TGame& game, TMoveFinder& finder) {
  TurnBest = 0;
  if (LettersLeft() == 0 && StockIsEmpty(game)) {
    End = TChallengeEnd::AllLettersUsed;
    return;
  }
  const std::optional<TMove> best = BestMoveNow(game, finder);
  if (best) TurnBest = best->Score;
  // While the bag holds letters, a turn without a move goes on, since an exchange can still bring
  // one.
  if (LettersLeft() == 0 && !best) End = TChallengeEnd::NoMoveLeft;
}
