/*
 * Sends a widget events whose handler throws, and checks that each exception becomes a recorded
 * error instead of leaving sendEvent. Delivery is synchronous, so the three records follow the
 * order of the kinds.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <stdexcept>

#include "UiTestMain.h"
#include "base/Err.h"
#include "support/ScriptedUser.h"

namespace {

class TThrowingWidget : public QWidget {
 public:
  // 0 throws a std::runtime_error, 1 raises through Err before throwing, any other value throws an
  // int.
  int Kind = 0;

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::User) {
      if (Kind == 0) throw std::runtime_error("Handler broke.");
      if (Kind == 1) {
        Err.RaiseError("w.cpp", "TGridloreForm::AddLooseLetter", 3, "Too many loose letters.", "",
                       "", 0);
        throw TRaisedErr{};
      }
      throw 7;
    }
    return QWidget::event(e);
  }
};

// Catches an exception that crosses the event loop instead of reaching the hook.
TEST(UnhandledErrorTest, ExceptionsEscapingHandlersReachTheHook) {
  TestApplication();
  TRecordedErrors errors;
  // Err outlives this test, so an earlier raise must not leak into these reports.
  Err.ClearError();
  TThrowingWidget widget;
  for (int kind : {0, 1, 2}) {
    widget.Kind = kind;
    QEvent event(QEvent::User);
    EXPECT_NO_THROW(QApplication::sendEvent(&widget, &event));
  }
  ASSERT_EQ(errors.Shown.size(), 3u);
  EXPECT_EQ(errors.Shown[0].Summary, "Unhandled error.\r\nHandler broke.");
  EXPECT_EQ(errors.Shown[1].Summary.rfind("Unhandled error.\r\n", 0), 0u);
  // The raise recorded before the throw is what the report shows.
  EXPECT_NE(errors.Shown[1].Report.find("\"Too many loose letters.\""), std::string::npos);
  EXPECT_EQ(errors.Shown[2].Summary.rfind("Unhandled error.\r\n", 0), 0u);
  // An int carries no message, yet some text must still follow the prefix.
  EXPECT_GT(errors.Shown[2].Summary.size(), std::string("Unhandled error.\r\n").size());
}

}  // namespace
