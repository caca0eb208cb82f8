// The game-file commands as the player sees them: "Load last game", "Load game" and "Save
// game" with their dialogs, the save question, and closing the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

const char* const SaveQuestion = "Query: The game has been modified. Save it?";

class GameFileCommandsTest : public TFormTest {
 protected:
  GameFileCommandsTest() {
    InstallSmallDictionary();
    std::filesystem::create_directories(GamesFolder());
  }

  std::string GamesFolder() const { return Sandbox.ProgramDirectory + "GridloreGames/"; }
  std::string SettingsPath() const { return Sandbox.ProgramDirectory + "Gridlore.ini"; }
  // The window, with the desktop link recorded instead of put.
  TGridloreForm& Window() {
    TGridloreForm& form = Form();
    TestView(form).Files().UpdateDesktopLink = [this](bool put) { Links.push_back(put); };
    return form;
  }
  // A started game with the word "CAT" put on row 2 and two letters left in the stock.
  void PlayCat() {
    StartGame();
    SetStock("CATDOG.");
    for (int slot = 1; slot <= 3; ++slot) {
      ASSERT_EQ(Drag(Slot(slot), Cell(3 + slot, 2)), TDragResult::Dropped);
    }
    TestView(Form()).PutWordButton()->click();
    ASSERT_EQ(BoardRow(2, 8), "....CAT.");
    ASSERT_TRUE(TestView(Form()).Game().GameModified());
  }
  void SaveThrough(const std::string& path) {
    Seam.Pick(path);
    TestView(Form()).SaveGameMenu()->trigger();
  }
  void LoadThrough(const std::string& path) {
    Seam.Pick(path);
    TestView(Form()).LoadGameMenu()->trigger();
  }
  void Forget() {
    User.Boxes.clear();
    Errors.Shown.clear();
    Seam.Dialogs.clear();
  }

  std::vector<bool> Links;
};

// Catches a save that misses the board, the stock or the score, a remembered game that is
// not written at close, or a "Load last game" that does not bring all of it back with the
// file's name in the title.
TEST_F(GameFileCommandsTest, SavedGameComesBackWithLoadLastGameInTheNextRun) {
  PlayCat();
  TGridloreForm& form = Window();
  const std::string path = GamesFolder() + "first.glg";
  SaveThrough(path);
  ASSERT_EQ(Seam.Dialogs.size(), 1u);
  EXPECT_EQ(Seam.Dialogs[0].Kind, "save");
  EXPECT_EQ(Seam.Dialogs[0].FilterCaption, "Grid lore game (*.glg)");
  EXPECT_EQ(Seam.Dialogs[0].Pattern, "*.glg");
  EXPECT_EQ(Seam.Dialogs[0].StartName, GamesFolder() + "*.glg");
  EXPECT_FALSE(TestView(form).Game().GameModified());
  EXPECT_EQ(TestView(form).GameFileName(), path);
  EXPECT_EQ(form.windowTitle(), "Gridlore");
  const std::string board = BoardPicture(15, 15);
  const std::string stock = StockText();
  const QString score = TestView(form).ScoreLabel()->text();
  form.close();
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(Links, std::vector<bool>{true});
  EXPECT_NE(ReadWholeFile(SettingsPath()).find("\r\nLastGameTitle=" + path + "\r\n\r\n"),
            std::string::npos);

  TGridloreForm next;
  TestView(next).Game().SetRandomSource(&Random);
  next.BeforeRun();
  TestView(next).LoadLastGameMenu()->trigger();
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(next.windowTitle(), QString::fromStdString("Gridlore - " + path));
  EXPECT_EQ(TestView(next).GameFileName(), path);
  EXPECT_EQ(TestView(next).Game().Score(), TestView(form).Game().Score());
  EXPECT_EQ(TestView(next).ScoreLabel()->text(), score);
  std::string nextStock;
  for (int slot = 1; slot <= StockSize; ++slot) {
    nextStock += TestView(next).Game().Stock().Letter(slot) == 0
                     ? '.'
                     : TestView(next).Game().Stock().Letter(slot);
    EXPECT_EQ(next.StockLetterPanel(slot)->text(), form.StockLetterPanel(slot)->text());
  }
  EXPECT_EQ(nextStock, stock);
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 15; ++column) {
      EXPECT_EQ(TestView(next).Board().Cell(column, row).Letter,
                TestView(form).Board().Cell(column, row).Letter);
    }
  }
  EXPECT_EQ(board.substr(32, 8), "....CAT.");
  EXPECT_FALSE(TestView(next).Game().GameModified());
  EXPECT_FALSE(TestView(next).LoadDictionaryMenu()->isEnabled());
  EXPECT_TRUE(TestView(next).NewStockLettersButton()->isEnabled());
  EXPECT_EQ(TestView(next).DictionaryEdit()->text(), "English");
}

