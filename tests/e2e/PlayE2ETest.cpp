// A player's first move with the real mouse: "Work" > "New game", two stock letters
// dragged onto two neighbouring cells (one of them moved away and back), "Put word on
// board"; then "Difficulty" > "Tough" and a new game on a 30 x 30 board. What happened is
// read from the screen's pixels.
#include "ScreenPlay.h"

namespace {

using namespace std::chrono_literals;

class PlayE2ETest : public TScreenPlayTest {};

// Catches a window that cannot be played with the mouse: a menu that does not start a
// game, drags that do not lay or move letters, a put word that does not fix them or refill the
// stock, or a difficulty that does not reach the next board.
TEST_F(PlayE2ETest, NewGameTwoLettersDraggedAndPutThenToughBoard) {
  const auto start = std::chrono::steady_clock::now();
  Program = Session->StartProgram();
  Window = Session->WaitForWindow("^Gridlore$");
  ASSERT_FALSE(Window.empty()) << "the game's window did not appear";
  Layout.Window = Geometry(Window);
  ASSERT_GT(Layout.Window.Width, 760);
  // The window is drawn: its top-left corner is no longer the black of the bare screen.
  const TScreen empty = WaitForScreen(
      [&](const TScreen& s) { return !(s.At(Layout.Window.X + 3, Layout.Window.Y + 3) == Black); });
  Session->Screenshot("play-empty-window");

  // The menu's popup opens right under the menu bar, which tells the bar's height.
  auto work = OpenWorkMenu();
  ASSERT_TRUE(work.has_value()) << "the Work menu did not open";
  Layout.MenuHeight = work->Y - Layout.Window.Y;
  ASSERT_GT(Layout.MenuHeight, 8);
  ASSERT_LT(Layout.MenuHeight, 50);
  ASSERT_GT(Layout.ClientHeight(), 520);
  const TColour fixedColour = empty.At(Layout.BlankX(), Layout.BlankY());

  // Before a game: no board and an empty stock.
  EXPECT_EQ(empty.DarkPixels({Layout.BoardLeft(), Layout.BoardTop(), Layout.BoardWidth(),
                              Layout.BoardHeight()}),
            0);
  for (int slot = 1; slot <= 7; ++slot) {
    EXPECT_EQ(empty.DarkPixels(Layout.StockInside(slot)), 0) << slot;
  }

  Click(work->X + 30, work->Y + 10);
  ASSERT_TRUE(WaitForNoPopup());
  TScreen screen = WaitForScreen([&](const TScreen& s) {
    const TRect last = Layout.Cell(14, 14, 15);
    return s.At(Layout.BoardLeft(), Layout.BoardTop()) == Black &&
           s.At(last.X + last.Width - 1, last.Y + last.Height - 1) == Black &&
           s.DarkPixels(Layout.StockInside(7)) > 20;
  });
  ASSERT_EQ(screen.At(Layout.BoardLeft(), Layout.BoardTop()), Black) << "no board after New game";
  for (int slot = 1; slot <= 7; ++slot) {
    EXPECT_GT(screen.DarkPixels(Layout.StockInside(slot)), 20) << "stock slot " << slot;
  }
  EXPECT_EQ(screen.At(CentreX(Layout.CellInside(7, 7, 15)), Layout.CellInside(7, 7, 15).Y),
            fixedColour);

  // Two stock letters onto two neighbouring cells: each becomes a loose letter.
  const struct {
    int Slot;
    int Column;
  } drops[] = {{1, 7}, {2, 8}};
  for (const auto& drop : drops) {
    SCOPED_TRACE("slot " + std::to_string(drop.Slot));
    const TRect from = Layout.StockSlot(drop.Slot);
    const TRect to = Layout.Cell(drop.Column, 7, 15);
    DragWithMouse(CentreX(from), CentreY(from), CentreX(to), CentreY(to));
    const TRect inside = Layout.CellInside(drop.Column, 7, 15);
    screen = WaitForScreen([&](const TScreen& s) {
      return s.At(inside.X, inside.Y) == White && s.DarkPixels(inside) > 20 &&
             s.DarkPixels(Layout.StockInside(drop.Slot)) == 0;
    });
    EXPECT_EQ(screen.At(inside.X, inside.Y), White);
    EXPECT_GT(screen.DarkPixels(inside), 20);
    EXPECT_EQ(screen.DarkPixels(Layout.StockInside(drop.Slot)), 0);
  }
  // A loose letter moves from cell to cell (its drag starts over its own cell, which
  // refuses it): down two rows and back.
  const struct {
    int FromRow;
    int ToRow;
  } moves[] = {{7, 9}, {9, 7}};
  for (const auto& move : moves) {
    SCOPED_TRACE("row " + std::to_string(move.FromRow) + " to " + std::to_string(move.ToRow));
    const TRect from = Layout.Cell(8, move.FromRow, 15);
    const TRect to = Layout.Cell(8, move.ToRow, 15);
    DragWithMouse(CentreX(from), CentreY(from), CentreX(to), CentreY(to));
    const TRect left = Layout.CellInside(8, move.FromRow, 15);
    const TRect reached = Layout.CellInside(8, move.ToRow, 15);
    screen = WaitForScreen([&](const TScreen& s) {
      return s.At(reached.X, reached.Y) == White && s.DarkPixels(reached) > 20 &&
             s.At(left.X, left.Y) == fixedColour && s.DarkPixels(left) == 0;
    });
    EXPECT_EQ(screen.At(reached.X, reached.Y), White);
    EXPECT_GT(screen.DarkPixels(reached), 20);
    EXPECT_EQ(screen.At(left.X, left.Y), fixedColour);
    EXPECT_EQ(screen.DarkPixels(left), 0);
  }
  EXPECT_EQ(screen.DarkPixels(Layout.ValidWordLine()), 0);
  Session->Screenshot("play-game-in-progress");

  // "Put word on board": the two letters are fixed and the two slots refilled.
  Click(CentreX(Layout.PutWordButton()), CentreY(Layout.PutWordButton()));
  MoveTo(Layout.BlankX(), Layout.BlankY());
  screen = WaitForScreen([&](const TScreen& s) {
    for (int column : {7, 8}) {
      const TRect inside = Layout.CellInside(column, 7, 15);
      if (!(s.At(inside.X, inside.Y) == fixedColour) || s.DarkPixels(inside) <= 20) return false;
    }
    return s.DarkPixels(Layout.StockInside(1)) > 20 && s.DarkPixels(Layout.StockInside(2)) > 20;
  });
  for (int column : {7, 8}) {
    SCOPED_TRACE("column " + std::to_string(column));
    const TRect inside = Layout.CellInside(column, 7, 15);
    EXPECT_EQ(screen.At(inside.X, inside.Y), fixedColour);
    EXPECT_EQ(screen.At(inside.X + inside.Width - 1, inside.Y + inside.Height - 1), fixedColour);
    EXPECT_GT(screen.DarkPixels(inside), 20);
  }
  for (int slot = 1; slot <= 7; ++slot) {
    EXPECT_GT(screen.DarkPixels(Layout.StockInside(slot)), 20) << "stock slot " << slot;
  }
  EXPECT_GT(screen.DarkPixels(Layout.ValidWordLine()), 0) << "no valid-word line";

  // "Difficulty" > "Tough": move along the menu bar from the open "Work" menu until the
  // next menu's popup replaces it, and pick its last item.
  work = OpenWorkMenu();
  ASSERT_TRUE(work.has_value());
  std::optional<TRect> difficulty;
  for (int x = Layout.Window.X + 20; x < Layout.Window.X + 300 && !difficulty; x += 6) {
    MoveTo(x, Layout.Window.Y + 8);
    difficulty = WaitForPopup([&](const TRect& p) { return p.X > work->X; }, 100ms);
  }
  ASSERT_TRUE(difficulty.has_value()) << "the Difficulty menu did not open";
  Click(difficulty->X + 30, difficulty->Y + difficulty->Height - 10);
  ASSERT_TRUE(WaitForNoPopup());
  ChooseNewGame();
  // The move made the game modified: the new game asks to save it first. Cancel.
  const std::string query = Session->WaitForWindow("^Query$");
  ASSERT_FALSE(query.empty()) << "no save question before the new game";
  Session->RunTool({"xdotool", "windowactivate", "--sync", query});
  Session->RunTool({"xdotool", "key", "--window", query, "Escape"});
  screen = WaitForScreen([&](const TScreen& s) {
    const TRect last = Layout.Cell(29, 29, 30);
    const TRect middle = Layout.Cell(15, 15, 30);
    return s.At(last.X, last.Y) == Black &&
           s.At(last.X + last.Width - 1, last.Y + last.Height - 1) == Black &&
           s.At(middle.X, CentreY(middle)) == Black;
  });
  const TRect last = Layout.Cell(29, 29, 30);
  EXPECT_EQ(screen.At(last.X, last.Y), Black) << "no 30 x 30 board";
  EXPECT_EQ(screen.At(last.X + last.Width - 1, last.Y + last.Height - 1), Black);
  // A line of the 30 x 30 grid that the 15 x 15 grid did not have.
  const TRect middle = Layout.Cell(15, 15, 30);
  EXPECT_EQ(screen.At(middle.X, CentreY(middle)), Black);
  // Nothing is painted beyond the last cell, and the word of the last game is gone.
  EXPECT_NE(screen.At(last.X + last.Width + 1, CentreY(last)), Black);
  for (int column : {14, 15, 16, 17}) {
    EXPECT_EQ(screen.DarkPixels(Layout.CellInside(column, 14, 30)), 0) << column;
  }
  Session->Screenshot("play-board-30x30");

  // No window manager gives the window a close box here; the program is ended instead.
  Program->Kill(SIGTERM);
  EXPECT_TRUE(Program->Wait(10s).has_value());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 45s);
}


