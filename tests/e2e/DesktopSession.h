#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/Process.h"
#include "support/TempFolder.h"

// A private X display (Xvfb) with a fresh program folder, home and runtime folder, in which
// the real program is started as a player would start it.
class TDesktopSession {
 public:
  TDesktopSession();
  ~TDesktopSession();

  // Starts the program copied into the session's program folder (as the given file name).
  std::unique_ptr<TChildProcess> StartProgram(const std::vector<std::string>& arguments = {},
                                              const std::string& programName = "Gridlore");
  // The ids of visible windows whose title matches the pattern.
  std::vector<std::string> FindWindows(const std::string& titlePattern);
  // Waits until a visible window matches; its id, or empty at the timeout.
  std::string WaitForWindow(const std::string& titlePattern,
                            std::chrono::milliseconds timeout = std::chrono::seconds(30));
  // Saves a screenshot of the whole screen under the artifacts folder; its path.
  std::string Screenshot(const std::string& name);
  // Asks the window to close as a window manager does for its close box or Alt+F4 (the
  // WM_DELETE_WINDOW protocol message); false when the message could not be sent.
  bool RequestClose(const std::string& windowId);
  // Runs an X tool (xdotool ...) against the display; its output.
  std::string RunTool(const std::vector<std::string>& arguments, int* exitCode = nullptr);

  std::map<std::string, std::string> Environment;
  TTempFolder Folder;
  std::string ProgramDirectory;
  bool Ready() const { return Display != 0; }

 private:
  int Display = 0;
  std::unique_ptr<TChildProcess> Server;
};

// True when the tools of the desktop tests are installed.
bool HaveDesktopTools(std::string* missing);
