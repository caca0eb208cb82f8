// The hint as the player sees it around the search: the wait cursor while an index is
// built, and the hint's text once its letters went back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TWaitCursor.h"

namespace {

class MoveHintTest : public TFormTest {
 protected:
  void SetUp() override {
    InstallSmallDictionary();
    ASSERT_NO_FATAL_FAILURE(ShowActive());
    StartGame();
    SetStock("GODCATS");
  }
  std::string Label(QLabel* label) { return label->text().toStdString(); }
};

// Catches a wait cursor that stays after its scope, also one left by a throw.
TEST(WaitCursorTest, ShowsTheWaitCursorInItsScopeAndRestoresItAlsoOnAThrow) {
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const TWaitCursor none(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
  try {
    const TWaitCursor wait;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    throw std::runtime_error("search failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Catches an index not built for the list just read, a search that asks for the wait cursor
// when nothing is built, and a cursor that stays after the hint.
TEST_F(MoveHintTest, OnlyASearchThatBuildsTheIndexWaitsAndTheCursorComesBack) {
  TGridloreForm& form = Form();
  // A list file written an hour ago, so that the next new game keeps the list it read.
  std::filesystem::last_write_time(
      DictionariesFolder() + "Small.txt",
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  StartGame();
  SetStock("GODCATS");
  EXPECT_TRUE(TestView(form).MoveFinder().IndexBuildPending());
  TestView(form).ShowBestMoveMenu()->trigger();
  ASSERT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  EXPECT_EQ(TestView(form).MoveFinder().IndexBuilds(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(TestView(form).MoveFinder().SearchMayTakeLong());
  // A new game reads the list again; the same words keep their index.
  StartGame();
  SetStock("GODCATS");
  TestView(form).ShowBestMoveMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  EXPECT_EQ(TestView(form).MoveFinder().IndexBuilds(), 1);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Catches the hint's word left in the label after its letters went back (by the menu or by
// Esc), and a put word's text cleared by a later take-back.
TEST_F(MoveHintTest, TakingBackTheHintsLettersClearsOnlyTheHintsText) {
  TGridloreForm& form = Form();
  TestView(form).ShowBestMoveMenu()->trigger();
  ASSERT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "");
  EXPECT_EQ(StockText(), "GODCATS");

  TestView(form).ShowBestMoveMenu()->trigger();
  ASSERT_EQ(Label(TestView(form).ValidWordLabel()), "Best move: \"CAT\"");
  QTest::mouseClick(TestView(form).BoardPaintBox(), Qt::LeftButton, Qt::NoModifier,
                    CellCentre(10, 10));
  ASSERT_TRUE(form.TypingCursorShown());
  QTest::keyClick(TestView(form).BoardPaintBox(), Qt::Key_Escape);
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), "");
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);

  // The hint put as it stands: the label tells of the put word, and keeps telling.
  TestView(form).ShowBestMoveMenu()->trigger();
  TestView(form).PutWordButton()->click();
  const std::string put = Label(TestView(form).ValidWordLabel());
  ASSERT_NE(put, "Best move: \"CAT\"");
  ASSERT_NE(put, "");
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), put);

  // Letters of the player's own, with the put word's text still showing.
  ASSERT_EQ(Drag(Slot(1), Cell(9, 9)), TDragResult::Dropped);
  TestView(form).TakeBackLooseLettersMenu()->trigger();
  EXPECT_EQ(Label(TestView(form).ValidWordLabel()), put);
}

// Catches a board that the keyboard alone cannot reach: Ctrl+T from a grid edit, a typing
// cursor away from the centre or on a taken cell, and a key that types into the edit.
TEST_F(MoveHintTest, TypeOnBoardGivesTheBoardTheKeysWithTheCursorAtTheCentre) {
  TGridloreForm& form = Form();
  ASSERT_EQ(TestView(form).Board().ColumnsCount, 15);
  ASSERT_EQ(TestView(form).Board().RowsCount, 15);
  TestView(form).ColumnsCountEdit()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(TestView(form).ColumnsCountEdit()->hasFocus());
  const QString columns = TestView(form).ColumnsCountEdit()->text();
  QTest::keyClick(TestView(form).ColumnsCountEdit(), Qt::Key_T, Qt::ControlModifier);
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), columns);
  EXPECT_TRUE(TestView(form).BoardPaintBox()->hasFocus());
  ASSERT_TRUE(form.TypingCursorShown());
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{7, 7}));

  QTest::keyClick(TestView(form).BoardPaintBox(), Qt::Key_C);
  QTest::keyClick(TestView(form).BoardPaintBox(), Qt::Key_A);
  QTest::keyClick(TestView(form).BoardPaintBox(), Qt::Key_T);
  QTest::keyClick(TestView(form).BoardPaintBox(), Qt::Key_Return);
  EXPECT_EQ(BoardRow(7, 11), ".......CAT.");
  EXPECT_FALSE(form.TypingCursorShown());

  // The centre taken: the first empty cell of the ring around it.
  QTest::keyClick(TestView(form).BoardPaintBox(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(form.TypingCursorShown());
  EXPECT_EQ(form.TypingCursor(), (TCellPosition{6, 6}));
}

}  // namespace
