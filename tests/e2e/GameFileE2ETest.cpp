// A game carried over to the next run: a move with the real mouse, "Save game" to a typed
// name, the window closed as its close box does, the desktop entry checked, the program
// started again and "Load last game": the same board, stock, score and title.
#include <filesystem>
#include <fstream>

#include "ScreenPlay.h"

namespace {

using namespace std::chrono_literals;

class GameFileE2ETest : public TScreenPlayTest {
 protected:
  // Starts the program, waits for its window and measures the menu bar.
  void StartAndMeasure() {
    Program = Session->StartProgram();
    Window = Session->WaitForWindow("^Gridlore$");
    ASSERT_FALSE(Window.empty()) << "the game's window did not appear";
    Layout.Window = Geometry(Window);
    WaitForScreen([&](const TScreen& s) {
      return !(s.At(Layout.Window.X + 3, Layout.Window.Y + 3) == Black);
    });
    const auto work = OpenWorkMenu();
    ASSERT_TRUE(work.has_value()) << "the Work menu did not open";
    Layout.MenuHeight = work->Y - Layout.Window.Y;
    Session->RunTool({"xdotool", "key", "Escape"});
    ASSERT_TRUE(WaitForNoPopup());
  }

  // Opens "Work" and picks its n-th command (separators are passed over) by the keyboard.
  void ChooseWorkCommand(int n) {
    ASSERT_TRUE(OpenWorkMenu().has_value()) << "the Work menu did not open";
    for (int i = 0; i < n; ++i) Session->RunTool({"xdotool", "key", "Down"});
    Session->RunTool({"xdotool", "key", "Return"});
  }

  // The pixels of a rectangle of the screen.
  static std::string Pixels(const TScreen& screen, const TRect& r) {
    std::string bytes;
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
      bytes += screen.Bytes.substr((static_cast<std::size_t>(y) * screen.Width + r.X) * 3,
                                   static_cast<std::size_t>(r.Width) * 3);
    }
    return bytes;
  }

  // What the game shows of its state: the board, the seven stock slots and the score line.
  std::vector<std::pair<std::string, TRect>> GameParts() const {
    std::vector<std::pair<std::string, TRect>> parts = {
        {"board",
         {Layout.BoardLeft(), Layout.BoardTop(), Layout.BoardWidth(), Layout.BoardHeight()}},
        {"score", {Layout.ClientLeft() + 25, Layout.ClientTop() + 445, 280, 14}}};
    for (int slot = 1; slot <= 7; ++slot) {
      parts.push_back({"stock slot " + std::to_string(slot), Layout.StockSlot(slot)});
    }
    return parts;
  }

  std::string Value(const std::string& text, const std::string& key) {
    const std::size_t at = text.find("\r\n" + key + "=");
    if (at == std::string::npos) return "(none)";
    const std::size_t start = at + key.size() + 3;
    return text.substr(start, text.find("\r\n", start) - start);
  }
};

