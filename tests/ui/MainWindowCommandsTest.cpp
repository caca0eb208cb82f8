// What the player sees after the window is made and after each command of the window:
// new game, the difficulty items, the grid edits, the stock, help, hide, the desktop-link
// item and the download button.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <cerrno>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "engine/rules/TStock.h"
#include "platform/RunFile.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

const char* const GridWarning =
    "Warning: Integer value outside limits.\nIt will be set to default.\n    * Minimum = 10\n"
    "    * Maximum = 30\n    * Default = 15";

class MainWindowTest : public TFormTest {
 protected:
  // The letters a fresh generator with the test's seed draws by the current dictionary.
  std::string Draws(TMath& replica, int count) {
    std::string letters;
    for (int i = 0; i < count; ++i)
      letters += DrawLetter(&TestView(Form()).Dictionary().Tables, replica);
    return letters;
  }
};

// Catches creation steps that fill labels, enable game commands or show the board before
// any game exists.
TEST_F(MainWindowTest, CreatedWindowShowsEmptyInfoDisabledGameCommandsAndNoBoard) {
  TGridloreForm& form = Form();
  EXPECT_EQ(form.windowTitle(), "Gridlore");
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "15");
  EXPECT_EQ(TestView(form).RowsCountEdit()->text(), "15");
  EXPECT_EQ(TestView(form).Board().ColumnsCount, 15);
  EXPECT_EQ(TestView(form).Board().RowsCount, 15);
  // The settings name the next game's dictionary; nothing is read of it yet.
  EXPECT_EQ(TestView(form).DictionaryEdit()->text(), "English");
  EXPECT_EQ(TestView(form).WordsListEdit()->text(), "");
  for (QLineEdit* edit : {TestView(form).DictionaryEdit(), TestView(form).WordsListEdit()}) {
    EXPECT_TRUE(edit->isReadOnly());
  }
  for (QLabel* label : {TestView(form).WordsInDictionaryLabel(), TestView(form).LetterScoreLabel(),
                        TestView(form).ValidWordLabel(), TestView(form).ScoreLabel()}) {
    EXPECT_EQ(label->text(), "") << label->objectName().toStdString();
  }
  EXPECT_EQ(TestView(form).DragTipLabel()->text(),
            "Drag letters from and to stock and board, to swap and move them.");
  EXPECT_EQ(TestView(form).AcceptWordTipLabel()->text(),
            "Click a button to permanently put the word on the board. All loose letters (and the "
            "letters they connect to) must form only one word.");
  EXPECT_EQ(TestView(form).PutWordButton()->toolTip(),
            "The word must be readable left to right or top to bottom");
  EXPECT_EQ(TestView(form).PutFlippedWordButton()->toolTip(),
            "The word must be readable right to left or bottom to top");
  EXPECT_EQ(TestView(form).AddToWordsListCheckBox()->toolTip(),
            "The words list is automatically saved when the game is saved, if any words are "
            "added to it");
  EXPECT_EQ(TestView(form).DownloadWordListsButton()->toolTip(),
            "If you want the program to automatically show you what words are correct, "
            "download the word lists you need");
  EXPECT_EQ(TestView(form).AddToWordsListCheckBox()->text(),
            "Automatically add unknown words to words list");
  EXPECT_EQ(TestView(form).AllowUnknownWordsCheckBox()->text(), "Allow unknown words");
  EXPECT_TRUE(TestView(form).AddToWordsListCheckBox()->isChecked());
  EXPECT_TRUE(TestView(form).AllowUnknownWordsCheckBox()->isChecked());
  EXPECT_FALSE(TestView(form).NewStockLettersButton()->isEnabled());
  EXPECT_FALSE(TestView(form).PutWordButton()->isEnabled());
  EXPECT_FALSE(TestView(form).PutFlippedWordButton()->isEnabled());
  EXPECT_TRUE(TestView(form).DownloadWordListsButton()->isEnabled());
  EXPECT_TRUE(TestView(form).DesktopLinkMenu()->isChecked());
  EXPECT_FALSE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
  EXPECT_EQ(PanelsText(), ".......");
  EXPECT_FALSE(TestView(form).Game().GameModified());
  EXPECT_EQ(TestView(form).GameFileName(), Sandbox.ProgramDirectory + "GridloreGames/*.glg");
  EXPECT_EQ(TestView(form).PutWordButton()->toolTipDuration(), 100000);
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a title that drops the game file's name or its separator.
TEST_F(MainWindowTest, TitleNamesTheGameFile) {
  TGridloreForm& form = Form();
  form.ShowTitle("/games/First try.glg");
  EXPECT_EQ(form.windowTitle(), "Gridlore - /games/First try.glg");
  form.ShowTitle("");
  EXPECT_EQ(form.windowTitle(), "Gridlore");
}

