// The menu's shortcut keys: they run their commands from every control of the window, the
// grid edits included.
#include <gtest/gtest.h>

#include <iterator>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TStockLetterPanel.h"

namespace {

class KeyboardTest : public TFormTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ShowActive());
  }
};

// Catches an item with the wrong shortcut key, or one that grew a key it should not have.
TEST_F(KeyboardTest, MenuItemsCarryTheirShortcuts) {
  TGridloreForm& form = Form();
  const struct {
    QAction* Item;
    const char* Text;
    const char* Keys;
  } items[] = {
      {TestView(form).NewGameMenu(), "New game", "Ctrl+N"},
      {TestView(form).LoadLastGameMenu(), "Load last game", "Ctrl+Z"},
      {TestView(form).LoadGameMenu(), "Load game", "L"},
      {TestView(form).SaveGameMenu(), "Save game", "S"},
      {TestView(form).LoadDictionaryMenu(), "Load dictionary", "D"},
      {TestView(form).AnalyzeWordsListMenu(), "Analyze words list", ""},
      {TestView(form).DesktopLinkMenu(), "Put link on desktop", ""},
      {TestView(form).HideMenu(), "Hide", "Space"},
  };
  for (const auto& item : items) {
    SCOPED_TRACE(item.Text);
    EXPECT_EQ(item.Item->text(), item.Text);
    EXPECT_EQ(item.Item->shortcut().toString(QKeySequence::PortableText), item.Keys);
  }
}

// Catches a menu shortcut that a grid edit keeps for itself while it has the focus (as it
// has when the window opens): "15h" in the columns edit instead of the best move. Keys
// arrive through the window as the window system delivers them. Every shortcut of the
// window's menus runs its command from the edit as from anywhere else, and the edit never
// receives the key, neither when the command is disabled; digits still type.
TEST_F(KeyboardTest, MenuShortcutsFireFromTheGridEditsAndNeverReachThem) {
  InstallSmallDictionary();
  TGridloreForm& form = Form();
  const struct {
    QAction* Item;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
  } shortcuts[] = {
      {TestView(form).NewGameMenu(), Qt::Key_N, Qt::ControlModifier},
      {TestView(form).LoadLastGameMenu(), Qt::Key_Z, Qt::ControlModifier},
      {TestView(form).LoadGameMenu(), Qt::Key_L, Qt::NoModifier},
      {TestView(form).SaveGameMenu(), Qt::Key_S, Qt::NoModifier},
      {TestView(form).LoadDictionaryMenu(), Qt::Key_D, Qt::NoModifier},
      {TestView(form).HideMenu(), Qt::Key_Space, Qt::NoModifier},
      {TestView(form).ShowBestMoveMenu(), Qt::Key_H, Qt::NoModifier},
      {TestView(form).UndoLastMoveMenu(), Qt::Key_Backspace, Qt::AltModifier},
      {TestView(form).TypeOnBoardMenu(), Qt::Key_T, Qt::ControlModifier},
  };
  // The table holds every item of the window's menus that has a shortcut.
  int itemsWithShortcut = 0;
  for (QAction* item : form.menuBar()->actions()) {
    if (!item->shortcut().isEmpty()) ++itemsWithShortcut;
    if (item->menu() == nullptr) continue;
    for (QAction* inner : item->menu()->actions()) {
      if (!inner->shortcut().isEmpty()) ++itemsWithShortcut;
    }
  }
  ASSERT_EQ(itemsWithShortcut, static_cast<int>(std::size(shortcuts)));

  auto press = [&](QLineEdit* edit, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (form.isMinimized()) form.showNormal();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(form.windowHandle(), key, modifiers);
  };

  // Before the first game, then in a game.
  for (const bool inGame : {false, true}) {
    for (QLineEdit* edit : {TestView(form).ColumnsCountEdit(), TestView(form).RowsCountEdit()}) {
      for (const auto& shortcut : shortcuts) {
        SCOPED_TRACE(std::string(inGame ? "in a game, " : "before a game, ") +
                     (edit == TestView(form).ColumnsCountEdit() ? "columns: " : "rows: ") +
                     shortcut.Item->shortcut().toString(QKeySequence::PortableText).toStdString());
        edit->setText("15");
        QSignalSpy fired(shortcut.Item, &QAction::triggered);
        const bool enabled = shortcut.Item->isEnabled();
        press(edit, shortcut.Key, shortcut.Modifiers);
        EXPECT_EQ(fired.count(), enabled ? 1 : 0);
        EXPECT_EQ(edit->text().toStdString(), "15") << "the key landed in the edit";
      }
    }
    if (!inGame) {
      StartGame();
      ASSERT_TRUE(TestView(form).NewStockLettersButton()->isEnabled());
    }
  }

  // A disabled command's key goes nowhere either: "Load dictionary" once a letter is laid.
  StartGame();
  SetStock("CAT....");
  ASSERT_EQ(Drag(Slot(1), Cell(7, 7)), TDragResult::Dropped);
  ASSERT_FALSE(TestView(form).LoadDictionaryMenu()->isEnabled());
  QSignalSpy loadDictionary(TestView(form).LoadDictionaryMenu(), &QAction::triggered);
  TestView(form).ColumnsCountEdit()->setText("15");
  press(TestView(form).ColumnsCountEdit(), Qt::Key_D, Qt::NoModifier);
  EXPECT_EQ(loadDictionary.count(), 0);
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "15");

  // The edits still take numbers, and the letters that are nobody's shortcut.
  TestView(form).ColumnsCountEdit()->clear();
  press(TestView(form).ColumnsCountEdit(), Qt::Key_2, Qt::NoModifier);
  QTest::keyClick(form.windowHandle(), Qt::Key_0);
  QTest::keyClick(form.windowHandle(), Qt::Key_X);
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "20x");
}

