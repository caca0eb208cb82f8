// The game file and the settings file: their exact text, what reading them gives, and what
// every bad value reports.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "base/Err.h"
#include "engine/files/TGameAndSettingsFiles.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

// The "Map" lines of a board: one "L" and one "S" line per cell, cell 0 first; letters
// from the picture (".": empty, lower case: loose, "?": loose without a letter).
std::string MapLines(int columns, int rows, const std::vector<std::string>& picture = {}) {
  std::string text;
  int n = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column, ++n) {
      char c = '.';
      if (static_cast<std::size_t>(row) < picture.size() &&
          static_cast<std::size_t>(column) < picture[static_cast<std::size_t>(row)].size()) {
        c = picture[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
      }
      const bool loose = c == '?' || (c >= 'a' && c <= 'z');
      std::string letter;
      if (c >= 'a' && c <= 'z') letter = std::string(1, static_cast<char>(c - 'a' + 'A'));
      if (c >= 'A' && c <= 'Z') letter = std::string(1, c);
      text += "L" + std::to_string(n) + "=" + letter + "\r\n";
      text += "S" + std::to_string(n) + "=" + (loose ? "TRUE" : "FALSE") + "\r\n";
    }
  }
  return text;
}

class GameRecordsTest : public ::testing::Test {
 protected:
  GameRecordsTest() {
    Err.ClearError();
    Sandbox.Folder.Make("program/GridloreDictionaries");
    Sandbox.Folder.Make("program/GridloreGames");
    Records.UpdateDesktopLink = [this](bool put) { Links.push_back(put); };
  }

  std::string GamePath(const std::string& name = "game.glg") const {
    return Sandbox.ProgramDirectory + "GridloreGames/" + name;
  }
  std::string SettingsPath() const { return Sandbox.ProgramDirectory + "Gridlore.ini"; }
  // Loads a game file holding the text; the result of LoadFrom.
  bool LoadGameText(const std::string& text) {
    WriteWholeFile(GamePath(), text);
    return Records.GameList.LoadFrom(GamePath());
  }
  std::string StockText() const {
    std::string text;
    for (int slot = 1; slot <= StockSize; ++slot) {
      const char letter = Game.Stock().Letter(slot);
      text += letter == 0 ? '.' : letter;
    }
    return text;
  }

  TSandboxEnvironment Sandbox;
  TScriptedUser User;
  TRecordedErrors Errors;
  TGame Game;
  TDictionary Dictionary;
  TGameAndSettingsFiles Records{Game, Dictionary};
  std::vector<bool> Links;
};

const char* const Header10x12 =
    "[GridloreGame]\r\nColumnsCount=10\r\nRowsCount=12\r\nLastDictionaryName=English.gld\r\n"
    "AddToWordsList=TRUE\r\nAllowUnknownWords=FALSE\r\nScore=57\r\n\r\n"
    "[StockLetters]\r\n1=C\r\n2=\r\n3=A\r\n4=T\r\n5=\r\n6=S\r\n7=O\r\n\r\n[Map]\r\n";