// Catches a new game that forgets to show the dictionary, the words count or the score,
// deals from the wrong generator, or leaves the game marked modified.
TEST_F(MainWindowTest, NewGameShowsDictionaryWordsCountScoreAndDealtStock) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(form.windowTitle(), "Gridlore");
  EXPECT_EQ(TestView(form).DictionaryEdit()->text(), "English");
  EXPECT_EQ(TestView(form).WordsListEdit()->text(), "Small");
  EXPECT_EQ(TestView(form).WordsInDictionaryLabel()->text(), "There are 3 words in the word list.");
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0");
  EXPECT_EQ(TestView(form).LetterScoreLabel()->text(), "");
  EXPECT_EQ(TestView(form).ValidWordLabel()->text(), "");
  TMath replica(Seed);
  const std::string dealt = Draws(replica, 7);
  EXPECT_EQ(StockText(), dealt);
  EXPECT_EQ(PanelsText(), dealt);
  EXPECT_TRUE(TestView(form).NewStockLettersButton()->isEnabled());
  EXPECT_FALSE(TestView(form).PutWordButton()->isEnabled());
  EXPECT_FALSE(TestView(form).PutFlippedWordButton()->isEnabled());
  EXPECT_TRUE(TestView(form).LoadDictionaryMenu()->isEnabled());
  EXPECT_TRUE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
  EXPECT_FALSE(TestView(form).Game().GameModified());
  EXPECT_EQ(TestView(form).GameFileName(), Sandbox.ProgramDirectory + "GridloreGames/*.glg");
  EXPECT_EQ(TestView(form).Board().ColumnsCount, 15);
  EXPECT_EQ(TestView(form).CellWidth(), TestView(form).BoardPaintBox()->width() / 15);
  EXPECT_EQ(TestView(form).CellHeight(), TestView(form).BoardPaintBox()->height() / 15);
}

