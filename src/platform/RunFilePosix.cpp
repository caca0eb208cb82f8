#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "RunFile.h"
#include "base/Err.h"

extern char** environ;

namespace {

TProcessStarter Starter = &StartDetachedProcess;

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return path.find('/') != std::string::npos && stat(path.c_str(), &info) == 0 &&
         S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

void SetProcessStarter(TProcessStarter starter) {
  Starter = starter == nullptr ? &StartDetachedProcess : starter;
}

std::vector<std::string> RunFileArguments(const std::string& file, const std::string& parameters,
                                          bool quoteParameters, bool fileIsProgram) {
  if (!fileIsProgram) return {"xdg-open", file};
  std::vector<std::string> arguments{file};
  if (parameters.empty()) return arguments;
  if (quoteParameters) {
    arguments.push_back(parameters);
    return arguments;
  }
  std::string item;
  for (const char c : parameters) {
    if (c == ' ') {
      if (!item.empty()) arguments.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) arguments.push_back(item);
  return arguments;
}

// The started program is handed to an intermediate child that ends at once, so it is
// never left to us to wait for; the intermediate child reports whether the start worked.
int StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& folder) {
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t middle = fork();
  if (middle < 0) return errno;
  if (middle == 0) {
    setsid();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t child = 0;
    const int result = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    _exit(result == 0 ? 0 : (result & 0xFF ? result & 0xFF : 1));
  }
  int status = 0;
  while (waitpid(middle, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return ECHILD;
}

void RunFile(const std::string& file, const std::string& parameters, const std::string& folder,
             bool quoteParameters, bool /*minimized*/) {
  if (file.empty()) return;
  errno = 0;
  const auto arguments =
      RunFileArguments(file, parameters, quoteParameters, IsExecutableFile(file));
  const int code = Starter(arguments, folder);
  if (code != 0) RaiseAndThrow(TSite("RunFile"), "Failed to run file.", file, "", code);
}