// Catches a game file whose sections, keys, order, encodings or line ends differ from the
// file form, or whose "Map" does not number the 120 cells of a 10 x 12 board row by row.
TEST_F(GameRecordsTest, NewGameFileHoldsHeaderStockAndEveryCellInOrder) {
  LayPicture(Game.Board(), 10, 12, {"", "..DOG", "", "", "", "", "", "", "", "", "", "?.....ca.Z"});
  Game.SetScore(57);
  for (int slot = 1; slot <= StockSize; ++slot) Game.Stock().SetLetter(slot, "C\0AT\0SO"[slot - 1]);
  Records.AllowUnknownWords = false;
  ASSERT_TRUE(Records.GameList.SaveAs(GamePath(), true));
  const std::vector<std::string> picture = {"",  "..DOG", "", "", "", "", "", "", "", "", "",
                                            "?.....ca.Z"};
  const std::string expected = Header10x12 + MapLines(10, 12, picture) + "\r\n";
  EXPECT_EQ(ReadWholeFile(GamePath()), expected);
  EXPECT_NE(expected.find("\r\nL119=Z\r\nS119=FALSE\r\n"), std::string::npos);
  EXPECT_EQ(expected.find("L120"), std::string::npos);
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());

  // Read back into a fresh game, the same board, stock, score and options come out.
  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  ASSERT_TRUE(records.GameList.LoadFrom(GamePath()));
  EXPECT_EQ(game.Board().ColumnsCount, 10);
  EXPECT_EQ(game.Board().RowsCount, 12);
  EXPECT_EQ(game.Score(), 57);
  EXPECT_EQ(game.Stock().Letter(1), 'C');
  EXPECT_EQ(game.Stock().Letter(2), 0);
  EXPECT_FALSE(records.AllowUnknownWords);
  EXPECT_TRUE(records.AddToWordsList);
  EXPECT_EQ(game.Board().Cell(3, 1).Letter, 'O');
  EXPECT_FALSE(game.Board().Cell(3, 1).Loose);
  ASSERT_EQ(game.Board().LooseLettersCount(), 3);
  EXPECT_EQ(game.Board().LooseLetter(0), (TCellPosition{0, 11}));
  EXPECT_EQ(game.Board().LooseLetter(1), (TCellPosition{6, 11}));
  EXPECT_EQ(game.Board().LooseLetter(2), (TCellPosition{7, 11}));
  EXPECT_EQ(game.Board().Cell(0, 11).Letter, 0);
  EXPECT_TRUE(game.Board().Cell(0, 11).Loose);
}

// Catches a save that leaves keys of an earlier, larger board in "Map".
TEST_F(GameRecordsTest, SmallerBoardSavedOverLargerListKeepsOnlyItsOwnCells) {
  LayPicture(Game.Board(), 30, 30, {"ABC"});
  ASSERT_TRUE(Records.GameList.SaveAs(GamePath(), false));
  LayPicture(Game.Board(), 10, 10, {"..X"});
  ASSERT_TRUE(Records.GameList.SaveAs(GamePath(), false));
  const std::vector<std::string> lines = Records.GameList.GetContents()->SectionLines("Map");
  ASSERT_EQ(lines.size(), 200u);
  EXPECT_EQ(lines.front(), "L0=");
  EXPECT_EQ(lines[4], "L2=X");
  EXPECT_EQ(lines.back(), "S99=FALSE");
  const std::string text = ReadWholeFile(GamePath());
  EXPECT_EQ(text.find("L100="), std::string::npos);
  EXPECT_NE(text.find("\r\n[Map]\r\n" + MapLines(10, 10, {"..X"}) + "\r\n"), std::string::npos);
}

// Catches a save that drops what it does not write itself: another section, unknown keys,
// or a header key spelt in lower case (which keeps its place and takes the program's
// spelling). Comment lines are not part of the contents.
TEST_F(GameRecordsTest, HandEditedGameFileKeepsWhatTheGameDoesNotRewrite) {
  ASSERT_TRUE(LoadGameText(
      "; my best game\r\n[gridloregame]\r\nPlayer=Ann\r\ncolumnscount=10\r\nrowscount=10\r\n"
      "[Notes]\r\nWhere=train\r\n[stockletters]\r\n1=Q\r\n[map]\r\nL0=A\r\nX99=keep\r\n"));
  ASSERT_TRUE(Records.GameList.Save(false));
  EXPECT_EQ(ReadWholeFile(GamePath()),
            "[gridloregame]\r\nPlayer=Ann\r\nColumnsCount=10\r\nRowsCount=10\r\n"
            "LastDictionaryName=English.gld\r\nAddToWordsList=TRUE\r\nAllowUnknownWords=TRUE\r\n"
            "Score=0\r\n\r\n[Notes]\r\nWhere=train\r\n\r\n[stockletters]\r\n1=Q\r\n2=\r\n3=\r\n"
            "4=\r\n5=\r\n6=\r\n7=\r\n\r\n[Map]\r\n" +
                MapLines(10, 10, {"A"}) + "\r\n");
}

