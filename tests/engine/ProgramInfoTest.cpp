/*
 * Sets a command line, then checks what the engine derives from it: installer mode, and the paths
 * of the data folders. The line stays set between calls, so each case sets its own before it asks.
 */
#include <gtest/gtest.h>

#include "engine/files/ProgramInfo.h"
#include "platform/Program.h"

namespace {

// Catches a mode test that folds more than ASCII, looks past the first parameter, or
// accepts the dash form.
TEST(IsInstallerModeTest, ProgramNameAndUninstallSwitch) {
  struct Row {
    std::vector<std::string> CommandLine;
    bool Installer;
  };
  // The name after the last slash must match whole, so "Install.exe" and "Installer" are refused.
  const Row rows[] = {
      {{"/opt/lore/Install"}, true},
      {{"/opt/lore/INSTALL"}, true},
      {{"/opt/lore/iNsTaLl", "whatever"}, true},
      {{"/opt/lore/Install.exe"}, false},
      {{"/opt/lore/Gridlore", "/uninstall"}, true},
      {{"/opt/lore/Gridlore", "/Uninstall", "more", "items"}, true},
      {{"/opt/lore/Gridlore", "x", "/Uninstall"}, false},
      {{"/opt/lore/Gridlore", "-Uninstall"}, false},
      {{"/opt/lore/Gridlore"}, false},
      {{"/opt/lore/Installer"}, false},
  };
  for (const Row& row : rows) {
    // The size test keeps rows without parameters from reading element 1.
    SCOPED_TRACE(row.CommandLine[0] + (row.CommandLine.size() > 1 ? " " + row.CommandLine[1] : ""));
    SetCommandLine(row.CommandLine);
    EXPECT_EQ(IsInstallerMode(), row.Installer);
  }
}

TEST(ProgramInfoTest, DataFoldersBesideTheProgram) {
  SetCommandLine({"/games/Lore/Gridlore"});
  EXPECT_EQ(GetGamesDirectory(), "/games/Lore/GridloreGames/");
  EXPECT_EQ(GetDictionariesDirectory(), "/games/Lore/GridloreDictionaries/");
}

}  // namespace