// Catches keyboard play that does not reach the real window: "Show best move" (H) that lays
// no letters, Enter that does not put them, a click that shows no typing cursor, arrows and
// letter keys that do not lay the stock's letters where the cursor goes. Every letter drawn
// is "A", so the moves are known in advance: the hint lays AAA from the top-left corner,
// and A, A typed upwards below its first letter make AAA down the first column.
TEST_F(PlayE2ETest, TwoMovesFromTheKeyboardOneOfThemTheBestMove) {
  const std::string folder = Session->ProgramDirectory + "GridloreDictionaries/";
  WriteWholeFile(folder + "English.gld",
                 "[Main]\r\nWordsListName=English\r\n[LetterProbabilities]\r\nA=5\r\n"
                 "[LetterScores]\r\nA=1\r\n[LengthScores]\r\n2=2\r\n3=4\r\n");
  WriteWholeFile(folder + "English.txt", "AA\r\nAAA\r\n");
  Program = Session->StartProgram();
  Window = Session->WaitForWindow("^Gridlore$");
  ASSERT_FALSE(Window.empty()) << "the game's window did not appear";
  Layout.Window = Geometry(Window);
  const TScreen empty = WaitForScreen(
      [&](const TScreen& s) { return !(s.At(Layout.Window.X + 3, Layout.Window.Y + 3) == Black); });
  auto work = OpenWorkMenu();
  ASSERT_TRUE(work.has_value()) << "the Work menu did not open";
  Layout.MenuHeight = work->Y - Layout.Window.Y;
  Session->RunTool({"xdotool", "key", "Escape"});
  ASSERT_TRUE(WaitForNoPopup());
  const TColour fixedColour = empty.At(Layout.BlankX(), Layout.BlankY());
  auto key = [&](const char* name) {
    Session->RunTool({"xdotool", "key", "--window", Window, name});
    std::this_thread::sleep_for(50ms);
  };
  auto loose = [&](const TScreen& s, int column, int row) {
    // Off the corner, where the typing cursor's outline runs.
    const TRect inside = Layout.CellInside(column, row, 15);
    return s.At(inside.X + 4, inside.Y + 4) == White && s.DarkPixels(inside) > 20;
  };
  auto fixed = [&](const TScreen& s, int column, int row) {
    const TRect inside = Layout.CellInside(column, row, 15);
    return s.At(inside.X + 4, inside.Y + 4) == fixedColour && s.DarkPixels(inside) > 20;
  };
  auto fullStock = [&](const TScreen& s) {
    for (int slot = 1; slot <= 7; ++slot) {
      if (s.DarkPixels(Layout.StockInside(slot)) <= 20) return false;
    }
    return true;
  };

  Session->RunTool({"xdotool", "windowfocus", "--sync", Window});
  key("ctrl+n");
  TScreen screen = WaitForScreen([&](const TScreen& s) {
    return s.At(Layout.BoardLeft(), Layout.BoardTop()) == Black && fullStock(s);
  });
  ASSERT_TRUE(fullStock(screen)) << "no game after Ctrl+N";

  // "Show best move": three loose letters across the top-left corner, three slots empty.
  key("h");
  screen = WaitForScreen([&](const TScreen& s) { return loose(s, 0, 0) && loose(s, 2, 0); });
  for (int column : {0, 1, 2}) EXPECT_TRUE(loose(screen, column, 0)) << "column " << column;
  EXPECT_FALSE(loose(screen, 3, 0));
  EXPECT_EQ(screen.DarkPixels(Layout.StockInside(1)), 0);
  EXPECT_GT(screen.DarkPixels(Layout.ValidWordLine()), 0) << "the hint names no word";
  Session->Screenshot("keyboard-best-move");

  // A click on an empty cell gives the board the keys; Enter puts the word.
  const TRect below = Layout.Cell(0, 3, 15);
  Click(CentreX(below), CentreY(below));
  MoveTo(Layout.BlankX(), Layout.BlankY());
  key("Return");
  screen = WaitForScreen(
      [&](const TScreen& s) { return fixed(s, 0, 0) && fixed(s, 2, 0) && fullStock(s); });
  for (int column : {0, 1, 2}) EXPECT_TRUE(fixed(screen, column, 0)) << "column " << column;
  EXPECT_TRUE(fullStock(screen));

  // Up from the clicked cell, then two letters: they go up the first column below the A.
  Click(CentreX(below), CentreY(below));
  MoveTo(Layout.BlankX(), Layout.BlankY());
  key("Up");
  key("a");
  key("a");
  screen = WaitForScreen([&](const TScreen& s) { return loose(s, 0, 1) && loose(s, 0, 2); });
  EXPECT_TRUE(loose(screen, 0, 1));
  EXPECT_TRUE(loose(screen, 0, 2));
  EXPECT_FALSE(loose(screen, 0, 3));
  EXPECT_EQ(screen.DarkPixels(Layout.StockInside(1)), 0);
  EXPECT_EQ(screen.DarkPixels(Layout.StockInside(2)), 0);
  Session->Screenshot("keyboard-typed-move");
  key("Return");
  screen = WaitForScreen(
      [&](const TScreen& s) { return fixed(s, 0, 1) && fixed(s, 0, 2) && fullStock(s); });
  EXPECT_TRUE(fixed(screen, 0, 1));
  EXPECT_TRUE(fixed(screen, 0, 2));
  EXPECT_TRUE(fullStock(screen));
  Session->Screenshot("keyboard-two-moves");

  // Ending the program closes the window: the modified game is asked about first. Cancel.
  Program->Kill(SIGTERM);
  const std::string query = Session->WaitForWindow("^Query$");
  EXPECT_FALSE(query.empty()) << "no save question before the end";
  Session->RunTool({"xdotool", "key", "Escape"});
  EXPECT_TRUE(Program->Wait(10s).has_value());
}

}  // namespace