// Catches "Load last game" loading the game its own save question has just saved: the
// name it loads is the remembered one as it was when the command ran.
TEST_F(GameFileCommandsTest, LoadLastGameLoadsTheNameRememberedBeforeItsSaveQuestion) {
  PlayCat();
  const std::string first = GamesFolder() + "u.glg";
  SaveThrough(first);
  StartGame();
  SetStock("DOG....");
  ASSERT_EQ(Drag(Slot(1), Cell(0, 0)), TDragResult::Dropped);
  Forget();
  const std::string second = GamesFolder() + "two.glg";
  User.Answer(mb::IdOk);  // save the modified game
  Seam.Pick(second);
  TestView(Form()).LoadLastGameMenu()->trigger();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{SaveQuestion});
  EXPECT_TRUE(std::filesystem::exists(second));
  EXPECT_EQ(Form().windowTitle(), QString::fromStdString("Gridlore - " + first));
  EXPECT_EQ(TestView(Form()).GameFileName(), first);
  EXPECT_EQ(BoardRow(2, 8), "....CAT.");
  EXPECT_EQ(BoardRow(0, 2), "..");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a load that minds the letter case of ".glg", or a file of another kind that
// starts a new game or asks to save the modified one.
TEST_F(GameFileCommandsTest, LoadGameTakesGlgInAnyCaseAndIgnoresOtherFiles) {
  WriteWholeFile(GamesFolder() + "UPPER.GLG", "[GridloreGame]\r\nScore=12\r\n");
  WriteWholeFile(GamesFolder() + "notes.txt", "[GridloreGame]\r\nScore=99\r\n");
  PlayCat();
  Forget();
  LoadThrough(GamesFolder() + "notes.txt");
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(BoardRow(2, 8), "....CAT.");
  EXPECT_TRUE(TestView(Form()).Game().GameModified());
  EXPECT_EQ(Form().windowTitle(), "Gridlore");

  User.Answer(mb::IdCancel);
  LoadThrough(GamesFolder() + "UPPER.GLG");
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{SaveQuestion});
  EXPECT_EQ(TestView(Form()).Game().Score(), 12);
  EXPECT_EQ(TestView(Form()).ScoreLabel()->text(), "Score 12");
  EXPECT_EQ(BoardRow(2, 8), "........");
  EXPECT_EQ(Form().windowTitle(),
            QString::fromStdString("Gridlore - " + GamesFolder() + "UPPER.GLG"));
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches "Load last game" that fails or asks for a file when no game was ever saved: the
// games folder's pattern passes the extension test and gives an empty new game.
TEST_F(GameFileCommandsTest, LoadLastGameWithNoRememberedGameStartsAnEmptyOne) {
  TGridloreForm& form = Form();
  TestView(form).LoadLastGameMenu()->trigger();
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_TRUE(Seam.Dialogs.empty());
  EXPECT_TRUE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
  EXPECT_TRUE(TestView(form).NewStockLettersButton()->isEnabled());
  EXPECT_EQ(PanelsText(), ".......");
  EXPECT_EQ(LettersOnBoard(), 0);
  EXPECT_EQ(form.windowTitle(), QString::fromStdString("Gridlore - " + GamesFolder() + "*.glg"));
  // The dialogs start at the same name.
  TestView(form).LoadGameMenu()->trigger();
  TestView(form).SaveGameMenu()->trigger();
  ASSERT_EQ(Seam.Dialogs.size(), 2u);
  EXPECT_EQ(Seam.Dialogs[0].StartName, GamesFolder() + "*.glg");
  EXPECT_EQ(Seam.Dialogs[1].StartName, GamesFolder() + "*.glg");
}

