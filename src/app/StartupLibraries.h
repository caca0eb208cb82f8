#pragma once

#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// The shared libraries that the toolkit opens one after another on the window's thread while
// the application object and the first window are made: the window system's plugin and what
// it opens, the keyboard's input context, every picture format plugin (all of which are asked
// about the toolkit's own PNG pictures). Opened beforehand on another thread, they are in the
// process when the toolkit asks for them, and its own opening of them only counts them.

// Reads one variable of the environment; null where it is not set.
using TEnvironmentLookup = std::function<const char*(const char* name)>;

// Whether the environment plainly leaves the toolkit its X11 plugin: a display, nothing that
// names another platform, platform options or a plugin folder, and no Wayland session (where
// the toolkit may prefer its Wayland plugin). Any of them leaves the choice to the toolkit.
bool ToolkitChoosesX11(const TEnvironmentLookup& environment);

// The files, in the order in which the toolkit needs them, for a toolkit whose plugins are
// in pluginsFolder. Where the environment chooses other plugins or other folders for them,
// the choice is the toolkit's own and nothing of it is named.
std::vector<std::string> StartupLibraryFiles(const std::string& pluginsFolder,
                                             const TEnvironmentLookup& environment);

// Work that runs on a thread of its own beside the start-up. Each such work is one that the
// toolkit or a library does by itself when it first needs it, so that where no thread can be
// started it is left undone. Wait() returns once the work is done; the destructor waits too.
class TStartupThread {
 public:
  TStartupThread() = default;
  explicit TStartupThread(std::function<void()> work) { Start(std::move(work)); }
  TStartupThread(const TStartupThread&) = delete;
  TStartupThread& operator=(const TStartupThread&) = delete;
  ~TStartupThread() { Wait(); }

  // Waits for any work started before, then starts this one.
  void Start(std::function<void()> work);
  void Wait();

 private:
  std::jthread Worker;
};

// Opens the files on a thread of its own (none where no thread can be started); a file that
// cannot be opened is passed over. The libraries stay in the process, as the toolkit keeps
// its plugins. Wait() returns once all were tried; the destructor waits too.
class TStartupLibraries {
 public:
  TStartupLibraries() = default;
  explicit TStartupLibraries(std::vector<std::string> files);

  void Wait() { Opener.Wait(); }
  // How many of the files were opened (after Wait).
  int OpenedCount() const { return Opened; }

 private:
  int Opened = 0;
  // Last, so that it is waited for before the count goes.
  TStartupThread Opener;
};

// The X library reads the tables of the locale's character set the first time the toolkit
// hands it a text (the titles of the windows it makes while it connects to the display).
// Read on a thread of their own while the toolkit connects, they are there when it asks.
// For the process's locale as it stands, which must be the one the toolkit keeps: a UTF-8
// one (the toolkit changes any other); else, or without the X library, nothing is read.
class TX11LocaleTables {
 public:
  TX11LocaleTables() = default;
  explicit TX11LocaleTables(bool x11);

  void Wait() { Reader.Wait(); }
  // Whether the X library has the tables (after Wait).
  bool Read() const { return Done; }

 private:
  bool Done = false;
  TStartupThread Reader;
};
