// A player's first move with the real mouse: "Work" > "New game", two stock letters
// dragged onto two neighbouring cells (one of them moved away and back), "Put word on
// board"; then "Difficulty" > "Tough" and a new game on a 30 x 30 board. What happened is
// read from the screen's pixels.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "DesktopSession.h"

namespace {

using namespace std::chrono_literals;

struct TRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

struct TColour {
  int R = 0, G = 0, B = 0;
  friend bool operator==(const TColour&, const TColour&) = default;
};

std::ostream& operator<<(std::ostream& stream, const TColour& c) {
  return stream << "rgb(" << c.R << "," << c.G << "," << c.B << ")";
}

const TColour Black{0, 0, 0};
const TColour White{255, 255, 255};

// The whole screen's pixels, 8-bit RGB.
struct TScreen {
  int Width = 0;
  int Height = 0;
  std::string Bytes;

  bool Valid() const {
    return Width > 0 && Bytes.size() == static_cast<std::size_t>(Width) * Height * 3;
  }
  TColour At(int x, int y) const {
    if (!Valid() || x < 0 || y < 0 || x >= Width || y >= Height) return {-1, -1, -1};
    const std::size_t i = (static_cast<std::size_t>(y) * Width + x) * 3;
    return {static_cast<unsigned char>(Bytes[i]), static_cast<unsigned char>(Bytes[i + 1]),
            static_cast<unsigned char>(Bytes[i + 2])};
  }
  // Pixels of letter ink (dark in all three channels) in the rectangle.
  int DarkPixels(const TRect& r) const {
    int count = 0;
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
      for (int x = r.X; x < r.X + r.Width; ++x) {
        const TColour c = At(x, y);
        if (c.R >= 0 && c.R < 110 && c.G < 110 && c.B < 110) ++count;
      }
    }
    return count;
  }
};

// Where the window's parts are on the screen, from the window's place, the menu bar's
// height and the design layout of the client area below the menu bar.
struct TLayout {
  TRect Window;
  int MenuHeight = 0;

  int ClientLeft() const { return Window.X; }
  int ClientTop() const { return Window.Y + MenuHeight; }
  int ClientHeight() const { return Window.Height - MenuHeight; }
  // The board paint box: (5, 20) inside the board group box at (330, 0), which reaches to
  // 5 pixels from the client area's right and bottom edges.
  int BoardLeft() const { return ClientLeft() + 335; }
  int BoardTop() const { return ClientTop() + 20; }
  int BoardWidth() const { return Window.Width - 345; }
  int BoardHeight() const { return ClientHeight() - 30; }
  int CellWidth(int columns) const { return BoardWidth() / columns; }
  int CellHeight(int rows) const { return BoardHeight() / rows; }
  TRect Cell(int column, int row, int size) const {
    return {BoardLeft() + column * CellWidth(size), BoardTop() + row * CellHeight(size),
            CellWidth(size), CellHeight(size)};
  }
  // A cell without its outline.
  TRect CellInside(int column, int row, int size) const {
    const TRect c = Cell(column, row, size);
    return {c.X + 2, c.Y + 2, c.Width - 4, c.Height - 4};
  }
  // Stock slot n: 40 x 40 at (10 + 40 (n - 1), 20) in the stock group box at (10, 5) of the
  // letters panel at (5, 160).
  TRect StockSlot(int slot) const {
    return {ClientLeft() + 25 + 40 * (slot - 1), ClientTop() + 185, 40, 40};
  }
  TRect StockInside(int slot) const {
    const TRect s = StockSlot(slot);
    return {s.X + 5, s.Y + 5, 30, 30};
  }
  // "Put word on board": (10, 20, 130 x 25) in the word group box at (10, 145) of the
  // letters panel.
  TRect PutWordButton() const { return {ClientLeft() + 25, ClientTop() + 325, 130, 25}; }
  // The valid-word label's line at (10, 120) in the word group box.
  TRect ValidWordLine() const { return {ClientLeft() + 25, ClientTop() + 425, 280, 14}; }
  // A spot of bare window background, below the letters panel.
  int BlankX() const { return ClientLeft() + 100; }
  int BlankY() const { return ClientTop() + 500; }
};

int CentreX(const TRect& r) { return r.X + r.Width / 2; }
int CentreY(const TRect& r) { return r.Y + r.Height / 2; }