// One row of the failure table: a game file, what the player sees, what the game holds.
struct TGameCase {
  const char* Name;
  std::string Text;
  bool Loaded;
  std::vector<std::string> Summaries;
  bool FlagLeft;
  int Columns, Rows, Score;
  const char* Stock;
  int LooseCount;
};

// Catches a bad value that is not reported, reported wrongly, or taken all the same, and a
// read that stops where it should go on (or goes on past an eighth loose cell).
TEST_F(GameRecordsTest, BadValuesOfAGameFileAreReportedAndKeepWhatWasInEffect) {
  const std::string eightLoose = "[Map]\r\nL0=A\r\nS0=TRUE\r\nS1=TRUE\r\nS2=TRUE\r\nS3=TRUE\r\n"
                                 "S4=TRUE\r\nS5=TRUE\r\nS6=TRUE\r\nL7=H\r\nS7=TRUE\r\nL8=I\r\n";
  const std::vector<TGameCase> cases = {
      {"31 columns", "[GridloreGame]\r\nColumnsCount=31\r\nRowsCount=30\r\n", true,
       {"Invalid limits."}, true, 15, 30, 5, ".......", 0},
      {"30 columns", "[GridloreGame]\r\nColumnsCount=30\r\n", true, {}, false, 30, 15, 5,
       ".......", 0},
      {"9 rows", "[GridloreGame]\r\nRowsCount=9\r\n", true, {"Invalid limits."}, true, 15, 15,
       5, ".......", 0},
      {"score past 2147483647 is no number",
       "[GridloreGame]\r\nScore=2147483648\r\n", true, {}, false, 15, 15, 5, ".......", 0},
      {"negative score", "[GridloreGame]\r\nScore=-1\r\n", true, {"Invalid limits."}, true, 15,
       15, 5, ".......", 0},
      {"largest score", "[GridloreGame]\r\nScore=2147483647\r\n", true, {}, false, 15, 15,
       2147483647, ".......", 0},
      {"two-character stock letter", "[StockLetters]\r\n1=AB\r\n7=Z\r\n", true,
       {"Invalid length."}, true, 15, 15, 5, "A.....Z", 0},
      {"two-character cell letter", "[Map]\r\nL0=QU\r\nS0=TRUE\r\n", true, {"Invalid length."},
       true, 15, 15, 5, ".......", 1},
      {"loose in lower case", "[Map]\r\nL0=A\r\nS0=true\r\n", true, {}, false, 15, 15, 5,
       ".......", 0},
      {"eighth loose cell", eightLoose, false, {"Failed to load file."}, false, 15, 15, 5,
       ".......", 7},
      {"dictionary name of 256 characters",
       "[GridloreGame]\r\nLastDictionaryName=" + std::string(256, 'd') + "\r\n", true,
       {"Invalid length."}, true, 15, 15, 5, ".......", 0},
  };
  for (const TGameCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Errors.Shown.clear();
    Err.ClearError();
    Game.Board().ColumnsCount = 15;
    Game.Board().RowsCount = 15;
    Game.SetScore(5);
    Dictionary.DictionaryFileName = "English.gld";
    EXPECT_EQ(LoadGameText(c.Text), c.Loaded);
    EXPECT_EQ(Errors.Summaries(), c.Summaries);
    EXPECT_EQ(Err.ErrorFlag, c.FlagLeft);
    EXPECT_EQ(Game.Board().ColumnsCount, c.Columns);
    EXPECT_EQ(Game.Board().RowsCount, c.Rows);
    EXPECT_EQ(Game.Score(), c.Score);
    EXPECT_EQ(StockText(), c.Stock);
    EXPECT_EQ(Game.Board().LooseLettersCount(), c.LooseCount);
    EXPECT_EQ(Dictionary.DictionaryFileName, "English.gld");
  }
}

