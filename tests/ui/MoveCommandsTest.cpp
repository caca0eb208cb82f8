// The "&Move" menu and keyboard play as the player sees them: the hint's letters and
// possible score, undo after a put word and after new stock letters, every key of typing
// on the board, and the one-letter shortcuts when no typing cursor shows.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

class MoveCommandsTest : public TFormTest {
 protected:
  void SetUp() override {
    InstallSmallDictionary();
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    StartGame();
    SetStock("GODCATS");
  }
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(TestView(Form()).BoardPaintBox(), static_cast<Qt::Key>(key), modifiers);
  }
  // A click on a cell, as the mouse gives it: the board takes the focus.
  void ClickCell(int column, int row) {
    QTest::mouseClick(TestView(Form()).BoardPaintBox(), Qt::LeftButton, Qt::NoModifier,
                      CellCentre(column, row));
    ASSERT_TRUE(TestView(Form()).BoardPaintBox()->hasFocus());
  }
  std::string Label(QLabel* label) { return label->text().toStdString(); }
};

// Catches a menu in the wrong place, a wrong caption or key, and an item that went missing.
TEST_F(MoveCommandsTest, MoveMenuSitsBetweenDifficultyAndHelpWithItsItems) {
  TGridloreForm& form = Form();
  QStringList bar;
  for (QAction* action : form.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&Work", "&Difficulty", "&Move", "&Challenge", "&Help"}));
  ASSERT_NE(TestView(form).MoveMenu(), nullptr);
  EXPECT_EQ(TestView(form).MoveMenu()->menuAction()->text(), "&Move");
  const struct {
    QAction* Item;
    const char* Text;
    const char* Keys;
  } items[] = {
      {TestView(form).ShowBestMoveMenu(), "Show best move", "H"},
      {TestView(form).UndoLastMoveMenu(), "Undo last move", "Alt+Backspace"},
      {TestView(form).TakeBackLooseLettersMenu(), "Take back loose letters", ""},
      {TestView(form).TypeOnBoardMenu(), "Type on board", "Ctrl+T"},
  };
  // The records and letter-value items follow these.
  ASSERT_GE(TestView(form).MoveMenu()->actions().size(), 4);
  for (std::size_t i = 0; i < std::size(items); ++i) {
    SCOPED_TRACE(items[i].Text);
    EXPECT_EQ(TestView(form).MoveMenu()->actions()[static_cast<int>(i)], items[i].Item);
    EXPECT_EQ(items[i].Item->text(), items[i].Text);
    EXPECT_EQ(items[i].Item->shortcut().toString(QKeySequence::PortableText), items[i].Keys);
  }
}

// Catches a hint that leaves the player's loose letters where they were, lays letters that
// the stock does not give up, shows a wrong possible score or word, or cannot be put.
TEST_F(MoveCommandsTest, ShowBestMoveLaysTheMoveWithItsPossibleScore) {
  TGridloreForm& form = Form();
  ASSERT_EQ(Drag(Slot(1), Cell(5, 5)), TDragResult::Dropped);
  TestView(form).ShowBestMoveMenu()->trigger();
  // CAT and DOG both score 9; CAT comes first by its letters. The G goes back to slot 1.
  EXPECT_EQ(BoardRow(0, 4), "cat.");
  EXPECT_EQ(BoardRow(5, 7), ".......");
  EXPECT_EQ(StockText(), "GOD...S");
  EXPECT_EQ(PanelsText(), "GOD...S");
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  EXPECT_EQ(Label(TestView(form).ScoreLabel()), "Score 0; possible score now 9");
  EXPECT_TRUE(TestView(form).PutWordButton()->isEnabled());
  TestView(form).PutWordButton()->click();
  EXPECT_EQ(Label(TestView(form).ScoreLabel()), "Score 9");
  EXPECT_EQ(BoardRow(0, 4), "CAT.");

  // A move that reads only flipped: the hint says so.
  SetStock("GODQQQQ");
  TestView(form).Dictionary().WordsList.SetFromText("DOGC\r\n");
  TestView(form).MoveFinder().WordsListReloaded();
  TestView(form).ShowBestMoveMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Best move, flipped: \"DOGC\"");
  // Down through the fixed C: C, G, O, D reads DOGC from the bottom up.
  EXPECT_EQ(BoardPicture(4, 4), "CAT./g.../o.../d...");

  // A stock that makes nothing says so and lays nothing.
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  SetStock("QQQQQQQ");
  TestView(form).ShowBestMoveMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()),
            "No word can be made with these stock letters.");
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
}