// Catches a difficulty item that starts a game or resizes the board instead of only
// writing its size into the two edits.
TEST_F(MainWindowTest, DifficultyItemsOnlyWriteTheGridEdits) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  SetStock("CATDOGS");
  ASSERT_EQ(Drag(Slot(1), Cell(2, 3)), TDragResult::Dropped);
  const int cellWidth = TestView(form).CellWidth();
  const struct {
    QAction* Item;
    const char* Caption;
    const char* Size;
  } items[] = {
      {TestView(form).DifficultyEasyMenu(), "Easy (columns 10; rows 10)", "10"},
      {TestView(form).DifficultyAverageMenu(), "Average (columns 15; rows 15)", "15"},
      {TestView(form).DifficultyAdvancedMenu(), "Advanced (columns 20; rows 20)", "20"},
      {TestView(form).DifficultyProfessionalMenu(), "Professional (columns 25; rows 25)", "25"},
      {TestView(form).DifficultyToughMenu(), "Tough (columns 30; rows 30)", "30"},
  };
  for (const auto& item : items) {
    SCOPED_TRACE(item.Caption);
    EXPECT_EQ(item.Item->text(), item.Caption);
    item.Item->trigger();
    EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), item.Size);
    EXPECT_EQ(TestView(form).RowsCountEdit()->text(), item.Size);
    EXPECT_EQ(TestView(form).Board().ColumnsCount, 15);
    EXPECT_EQ(TestView(form).Board().RowsCount, 15);
    EXPECT_EQ(TestView(form).CellWidth(), cellWidth);
    EXPECT_EQ(BoardPicture(4, 4), "..../..../..../..c.");
    EXPECT_EQ(StockText(), ".ATDOGS");
    EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0; possible score now 3");
  }
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches a "Tough" board that keeps the old extent or cell size, or is painted only in
// part.
TEST_F(MainWindowTest, ToughThenNewGameGivesThirtyByThirtyBoard) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  TestView(form).DifficultyToughMenu()->trigger();
  StartGame();
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(TestView(form).Board().ColumnsCount, 30);
  EXPECT_EQ(TestView(form).Board().RowsCount, 30);
  ASSERT_EQ(TestView(form).CellWidth(), TestView(form).BoardPaintBox()->width() / 30);
  ASSERT_EQ(TestView(form).CellHeight(), TestView(form).BoardPaintBox()->height() / 30);
  EXPECT_EQ(TestView(form).BoardPaintBox()->font().pointSize(), TestView(form).CellHeight() / 2);
  int column = -1;
  int row = -1;
  EXPECT_TRUE(form.CellAt(30 * TestView(form).CellWidth() - 1, 30 * TestView(form).CellHeight() - 1,
                          column, row));
  EXPECT_EQ(column, 29);
  EXPECT_EQ(row, 29);
  EXPECT_FALSE(form.CellAt(30 * TestView(form).CellWidth(), 0, column, row));
  EXPECT_FALSE(form.CellAt(0, 30 * TestView(form).CellHeight(), column, row));
  // The last cell of the 30 x 30 extent is painted: its outline is black, its inside empty.
  SetStock("CATDOGS");
  ASSERT_EQ(Drag(Slot(1), Cell(29, 29)), TDragResult::Dropped);
  const QImage board = RenderBoard();
  const int left = 29 * TestView(form).CellWidth();
  const int top = 29 * TestView(form).CellHeight();
  EXPECT_EQ(board.pixel(left, top), qRgb(0, 0, 0));
  EXPECT_EQ(
      board.pixel(left + TestView(form).CellWidth() - 1, top + TestView(form).CellHeight() - 1),
      qRgb(0, 0, 0));
  EXPECT_EQ(board.pixel(left + 1, top + 1), form.palette().color(QPalette::Base).rgb());
  EXPECT_EQ(board.pixel(left + TestView(form).CellWidth(), top), qRgb(255, 0, 255));
}

// Catches a bad board size that is kept, warned about twice, or left without the focus
// on the edit; and a good one (or an empty edit) that is warned about.
TEST_F(MainWindowTest, BadGridValueWarnsResetsToFifteenAndFocusesTheEdit) {
  InstallSmallDictionary();
  const struct {
    const char* Columns;
    const char* Rows;
    bool LeaveRows;  // the focus leaves the rows edit (else the columns edit)
    bool Warned;
    const char* ColumnsAfter;
    const char* RowsAfter;
    int GameColumns;
    int GameRows;
  } cases[] = {
      {"40", "15", false, true, "15", "15", 15, 15},
      {"9", "15", false, true, "15", "15", 15, 15},
      {"abc", "15", false, true, "15", "15", 15, 15},
      {"12 ", "15", false, true, "15", "15", 15, 15},
      {"30", "15", false, false, "30", "15", 30, 15},
      {" 12", "15", false, false, " 12", "15", 12, 15},
      {"", "15", false, false, "", "15", 15, 15},
      {"10", "0", true, true, "10", "15", 10, 15},
      {"10", "-20", true, true, "10", "15", 10, 15},
  };
  ShowActive();
  TGridloreForm& form = Form();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("columns \"") + c.Columns + "\" rows \"" + c.Rows + "\"");
    form.SetGridEdits(15, 15);
    QLineEdit* left =
        c.LeaveRows ? TestView(form).RowsCountEdit() : TestView(form).ColumnsCountEdit();
    QLineEdit* next =
        c.LeaveRows ? TestView(form).ColumnsCountEdit() : TestView(form).RowsCountEdit();
    left->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(left->hasFocus());
    User.Boxes.clear();
    TestView(form).ColumnsCountEdit()->setText(QString::fromUtf8(c.Columns));
    TestView(form).RowsCountEdit()->setText(QString::fromUtf8(c.Rows));
    next->setFocus(Qt::TabFocusReason);
    if (c.Warned) {
      EXPECT_EQ(BoxTexts(User), std::vector<std::string>{GridWarning});
      EXPECT_TRUE(left->hasFocus());
    } else {
      EXPECT_TRUE(User.Boxes.empty());
      EXPECT_TRUE(next->hasFocus());
    }
    EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), c.ColumnsAfter);
    EXPECT_EQ(TestView(form).RowsCountEdit()->text(), c.RowsAfter);
    User.Boxes.clear();
    StartGame();
    EXPECT_TRUE(User.Boxes.empty());
    EXPECT_EQ(TestView(form).Board().ColumnsCount, c.GameColumns);
    EXPECT_EQ(TestView(form).Board().RowsCount, c.GameRows);
  }
}

