// One game played through the session as the window plays it: drags, typing, the hint,
// taking letters back, putting words and new stock letters, then every step taken back
// alone, and "Undo last move" taking back whole moves. No window is involved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixtures.h"
#include "base/Err.h"
#include "engine/rules/TGameSnapshot.h"
#include "engine/rules/TMath.h"
#include "engine/session/TGameSession.h"

namespace {

class TGameSessionTest : public ::testing::Test {
 protected:
  TGameSessionTest() {
    Err.ClearError();
    Session.Dictionary().Tables =
        MakeTables({{'A', 5}, {'C', 2}, {'D', 2}, {'G', 2}, {'O', 4}, {'S', 3}, {'T', 4}},
                   {{'A', 1}, {'C', 3}, {'D', 2}, {'G', 2}, {'O', 1}, {'S', 1}, {'T', 1}},
                   {0, 2, 4, 6, 8, 10, 50});
    Session.Dictionary().WordsList.SetFromText("CAT\r\nDOG\r\nGOT\r\nTO\r\n");
    Session.Game().SetRandomSource(&Random);
    TBoard& board = Session.Game().Board();
    board.ColumnsCount = 10;
    board.RowsCount = 10;
    board.ClearBoard(10, 10);
    Session.NewStockLetters();
    Session.StartNewHistory();
    SetStock("GODCATS");
  }

  void SetStock(const std::string& letters) {
    for (int slot = 1; slot <= StockSize; ++slot) {
      const char letter = letters[static_cast<std::size_t>(slot - 1)];
      Session.Game().Stock().SetLetter(slot, letter == '.' ? 0 : letter);
    }
  }
  std::string StockText() const {
    std::string text;
    for (int slot = 1; slot <= StockSize; ++slot) {
      const char letter = Session.Stock().Letter(slot);
      text += letter == 0 ? '.' : letter;
    }
    return text;
  }
  // One row of the board: "." empty, upper case fixed, lower case loose.
  std::string Row(int row) const {
    std::string text;
    for (int column = 0; column < Session.Board().ColumnsCount; ++column) {
      const TBoardCell& cell = Session.Board().Cell(column, row);
      text += cell.Letter == 0 ? '.'
              : cell.Loose     ? static_cast<char>(cell.Letter - 'A' + 'a')
                               : cell.Letter;
    }
    return text;
  }

  // The whole state a step may change, to compare after it is taken back.
  struct TState {
    TGameSnapshot Game;
    TSlotProvenance Provenance;
    friend bool operator==(const TState&, const TState&) = default;
  };
  TState State() const { return {TGameSnapshot(Session.Game()), Session.Provenance()}; }