// Catches an eighth loose cell that is taken all the same, leaving a loose letter outside
// the list, or a read that goes on after it.
TEST_F(GameRecordsTest, EighthLooseCellStopsTheReadAndIsNotTaken) {
  std::string text = "[Map]\r\n";
  for (int n = 0; n < 9; ++n) {
    text += "L" + std::to_string(n) + "=" + std::string(1, static_cast<char>('A' + n)) +
            "\r\nS" + std::to_string(n) + "=TRUE\r\n";
  }
  EXPECT_FALSE(LoadGameText(text));
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary, "Failed to load file.");
  EXPECT_NE(Errors.Shown[0].Report.find("Too many loose letters."), std::string::npos);
  EXPECT_NE(Errors.Shown[0].Report.find("TStoredTextList::Load"), std::string::npos);
  const TBoard& board = Game.Board();
  EXPECT_EQ(board.LooseLettersCount(), 7);
  EXPECT_EQ(board.Cell(6, 0).Letter, 'G');
  EXPECT_EQ(board.Cell(7, 0).Letter, 0);
  EXPECT_FALSE(board.Cell(7, 0).Loose);
  EXPECT_EQ(board.Cell(8, 0).Letter, 0);
}

// Catches a missing game file that fails or leaves letters of the game before.
TEST_F(GameRecordsTest, MissingGameFileGivesAnEmptyGameWithTheHeaderInEffect) {
  LayPicture(Game.Board(), 12, 11, {"ABC", "d"});
  Game.Stock().SetLetter(3, 'X');
  Game.SetScore(44);
  EXPECT_TRUE(Records.GameList.LoadFrom(GamePath("none.glg")));
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(Game.Board().ColumnsCount, 12);
  EXPECT_EQ(Game.Board().RowsCount, 11);
  EXPECT_EQ(Game.Score(), 44);
  EXPECT_EQ(StockText(), ".......");
  EXPECT_EQ(Game.Board().Cell(0, 0).Letter, 0);
  EXPECT_EQ(Game.Board().LooseLettersCount(), 0);
}

const char* const NewSettingsText =
    "[GridloreGame]\r\nDesktopLink=FALSE\r\nColumnsCount=20\r\nRowsCount=25\r\n"
    "LastDictionaryName=British.gld\r\nAddToWordsList=FALSE\r\nAllowUnknownWords=TRUE\r\n"
    "LastGameTitle=/games/one.glg\r\n\r\n";

// Catches a settings file whose keys are out of order ("DesktopLink" first, "LastGameTitle"
// last), that takes the board size from the board instead of the grid edits, or that does
// not carry out the desktop-link option when it is written.
TEST_F(GameRecordsTest, NewSettingsFileListsDesktopLinkFirstAndLastGameTitleLast) {
  struct TGridEdits : TGameAndSettingsFiles::TView {
    TBoard* Board = nullptr;
    void ShowBoardSize() override {}
    void ShowCellSize() override {}
    void ShowOptions() override {}
    void TakeGridEdits() override {
      Board->ColumnsCount = 20;
      Board->RowsCount = 25;
    }
  } edits;
  edits.Board = &Game.Board();
  Records.SetView(&edits);
  Records.MakeSettingsList();
  Records.DesktopLink = false;
  Records.AddToWordsList = false;
  Dictionary.DictionaryFileName = "British.gld";
  Records.GameFileName = "/games/one.glg";
  ASSERT_TRUE(Records.SettingsList->Save(false));
  EXPECT_EQ(ReadWholeFile(SettingsPath()), NewSettingsText);
  EXPECT_EQ(Links, std::vector<bool>{false});
  Records.DesktopLink = true;
  ASSERT_TRUE(Records.SettingsList->Save(false));
  EXPECT_EQ(Links, (std::vector<bool>{false, true}));
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches settings that are not read into every value, or dialogs that do not start at
// the remembered game.
TEST_F(GameRecordsTest, SettingsFileGivesOptionsSizeDictionaryAndLastGame) {
  WriteWholeFile(SettingsPath(), NewSettingsText);
  Records.MakeSettingsList();
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_FALSE(Records.DesktopLink);
  EXPECT_FALSE(Records.AddToWordsList);
  EXPECT_TRUE(Records.AllowUnknownWords);
  EXPECT_EQ(Game.Board().ColumnsCount, 20);
  EXPECT_EQ(Game.Board().RowsCount, 25);
  EXPECT_EQ(Dictionary.DictionaryFileName, "British.gld");
  EXPECT_EQ(Dictionary.DictionaryEditText(), "British");
  EXPECT_EQ(Records.GameFileName, "/games/one.glg");
  EXPECT_EQ(Records.OpenDialogFileName, "/games/one.glg");
  EXPECT_EQ(Records.SaveDialogFileName, "/games/one.glg");
}

struct TSettingsCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Summaries;
  bool DesktopLink, AddToWordsList;
  const char* Dictionary;
  std::string GameFileName;
};

