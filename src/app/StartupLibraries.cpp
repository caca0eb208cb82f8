#include "StartupLibraries.h"

#include <dirent.h>
#include <dlfcn.h>
#include <langinfo.h>

#include <algorithm>
#include <string_view>
#include <system_error>

namespace {

bool Unset(const TEnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value == nullptr || *value == '\0';
}

bool Is(const TEnvironmentLookup& environment, const char* name, std::string_view wanted) {
  const char* value = environment(name);
  if (value == nullptr) return false;
  const std::string_view text(value);
  return text.size() == wanted.size() &&
         std::equal(text.begin(), text.end(), wanted.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b;
         });
}

std::vector<std::string> SharedObjectsIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() > 3 && name.ends_with(".so")) names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  for (std::string& name : names) name = folder + "/" + name;
  return names;
}

}  // namespace

bool ToolkitChoosesX11(const TEnvironmentLookup& environment) {
  if (!Unset(environment, "QT_QPA_PLATFORM_PLUGIN_PATH")) return false;
  if (!Unset(environment, "WAYLAND_DISPLAY") || Is(environment, "XDG_SESSION_TYPE", "wayland")) {
    return false;
  }
  if (Unset(environment, "DISPLAY")) return false;
  const char* platform = environment("QT_QPA_PLATFORM");
  return platform == nullptr || *platform == '\0' || std::string_view(platform) == "xcb";
}

std::vector<std::string> StartupLibraryFiles(const std::string& pluginsFolder,
                                             const TEnvironmentLookup& environment) {
  std::vector<std::string> files;
  // Further plugin folders make the toolkit's choice among them its own.
  if (pluginsFolder.empty() || !Unset(environment, "QT_PLUGIN_PATH")) return files;
  if (ToolkitChoosesX11(environment)) {
    files.push_back(pluginsFolder + "/platforms/libqxcb.so");
    // The X11 plugin opens the cursor library by its name, and then the input context:
    // the composing one unless another is asked for.
    files.emplace_back("libXcursor.so.1");
    if (Unset(environment, "QT_IM_MODULE") && Unset(environment, "QT_IM_MODULES")) {
      files.push_back(pluginsFolder +
                      "/platforminputcontexts/libcomposeplatforminputcontextplugin.so");
    }
  }
  for (std::string& file : SharedObjectsIn(pluginsFolder + "/imageformats")) {
    files.push_back(std::move(file));
  }
  return files;
}

void TStartupThread::Start(std::function<void()> work) {
  Wait();
  try {
    Worker = std::jthread(std::move(work));
  } catch (const std::system_error&) {
    // Without a thread of its own, the work is done where it is first needed.
  }
}

void TStartupThread::Wait() {
  if (Worker.joinable()) Worker.join();
}

TStartupLibraries::TStartupLibraries(std::vector<std::string> files) {
  if (files.empty()) return;
  Opener.Start([this, files = std::move(files)] {
    for (const std::string& file : files) {
      if (dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL) != nullptr) ++Opened;
    }
  });
}

TX11LocaleTables::TX11LocaleTables(bool x11) {
  if (!x11 || std::string_view(nl_langinfo(CODESET)) != "UTF-8") return;
  // The X library is in the process as the toolkit's dependency; it is not linked for this.
  using TXCall = int (*)();
  const auto initThreads = reinterpret_cast<TXCall>(dlsym(RTLD_DEFAULT, "XInitThreads"));
  const auto supportsLocale = reinterpret_cast<TXCall>(dlsym(RTLD_DEFAULT, "XSupportsLocale"));
  if (initThreads == nullptr || supportsLocale == nullptr) return;
  // Its locks, before its first use on a second thread (the toolkit asks for them too).
  if (initThreads() == 0) return;
  Reader.Start([this, supportsLocale] { Done = supportsLocale() != 0; });
}
