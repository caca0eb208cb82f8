#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "RunFile.h"
#include "base/Err.h"

namespace {

TProcessStarter Starter = &StartDetachedProcess;

// "scheme:..." with a scheme of two or more characters: a web address or another URI.
bool IsAddress(const std::string& file) {
  const std::size_t colon = file.find(':');
  if (colon == std::string::npos || colon < 2 || file.find('/') < colon) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(file[i]);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
      return false;
    }
  }
  return true;
}

// A regular file is a program when it may be run, or when it is one by its first bytes (an
// ELF image or a script) and has lost its run bit: that is a program that cannot start,
// never a document for the desktop opener. 0 with the answer, or the system's error code
// when nothing is at the path.
int JudgeFile(const std::string& file, bool& isProgram) {
  isProgram = false;
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return 0;
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
    isProgram = true;
    return 0;
  }
  const int handle = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (handle < 0) return 0;
  char head[4] = {};
  const ssize_t got = read(handle, head, sizeof head);
  close(handle);
  isProgram = (got >= 2 && head[0] == '#' && head[1] == '!') ||
              (got == 4 && head[0] == '\x7f' && head[1] == 'E' && head[2] == 'L' && head[3] == 'F');
  return 0;
}

// The program file that the name stands for: the name itself when it holds a "/", else the
// first executable file of that name on PATH; empty when there is none.
std::string FindProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* variable = std::getenv("PATH");
  const std::string path = variable != nullptr ? variable : "/usr/local/bin:/usr/bin:/bin";
  std::size_t begin = 0;
  for (;;) {
    const std::size_t end = std::min(path.find(':', begin), path.size());
    std::string candidate = end > begin ? path.substr(begin, end - begin) : std::string(".");
    candidate += '/';
    candidate.append(name);
    struct stat info {};
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    if (end == path.size()) return {};
    begin = end + 1;
  }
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

// The started program is run by a grandchild, handed to an intermediate child that ends at
// once, so it is never left to us to wait for. The grandchild tells a failed change of folder
// or exec through a close-on-exec pipe: the pipe closes without a word when the exec worked.
int StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& folder) {
  if (arguments.empty()) return EINVAL;
  const std::string program = FindProgram(arguments[0]);
  if (program.empty()) return ENOENT;
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (auto& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const pid_t middle = fork();
  if (middle < 0) {
    const int code = errno;
    close(report[0]);
    close(report[1]);
    return code;
  }
  if (middle == 0) {
    close(report[0]);
    setsid();
    const pid_t child = fork();
    if (child == 0) {
      int code = 0;
      if (!folder.empty() && chdir(folder.c_str()) != 0) {
        code = errno;
      } else {
        execv(program.c_str(), argv.data());
        code = errno;
      }
      while (write(report[1], &code, sizeof code) < 0 && errno == EINTR) {
      }
      _exit(127);
    }
    if (child < 0) {
      const int code = errno;
      while (write(report[1], &code, sizeof code) < 0 && errno == EINTR) {
      }
    }
    _exit(0);
  }
  close(report[1]);
  int code = 0;
  std::size_t got = 0;
  while (got < sizeof code) {
    const ssize_t part = read(report[0], reinterpret_cast<char*>(&code) + got, sizeof code - got);
    if (part < 0 && errno == EINTR) continue;
    if (part <= 0) break;
    got += static_cast<std::size_t>(part);
  }
  close(report[0]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  if (got == sizeof code) return code != 0 ? code : ECHILD;
  return got == 0 ? 0 : ECHILD;
}

void RunFile(const std::string& file, const std::string& parameters, const std::string& folder,
             bool quoteParameters, bool /*minimized*/) {
  if (file.empty()) return;
  errno = 0;
  bool isProgram = false;
  const bool address = IsAddress(file);
  // A relative file is the one in the current folder: made absolute, it is the file judged
  // that runs, neither one of that name on PATH nor one in the working folder.
  std::string target = file;
  if (!address && file.front() != '/') {
    if (char* here = getcwd(nullptr, 0)) {
      target = std::string(here) + "/" + file;
      std::free(here);
    }
  }
  int code = address ? 0 : JudgeFile(target, isProgram);
  if (code == 0) {
    code = Starter(RunFileArguments(target, parameters, quoteParameters, isProgram), folder);
  }
  if (code != 0) RaiseAndThrow(TSite("RunFile"), "Failed to run file.", file, "", code);
}