// Catches settings values that are taken although bad, empty values that replace what is
// in effect, a flag read ignoring case, and a game path limited below the platform's.
TEST_F(GameRecordsTest, SettingsValuesFollowTheirLimitsAndKeepWhatIsInEffect) {
  const std::string longest(4095, 'p');
  const std::vector<TSettingsCase> cases = {
      {"no DesktopLink", "[GridloreGame]\r\nColumnsCount=12\r\n", {}, true, true, "English.gld",
       "start"},
      {"true in lower case", "[GridloreGame]\r\nDesktopLink=true\r\nAddToWordsList=true\r\n", {},
       false, false, "English.gld", "start"},
      {"empty LastDictionaryName and LastGameTitle",
       "[GridloreGame]\r\nLastDictionaryName=\r\nLastGameTitle=\r\n", {}, true, true,
       "English.gld", "start"},
      {"a path as long as the platform allows",
       "[GridloreGame]\r\nLastGameTitle=/" + longest.substr(1) + "\r\n", {}, true, true,
       "English.gld", "/" + longest.substr(1)},
      {"a path one longer", "[GridloreGame]\r\nLastGameTitle=/" + longest + "\r\n",
       {"Invalid length."}, true, true, "English.gld", "start"},
      {"size out of range", "[GridloreGame]\r\nRowsCount=0\r\n", {"Invalid limits."}, true, true,
       "English.gld", "start"},
  };
  for (const TSettingsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Errors.Shown.clear();
    Err.ClearError();
    Records.DesktopLink = true;
    Records.AddToWordsList = true;
    Records.GameFileName = "start";
    Dictionary.DictionaryFileName = "English.gld";
    WriteWholeFile(SettingsPath(), c.Text);
    Records.MakeSettingsList();
    EXPECT_EQ(Errors.Summaries(), c.Summaries);
    // A bad value leaves the flag set, so that the start-up reports its own failure too.
    EXPECT_EQ(Err.ErrorFlag, !c.Summaries.empty());
    EXPECT_EQ(Records.DesktopLink, c.DesktopLink);
    EXPECT_EQ(Records.AddToWordsList, c.AddToWordsList);
    EXPECT_EQ(Dictionary.DictionaryFileName, c.Dictionary);
    EXPECT_EQ(Records.GameFileName, c.GameFileName);
  }
}

// Catches a settings save that drops entries the file held, or that asks before it
// replaces the file.
TEST_F(GameRecordsTest, SettingsSaveKeepsOtherEntriesWithoutAsking) {
  WriteWholeFile(SettingsPath(),
                 "[GridloreGame]\r\nTheme=dark\r\nColumnsCount=10\r\n[Window]\r\nLeft=5\r\n");
  Records.MakeSettingsList();
  ASSERT_TRUE(Records.SettingsList->Save(false));
  EXPECT_EQ(ReadWholeFile(SettingsPath()),
            "[GridloreGame]\r\nTheme=dark\r\nColumnsCount=10\r\nDesktopLink=TRUE\r\n"
            "RowsCount=15\r\nLastDictionaryName=English.gld\r\nAddToWordsList=TRUE\r\n"
            "AllowUnknownWords=TRUE\r\nLastGameTitle=\r\n\r\n[Window]\r\nLeft=5\r\n\r\n");
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches a game extension test that minds letter case or takes other extensions.
TEST(GameFileExtensionTest, OnlyGlgInAnyCase) {
  for (const char* yes : {".glg", ".GLG", ".Glg"}) EXPECT_TRUE(IsGameFileExtension(yes)) << yes;
  for (const char* no : {"", ".txt", "glg", ".glg ", ".gl"}) {
    EXPECT_FALSE(IsGameFileExtension(no)) << no;
  }
}

}  // namespace

