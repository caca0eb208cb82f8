// Leaving a grid edit, through the window system's own focus events: only a move of the
// focus to another control of the main window counts, not a dialog of ours taking the
// focus or the menu bar taking the keyboard.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TErrorForm.h"

namespace {

const char* const GridWarning =
    "Warning: Integer value outside limits.\nIt will be set to default.\n    * Minimum = 10\n"
    "    * Maximum = 30\n    * Default = 15";

class GridEditFocusTest : public TFormTest {
 protected:
  // The real error dialog over the window, run modally as the program runs it; once it is
  // the active window (its Okay button has taken the focus), Okay is pressed. The summary
  // line of every showing is kept.
  void UseRealErrorDialog() {
    Dialog = std::make_unique<TErrorForm>(&Form());
    Dialog->ModalRunner = [this](TErrorForm& dialog) {
      const std::string text = dialog.MemoText();
      const std::size_t start = text.find("\r\n") + 2;
      Summaries.push_back(text.substr(start, text.find("\r\n", start) - start));
      auto* poll = new QTimer(&dialog);
      QObject::connect(poll, &QTimer::timeout, &dialog, [&dialog, poll] {
        if (!dialog.isActiveWindow() || !dialog.OkayButton->hasFocus()) return;
        poll->stop();
        dialog.OkayButton->click();
      });
      poll->start(10);
      const int result = dialog.exec();
      delete poll;
      return result;
    };
  }

  std::unique_ptr<TErrorForm> Dialog;
  std::vector<std::string> Summaries;
};

// Catches the fault where the error dialog, taking the focus from a grid edit, ran
// GridEditExit, which cleared the error flag of the failed dictionary load: one dialog,
// and a game started with the bad dictionary.
TEST_F(GridEditFocusTest, BadDictionaryFailsNewGameWhileTheFocusIsInAGridEdit) {
  InstallSmallDictionary();
  WriteDictionaryFile("English.gld", "[LetterProbabilities]\r\nA=2147483647\r\nC=2\r\n");
  ShowActive();
  UseRealErrorDialog();
  TGridloreForm& form = Form();
  for (QLineEdit* edit : {TestView(form).ColumnsCountEdit(), TestView(form).RowsCountEdit()}) {
    SCOPED_TRACE(edit == TestView(form).ColumnsCountEdit() ? "columns" : "rows");
    Summaries.clear();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    QTest::keyClick(edit, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Summaries,
              (std::vector<std::string>{"Invalid limits.", "Failed to create new puzzle."}));
    EXPECT_TRUE(User.Boxes.empty());
    EXPECT_FALSE(TestView(form).NewStockLettersButton()->isEnabled());
    EXPECT_FALSE(TestView(form).BoardPaintBox()->isVisibleTo(&form));
    EXPECT_EQ(TestView(form).Dictionary().Tables.LetterProbabilities[0], 0);
    EXPECT_FALSE(Err.ErrorFlag);
  }
}

// Catches a warning about a bad size when Alt gives the keyboard to the menu bar; and a
// move to another control that is not warned about.
TEST_F(GridEditFocusTest, AltToTheMenuBarIsNotLeavingTheEditButTabIs) {
  InstallSmallDictionary();
  ShowActive();
  TGridloreForm& form = Form();
  QLineEdit* edit = TestView(form).ColumnsCountEdit();
  edit->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(edit->hasFocus());
  edit->setText("40");

  QTest::keyClick(edit, Qt::Key_Alt);
  EXPECT_TRUE(form.menuBar()->hasFocus()) << "Alt did not give the keyboard to the menu bar";
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(edit->text(), "40");
  QTest::keyClick(form.menuBar(), Qt::Key_Escape);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_TRUE(User.Boxes.empty());

  QTest::keyClick(edit, Qt::Key_Tab);
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{GridWarning});
  EXPECT_EQ(edit->text(), "15");
}

// Catches a warning when the window loses the focus to a window of another kind: a box of
// ours that the player must answer first.
TEST_F(GridEditFocusTest, ADialogOfOursTakingTheFocusIsNotLeavingTheEdit) {
  InstallSmallDictionary();
  ShowActive();
  UseRealErrorDialog();
  TGridloreForm& form = Form();
  QLineEdit* edit = TestView(form).RowsCountEdit();
  edit->setFocus(Qt::TabFocusReason);
  edit->setText("40");
  Err.ShowError("Summary.");
  EXPECT_EQ(Summaries, std::vector<std::string>{"Summary."});
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_EQ(edit->text(), "40");
}

}  // namespace