class PlayE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    ASSERT_TRUE(HaveDesktopTools(&missing))
        << missing << " is not installed (make test installs it)";
    ASSERT_TRUE(HaveProgram("convert")) << "ImageMagick is not installed";
    Session = std::make_unique<TDesktopSession>();
    ASSERT_TRUE(Session->Ready()) << "no X display could be started";
  }

  void TearDown() override {
    if (Program && Program->Running()) {
      Program->Kill(SIGKILL);
      Program->Wait(5s);
    }
  }

  TRect Geometry(const std::string& window) {
    std::istringstream lines(Session->RunTool({"xdotool", "getwindowgeometry", "--shell", window}));
    TRect rect;
    std::string line;
    while (std::getline(lines, line)) {
      const auto equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string key = line.substr(0, equals);
      const int value = std::atoi(line.c_str() + equals + 1);
      if (key == "X") rect.X = value;
      if (key == "Y") rect.Y = value;
      if (key == "WIDTH") rect.Width = value;
      if (key == "HEIGHT") rect.Height = value;
    }
    return rect;
  }

  // A menu popup of the program: a window of its own that opens right under the menu bar.
  // Popups may have no title yet when they show, so they are found by the program's id.
  std::optional<TRect> OpenPopup() {
    std::istringstream ids(Session->RunTool(
        {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(Program->Pid())}));
    std::string id;
    while (std::getline(ids, id)) {
      if (id.empty() || id == Window) continue;
      const TRect rect = Geometry(id);
      if (rect.Y > Layout.Window.Y && rect.Y < Layout.Window.Y + 60) return rect;
    }
    return std::nullopt;
  }

  std::optional<TRect> WaitForPopup(std::function<bool(const TRect&)> wanted,
                                    std::chrono::milliseconds timeout = 5s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
      if (auto popup = OpenPopup(); popup && wanted(*popup)) return popup;
      std::this_thread::sleep_for(30ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
  }

  bool WaitForNoPopup() {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (OpenPopup()) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(30ms);
    }
    return true;
  }

  TScreen Grab() {
    if (ScreenWidth == 0) {
      std::istringstream size(Session->RunTool({"xdotool", "getdisplaygeometry"}));
      size >> ScreenWidth >> ScreenHeight;
    }
    const std::string file = Session->Folder.Path() + "screen.rgb";
    Session->RunTool({"import", "-window", "root", "-depth", "8", "rgb:" + file});
    TScreen screen;
    screen.Width = ScreenWidth;
    screen.Height = ScreenHeight;
    screen.Bytes = ReadWholeFile(file);
    return screen;
  }

  // Grabs the screen until the condition holds; the last screen either way.
  TScreen WaitForScreen(const std::function<bool(const TScreen&)>& condition,
                        std::chrono::milliseconds timeout = 10s) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    TScreen screen = Grab();
    while (!(screen.Valid() && condition(screen)) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(50ms);
      screen = Grab();
    }
    return screen;
  }

  void MoveTo(int x, int y) {
    Session->RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
  }
  void Click(int x, int y) {
    MoveTo(x, y);
    Session->RunTool({"xdotool", "click", "1"});
  }
  // Presses on one point, moves in steps as a hand does, and lets go on the other.
  void DragWithMouse(int fromX, int fromY, int toX, int toY) {
    MoveTo(fromX, fromY);
    Session->RunTool({"xdotool", "mousedown", "1"});
    const int steps = 12;
    for (int i = 1; i <= steps; ++i) {
      MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
      std::this_thread::sleep_for(15ms);
    }
    MoveTo(toX, toY);
    std::this_thread::sleep_for(50ms);
    Session->RunTool({"xdotool", "mouseup", "1"});
  }

  // Clicks the "Work" item at the left end of the menu bar; its popup.
  std::optional<TRect> OpenWorkMenu() {
    Click(Layout.Window.X + 15, Layout.Window.Y + 8);
    return WaitForPopup([](const TRect&) { return true; });
  }

  // Picks "New game", the first item of the "Work" menu.
  void ChooseNewGame() {
    const auto work = OpenWorkMenu();
    ASSERT_TRUE(work.has_value()) << "the Work menu did not open";
    Click(work->X + 30, work->Y + 10);
    ASSERT_TRUE(WaitForNoPopup());
  }

  std::unique_ptr<TDesktopSession> Session;
  std::unique_ptr<TChildProcess> Program;
  std::string Window;
  TLayout Layout;
  int ScreenWidth = 0;
  int ScreenHeight = 0;
};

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

  Program->Kill(SIGTERM);
  EXPECT_TRUE(Program->Wait(10s).has_value());
}

}  // namespace
