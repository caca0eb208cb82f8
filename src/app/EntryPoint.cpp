#include "EntryPoint.h"

#include "base/Guard.h"
#include "engine/ProgramInfo.h"
#include "platform/Program.h"
#include "ui/GridloreDialog.h"
#include "ui/TErrorForm.h"
#include "ui/TGridloreApplication.h"
#include "ui/TQtUserSeam.h"

void CreateStartupWindows(bool installerMode, TStartupWindows& windows) {
  if (installerMode) {
    // Until the installer window exists the error dialog stands alone, so that the report
    // below reaches the user.
    windows.ErrorDialog = std::make_unique<TErrorForm>(nullptr);
    RaiseAndThrow(TSite("WinMain"), "The installer is not part of this build.",
                  GetProgramFileName());
  }
  auto* form = new TGridloreForm();
  windows.MainWindow.reset(form);
  windows.ErrorDialog = std::make_unique<TErrorForm>(form);
  form->BeforeRun();
}

int RunGridlore(int argc, char** argv) {
  SetCommandLine(argc, argv);
  if (IsProgramInstanceRunning(ApplicationName)) return 0;

  Err.ErrorFlag = false;
  TQtUserSeam userSeam;
  SetUserSeam(&userSeam);
  std::unique_ptr<TGridloreApplication> application;
  TStartupWindows windows;
  GuardOutermost(TSite("WinMain"), "Failed to perform.", [&] {
    application = std::make_unique<TGridloreApplication>(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(ApplicationName));
    QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationName));
    const bool installerMode = IsInstallerMode();
    CreateStartupWindows(installerMode, windows);
    windows.MainWindow->show();
    QApplication::exec();
  });
  windows.ErrorDialog.reset();
  windows.MainWindow.reset();
  application.reset();
  SetUserSeam(nullptr);
  ReleaseProgramInstance();
  return 0;
}