namespace {

// Catches a game load that hangs on a FIFO or a device, or that breaks on a huge line or
// a NUL: each ends with the game in a valid state (a report, if any, is the list's own).
TEST_F(GameRecordsTest, HostileGameFilesNeitherHangNorBreakTheGame) {
  const std::string fifo = GamePath("fifo.glg");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = GamePath("zero.glg");
  std::filesystem::create_symlink("/dev/zero", zero);
  WriteWholeFile(GamePath("long.glg"),
                 "[GridloreGame]\r\nLastDictionaryName=" + std::string(5000000, 'x') + "\r\n");
  WriteWholeFile(GamePath("nul.glg"),
                 std::string("[GridloreGame]\r\nColumnsCount=12\r\n\0RowsCount=40\r\n", 48));
  for (const std::string& path : {fifo, zero, GamePath("long.glg"), GamePath("nul.glg")}) {
    SCOPED_TRACE(path);
    LayPicture(Game.Board(), 15, 15, {"AB"});
    Records.GameList.LoadFrom(path);
    Err.ErrorFlag = false;
    EXPECT_GE(Game.Board().ColumnsCount, MinBoardSize);
    EXPECT_LE(Game.Board().ColumnsCount, MaxBoardSize);
    EXPECT_EQ(Game.Board().RowsCount, 15);
    EXPECT_EQ(Dictionary.DictionaryFileName, "English.gld");
  }
  EXPECT_EQ(Game.Board().ColumnsCount, 12);
}

}  // namespace

namespace {

// Catches letters beyond A to Z (a Polish dictionary's own, bytes of Windows-1250) changed
// or lost on their way through the game file: the file keeps their bytes, reading gives
// them back on the board and in the stock.
TEST_F(GameRecordsTest, OwnLettersOfADictionaryKeepTheirBytes) {
  const char own[] = {'\xAF', '\xD3', '\xA3', '\xA5', '\xCA', '\x8C', '\x8F'};  // Ż Ó Ł Ą Ę Ś Ź
  LayPicture(Game.Board(), 10, 10, {});
  for (int i = 0; i < 3; ++i) Game.Board().SetCell(2 + i, 4, own[i], false);
  Game.Board().SetCell(5, 4, 'W', false);
  for (int slot = 1; slot <= StockSize; ++slot) Game.Stock().SetLetter(slot, own[slot - 1]);
  ASSERT_TRUE(Records.GameList.SaveAs(GamePath(), true));
  const std::string file = ReadWholeFile(GamePath());
  EXPECT_NE(file.find("[StockLetters]\r\n1=\xAF\r\n2=\xD3\r\n"), std::string::npos);
  EXPECT_NE(file.find("\r\nL42=\xAF\r\n"), std::string::npos);

  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  ASSERT_TRUE(records.GameList.LoadFrom(GamePath()));
  EXPECT_TRUE(Errors.Shown.empty());
  for (int slot = 1; slot <= StockSize; ++slot) {
    EXPECT_EQ(game.Stock().Letter(slot), own[slot - 1]) << slot;
  }
  std::string row;
  for (int column = 2; column < 6; ++column) row += game.Board().Cell(column, 4).Letter;
  EXPECT_EQ(row, std::string("\xAF\xD3\xA3W"));
  ASSERT_TRUE(records.GameList.SaveAs(GamePath(), false));
  EXPECT_EQ(ReadWholeFile(GamePath()), file);
}

}  // namespace