// Catches "New game" that starts with a bad size in an edit instead of warning first.
TEST_F(MainWindowTest, NewGameWarnsAboutABadSizeBeforeItStarts) {
  InstallSmallDictionary();
  TGridloreForm& form = Form();
  TestView(form).ColumnsCountEdit()->setText("31");
  StartGame();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{GridWarning});
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "15");
  EXPECT_EQ(TestView(form).Board().ColumnsCount, 15);
  EXPECT_TRUE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
}

// Catches a missing dictionary that is warned about more than once, is taken for a
// failure, or leaves a stock of real letters from old weights.
TEST_F(MainWindowTest, MissingDictionaryWarnsOnceAndDealsFromEmptyWeights) {
  StartGame();
  TGridloreForm& form = Form();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{"Warning: There is no such dictionary."});
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(TestView(form).DictionaryEdit()->text(), "");
  EXPECT_EQ(TestView(form).WordsListEdit()->text(), "");
  EXPECT_EQ(TestView(form).WordsInDictionaryLabel()->text(), "There are 0 words in the word list.");
  const std::string belowA(7, static_cast<char>('A' - 1));
  EXPECT_EQ(StockText(), belowA);
  EXPECT_EQ(PanelsText(), belowA);
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0");
  form.StockLetterPanelMouseMove(form.StockLetterPanel(4));
  EXPECT_EQ(TestView(form).LetterScoreLabel()->text(), "Letter score 0");
  EXPECT_TRUE(TestView(form).NewStockLettersButton()->isEnabled());
  EXPECT_TRUE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
  // The game goes on: the odd letters can be laid like any other, and score nothing.
  ASSERT_EQ(Drag(Slot(1), Cell(0, 0)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(2), Cell(1, 0)), TDragResult::Dropped);
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0");
  User.Boxes.clear();
  TestView(form).NewStockLettersButton()->click();
  EXPECT_EQ(StockText(), belowA);
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches a failing dictionary that is swallowed, or whose game is not left as the steps
// before the dictionary made it (new extent, score 0, old stock, buttons as they were).
TEST_F(MainWindowTest, FailingDictionaryReportsAndKeepsEarlierStockAndButtons) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  SetStock("CATDOGS");
  ASSERT_EQ(Drag(Slot(1), Cell(0, 0)), TDragResult::Dropped);
  ASSERT_FALSE(TestView(form).LoadDictionaryMenu()->isEnabled());
  WriteDictionaryFile("English.gld", "[LetterProbabilities]\r\nA=1001\r\n");
  form.SetGridEdits(20, 12);
  StartGame();
  EXPECT_EQ(Errors.Summaries(),
            (std::vector<std::string>{"Invalid limits.", "Failed to create new puzzle."}));
  EXPECT_EQ(TestView(form).Board().ColumnsCount, 20);
  EXPECT_EQ(TestView(form).Board().RowsCount, 12);
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
  EXPECT_EQ(BoardPicture(2, 1), "..");
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0");
  EXPECT_EQ(StockText(), ".ATDOGS");
  EXPECT_EQ(PanelsText(), ".ATDOGS");
  EXPECT_FALSE(TestView(form).LoadDictionaryMenu()->isEnabled());
  EXPECT_TRUE(TestView(form).NewStockLettersButton()->isEnabled());
  EXPECT_EQ(TestView(form).DictionaryEdit()->text(), "English");
  EXPECT_EQ(TestView(form).WordsInDictionaryLabel()->text(), "There are 0 words in the word list.");
  EXPECT_EQ(TestView(form).Dictionary().Tables.LetterProbabilities[0], 0);
}

