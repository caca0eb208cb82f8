// The menu's shortcut keys: one-letter keys and Space work in the window, but not while
// the player types in an edit box.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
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

// Catches one-letter shortcuts or Space that fire while the player types a number into a
// grid edit, and shortcuts that do not fire elsewhere in the window.
TEST_F(KeyboardTest, OneLetterShortcutsAndSpaceDoNotFireWhileTypingInTheGridEdits) {
  TGridloreForm& form = Form();
  QSignalSpy loadGame(TestView(form).LoadGameMenu(), &QAction::triggered);
  QSignalSpy saveGame(TestView(form).SaveGameMenu(), &QAction::triggered);
  QSignalSpy loadDictionary(TestView(form).LoadDictionaryMenu(), &QAction::triggered);
  QSignalSpy hide(TestView(form).HideMenu(), &QAction::triggered);
  const Qt::Key keys[] = {Qt::Key_L, Qt::Key_S, Qt::Key_D, Qt::Key_Space};

  for (QLineEdit* edit : {TestView(form).ColumnsCountEdit(), TestView(form).RowsCountEdit()}) {
    SCOPED_TRACE(edit == TestView(form).ColumnsCountEdit() ? "columns" : "rows");
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    edit->clear();
    QTest::keyClick(edit, Qt::Key_1);
    for (Qt::Key key : keys) QTest::keyClick(edit, key);
    EXPECT_EQ(edit->text(), "1lsd ");
    EXPECT_EQ(loadGame.count(), 0);
    EXPECT_EQ(saveGame.count(), 0);
    EXPECT_EQ(loadDictionary.count(), 0);
    EXPECT_EQ(hide.count(), 0);
    EXPECT_FALSE(form.isMinimized());
    EXPECT_TRUE(Seam.Dialogs.empty());
    edit->setText("15");
  }

  // Outside an edit box the same keys run their commands.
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
