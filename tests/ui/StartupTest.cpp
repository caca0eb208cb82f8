#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

#include <cerrno>

#include "UiTestMain.h"
#include "app/EntryPoint.h"
#include "base/Err.h"
#include "base/Guard.h"
#include "platform/RunFile.h"
#include "platform/Paths.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"
#include "ui/GridloreDialog.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TErrorForm.h"
#include "ui/TInstallForm.h"

namespace {

// Catches a game mode that makes the wrong window, or the error dialog before it.
TEST(StartupTest, GameModeMakesMainWindowThenErrorDialog) {
  TestApplication();
  TSandboxEnvironment sandbox;
  TStartupWindows windows;
  CreateStartupWindows(false, windows);
  auto* form = dynamic_cast<TGridloreForm*>(windows.MainWindow.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Gridlore");
  ASSERT_NE(windows.ErrorDialog, nullptr);
  EXPECT_EQ(windows.ErrorDialog->parentWidget(), form);
  EXPECT_EQ(ErrorForm, windows.ErrorDialog.get());
  EXPECT_TRUE(PathExists(sandbox.ProgramDirectory + "GridloreGames"));
  EXPECT_TRUE(PathExists(sandbox.ProgramDirectory + "GridloreDictionaries"));
}

// Catches an installer mode that makes the game's window, the error dialog first, or a
// window left without its set-up.
TEST(StartupTest, InstallerModeMakesInstallerWindowThenErrorDialog) {
  TestApplication();
  TSandboxEnvironment sandbox("Install");
  TStartupWindows windows;
  CreateStartupWindows(true, windows);
  auto* form = dynamic_cast<TInstallForm*>(windows.MainWindow.get());
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->windowTitle(), "Install Gridlore");
  EXPECT_EQ(form->VersionLabel->text(), "Version 2.10.10");
  EXPECT_EQ(form->HelpFile, sandbox.ProgramDirectory + "Gridlore.hlp");
  EXPECT_EQ(form->WindowHelpTopic, 200);
  EXPECT_EQ(form->LicenseTermsHelpTopic, 300);
  ASSERT_NE(windows.ErrorDialog, nullptr);
  EXPECT_EQ(windows.ErrorDialog->parentWidget(), form);
  EXPECT_EQ(ErrorForm, windows.ErrorDialog.get());
}

// Catches a second report at exit, "Failed to perform." with the old context, of an error
// that escaped a handler and that the unhandled-error hook showed already; and an error
// after it that is not reported.
TEST(StartupTest, MessageLoopDoesNotReportWhatTheHookShowed) {
  TestApplication();
  TSandboxEnvironment sandbox;
  TRecordedErrors errors;
  Err.ClearError();
  TGridloreForm form;
  SetProcessStarter([](const std::vector<std::string>&, const std::string&) { return ENOENT; });
  for (const bool errorAfter : {false, true}) {
    SCOPED_TRACE(errorAfter ? "a new error after the hook" : "only the hook's error");
    errors.Shown.clear();
    QTimer::singleShot(0, &form, [&] {
      TestView(form).DownloadWordListsButton()->click();
      if (errorAfter) Err.RaiseError("x.cpp", "Late", 1, "Late failure.", "", "", 0);
      QApplication::quit();
    });
    GuardOutermost(TSite("WinMain"), "Failed to perform.", [] { RunMessageLoop(); });
    std::vector<std::string> expected{"Unhandled error.\r\nAn error was raised and not handled."};
    if (errorAfter) expected.push_back("Failed to perform.");
    EXPECT_EQ(errors.Summaries(), expected);
    EXPECT_NE(errors.Shown[0].Report.find("\"Failed to run file.\""), std::string::npos);
    EXPECT_FALSE(Err.ErrorFlag);
  }
  SetProcessStarter(nullptr);
}

}  // namespace
