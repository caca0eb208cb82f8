#pragma once

#include <memory>

class QWidget;
class TErrorForm;

// The windows of one run: the main window (the game's or the installer's) and the error
// dialog made right after it.
struct TStartupWindows {
  std::unique_ptr<QWidget> MainWindow;
  std::unique_ptr<TErrorForm> ErrorDialog;
};

// Creates the main window for the mode, then the error dialog, and prepares the main
// window to run. Throws TRaisedErr when the mode's window cannot be made; what was made
// by then stays in the windows, so that the error dialog can still report.
void CreateStartupWindows(bool installerMode, TStartupWindows& windows);

// Runs the window message loop until the main window closes. An error that the
// unhandled-error hook showed during the loop does not fail it.
void RunMessageLoop();

// The entry point's nine steps; returns the process's exit code.
int RunGridlore(int argc, char** argv);