// Catches a hint that misses a word learned during the game, and one laid over loose letters
// that had no stock slot to go back to (a game file can hold such letters).
TEST_F(MoveCommandsTest, ShowBestMoveKnowsLearnedWordsAndLeavesStrayLettersAlone) {
  TGridloreForm& form = Form();
  TestView(form).ShowBestMoveMenu()->trigger();
  ASSERT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  for (const auto& [slot, column] : {std::pair{4, 0}, {5, 1}, {6, 2}, {7, 3}}) {
    ASSERT_EQ(Drag(Slot(slot), Cell(column, 0)), TDragResult::Dropped);
  }
  TestView(form).PutWordButton()->click();
  ASSERT_EQ(TestView(form).Dictionary().WordsList.Entries().back(), "CATS");

  // Down from the S, laid S, T, A, C: CATS read up, the best of the learned word's moves.
  SetStock("CATSQQQ");
  TestView(form).ShowBestMoveMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Best move, flipped: \"CATS\"");
  EXPECT_EQ(BoardPicture(5, 4), "CATS./...t./...a./...c.");
  EXPECT_EQ(Label(TestView(form).ScoreLabel()), "Score 12; possible score now 9");

  TestView(form).TakeBackLooseLettersMenu()->trigger();
  TestView(form).Board().AddLooseLetter(10, 10);
  TestView(form).Board().SetCell(10, 10, 'Q', true);
  TestView(form).ValidWordLabel()->clear();
  TestView(form).ShowBestMoveMenu()->trigger();
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 1);
  EXPECT_EQ(StockText(), "CATSQQQ");
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "");
}