// Catches a mnemonic key typing its letter into a grid edit: Alt+P while "Put word on
// board" is disabled put "p" into the columns edit. A mnemonic of an enabled control still
// runs it, a menu's still opens it, and a key with Alt that nobody takes types nothing.
TEST_F(KeyboardTest, AltKeysNeverTypeIntoTheGridEdits) {
  InstallSmallDictionary();
  TGridloreForm& form = Form();
  QLineEdit* columns = TestView(form).ColumnsCountEdit();
  QPushButton* putWord = TestView(form).PutWordButton();
  auto pressFromColumns = [&](Qt::Key key) {
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    columns->setText("15");
    columns->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(columns->hasFocus());
    QTest::keyClick(form.windowHandle(), key, Qt::AltModifier);
  };
  QSignalSpy clicked(putWord, &QPushButton::clicked);
  ASSERT_FALSE(putWord->isEnabled());
  for (const Qt::Key key : {Qt::Key_P, Qt::Key_Q, Qt::Key_5}) {
    SCOPED_TRACE(QKeySequence(key).toString().toStdString());
    pressFromColumns(key);
    EXPECT_EQ(columns->text().toStdString(), "15") << "the key landed in the edit";
  }
  EXPECT_EQ(clicked.count(), 0);

  StartGame();
  SetStock("CAT....");
  for (int slot = 1; slot <= 3; ++slot) {
    ASSERT_EQ(Drag(Slot(slot), Cell(6 + slot, 7)), TDragResult::Dropped);
  }
  ASSERT_TRUE(putWord->isEnabled());
  pressFromColumns(Qt::Key_P);
  // A mnemonic clicks its button as a short animation.
  EXPECT_TRUE(QTest::qWaitFor([&] { return clicked.count() == 1; }, 2000));
  EXPECT_EQ(columns->text().toStdString(), "15");
}

// Catches a one-letter shortcut or Space that does not run outside the edits.
TEST_F(KeyboardTest, OneLetterShortcutsAndSpaceFireFromOtherControls) {
  TGridloreForm& form = Form();
  QSignalSpy loadGame(TestView(form).LoadGameMenu(), &QAction::triggered);
  QSignalSpy saveGame(TestView(form).SaveGameMenu(), &QAction::triggered);
  QSignalSpy loadDictionary(TestView(form).LoadDictionaryMenu(), &QAction::triggered);
  QSignalSpy hide(TestView(form).HideMenu(), &QAction::triggered);
  const Qt::Key keys[] = {Qt::Key_L, Qt::Key_S, Qt::Key_D, Qt::Key_Space};
  TStockLetterPanel* panel = form.StockLetterPanel(1);
  panel->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(panel->hasFocus());
  for (Qt::Key key : keys) QTest::keyClick(panel, key);
  EXPECT_EQ(loadGame.count(), 1);
  EXPECT_EQ(saveGame.count(), 1);
  EXPECT_EQ(loadDictionary.count(), 1);
  // "Load game" and "Load dictionary" open their dialogs; "Save game" has no game to save.
  ASSERT_EQ(Seam.Dialogs.size(), 2u);
  EXPECT_EQ(Seam.Dialogs[0].Pattern, "*.glg");
  EXPECT_EQ(Seam.Dialogs[1].Pattern, "*.gld");
  EXPECT_EQ(hide.count(), 1);
  EXPECT_TRUE(form.isMinimized());
  form.showNormal();
}

// Catches the edit's own undo key taking Ctrl+Z from "Load last game" while a grid edit has
// the focus, as it has when the window opens.
TEST_F(KeyboardTest, CtrlZLoadsTheLastGameAlsoFromAGridEdit) {
  TGridloreForm& form = Form();
  QSignalSpy loadLastGame(TestView(form).LoadLastGameMenu(), &QAction::triggered);
  for (QLineEdit* edit : {TestView(form).ColumnsCountEdit(), TestView(form).RowsCountEdit()}) {
    SCOPED_TRACE(edit == TestView(form).ColumnsCountEdit() ? "columns" : "rows");
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    edit->setText("20");
    QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "20") << "the edit undid its text";
  }
  EXPECT_EQ(loadLastGame.count(), 2);
}

}  // namespace
