#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/challenge/TChallengeMove.h"
#include "engine/challenge/TDeal.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TMoveFinder.h"
#include "engine/rules/TPutWordOutcome.h"

// How a challenge ended.
enum class TChallengeEnd {
  // Still running.
  None = 0,
  // The bag and the stock are empty.
  AllLettersUsed = 1,
  // The bag is empty and the move finder finds no move for the stock.
  NoMoveLeft = 2,
  // The player ended it ("End challenge").
  EndedByPlayer = 3,
};

// What the game file keeps of a running or ended challenge beyond the classic game (see
// ChallengeFileSection.h).
struct TSavedChallenge {
  std::int32_t Deal = MinDealNumber;
  // The deal's letters handed out so far (stock refills and exchanges), in order.
  std::string Drawn;
  bool Practice = false;
  TChallengeEnd End = TChallengeEnd::None;
  std::vector<TChallengeMove> Moves;
  friend bool operator==(const TSavedChallenge&, const TSavedChallenge&) = default;
};

// The rules of a challenge game, played on a TGame that belongs to the caller (the game
// session): a numbered deal, a finite bag drawn whole at the start, only words of the words
// list, "New stock letters" as an exchange that costs letters, and an end.
//
// How a session uses it, in place of the classic commands while a challenge runs:
//   Start (or Resume after a game file was read and its dictionary loaded);
//   laying, moving and taking back letters and shuffling the stock stay the game's own;
//   "Put word on board" / "Put flipped word" -> PutWord; "New stock letters" -> Exchange;
//   "End challenge" -> EndByPlayer; the hint or an undo -> MarkPractice (an undo restores a
//   copy of this object kept with the command, then marks practice);
//   the letters-left label -> LettersLeftText; at the end, MakeChallengeResult with the par
//   (ChallengePar.h) and TChallengeRecords::NoteResult.
//
// The game's tables and words list are the deal's; the game's random source is never used,
// so the stock letters come from the bag only (a shuffle with its own generator changes no
// letter to come). Every operation that ends a turn asks the move finder for the best move
// of the new turn (one search; the first builds the finder's index), which is both the
// turn's "best score" in the result and the end test once the bag is empty. The finder must
// index the game's words list.
//
// A plain value: copying it keeps the whole state of the challenge (not the game's).
class TChallenge {
 public:
  // Deals a new challenge on the game: the board is emptied to the deal's size, the score is
  // 0, the stock takes the first seven letters of the deal and the game is not modified.
  void Start(TGame& game, const TDeal& deal, TMoveFinder& finder);
  // Takes up a challenge read from a game file, once the game itself (board, stock, score)
  // was read and the deal's dictionary is loaded. The deal's size is the board's. When the
  // letters drawn so far are not how the deal begins with these tables (the dictionary
  // changed, or the file was edited), the challenge goes on from the deal's own letters after
  // as many, and is marked practice.
  void Resume(TGame& game, const TSavedChallenge& saved, const std::string& dictionary,
              TMoveFinder& finder);

  bool Running() const { return WasStarted && End == TChallengeEnd::None; }
  bool Started() const { return WasStarted; }
  TChallengeEnd EndReason() const { return End; }
  const TDeal& Deal() const { return CurrentDeal; }

  // "Put word on board" (flipped false) or "Put flipped word": a word of the words list is
  // scored, fixed and the stock refilled from the bag, as far as it holds letters; any other
  // word is refused with the letters left loose, and nothing is ever added to the words list.
  // Does nothing (Found false) once the challenge has ended.
  TPutWordOutcome PutWord(TGame& game, bool flipped, TMoveFinder& finder);
  // "New stock letters": the loose letters and the seven stock letters are discarded and the
  // stock takes the next seven letters of the bag (fewer when it holds fewer). False, and
  // nothing changes, once the challenge has ended.
  bool Exchange(TGame& game, TMoveFinder& finder);
  // "End challenge". Nothing changes once the challenge has ended.
  void EndByPlayer();
  // The hint or an undo was used: the challenge sets no record.
  void MarkPractice() { Practice = true; }
  bool IsPractice() const { return Practice; }

  // Letters still in the bag (not counting the stock).
  int LettersLeft() const;
  // "Letters left: 93"
  std::string LettersLeftText() const;
  // The best score the current turn offers (0 when no move exists).
  std::int32_t TurnBestScore() const { return TurnBest; }
  // Words put on the board so far (exchanges not counted), for the par "after as many moves".
  int WordsPut() const;
  const std::vector<TChallengeMove>& Moves() const { return MoveList; }
  // The whole deal, in drawing order (the par's input).
  const std::string& Letters() const { return Bag; }

  TSavedChallenge Saved() const;

 private:
  void FillStock(TGame& game);
  // Finds the new turn's best move and ends the challenge when the bag and the stock are
  // empty or the bag is empty and no move is left.
  void BeginTurn(const TGame& game, TMoveFinder& finder);
  bool StockIsEmpty(const TGame& game) const;

  bool WasStarted = false;
  TDeal CurrentDeal;
  std::string Bag;
  // Letters of Bag handed out so far.
  std::size_t Drawn = 0;
  bool Practice = false;
  TChallengeEnd End = TChallengeEnd::None;
  std::int32_t TurnBest = 0;
  std::vector<TChallengeMove> MoveList;
};

// The best move that the board's fixed letters and every stock letter, the loose ones taken
// back into the stock, offer now; the game itself is not touched.
std::optional<TMove> BestMoveNow(const TGame& game, TMoveFinder& finder);