// Catches an undo that leaves a cell, a stock slot, the score or the modified flag as the
// command made them, or that draws other letters when the move is played again.
TEST_F(MoveCommandsTest, UndoTakesBackNewStockLettersAndThePutWord) {
  TGridloreForm& form = Form();
  TestView(form).Game().SetGameModified(false);
  for (int slot = 4; slot <= 6; ++slot) {
    ASSERT_EQ(Drag(Slot(slot), Cell(slot - 1, 7)), TDragResult::Dropped);
  }
  TestView(form).PutWordButton()->click();
  ASSERT_EQ(Label(TestView(form).ScoreLabel()), "Score 9");
  const std::string afterPut = StockText();
  TestView(form).NewStockLettersButton()->click();
  const std::string dealt = StockText();

  TestView(form).UndoLastMoveMenu()->trigger();
  EXPECT_EQ(StockText(), afterPut);
  EXPECT_EQ(PanelsText(), afterPut);
  EXPECT_EQ(BoardRow(7, 7), "...CAT.");

  // Alt+Backspace, the common undo key.
  QTest::keyClick(form.StockLetterPanel(1), Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(BoardRow(7, 7), "...cat.");
  EXPECT_EQ(PanelsText(), "GOD...S");
  EXPECT_EQ(Label(TestView(form).ScoreLabel()), "Score 0; possible score now 9");
  EXPECT_TRUE(TestView(form).PutWordButton()->isEnabled());
  EXPECT_TRUE(TestView(form).Game().GameModified());  // the drops had marked it

  // Back at the start of the game, undo does nothing more.
  TestView(form).UndoLastMoveMenu()->trigger();
  EXPECT_EQ(BoardRow(7, 7), "...cat.");

  TestView(form).PutWordButton()->click();
  EXPECT_EQ(StockText(), afterPut);
  TestView(form).NewStockLettersButton()->click();
  EXPECT_EQ(StockText(), dealt);

  // A new game starts a new history.
  StartGame();
  const std::string fresh = StockText();
  TestView(form).UndoLastMoveMenu()->trigger();
  EXPECT_EQ(StockText(), fresh);
  EXPECT_EQ(LettersOnBoard(), 0);
}

// Catches "Take back loose letters" reordering the stock after the letters were dragged:
// each goes back to the slot it came from, also one moved on the board meanwhile, and also
// after "Undo last move" brought them back.
TEST_F(MoveCommandsTest, TakeBackLooseLettersRestoresTheStockOrderOfDraggedLetters) {
  TGridloreForm& form = Form();
  ASSERT_EQ(Drag(Slot(4), Cell(3, 7)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(2), Cell(6, 2)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Slot(6), Cell(5, 7)), TDragResult::Dropped);
  ASSERT_EQ(Drag(Cell(5, 7), Cell(9, 9)), TDragResult::Dropped);
  ASSERT_EQ(PanelsText(), "G.D.A.S");
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  EXPECT_EQ(PanelsText(), "GODCATS");
  EXPECT_EQ(LettersOnBoard(), 0);

  for (int slot = 4; slot <= 6; ++slot) {
    ASSERT_EQ(Drag(Slot(slot), Cell(slot - 1, 7)), TDragResult::Dropped);
  }
  TestView(form).PutWordButton()->click();
  ASSERT_EQ(BoardRow(7, 7), "...CAT.");
  TestView(form).UndoLastMoveMenu()->trigger();
  ASSERT_EQ(BoardRow(7, 7), "...cat.");
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  EXPECT_EQ(PanelsText(), "GODCATS");
  EXPECT_EQ(StockText(), "GODCATS");
}

// Catches a failed New game or a failed load that keeps the old game's history: "Undo last
// move" then brought the old 15 x 15 game back into the new 10 x 10 board, cut off at its
// edge, while the edits still said 10.
TEST_F(MoveCommandsTest, FailedNewGameOrLoadStartsANewHistory) {
  TGridloreForm& form = Form();
  const std::string dictionary = ReadWholeFile(DictionariesFolder() + "English.gld");
  std::string broken = dictionary;
  broken.replace(broken.find("A=5"), 3, "A=2000");
  struct TCase {
    const char* Name;
    std::function<void()> Fail;
    const char* Summary;
  };
  const TCase cases[] = {
      {"New game", [&] { TestView(form).NewGameMenu()->trigger(); },
       "Failed to create new puzzle."},
      {"Load game",
       [&] {
         User.Answer(mb::IdCancel);  // the save question
         Seam.Pick(Sandbox.ProgramDirectory + "GridloreGames/any.glg");
         TestView(form).LoadGameMenu()->trigger();
       },
       "Failed to load game."},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteDictionaryFile("English.gld", dictionary);
    TestView(form).DifficultyAverageMenu()->trigger();
    StartGame();
    SetStock("GODCATS");
    for (int slot = 4; slot <= 6; ++slot) {
      ASSERT_EQ(Drag(Slot(slot), Cell(slot + 7, 12)), TDragResult::Dropped);
    }
    TestView(form).PutWordButton()->click();
    ASSERT_EQ(TestView(form).Game().Score(), 9);
    TestView(form).DifficultyEasyMenu()->trigger();
    WriteDictionaryFile("English.gld", broken);
    Errors.Shown.clear();
    c.Fail();
    ASSERT_EQ(Errors.Summaries(), (std::vector<std::string>{"Invalid limits.", c.Summary}));
    ASSERT_EQ(TestView(form).Board().ColumnsCount, 10);

    TestView(form).UndoLastMoveMenu()->trigger();
    EXPECT_EQ(TestView(form).Board().ColumnsCount, 10);
    EXPECT_EQ(TestView(form).Board().RowsCount, 10);
    EXPECT_EQ(LettersOnBoard(), 0);
    EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
    EXPECT_EQ(TestView(form).Game().Score(), 0);
    EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "10");
  }
}

