#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>

#include "UiTestMain.h"
#include "app/EntryPoint.h"
#include "base/Err.h"
#include "platform/Paths.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"
#include "ui/GridloreDialog.h"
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

}  // namespace
