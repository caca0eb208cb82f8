#include <gtest/gtest.h>

#include <QApplication>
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
#include "ui/TErrorForm.h"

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

// The installer window is not built yet: the dispatch reaches it and reports so.
TEST(StartupTest, InstallerModeReportsThroughTheErrorDialog) {
  TestApplication();
  TSandboxEnvironment sandbox("Install");
  Err.ClearError();
  TStartupWindows windows;
  EXPECT_THROW(CreateStartupWindows(true, windows), TRaisedErr);
  ASSERT_NE(windows.ErrorDialog, nullptr);
  EXPECT_EQ(ErrorForm, windows.ErrorDialog.get());
  EXPECT_EQ(windows.MainWindow, nullptr);
  EXPECT_EQ(Err.RaiseFunction, "WinMain");
  EXPECT_EQ(Err.Description, "The installer is not part of this build.");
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
      form.DownloadWordListsButton->click();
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