// Catches keys that lay the wrong slot or cell, a cursor that does not follow, Backspace,
// Enter, Shift+Enter or Esc doing something else, and letters that run shortcuts.
TEST_F(MoveCommandsTest, TypingOnTheBoardLaysStockLettersAndPutsTheWord) {
  TGridloreForm& form = Form();
  QSignalSpy loadGame(TestView(form).LoadGameMenu(), &QAction::triggered);
  QSignalSpy saveGame(TestView(form).SaveGameMenu(), &QAction::triggered);
  QSignalSpy loadDictionary(TestView(form).LoadDictionaryMenu(), &QAction::triggered);
  QSignalSpy hide(TestView(form).HideMenu(), &QAction::triggered);
  QSignalSpy hint(TestView(form).ShowBestMoveMenu(), &QAction::triggered);

  ClickCell(3, 7);
  ASSERT_TRUE(form.TypingCursorShown());
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{3, 7}));
  Key(Qt::Key_C);
  Key(Qt::Key_A);
  Key(Qt::Key_X);  // not in the stock: nothing
  Key(Qt::Key_T);
  EXPECT_EQ(BoardRow(7, 8), "...cat..");
  EXPECT_EQ(StockText(), "GOD...S");
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{6, 7}));
  EXPECT_EQ(Label(TestView(form).ScoreLabel()), "Score 0; possible score now 9");
  EXPECT_FALSE(TestView(form).LoadDictionaryMenu()->isEnabled());

  Key(Qt::Key_Backspace);
  EXPECT_EQ(BoardRow(7, 8), "...ca...");
  EXPECT_EQ(StockText(), "GOD..TS");
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{5, 7}));

  // The one-letter keys and Space type while the cursor shows.
  Key(Qt::Key_S);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_L);
  Key(Qt::Key_D);
  Key(Qt::Key_Backspace);
  Key(Qt::Key_H);
  Key(Qt::Key_Space);
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{6, 7}));
  Key(Qt::Key_Left);
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{5, 7}));
  Key(Qt::Key_Right);
  EXPECT_EQ(
      loadGame.count() + saveGame.count() + loadDictionary.count() + hide.count() + hint.count(),
      0);
  EXPECT_FALSE(form.isMinimized());
  EXPECT_TRUE(Seam.Dialogs.empty());

  Key(Qt::Key_Left);
  Key(Qt::Key_T);
  EXPECT_EQ(BoardRow(7, 8), "...cat..");
  Key(Qt::Key_Return);
  EXPECT_EQ(BoardRow(7, 8), "...CAT..");
  EXPECT_EQ(Label(TestView(form).ScoreLabel()), "Score 9");
  EXPECT_FALSE(form.TypingCursorShown());

  // Down from above the T: the cursor passes over the fixed T; Esc takes the letters back.
  TestView(form).AllowUnknownWordsCheckBox()->setChecked(false);
  TestView(form).Dictionary().WordsList.AddNewWord("GOT");
  SetStock("GODQQQQ");
  ClickCell(5, 6);
  Key(Qt::Key_Down);
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{5, 7}));
  Key(Qt::Key_D);
  Key(Qt::Key_Q);
  EXPECT_EQ(BoardPicture(7, 10).substr(8 * 7), "...CAT./.....d./.....q.");
  EXPECT_EQ(StockText(), "GO..QQQ");
  Key(Qt::Key_Escape);
  EXPECT_FALSE(form.TypingCursorShown());
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
  EXPECT_EQ(StockText(), "GODQQQQ");
  EXPECT_EQ(PanelsText(), "GODQQQQ");

  // T, O, G read down is no word; read up (Shift+Enter) it is GOT.
  ClickCell(5, 6);
  Key(Qt::Key_Down);
  Key(Qt::Key_O);
  Key(Qt::Key_G);
  Key(Qt::Key_Return);
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Last word was NOT in the words list: \"TOG\"");
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 2);
  EXPECT_TRUE(form.TypingCursorShown());
  Key(Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Last word is in the words list: \"GOT\"");
  EXPECT_EQ(Label(TestView(form).ScoreLabel()),
            "Score 14");  // 9, then O 1, G 2 and 2 for two letters
  EXPECT_FALSE(form.TypingCursorShown());
  EXPECT_EQ(loadGame.count() + saveGame.count() + loadDictionary.count() + hide.count(), 0);
}

// Catches keyboard play that swallows the menu's keys while no typing cursor shows.
TEST_F(MoveCommandsTest, WithoutTheTypingCursorOneLetterKeysRunTheirCommands) {
  TGridloreForm& form = Form();
  QSignalSpy loadGame(TestView(form).LoadGameMenu(), &QAction::triggered);
  QSignalSpy saveGame(TestView(form).SaveGameMenu(), &QAction::triggered);
  QSignalSpy loadDictionary(TestView(form).LoadDictionaryMenu(), &QAction::triggered);
  QSignalSpy hide(TestView(form).HideMenu(), &QAction::triggered);
  QSignalSpy hint(TestView(form).ShowBestMoveMenu(), &QAction::triggered);
  ClickCell(3, 7);
  Key(Qt::Key_Escape);
  ASSERT_FALSE(form.TypingCursorShown());
  ASSERT_TRUE(TestView(form).BoardPaintBox()->hasFocus());
  for (Qt::Key key : {Qt::Key_L, Qt::Key_S, Qt::Key_D, Qt::Key_H}) Key(key);
  EXPECT_EQ(loadGame.count(), 1);
  EXPECT_EQ(saveGame.count(), 1);
  EXPECT_EQ(loadDictionary.count(), 1);
  EXPECT_EQ(hint.count(), 1);
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  // Enter puts nothing while no cursor shows.
  Key(Qt::Key_Return);
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 3);
  Key(Qt::Key_Space);
  EXPECT_EQ(hide.count(), 1);
  EXPECT_TRUE(form.isMinimized());
  form.showNormal();
}

}  // namespace
