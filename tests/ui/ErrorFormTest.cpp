/*
 * Raises errors through the shared Err object and checks how the error dialog shows, counts, logs
 * and answers them. Err.ShowError hands control to the form's ModalRunner, and the code this
 * returns becomes ShowError's result and its out-flag. Some tests install a runner that returns a
 * code at once, with no event loop; those that need real buttons, keys or focus go through
 * ShowAndThen, which runs the dialog with exec. The runner must be set before ShowError is called.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "UiTestMain.h"
#include "base/Guard.h"
#include "platform/Program.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"
#include "ui/TErrorForm.h"

namespace {

class ErrorFormTest : public ::testing::Test {
 protected:
  // The application object has to exist before a widget is made. Err outlives each test, so it is
  // cleared of what an earlier one left.
  void SetUp() override {
    TestApplication();
    Err.ClearError();
    Form = std::make_unique<TErrorForm>(nullptr);
  }
  // Destroying the form also sets the global ErrorForm to null, so Err keeps no pointer to a
  // dialog of a finished test.
  void TearDown() override { Form.reset(); }

  // Shows the dialog for real and presses a button (or sends a key) once it is up.
  int ShowAndThen(std::function<void()> action) {
    Form->ModalRunner = [action](TErrorForm& form) {
      // Queued, so the action waits until exec runs its event loop. Called directly, the click
      // would come before the dialog is up, and exec would then wait for an answer that never
      // comes.
      QMetaObject::invokeMethod(&form, action, Qt::QueuedConnection);
      return form.exec();
    };
    // Starts as true so that a ShowError that leaves the flag untouched shows up: "&Okay" would
    // then give 11 instead of 1.
    bool noErrors = true;
    const bool result = Err.ShowError("Summary.", &noErrors);
    return (result ? 1 : 0) + (noErrors ? 10 : 0);
  }

  std::unique_ptr<TErrorForm> Form;
};

// Catches a dialog that shows a report without its heading or summary line.
TEST_F(ErrorFormTest, MemoShowsHeadingSummaryAndReport) {
  // The empty summary passed below is replaced by the default line "Failed to perform."
  Form->ModalRunner = [](TErrorForm&) { return TErrorForm::ResultOk; };
  Err.ShowError("");
  EXPECT_EQ(Form->MemoText(), "DESCRIPTION\r\nFailed to perform.\r\n\r\n" + Err.GetReportText());
  EXPECT_TRUE(Form->MainMemo->toPlainText().startsWith("DESCRIPTION\nFailed to perform.\n\nRAISE"));
  EXPECT_EQ(Form->RecursionLabel->text(), "Recursive attempts = None");
  EXPECT_EQ(Form->RecursionCount, 0);
}

// Catches a second dialog opened for an error that arrives while one shows.
TEST_F(ErrorFormTest, ErrorsWhileShowingOnlyCount) {
  std::vector<bool> nestedResults;
  QList<QString> labels;
  Form->ModalRunner = [&](TErrorForm& form) {
    const std::string first = form.MemoText();
    nestedResults.push_back(Err.ShowError("Second."));
    labels.push_back(form.RecursionLabel->text());
    nestedResults.push_back(Err.ShowError("Third."));
    labels.push_back(form.RecursionLabel->text());
    EXPECT_EQ(form.MemoText(), first);
    // The showing itself counts as 1 and the two nested errors make it 3, while the label leaves
    // the first out and reads 2. The count is back at 0 once the outer ShowError returns.
    EXPECT_EQ(form.RecursionCount, 3);
    return TErrorForm::ResultCancel;
  };
  EXPECT_FALSE(Err.ShowError("First."));
  EXPECT_EQ(nestedResults, (std::vector<bool>{true, true}));
  EXPECT_EQ(labels, (QList<QString>{"Recursive attempts = 1", "Recursive attempts = 2"}));
  EXPECT_NE(Form->MemoText().find("First."), std::string::npos);
  EXPECT_EQ(Form->RecursionCount, 0);
}

// Catches buttons mapped to the wrong results (1 = result true, 10 = out-flag true).
TEST_F(ErrorFormTest, ButtonsKeysAndCloseBoxGiveTheirResults) {
  EXPECT_EQ(ShowAndThen([this] { Form->OkayButton->click(); }), 1);
  EXPECT_EQ(ShowAndThen([this] { Form->OkayNoErrorsButton->click(); }), 11);
  EXPECT_EQ(ShowAndThen([this] { Form->CancelButton->click(); }), 0);
  EXPECT_EQ(ShowAndThen([this] { Form->close(); }), 0);
  // Escape answers as "&Okay" does, unlike the close box, which answers as Cancel.
  EXPECT_EQ(ShowAndThen([this] {
              QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
              QApplication::sendEvent(Form.get(), &escape);
            }),
            1);
  // Help must leave the dialog open, so a second click is needed to end exec.
  EXPECT_EQ(ShowAndThen([this] {
              Form->HelpButton->click();
              EXPECT_TRUE(Form->isVisible());
              Form->OkayButton->click();
            }),
            1);
}

// Catches a changed caption, size or tab order, a wrong first focus, and a caption too wide for
// its button.
TEST_F(ErrorFormTest, LayoutCaptionsAndFocus) {
  EXPECT_EQ(Form->windowTitle(), "Error");
  EXPECT_EQ(Form->size(), QSize(340, 265));
  EXPECT_EQ(Form->OkayNoErrorsButton->text(), "O&kay (no errors)");
  EXPECT_EQ(Form->TerminateButton->geometry(), QRect(70, 170, 200, 25));
  QWidget* order[] = {Form->OkayButton,      Form->OkayNoErrorsButton, Form->CancelButton,
                      Form->TerminateButton, Form->LogButton,          Form->HelpButton,
                      Form->MainMemo};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    // The focus chain also holds widgets that Tab skips, such as labels, so the loop below passes
    // over them.
    QWidget* next = order[i]->nextInFocusChain();
    while (!(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
    EXPECT_EQ(next, order[i + 1]) << i;
  }
  QWidget* focused = nullptr;
  ShowAndThen([&] {
    focused = Form->focusWidget();
    Form->OkayButton->click();
  });
  EXPECT_EQ(focused, Form->OkayButton);
  // Captions, with their pictures where they have one, fit their buttons.
  for (QPushButton* button : Form->findChildren<QPushButton*>()) {
    // An icon 16 wide takes 20 with its gap, so with the margin of 8 the button must be 28 wider
    // than its text.
    const int picture = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    EXPECT_LE(button->fontMetrics().horizontalAdvance(QString(button->text()).remove('&')) +
                  picture + 8,
              button->width())
        << button->text().toStdString();
  }
}

// Catches a log written to the wrong place, in the wrong form, or a silent success sound
// missing.
TEST_F(ErrorFormTest, LogButtonAppendsRecordsAndBeeps) {
  TSandboxEnvironment sandbox;
  TScriptedUser user;
  const std::string log = sandbox.ProgramDirectory + "Errors.log";
  // The second click must append a record, not replace the first.
  Form->ModalRunner = [](TErrorForm& form) {
    form.LogButton->click();
    form.LogButton->click();
    return TErrorForm::ResultOk;
  };
  Err.ShowError("Failed to load game.");
  const std::string text = ReadWholeFile(log);
  ASSERT_EQ(text.rfind("\r\n**********\r\nLOGGED ERROR:\r\n* Time: ", 0), 0u);
  // The log counts the showing itself, hence 1 with no nested error.
  EXPECT_NE(text.find("\r\n* Program: " + sandbox.ProgramDirectory + "Gridlore\r\n"
                      "* Recursive attempts: 1\r\n\r\nDESCRIPTION\r\nFailed to load game.\r\n\r\n"
                      "RAISE CONTEXT"),
            std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 14), "\r\n**********\r\n");
  // The first heading starts at offset 14, so a search from 20 can only find the second record's.
  const auto second = text.find("LOGGED ERROR:", 20);
  ASSERT_NE(second, std::string::npos);
  EXPECT_NE(text.find(" \x7f "), std::string::npos);
  EXPECT_EQ(user.Sounds, (std::vector<TSound>{TSound::Default, TSound::Default}));
}

TEST_F(ErrorFormTest, LogButtonIsSilentWhenLogCannotBeWritten) {
  TSandboxEnvironment sandbox;
  TScriptedUser user;
  // A folder where the log should be cannot be opened for writing, whoever runs the test.
  sandbox.Folder.Make("program/Errors.log");
  bool stillShown = false;
  Form->ModalRunner = [&](TErrorForm& form) {
    form.LogButton->click();
    stillShown = true;
    return TErrorForm::ResultOk;
  };
  Err.ShowError("x");
  EXPECT_TRUE(stillShown);
  EXPECT_TRUE(user.Sounds.empty());
}

// Catches an error raised after the dialog is destroyed that still reaches for it; the result is
// then false, as for Cancel.
TEST_F(ErrorFormTest, DialogGoneMeansShowErrorShowsNothing) {
  Form.reset();
  EXPECT_EQ(ErrorForm, nullptr);
  EXPECT_FALSE(Err.ShowError("x"));
}

using ErrorFormDeathTest = ErrorFormTest;

// The nested error raises the count before Terminate is clicked. Should Terminate return, the
// _exit(0) ends the child with code 0 and the test fails.
TEST_F(ErrorFormDeathTest, TerminateEndsWithCodeOneEvenDuringRecursion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Form->ModalRunner = [](TErrorForm& form) {
          Err.ShowError("nested");
          form.TerminateButton->click();
          return TErrorForm::ResultOk;
        };
        Err.ShowError("x");
        _exit(0);
      },
      ::testing::ExitedWithCode(1), "");
}

}  // namespace
