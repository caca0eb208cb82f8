#include "EntryPoint.h"

#include <fontconfig/fontconfig.h>

#include <QLibraryInfo>
#include <clocale>
#include <cstdlib>

#include "StartupLibraries.h"

#include "base/Guard.h"
#include "engine/files/LeftoverFiles.h"
#include "engine/files/ProgramInfo.h"
#include "platform/Program.h"
#include "ui/GridloreDialog.h"
#include "ui/TErrorForm.h"
#include "ui/TGridloreApplication.h"
#include "ui/TInstallForm.h"
#include "ui/TInstanceBeacon.h"
#include "ui/TQtUserSeam.h"

void CreateStartupWindows(bool installerMode, TStartupWindows& windows) {
  if (installerMode) {
    auto* installer = new TInstallForm();
    windows.MainWindow.reset(installer);
    windows.ErrorDialog = std::make_unique<TErrorForm>(installer);
    installer->SetProgramInfo(ApplicationName, VersionText, HelpFileName, InstallerHelpTopic,
                              LicenseTermsHelpTopic);
    return;
  }
  auto* form = new TGridloreForm();
  windows.MainWindow.reset(form);
  windows.ErrorDialog = std::make_unique<TErrorForm>(form);
  form->BeforeRun();
}

void RunMessageLoop() {
  QApplication::exec();
  // An error that escaped a handler inside the loop was shown by the unhandled-error hook,
  // which leaves the flag set; it is not the loop's failure to report once more.
  if (Err.ShownByUnhandledErrorHook()) Err.ErrorFlag = false;
}

int RunGridlore(int argc, char** argv) {
  SetCommandLine(argc, argv);
  if (IsProgramInstanceRunning(ApplicationName)) {
    // The running copy comes to the front (and tells a player who starts the installer to
    // close the game first); this copy ends at once, silently.
    SignalProgramInstance(ProgramInstanceBeaconPath(ApplicationName),
                          IsInstallerMode() ? TInstanceBeacon::InstallRequest
                                            : TInstanceBeacon::ShowRequest);
    return 0;
  }
  // The toolkit's plugins are opened on a thread of their own while this one reads the
  // folders and builds the application object and the window that ask for them.
  const TEnvironmentLookup environment = [](const char* name) { return std::getenv(name); };
  TStartupLibraries libraries(StartupLibraryFiles(
      QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString(), environment));
  RemoveLeftoverSaveFiles();

  Err.ErrorFlag = false;
  TQtUserSeam userSeam;
  SetUserSeam(&userSeam);
  std::unique_ptr<TGridloreApplication> application;
  int applicationArgc = argc > 0 ? 1 : 0;
  char* applicationArgvItems[] = {argc > 0 ? argv[0] : nullptr, nullptr};
  char** applicationArgv = applicationArgvItems;
  TStartupWindows windows;
  std::unique_ptr<TInstanceBeacon> beacon;
  // The start-up is one command, up to the message loop; the loop runs the player's.
  TErrorCommand startUp;
  // Reading the font configuration is the longest part of the first drawing's fonts; it
  // goes on beside the application's connection to the display.
  TStartupThread fontConfiguration([] { FcInit(); });
  GuardOutermost(TSite("WinMain"), "Failed to perform.", [&] {
    // On X11 the process takes its environment's locale here, as the application object does
    // first of all, and the X library's tables for it are read while the object connects.
    const bool x11 = ToolkitChoosesX11(environment);
    if (x11) std::setlocale(LC_ALL, "");
    TX11LocaleTables localeTables(x11);
    // The command line is the program's own (GetParameter), not the window system's: its
    // options must not change how the program runs.
    application = std::make_unique<TGridloreApplication>(applicationArgc, applicationArgv);
    QApplication::setApplicationName(QString::fromUtf8(ApplicationName));
    const bool installerMode = IsInstallerMode();
    fontConfiguration.Wait();
    localeTables.Wait();
    CreateStartupWindows(installerMode, windows);
    libraries.Wait();
    beacon = std::make_unique<TInstanceBeacon>(windows.MainWindow.get(), !installerMode);
    beacon->Listen(ProgramInstanceBeaconPath(ApplicationName));
    if (auto* form = dynamic_cast<TGridloreForm*>(windows.MainWindow.get())) {
      form->WatchEndRequests();
    }
    windows.MainWindow->show();
    startUp.End();
    RunMessageLoop();
  });
  startUp.End();
  beacon.reset();
  windows.ErrorDialog.reset();
  windows.MainWindow.reset();
  application.reset();
  SetUserSeam(nullptr);
  ReleaseProgramInstance();
  return 0;
}
