/*
 * Gives a test its own X server, home and program folder, so that it touches neither the user's
 * desktop nor their settings. The constructor sets up the folders, starts Xvfb on a free display
 * number and fills Environment, which the started program and the command-line tools then receive.
 * Windows are known by the ids xdotool prints, and these strings are passed back in to act on a
 * window.
 */
#include "DesktopSession.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// Stops at the first tool not found and names it in `missing`, which may be null.
bool HaveDesktopTools(std::string* missing) {
  for (const char* tool : {"Xvfb", "xdotool", "import"}) {
    if (!HaveProgram(tool)) {
      if (missing != nullptr) *missing = tool;
      return false;
    }
  }
  return true;
}

TDesktopSession::TDesktopSession() {
  const std::string home = Folder.Make("home");
  ProgramDirectory = Folder.Make("program");
  const std::string runtime = Folder.Make("runtime");
  // The XDG rules want the runtime folder open to its owner alone.
  chmod(runtime.c_str(), 0700);
  std::filesystem::copy(GRIDLORE_DATA_DIR, ProgramDirectory,
                        std::filesystem::copy_options::recursive);

  // A display number nobody uses. A lock left by a server that was killed outright names a
  // process that is gone: that number is free again.
  for (int candidate = 100 + static_cast<int>(getpid() % 400); candidate < 1000; ++candidate) {
    const std::string lock = "/tmp/.X" + std::to_string(candidate) + "-lock";
    if (access(lock.c_str(), F_OK) == 0) {
      long owner = 0;
      std::ifstream(lock) >> owner;
      // Signal 0 only asks whether the process exists. Any error but ESRCH, such as EPERM for
      // another user's process, counts as alive, and an unreadable lock leaves owner at 0 and the
      // number is passed over.
      if (owner <= 0 || kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
      unlink(lock.c_str());
      unlink(("/tmp/.X11-unix/X" + std::to_string(candidate)).c_str());
    }
    // A socket without a lock file also counts as taken.
    if (access(("/tmp/.X11-unix/X" + std::to_string(candidate)).c_str(), F_OK) == 0) continue;
    Server = std::make_unique<TChildProcess>(std::vector<std::string>{
        "Xvfb", ":" + std::to_string(candidate), "-screen", "0", "1280x1024x24", "-nolisten",
        "tcp", "-noreset"});
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(candidate);
    // Waits up to 200 x 50 ms, ten seconds, for the socket, but stops at once if the server exits,
    // as it does when another process took the number first.
    for (int i = 0; i < 200 && Server->Running(); ++i) {
      if (access(socket.c_str(), F_OK) == 0) {
        Display = candidate;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (Display != 0) break;
    // The failed server is dropped before the next number is tried.
    Server.reset();
  }
  Environment = {
      {"DISPLAY", ":" + std::to_string(Display)},
      {"HOME", home},
      {"XDG_CONFIG_HOME", home + ".config"},
      {"XDG_DATA_HOME", home + ".local/share"},
      {"XDG_RUNTIME_DIR", runtime},
      {"QT_QPA_PLATFORM", "xcb"},
  };
}

// The server is asked to end, so that it takes its lock and socket with it.
TDesktopSession::~TDesktopSession() {
  if (Server && Server->Running()) {
    Server->Kill(SIGTERM);
    Server->Wait(std::chrono::seconds(5));
  }
}

std::unique_ptr<TChildProcess> TDesktopSession::StartProgram(
    const std::vector<std::string>& arguments, const std::string& programName) {
  const std::string program = ProgramDirectory + programName;
  // The program is copied on first use of a name; later starts under that name run the same copy.
  if (access(program.c_str(), X_OK) != 0) {
    std::filesystem::copy_file(GRIDLORE_PROGRAM_FILE, program,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::vector<std::string> all{program};
  all.insert(all.end(), arguments.begin(), arguments.end());
  return std::make_unique<TChildProcess>(all, Environment, Folder.Path());
}

std::string TDesktopSession::RunTool(const std::vector<std::string>& arguments, int* exitCode) {
  return RunAndCapture(arguments, Environment, exitCode);
}

// The pattern is a regular expression. xdotool prints one id a line, so no match gives an empty
// list.
std::vector<std::string> TDesktopSession::FindWindows(const std::string& titlePattern) {
  std::istringstream lines(RunTool({"xdotool", "search", "--onlyvisible", "--name", titlePattern}));
  std::vector<std::string> ids;
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty()) ids.push_back(line);
  }
  return ids;
}

// Looks about every 200 ms and returns the first match, or an empty string once the time is up.
std::string TDesktopSession::WaitForWindow(const std::string& titlePattern,
                                           std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < end) {
    const auto ids = FindWindows(titlePattern);
    if (!ids.empty()) return ids.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return {};
}

std::string TDesktopSession::Screenshot(const std::string& name) {
  std::filesystem::create_directories(GRIDLORE_ARTIFACTS_DIR);
  const std::string path = std::string(GRIDLORE_ARTIFACTS_DIR) + "/" + name + ".png";
  RunTool({"import", "-window", "root", path});
  return path;
}

// Sends the request over a connection of its own. True means the event was sent, not that the
// window has closed, so a caller has to wait for that itself.
bool TDesktopSession::RequestClose(const std::string& windowId) {
  ::Display* display = XOpenDisplay(Environment["DISPLAY"].c_str());
  if (display == nullptr) return false;
  const ::Window window = std::stoul(windowId);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  // Xlib takes format 32 data as longs, even where a long has 64 bits.
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window.
  const Status sent = XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  XCloseDisplay(display);
  return sent != 0;
}
