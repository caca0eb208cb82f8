// F1, the help key of the windows: the help topic of the window it is pressed in, from any
// control of it, through the window system's key events.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "ui/TGridloreFormTestView.h"
#include "FormFixture.h"
#include "InstallFixture.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

class GameHelpKeyTest : public TFormTest {};

// Catches F1 doing nothing in the game's window, or showing another topic than the
// window's, 100: from the grid edits, a stock panel and the board while the player types on
// it.
TEST_F(GameHelpKeyTest, F1ShowsTheGameWindowsTopicFromEveryControl) {
  InstallSmallDictionary();
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  TGridloreForm& form = Form();
  StartGame();
  form.TypeOnBoardMenuClick();
  ASSERT_TRUE(form.TypingCursorShown());
  QWidget* const controls[] = {TestView(form).ColumnsCountEdit(), TestView(form).RowsCountEdit(),
                               form.StockLetterPanel(3), TestView(form).BoardPaintBox()};
  for (QWidget* control : controls) {
    SCOPED_TRACE(control->objectName().toStdString());
    Seam.Helps.clear();
    control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control->hasFocus());
    QTest::keyClick(form.windowHandle(), Qt::Key_F1);
    ASSERT_EQ(Seam.Helps.size(), 1u);
    EXPECT_EQ(Seam.Helps[0].File, Sandbox.ProgramDirectory + "Gridlore.hlp");
    EXPECT_EQ(Seam.Helps[0].Topic, 100);
  }
  EXPECT_EQ(TestView(form).ColumnsCountEdit()->text(), "15");
  EXPECT_EQ(TestView(form).RowsCountEdit()->text(), "15");
}

class InstallHelpKeyTest : public TInstallTest {};

// Catches F1 in the installer's window that does nothing or shows another topic than 200,
// also from its folder edit.
TEST_F(InstallHelpKeyTest, F1ShowsTheInstallerWindowsTopic) {
  TInstallForm& form = Form();
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.InstallToEdit->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(form.InstallToEdit->hasFocus());
  QTest::keyClick(form.windowHandle(), Qt::Key_F1);
  ASSERT_EQ(Seam.Helps.size(), 1u);
  EXPECT_EQ(Seam.Helps[0].File, Sandbox.ProgramDirectory + "Gridlore.hlp");
  EXPECT_EQ(Seam.Helps[0].Topic, 200);
}

}  // namespace