// Catches a game saved under a typed name without ".glg", which no load takes: "Save game"
// writes it with ".glg" added (and asks about overwriting that name), so that "Load last
// game" brings it back; a name that ends in ".glg" in any case is written as it stands.
TEST_F(GameFileCommandsTest, TypedNameWithoutGlgIsSavedWithItAndLoadsAgain) {
  struct TCase {
    const char* Typed;
    const char* Written;
  };
  const TCase cases[] = {
      {"plain", "plain.glg"},
      {"notes.txt", "notes.txt.glg"},
      {"game.glg.old", "game.glg.old.glg"},
      {"Upper.GLG", "Upper.GLG"},
      {"mixed.Glg", "mixed.Glg"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Typed);
    PlayCat();
    const std::string typed = GamesFolder() + c.Typed;
    const std::string written = GamesFolder() + c.Written;
    Forget();
    SaveThrough(typed);
    EXPECT_TRUE(User.Boxes.empty());
    EXPECT_TRUE(std::filesystem::exists(written));
    if (typed != written) {
      EXPECT_FALSE(std::filesystem::exists(typed));
    }
    EXPECT_EQ(TestView(Form()).GameFileName(), written);
    EXPECT_FALSE(TestView(Form()).Game().GameModified());
    StartGame();
    TestView(Form()).LoadLastGameMenu()->trigger();
    EXPECT_EQ(BoardRow(2, 8), "....CAT.");
    EXPECT_EQ(Form().windowTitle(), QString::fromStdString("Gridlore - " + written));
  }
  // Saved again under the same typed name, the written file is the one asked about.
  PlayCat();
  Forget();
  User.Answer(mb::IdCancel);
  SaveThrough(GamesFolder() + "plain");
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{"Query: File \"" + GamesFolder() +
                                                     "plain.glg\"already exists.\nOverwrite it?"});
  EXPECT_TRUE(TestView(Form()).Game().GameModified());
}

// Catches a save question whose OK and then a cancelled dialog saves anything or stops the
// new game, or a "Save game" that opens its dialog before any game exists.
TEST_F(GameFileCommandsTest, SaveQuestionThenCancelledDialogSavesNothingAndGoesOn) {
  TestView(Form()).SaveGameMenu()->trigger();
  EXPECT_TRUE(Seam.Dialogs.empty());

  PlayCat();
  Forget();
  User.Answer(mb::IdOk);
  Seam.Pick("");
  StartGame();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{SaveQuestion});
  ASSERT_EQ(Seam.Dialogs.size(), 1u);
  EXPECT_EQ(Seam.Dialogs[0].Kind, "save");
  EXPECT_TRUE(std::filesystem::is_empty(GamesFolder()));
  EXPECT_EQ(BoardRow(2, 8), "........");
  EXPECT_FALSE(TestView(Form()).Game().GameModified());
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a close that asks about a game just saved, or that forgets to ask again after an
// overwrite was refused; and a close path that runs twice.
TEST_F(GameFileCommandsTest, CloseAsksOnlyWhileTheGameIsUnsaved) {
  const std::string path = GamesFolder() + "kept.glg";
  WriteWholeFile(path, "old");
  PlayCat();
  TGridloreForm& form = Window();
  Forget();
  User.Answer(mb::IdCancel);  // "already exists. Overwrite it?"
  SaveThrough(path);
  EXPECT_EQ(BoxTexts(User),
            std::vector<std::string>{"Query: File \"" + path + "\"already exists.\nOverwrite it?"});
  EXPECT_EQ(ReadWholeFile(path), "old");
  EXPECT_TRUE(TestView(form).Game().GameModified());
  EXPECT_EQ(TestView(form).GameFileName(), GamesFolder() + "*.glg");

  // The question at close: OK, then the overwrite confirmed.
  Forget();
  Seam.Pick(path);
  form.close();
  form.close();
  EXPECT_EQ(BoxTexts(User),
            (std::vector<std::string>{
                SaveQuestion, "Query: File \"" + path + "\"already exists.\nOverwrite it?"}));
  EXPECT_NE(ReadWholeFile(path).find("[Map]"), std::string::npos);
  EXPECT_EQ(Links, std::vector<bool>{true});
  EXPECT_NE(ReadWholeFile(SettingsPath()).find("LastGameTitle=" + path), std::string::npos);
}