  TMath Random{20261226};
  TMath ShuffleRandom{7};
  TGameSession Session;
};

// Catches a step that changes the board or the stock in a way its undo does not bring back
// (a cell, a loose letter's place in the list, a slot, the score, the modified flag, the
// generator, a remembered slot), and typing or taking back that picks the wrong slot or cell.
TEST_F(TGameSessionTest, AWholeGameOfDragsAndTypingIsTakenBackStepByStep) {
  std::vector<std::pair<std::string, TState>> before;
  auto step = [&](const char* name, auto play) {
    before.emplace_back(name, State());
    const auto size = Session.History().Count();
    play();
    EXPECT_EQ(Session.History().Count(), size + 1) << name << " was not kept";
  };

  step("drop C", [&] {
    const TPlacement laid = Session.DropStockLetter(4, {3, 7});
    EXPECT_TRUE(laid.Done);
    EXPECT_EQ(laid.Cell, (TCellPosition{3, 7}));
  });
  step("drop A off its place", [&] { Session.DropStockLetter(5, {4, 2}); });
  step("move A", [&] { Session.MoveLooseLetter({4, 2}, {4, 7}); });
  EXPECT_EQ(Row(2), "..........");
  step("type T", [&] {
    const TPlacement typed = Session.TypeLetter('T', {4, 7}, {1, 0});
    // The cursor's cell holds the A: the T goes to the next empty cell.
    EXPECT_EQ(typed.Cell, (TCellPosition{5, 7}));
    EXPECT_EQ(typed.Slot, 6);
  });
  EXPECT_EQ(Row(7), "...cat....");
  EXPECT_EQ(StockText(), "GOD...S");
  EXPECT_TRUE(Session.Game().GameModified());
  step("swap", [&] { Session.SwapStockSlots(1, 7); });
  EXPECT_EQ(StockText(), "SOD...G");
  step("put CAT", [&] {
    const TPutWordOutcome put = Session.PutWord({});
    EXPECT_TRUE(put.Accepted);
    EXPECT_EQ(put.Word, "CAT");
  });
  EXPECT_EQ(Session.Game().Score(), 9);
  EXPECT_EQ(Row(7), "...CAT....");
  SetStock("SODCATG");

  // A dropped S (its slot not remembered), then down to the fixed T: G from slot 7 and O
  // from slot 2, each remembered.
  step("drop S", [&] { Session.DropStockLetter(1, {0, 0}); });
  step("type G", [&] { Session.TypeLetter('G', {5, 5}, {0, 1}); });
  step("type O", [&] { Session.TypeLetter('O', {5, 6}, {0, 1}); });
  step("take back newest", [&] {
    const TPlacement taken = Session.TakeBackNewestLooseLetter();
    EXPECT_TRUE(taken.Done);
    EXPECT_EQ(taken.Cell, (TCellPosition{5, 6}));
  });
  // Slot 1 is empty too, but the O came from slot 2.
  EXPECT_EQ(StockText(), ".ODCAT.");
  step("type O again", [&] { Session.TypeLetter('O', {5, 6}, {0, 1}); });
  // The S, the O and the G go back to the slots they came from.
  step("take back all", [&] { EXPECT_TRUE(Session.TakeBackLooseLetters()); });
  EXPECT_EQ(StockText(), "SODCATG");
  step("shuffle", [&] { Session.ShuffleStock(ShuffleRandom); });
  SetStock("SODCATG");
  step("type G", [&] { Session.TypeLetter('G', {5, 5}, {0, 1}); });
  step("type O", [&] { Session.TypeLetter('O', {5, 6}, {0, 1}); });
  step("put GOT", [&] { EXPECT_TRUE(Session.PutWord({}).Accepted); });
  EXPECT_EQ(Session.Game().Score(), 14);
  step("new stock", [&] { Session.NewStockLetters(); });
  SetStock("DOGQQQQ");
  step("hint", [&] {
    const auto move = Session.FindBestMove();
    ASSERT_TRUE(move.has_value());
    Session.LayMove(*move);
    EXPECT_EQ(Session.Board().LooseLettersCount(), static_cast<int>(move->Letters.size()));
  });

  while (!before.empty()) {
    const auto& [name, state] = before.back();
    ASSERT_TRUE(Session.UndoStep()) << name;
    EXPECT_TRUE(TGameSnapshot(Session.Game()) == state.Game) << "undo of " << name;
    // The letters a move brings back come with the slots they were laid from.
    EXPECT_TRUE(Session.Provenance() == state.Provenance) << "undo of " << name;
    before.pop_back();
  }
  EXPECT_FALSE(Session.UndoStep());
  EXPECT_EQ(Row(7), "..........");
  EXPECT_EQ(StockText(), "GODCATS");
  EXPECT_EQ(Session.Game().Score(), 0);
}

// Catches "Undo last move" that takes back only the steps after a move, stops short of the
// move, or takes back the letters laid before the game's first move.
TEST_F(TGameSessionTest, UndoLastMoveTakesBackTheMoveWithTheStepsAfterIt) {
  for (const auto& [slot, column] : {std::pair{4, 3}, {5, 4}, {6, 5}}) {
    ASSERT_TRUE(Session.DropStockLetter(slot, {column, 7}).Done);
  }
  EXPECT_FALSE(Session.UndoLastMove());
  EXPECT_EQ(Row(7), "...cat....");

  const TGameSnapshot beforePut(Session.Game());
  const TSlotProvenance slotsBeforePut = Session.Provenance();
  ASSERT_FALSE(slotsBeforePut.Empty());
  ASSERT_TRUE(Session.PutWord({}).Accepted);
  Session.TypeLetter(Session.Stock().Letter(1), {6, 7}, {1, 0});
  Session.DropStockLetter(2, {0, 0});
  ASSERT_EQ(Session.Board().LooseLettersCount(), 2);
  EXPECT_TRUE(Session.UndoLastMove());
  EXPECT_TRUE(TGameSnapshot(Session.Game()) == beforePut);
  EXPECT_TRUE(Session.Provenance() == slotsBeforePut);
  EXPECT_FALSE(Session.UndoLastMove());
  // The drops before the first move are still steps of their own.
  EXPECT_TRUE(Session.UndoStep());
  EXPECT_EQ(Row(7), "...ca.....");
}

// Catches a step that did nothing but is kept (so that undo would seem to do nothing), and
// a drop refused for an eighth loose letter that changes the board or the stock.
TEST_F(TGameSessionTest, StepsThatChangeNothingAreNotKept) {
  const struct {
    const char* Name;
    TPlacement (*Play)(TGameSession&);
  } rows[] = {
      {"type a letter the stock lacks",
       [](TGameSession& s) {
         return s.TypeLetter('X', {0, 0}, {1, 0});
       }},
      {"type with no empty cell ahead",
       [](TGameSession& s) {
         return s.TypeLetter('G', {9, 9}, {1, 0});
       }},
      {"take back with nothing loose",
       [](TGameSession& s) { return s.TakeBackNewestLooseLetter(); }},
      {"swap two empty slots",
       [](TGameSession& s) {
         s.Game().Stock().SetLetter(1, 0);
         s.Game().Stock().SetLetter(2, 0);
         return s.SwapStockSlots(1, 2);
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Session.Game().Board().SetCell(9, 9, 'Q', false);
    const auto count = Session.History().Count();
    EXPECT_FALSE(row.Play(Session).Done);
    EXPECT_EQ(Session.History().Count(), count);
  }

  SetStock("GODCATS");
  for (int column = 0; column < 7; ++column) Session.DropStockLetter(column + 1, {column, 0});
  SetStock("GODCATS");
  const TGameSnapshot full(Session.Game());
  const auto count = Session.History().Count();
  EXPECT_THROW(Session.DropStockLetter(1, {0, 1}), TRaisedErr);
  EXPECT_EQ(Err.Description, "Too many loose letters.");
  Err.ClearError();
  EXPECT_TRUE(TGameSnapshot(Session.Game()) == full);
  EXPECT_EQ(Session.History().Count(), count);
}

// Catches a take-back with no free slot that loses the letter, overwrites a slot, or tells
// the window the letter went back.
TEST_F(TGameSessionTest, TakingBackWithNoFreeSlotLeavesTheLetterLoose) {
  ASSERT_EQ(Session.TypeLetter('C', {0, 0}, {1, 0}).Slot, 4);
  SetStock("GODXATS");
  const TPlacement taken = Session.TakeBackNewestLooseLetter();
  EXPECT_EQ(taken.Slot, 0);
  EXPECT_EQ(taken.Cell, (TCellPosition{0, 0}));
  EXPECT_TRUE(Session.TakeBackLooseLetters());
  EXPECT_EQ(Row(0), "c.........");
  EXPECT_EQ(StockText(), "GODXATS");
}

// Catches a take-back that reorders the stock: a dragged letter that forgot its slot, a
// remembered slot left behind when its letter was moved on the board or dragged back to the
// stock, a letter without a slot of its own (read from a game file) taking another letter's
// slot, and letters that an undone move brings back without their slots.
TEST_F(TGameSessionTest, TakingLettersBackRestoresTheStockOrder) {
  struct TCase {
    const char* Name;
    std::function<void()> Lay;
    bool Newest;  // only the newest letter back (Backspace)
    std::string Stock;
  };
  const TCase cases[] = {
      {"dropped",
       [&] {
         Session.DropStockLetter(4, {3, 7});
         Session.DropStockLetter(2, {4, 7});
         Session.DropStockLetter(6, {5, 7});
       },
       false, "GODCATS"},
      {"dropped, Backspace",
       [&] {
         Session.DropStockLetter(4, {3, 7});
         Session.DropStockLetter(5, {4, 7});
       },
       true, "GOD.ATS"},
      {"typed, the newest moved",
       [&] {
         Session.TypeLetter('C', {3, 7}, {1, 0});
         Session.TypeLetter('A', {4, 7}, {1, 0});
         Session.MoveLooseLetter({4, 7}, {4, 8});
         Session.MoveLooseLetter({4, 8}, {0, 0});
       },
       false, "GODCATS"},
      {"dragged back to the stock, then laid again",
       [&] {
         Session.TypeLetter('C', {3, 7}, {1, 0});
         Session.ReturnLooseLetter({3, 7}, 4);
         EXPECT_TRUE(Session.Provenance().Empty());
         Session.DropStockLetter(5, {3, 7});
         Session.DropStockLetter(4, {4, 7});
       },
       false, "GODCATS"},
      {"one without a slot of its own",
       [&] {
         Session.TypeLetter('C', {3, 7}, {1, 0});
         Session.DropStockLetter(5, {4, 7});
         // As a game file leaves it: a loose letter and an empty slot, nothing remembered.
         Session.Game().Stock().SetLetter(7, 0);
         Session.Game().Board().AddLooseLetter(5, 7);
         Session.Game().Board().SetCell(5, 7, 'Q', true);
       },
       false, "GODCATQ"},
      {"brought back by undoing the move",
       [&] {
         Session.DropStockLetter(4, {3, 7});
         Session.DropStockLetter(5, {4, 7});
         Session.DropStockLetter(6, {5, 7});
         ASSERT_TRUE(Session.PutWord({}).Accepted);
         Session.TypeLetter(Session.Stock().Letter(1), {6, 7}, {1, 0});
         ASSERT_TRUE(Session.UndoLastMove());
       },
       false, "GODCATS"},
      {"brought back by undoing new stock letters",
       [&] {
         Session.DropStockLetter(6, {3, 7});
         Session.DropStockLetter(1, {4, 7});
         Session.NewStockLetters();
         ASSERT_TRUE(Session.UndoStep());
       },
       false, "GODCATS"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Session.StartGame(10, 10);
    SetStock("GODCATS");
    c.Lay();
    if (c.Newest) {
      EXPECT_TRUE(Session.TakeBackNewestLooseLetter().Done);
    } else {
      EXPECT_TRUE(Session.TakeBackLooseLetters());
      EXPECT_EQ(Session.Board().LooseLettersCount(), 0);
      EXPECT_TRUE(Session.Provenance().Empty());
    }
    EXPECT_EQ(StockText(), c.Stock);
  }
}

// Catches the typing cursor's start cell found other than nearest the centre, ring by ring.
TEST_F(TGameSessionTest, EmptyCellNearCentreWalksOutwardRingByRing) {
  EXPECT_EQ(Session.EmptyCellNearCentre(), (TCellPosition{4, 4}));
  TBoard& board = Session.Game().Board();
  board.SetCell(4, 4, 'A', false);
  EXPECT_EQ(Session.EmptyCellNearCentre(), (TCellPosition{3, 3}));
  for (int row = 0; row < 10; ++row) {
    for (int column = 0; column < 10; ++column) board.SetCell(column, row, 'A', false);
  }
  board.SetCell(9, 0, 0, false);
  EXPECT_EQ(Session.EmptyCellNearCentre(), (TCellPosition{9, 0}));
  board.SetCell(9, 0, 'A', false);
  EXPECT_EQ(Session.EmptyCellNearCentre(), (TCellPosition{4, 4}));
  EXPECT_EQ(Session.NextEmptyCell({0, 0}, {1, 0}), std::nullopt);
}

// Catches a new game that keeps anything of the old one: its history (an undo brought the
// old cells back into a board of another size), a remembered slot, the score, loose letters.
TEST_F(TGameSessionTest, StartingAGameLeavesNothingOfTheOldOneToTakeBack) {
  Session.TypeLetter('C', {2, 2}, {1, 0});
  Session.TypeLetter('A', {2, 2}, {1, 0});
  Session.TypeLetter('T', {2, 2}, {1, 0});
  ASSERT_TRUE(Session.PutWord({}).Accepted);
  Session.TypeLetter('G', {2, 3}, {0, 1});
  ASSERT_GT(Session.Game().Score(), 0);
  const std::string stock = StockText();

  Session.StartGame(12, 11);
  EXPECT_EQ(Session.Board().ColumnsCount, 12);
  EXPECT_EQ(Session.Board().RowsCount, 11);
  EXPECT_EQ(Session.Board().LooseLettersCount(), 0);
  EXPECT_EQ(Session.Game().Score(), 0);
  EXPECT_FALSE(Session.Game().GameModified());
  EXPECT_TRUE(Session.Provenance().Empty());
  EXPECT_EQ(Session.History().Count(), 0u);
  EXPECT_FALSE(Session.UndoLastMove());
  EXPECT_FALSE(Session.UndoStep());
  for (int row = 0; row < 11; ++row) {
    for (int column = 0; column < 12; ++column) {
      EXPECT_EQ(Session.Board().Cell(column, row).Letter, 0);
    }
  }
  EXPECT_EQ(Row(2), "............");
  EXPECT_EQ(StockText(), stock);
}

}  // namespace
