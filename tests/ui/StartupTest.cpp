#include <gtest/gtest.h>

#include <QMainWindow>

#include "UiTestMain.h"
#include "app/EntryPoint.h"
#include "base/Err.h"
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

}  // namespace