// Catches an end of the session that waits for an answer nobody may give, or that then
// forgets the settings.
TEST_F(GameFileCommandsTest, SessionEndWithoutAnswersSkipsTheQuestionAndWritesTheSettings) {
  PlayCat();
  TGridloreForm& form = Window();
  form.show();
  Forget();
  form.SessionEnding(false);
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Links, std::vector<bool>{true});
  EXPECT_NE(ReadWholeFile(SettingsPath()).find("LastGameTitle="), std::string::npos);
}

// Catches a settings write at close that asks before replacing the file, drops entries it
// does not write, takes the board size from the board instead of the grid edits, or does
// not carry out the desktop-link item.
TEST_F(GameFileCommandsTest, CloseWritesTheSettingsKeepingOtherEntries) {
  WriteWholeFile(SettingsPath(), "[GridloreGame]\r\nTheme=dark\r\nColumnsCount=12\r\n"
                                 "[Records]\r\nBest=300\r\n");
  TGridloreForm& form = Window();
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "12");
  TestView(form).DifficultyToughMenu()->trigger();
  TestView(form).DesktopLinkMenu()->trigger();
  TestView(form).AllowUnknownWordsCheckBox()->setChecked(false);
  form.close();
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(Links, std::vector<bool>{false});
  EXPECT_EQ(ReadWholeFile(SettingsPath()),
            "[GridloreGame]\r\nTheme=dark\r\nColumnsCount=30\r\nDesktopLink=FALSE\r\n"
            "RowsCount=30\r\nLastDictionaryName=English.gld\r\nAddToWordsList=TRUE\r\n"
            "AllowUnknownWords=FALSE\r\nLastGameTitle=" +
                GamesFolder() + "*.glg\r\n\r\n[Records]\r\nBest=300\r\n\r\n");
}

// Catches a loaded game whose loose letters are not listed, whose possible score is not
// shown, or whose put-word commands stay disabled.
TEST_F(GameFileCommandsTest, LoadedLooseLettersArePlayable) {
  const std::string path = GamesFolder() + "loose.glg";
  WriteWholeFile(path, "[GridloreGame]\r\nColumnsCount=10\r\nRowsCount=12\r\nScore=7\r\n"
                       "[StockLetters]\r\n1=G\r\n[Map]\r\nL11=T\r\nS11=TRUE\r\nL12=O\r\n"
                       "S12=TRUE\r\n");
  LoadThrough(path);
  TGridloreForm& form = Form();
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(BoardPicture(3, 2), ".../.to");
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 2);
  EXPECT_TRUE(TestView(form).PutWordButton()->isEnabled());
  EXPECT_TRUE(TestView(form).PutFlippedWordButton()->isEnabled());
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 7; possible score now 4");  // T 1 O 1 + 2
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "10");
  EXPECT_EQ(TestView(form).RowsCountEdit()->text(), "12");
  EXPECT_EQ(TestView(form).CellWidth(), TestView(form).BoardPaintBox()->width() / 10);
  EXPECT_EQ(PanelsText(), "G......");
  TestView(form).PutWordButton()->click();
  EXPECT_EQ(TestView(form).ValidWordLabel()->text(), "Last word is in the words list: \"TO\"");
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 11");
}

// One row of the failure table for a game loaded through "Load game".
struct TLoadCase {
  const char* Name;
  std::string Text;
  std::vector<std::string> Summaries;
  bool Loaded;  // the title and GameFileName name the file
};

// Catches a bad game file value that stops the load, or an eighth loose cell that does not
// or is reported more than once.
TEST_F(GameFileCommandsTest, BadGameFilesAreReportedOnceAsTheTableSays) {
  std::string eightLoose = "[Map]\r\n";
  for (int n = 0; n < 8; ++n) {
    eightLoose += "L" + std::to_string(n) + "=A\r\nS" + std::to_string(n) + "=TRUE\r\n";
  }
  const std::vector<TLoadCase> cases = {
      {"a size out of range", "[GridloreGame]\r\nColumnsCount=31\r\n", {"Invalid limits."}, true},
      {"a long stock letter", "[StockLetters]\r\n1=AB\r\n", {"Invalid length."}, true},
      {"eight loose cells", eightLoose, {"Failed to load file."}, false},
  };
  for (const TLoadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string path = GamesFolder() + "case.glg";
    WriteWholeFile(path, c.Text);
    TestView(Form()).NewGameMenu()->trigger();
    TestView(Form()).GameFileName() = "before";
    Forget();
    LoadThrough(path);
    EXPECT_EQ(Errors.Summaries(), c.Summaries);
    EXPECT_TRUE(User.Boxes.empty());
    EXPECT_EQ(TestView(Form()).GameFileName(), c.Loaded ? path : "before");
    EXPECT_EQ(Form().windowTitle(),
              c.Loaded ? QString::fromStdString("Gridlore - " + path) : QString("Gridlore"));
  }
}