// Catches "New stock letters" that returns loose letters to the stock, keeps a put-word
// command enabled, changes the score or deals from the wrong generator.
TEST_F(MainWindowTest, NewStockLettersThrowsLooseLettersAwayAndDealsSeven) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  TMath replica(Seed);
  Draws(replica, 7);
  TestView(form).Game().SetScore(12);
  SetStock("CATDOGS");
  LayBoard({".D", "cat"});
  TestView(form).Game().SetGameModified(false);
  ASSERT_TRUE(TestView(form).PutWordButton()->isEnabled());
  TestView(form).NewStockLettersButton()->click();
  EXPECT_EQ(BoardPicture(3, 2), ".D./...");
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
  EXPECT_FALSE(TestView(form).PutWordButton()->isEnabled());
  EXPECT_FALSE(TestView(form).PutFlippedWordButton()->isEnabled());
  const std::string dealt = Draws(replica, 7);
  EXPECT_EQ(StockText(), dealt);
  EXPECT_EQ(PanelsText(), dealt);
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 12");
  EXPECT_TRUE(TestView(form).Game().GameModified());
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches help that opens another file or topic than the window's own.
TEST_F(MainWindowTest, HelpOpensTheHelpFileBesideTheProgramAtTopic100) {
  TGridloreForm& form = Form();
  EXPECT_EQ(TestView(form).HelpMenu()->text(), "&Help");
  TestView(form).HelpMenu()->trigger();
  ASSERT_EQ(Seam.Helps.size(), 1u);
  EXPECT_EQ(Seam.Helps[0].File, Sandbox.ProgramDirectory + "Gridlore.hlp");
  EXPECT_EQ(Seam.Helps[0].Topic, 100);
}

// Catches a desktop-link item that does not flip its check mark, whether chosen in the
// menu or through its handler.
TEST_F(MainWindowTest, DesktopLinkItemFlipsItsCheckMark) {
  TGridloreForm& form = Form();
  TestView(form).DesktopLinkMenu()->trigger();
  EXPECT_FALSE(TestView(form).DesktopLinkMenu()->isChecked());
  form.DesktopLinkMenuClick();
  EXPECT_TRUE(TestView(form).DesktopLinkMenu()->isChecked());
}

// Catches "Hide" that closes or changes the game instead of minimizing the window.
TEST_F(MainWindowTest, HideMinimizesAndRestoringShowsTheGameUnchanged) {
  InstallSmallDictionary();
  StartGame();
  TGridloreForm& form = Form();
  SetStock("CATDOGS");
  ASSERT_EQ(Drag(Slot(3), Cell(5, 5)), TDragResult::Dropped);
  ShowActive();
  TestView(form).HideMenu()->trigger();
  EXPECT_TRUE(form.isMinimized());
  EXPECT_TRUE(form.isVisible());
  form.showNormal();
  EXPECT_FALSE(form.isMinimized());
  EXPECT_EQ(StockText(), "CA.DOGS");
  EXPECT_EQ(TestView(form).Board().Cell(5, 5).Letter, 'T');
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 0; possible score now 1");
}

std::vector<std::vector<std::string>> StartedProcesses;
int RecordProcess(const std::vector<std::string>& arguments, const std::string&) {
  StartedProcesses.push_back(arguments);
  return 0;
}
int FailToStart(const std::vector<std::string>&, const std::string&) { return ENOENT; }

// Catches a download button that opens nothing, opens it through a shell, or lets a
// failed start crash the window instead of reaching the unhandled-error report.
TEST_F(MainWindowTest, DownloadButtonOpensTheWordListsPage) {
  TGridloreForm& form = Form();
  StartedProcesses.clear();
  SetProcessStarter(&RecordProcess);
  TestView(form).DownloadWordListsButton()->click();
  SetProcessStarter(nullptr);
  ASSERT_EQ(StartedProcesses.size(), 1u);
  EXPECT_EQ(StartedProcesses[0],
            (std::vector<std::string>{"xdg-open", GRIDLORE_WORD_LISTS_ADDRESS}));

  SetProcessStarter(&FailToStart);
  form.show();
  QTest::mouseClick(TestView(form).DownloadWordListsButton(), Qt::LeftButton);
  SetProcessStarter(nullptr);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary.rfind("Unhandled error.\r\n", 0), 0u);
  EXPECT_NE(Errors.Shown[0].Report.find("Failed to run file."), std::string::npos);
}

}  // namespace