// Catches a game that does not survive the end of the program: a save that misses what
// the screen shows, a close that does not write the settings or the desktop entry, or a
// "Load last game" that brings back anything else.
TEST_F(GameFileE2ETest, SavedGameIsLoadedAgainAfterTheProgramWasClosed) {
  StartAndMeasure();
  ChooseNewGame();
  WaitForScreen([&](const TScreen& s) {
    return s.At(Layout.BoardLeft(), Layout.BoardTop()) == Black &&
           s.DarkPixels(Layout.StockInside(7)) > 20;
  });
  const TColour fixedColour = Grab().At(Layout.BlankX(), Layout.BlankY());
  for (int slot : {1, 2}) {
    const TRect from = Layout.StockSlot(slot);
    const TRect to = Layout.Cell(6 + slot, 7, 15);
    DragWithMouse(CentreX(from), CentreY(from), CentreX(to), CentreY(to));
    const TRect inside = Layout.CellInside(6 + slot, 7, 15);
    WaitForScreen([&](const TScreen& s) { return s.At(inside.X, inside.Y) == White; });
  }
  Click(CentreX(Layout.PutWordButton()), CentreY(Layout.PutWordButton()));
  MoveTo(Layout.BlankX(), Layout.BlankY());
  TScreen played = WaitForScreen([&](const TScreen& s) {
    const TRect inside = Layout.CellInside(8, 7, 15);
    return s.At(inside.X, inside.Y) == fixedColour && s.DarkPixels(Layout.StockInside(2)) > 20;
  });
  ASSERT_EQ(played.At(Layout.CellInside(7, 7, 15).X, Layout.CellInside(7, 7, 15).Y), fixedColour)
      << "the move was not put";

  // "Save game" (the fourth command), a typed name, Return.
  ChooseWorkCommand(4);
  const std::string dialog = Session->WaitForWindow("^Save As$", 15s);
  ASSERT_FALSE(dialog.empty()) << "no save dialog";
  Session->Screenshot("game-file-save-dialog");
  Session->RunTool({"xdotool", "type", "--delay", "30", "Evening.glg"});
  Session->RunTool({"xdotool", "key", "Return"});
  const std::string gamePath = Session->ProgramDirectory + "GridloreGames/Evening.glg";
  for (int i = 0; i < 100 && !std::filesystem::exists(gamePath); ++i) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_TRUE(std::filesystem::exists(gamePath)) << "the game was not saved";
  MoveTo(Layout.BlankX(), Layout.BlankY());
  // What the game shows once the dialog has gone.
  played = WaitForScreen(
      [&](const TScreen& s) { return s.Valid() && Session->FindWindows("^Save As$").empty(); });
  Session->Screenshot("game-file-saved");

  // The close box: the game was saved, so nothing is asked and the program ends.
  ASSERT_TRUE(Session->RequestClose(Window));
  EXPECT_EQ(Program->Wait(15s), std::optional<int>(0));
  const std::string settings = ReadWholeFile(Session->ProgramDirectory + "Gridlore.ini");
  EXPECT_EQ(Value(settings, "LastGameTitle"), gamePath);
  EXPECT_EQ(settings.rfind("[GridloreGame]\r\nDesktopLink=TRUE\r\n", 0), 0u) << settings;
  const std::string desktop = Session->Environment["HOME"] + "Desktop";
  std::vector<std::string> entries;
  if (std::filesystem::is_directory(desktop)) {
    for (const auto& entry : std::filesystem::directory_iterator(desktop)) {
      if (entry.path().extension() == ".desktop") entries.push_back(entry.path().string());
    }
  }
  ASSERT_EQ(entries.size(), 1u) << "no desktop entry on the session's desktop";
  int valid = -1;
  const std::string report = RunAndCapture({"desktop-file-validate", entries[0]}, {}, &valid);
  EXPECT_EQ(valid, 0) << report;

  const std::string game = ReadWholeFile(gamePath);
  EXPECT_EQ(game.rfind("[GridloreGame]\r\nColumnsCount=15\r\nRowsCount=15\r\n", 0), 0u);
  // Cells (7, 7) and (8, 7) are numbered 112 and 113.
  EXPECT_EQ(Value(game, "L112").size(), 1u);
  EXPECT_EQ(Value(game, "L113").size(), 1u);
  EXPECT_EQ(Value(game, "S112"), "FALSE");
  EXPECT_GT(std::atoi(Value(game, "Score").c_str()), 0);
  for (int slot = 1; slot <= 7; ++slot) {
    EXPECT_EQ(Value(game, std::to_string(slot)).size(), 1u) << "stock slot " << slot;
  }

  // The next run: "Load last game" (the second command).
  StartAndMeasure();
  ChooseWorkCommand(2);
  const std::string loaded = Session->WaitForWindow("^Gridlore - .*Evening\\.glg$", 15s);
  ASSERT_FALSE(loaded.empty()) << "the title does not name the loaded game";
  MoveTo(Layout.BlankX(), Layout.BlankY());
  const TScreen again = WaitForScreen([&](const TScreen& s) {
    for (const auto& [name, rect] : GameParts()) {
      if (Pixels(s, rect) != Pixels(played, rect)) return false;
    }
    return true;
  });
  Session->Screenshot("game-file-loaded");
  for (const auto& [name, rect] : GameParts()) {
    EXPECT_TRUE(Pixels(again, rect) == Pixels(played, rect)) << name << " differs";
  }
  EXPECT_EQ(ReadWholeFile(gamePath), game);
  ASSERT_TRUE(Session->RequestClose(loaded));
  EXPECT_EQ(Program->Wait(15s), std::optional<int>(0));
}

}  // namespace

namespace {

// Catches an end of the session (the polite stop a logout or a closed terminal sends) that
// kills the program without the close path: no save question, no settings written.
TEST_F(GameFileE2ETest, EndOfTheSessionClosesAsTheCloseBoxDoes) {
  const std::string settingsPath = Session->ProgramDirectory + "Gridlore.ini";
  StartAndMeasure();
  Program->Kill(SIGTERM);
  EXPECT_EQ(Program->Wait(15s), std::optional<int>(0));
  EXPECT_NE(ReadWholeFile(settingsPath).find("\r\nLastGameTitle="), std::string::npos);

  // A modified game is asked about first; the answer does not stop the closing.
  std::filesystem::remove(settingsPath);
  StartAndMeasure();
  ChooseNewGame();
  WaitForScreen([&](const TScreen& s) { return s.DarkPixels(Layout.StockInside(1)) > 20; });
  const TRect from = Layout.StockSlot(1);
  const TRect to = Layout.Cell(7, 7, 15);
  DragWithMouse(CentreX(from), CentreY(from), CentreX(to), CentreY(to));
  const TRect inside = Layout.CellInside(7, 7, 15);
  WaitForScreen([&](const TScreen& s) { return s.At(inside.X, inside.Y) == White; });
  Program->Kill(SIGHUP);
  const std::string query = Session->WaitForWindow("^Query$");
  ASSERT_FALSE(query.empty()) << "no save question at the end of the session";
  Session->Screenshot("game-file-session-end-question");
  // A second request while the question is open neither closes the window nor asks again.
  Program->Kill(SIGTERM);
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(Program->Running());
  EXPECT_EQ(Session->FindWindows("^Query$").size(), 1u);
  Session->RunTool({"xdotool", "key", "Escape"});
  EXPECT_EQ(Program->Wait(15s), std::optional<int>(0));
  EXPECT_TRUE(Session->FindWindows("^Query$").empty());
  EXPECT_NE(ReadWholeFile(settingsPath).find("\r\nLastGameTitle="), std::string::npos);
}

}  // namespace