// Catches a bad settings value that stops the start-up or is not followed by the start-up's
// own summary.
TEST_F(GameFileCommandsTest, BadSettingsValueIsReportedThenStartUpGoesOn) {
  WriteWholeFile(SettingsPath(), "[GridloreGame]\r\nRowsCount=99\r\nColumnsCount=20\r\n");
  TGridloreForm& form = Form();
  EXPECT_EQ(Errors.Summaries(),
            (std::vector<std::string>{"Invalid limits.", "Failed to prepare the main window."}));
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "20");
  EXPECT_EQ(TestView(form).RowsCountEdit()->text(), "15");
  StartGame();
  EXPECT_EQ(TestView(form).Board().ColumnsCount, 20);
  EXPECT_TRUE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
}

// Catches a dictionary name from a game file that leads the program out of the
// dictionaries folder.
TEST_F(GameFileCommandsTest, DictionaryNameFromAGameFileStaysInTheDictionariesFolder) {
  const std::string outside = Sandbox.Folder.Make("outside");
  WriteWholeFile(outside + "Evil.gld", "[Main]\r\nWordsListName=Evil\r\n");
  WriteWholeFile(outside + "Evil.txt", "EVIL\r\n");
  const std::string path = GamesFolder() + "evil.glg";
  WriteWholeFile(path, "[GridloreGame]\r\nLastDictionaryName=../../outside/Evil.gld\r\n");
  LoadThrough(path);
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{"Warning: There is no such dictionary."});
  EXPECT_EQ(TestView(Form()).Dictionary().WordsList.Count(), 0u);
  EXPECT_EQ(TestView(Form()).DictionaryEdit()->text(), "");
}

// Catches a save whose failure counts as done: the game stays modified and unnamed.
TEST_F(GameFileCommandsTest, FailedSaveLeavesTheGameModified) {
  PlayCat();
  Forget();
  SaveThrough(GamesFolder() + "no such folder/game.glg");
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Failed to save file."});
  EXPECT_TRUE(TestView(Form()).Game().GameModified());
  EXPECT_EQ(TestView(Form()).GameFileName(), GamesFolder() + "*.glg");
}

// Catches dialogs that do not follow the loaded game: the save dialog starts at it, the
// open dialog at the pick.
TEST_F(GameFileCommandsTest, DialogsFollowTheLoadedGame) {
  const std::string path = GamesFolder() + "picked.glg";
  WriteWholeFile(path, "[GridloreGame]\r\nScore=3\r\n");
  LoadThrough(path);
  TestView(Form()).LoadGameMenu()->trigger();
  TestView(Form()).SaveGameMenu()->trigger();
  ASSERT_EQ(Seam.Dialogs.size(), 3u);
  EXPECT_EQ(Seam.Dialogs[0].StartName, GamesFolder() + "*.glg");
  EXPECT_EQ(Seam.Dialogs[1].StartName, path);
  EXPECT_EQ(Seam.Dialogs[2].StartName, path);
}

// Catches a loaded game under which a move of the game before can still be taken back.
TEST_F(GameFileCommandsTest, LoadingAGameStartsANewHistory) {
  const std::string path = GamesFolder() + "other.glg";
  WriteWholeFile(path, "[GridloreGame]\r\nScore=20\r\n[StockLetters]\r\n1=D\r\n[Map]\r\nL0=O\r\n");
  PlayCat();
  User.Answer(mb::IdCancel);
  LoadThrough(path);
  TestView(Form()).UndoLastMoveMenu()->trigger();
  EXPECT_EQ(BoardPicture(8, 3), "O......./......../........");
  EXPECT_EQ(TestView(Form()).Game().Score(), 20);
  EXPECT_EQ(PanelsText(), "D......");
}

}  // namespace
