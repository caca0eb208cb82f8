// The installer's two commands: the file work is Installation.h's; the window asks the
// player and shows the failure.
#include "TInstallForm.h"
#include "base/Guard.h"
#include "base/UserDialogs.h"
#include "engine/files/Installation.h"

// The plan comes before the question, so the user is asked about the very plan that is then
// carried out. A no returns before InstallProgram is called.
void TInstallForm::Install() {
  GuardOutermost(
      TSite("TInstallForm::Install"),
      "Failed to install program. Check to see if you have rights to write in the installation "
      "directory.",
      [&] {
        const TInstallation installation =
            PlanInstallation(FProgramName, FolderText(), TSite("TInstallForm::Install"));
        if (!AskUser(InstallQuestion(installation))) return;
        InstallProgram(installation);
      });
}

void TInstallForm::Uninstall() {
  GuardOutermost(TSite("TInstallForm::Uninstall"), "Failed to uninstall program.", [&] {
    const TUninstallation uninstallation = PlanUninstallation(FProgramName, FolderText(), TSite("TInstallForm::Uninstall"));
    if (!AskUser(UninstallQuestion(uninstallation))) return;
    UninstallProgram(uninstallation, TSite("TInstallForm::Uninstall"));
    // Reached only after a yes and when UninstallProgram returns normally; an exception thrown
    // from it skips this message, so success is not reported after a failure.
    InformUser(UninstalledText());
  });
}
