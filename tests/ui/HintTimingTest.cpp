#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QToolTip>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/THintTimer.h"
#include "ui/THintTimingStyle.h"

namespace {

// The window system's request for a control's hint, as a resting mouse makes it.
void AskForHint(QWidget* widget) {
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), widget->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(widget, &help);
}

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (!condition() && clock.elapsed() < milliseconds) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return condition();
}

// Catches hints that show at once, wait the long pause when moving on from a showing hint,
// or keep the short pause once the player has rested elsewhere.
TEST_F(TFormTest, HintsWaitTheGamesPauses) {
  TGridloreForm& form = Form();
  form.show();
  ASSERT_NE(TestView(form).HintTimer(), nullptr);
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 0);

  AskForHint(TestView(form).DownloadWordListsButton());
  EXPECT_EQ(TestView(form).HintTimer()->PendingPause(), HintPause);
  EXPECT_EQ(TestView(form).HintTimer()->PendingWidget(), TestView(form).DownloadWordListsButton());
  EXPECT_FALSE(QToolTip::isVisible());
  ASSERT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }, 3000));
  EXPECT_EQ(QToolTip::text(), TestView(form).DownloadWordListsButton()->toolTip());

  // Straight on to the next control while the hint shows: the short pause.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(TestView(form).DownloadWordListsButton(), &leave);
  AskForHint(TestView(form).AddToWordsListCheckBox());
  EXPECT_EQ(TestView(form).HintTimer()->PendingPause(), HintShortPause);
  ASSERT_TRUE(WaitUntil(
      [&] {
        return QToolTip::isVisible() &&
               QToolTip::text() == TestView(form).AddToWordsListCheckBox()->toolTip();
      },
      3000));

  // After resting away from any hint, the long pause again.
  QApplication::sendEvent(TestView(form).AddToWordsListCheckBox(), &leave);
  QToolTip::hideText();
  WaitUntil([] { return !QToolTip::isVisible(); }, 1000);
  QThread::msleep(HintPause + 50);
  AskForHint(TestView(form).PutWordButton());
  EXPECT_EQ(TestView(form).HintTimer()->PendingPause(), HintPause);
  // A control without a hint asks for none.
  AskForHint(TestView(form).ColumnsCountEdit());
  EXPECT_EQ(TestView(form).HintTimer()->PendingWidget(), TestView(form).PutWordButton());
}

}  // namespace
