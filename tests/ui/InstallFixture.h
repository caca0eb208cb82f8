#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ScriptedWindowSeam.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"
#include "ui/TInstallForm.h"

// A distribution folder "program" holding the installer "Install" and its data, with HOME and
// the XDG folders in a sandbox, a scripted user, recorded error dialogs and a recorded start of
// programs. The window is made as the entry point makes it (created, then SetProgramInfo).
class TInstallTest : public ::testing::Test {
 protected:
  TInstallTest();
  ~TInstallTest() override;

  // The installer window for a command line after the program file (GetParameter 1 on).
  TInstallForm& Form(const std::vector<std::string>& parameters = {});
  // Presses the install (or uninstall) button of a fresh window, typing the folder first
  // unless it is empty.
  void RunInstaller(const std::string& parentFolder, const std::vector<std::string>& parameters = {});
  // Installs into the parent folder, answering yes.
  void InstallInto(const std::string& parentFolder);
  // Runs the installed program's uninstaller, answering as given.
  void UninstallFrom(const std::string& installedFolder, int answer = 1);

  std::string DataHome() const { return Sandbox.Home + ".local/share/"; }
  std::string DesktopEntry() const { return Sandbox.Home + "Desktop/Gridlore.desktop"; }
  std::string MenuFolder() const { return DataHome() + "applications/Gridlore-2.10.10/"; }
  std::string RegistryEntry() const { return DataHome() + "installed-programs/Gridlore.ini"; }

  TSandboxEnvironment Sandbox{"Install"};
  TScriptedUser User;
  TRecordedErrors Errors;
  TScriptedWindowSeam Seam;

 public:
  // The argument vectors of the programs started, and whether the single-instance lock was
  // free when each started.
  static std::vector<std::vector<std::string>> Started;
  static std::vector<bool> LockFreeAtStart;
  // The error code the recorded start gives back: 0, or a failure.
  static int StartResult;

 private:
  std::unique_ptr<TInstallForm> Window;
};

// What the Desktop Entry key holds ("" when the key is missing).
std::string DesktopEntryValue(const std::string& path, const std::string& key);
// desktop-file-validate's verdict: empty when the entry is valid, else its complaints.
std::string DesktopEntryProblems(const std::string& path);
