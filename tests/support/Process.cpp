/*
 * Runs child processes through fork and execvpe and follows them by polling. Running asks waitpid
 * without blocking and stores the decoded status; Wait and the destructor build on it, and
 * RunAndCapture adds a pipe and a deadline. Once Status is set the child has been reaped, so its
 * id is no longer waited for or signalled.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& extra) {
  std::map<std::string, std::string> all;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Splits at the first '=' only: "A=b=c" gives the name A and the value "b=c".
    const auto equals = text.find('=');
    if (equals != std::string::npos) all[text.substr(0, equals)] = text.substr(equals + 1);
  }
  // Applied last, so extra values replace inherited ones of the same name.
  for (const auto& [name, value] : extra) all[name] = value;
  std::vector<std::string> result;
  for (const auto& [name, value] : all) result.push_back(name + "=" + value);
  return result;
}

// The pointers lead into the given texts, which must stay alive and unchanged until exec. The
// closing null ends the list for exec.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (auto& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Exit code 3 gives 3 and death by SIGKILL gives -9, so the sign tells the two apart.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return -1000;
}

}  // namespace

TChildProcess::TChildProcess(const std::vector<std::string>& arguments,
                             const std::map<std::string, std::string>& environment,
                             const std::string& workingDirectory, int standardOutput) {
  std::vector<std::string> args = arguments;
  std::vector<std::string> env = MergedEnvironment(environment);
  // Built before the fork, because allocating memory in the child of a threaded process can
  // deadlock.
  auto argv = Pointers(args);
  auto envp = Pointers(env);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // Failures in the child reach the parent as exit codes, not exceptions: 126 for the setup, 127
    // for the exec.
    if (!workingDirectory.empty() && chdir(workingDirectory.c_str()) != 0) _exit(126);
    if (standardOutput >= 0 && dup2(standardOutput, 1) < 0) _exit(126);
    setpgid(0, 0);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  ProcessId = pid;
}

TChildProcess::~TChildProcess() {
  if (Running()) {
    Kill(SIGKILL);
    // Reaps the killed child so that no zombie stays behind.
    Wait(std::chrono::seconds(5));
  }
}

bool TChildProcess::Running() {
  if (Status || ProcessId < 0) return false;
  int status = 0;
  const pid_t done = waitpid(ProcessId, &status, WNOHANG);
  if (done == ProcessId) {
    Status = DecodeStatus(status);
    return false;
  }
  // A waitpid error also counts as not running but leaves Status empty, so Wait then returns
  // nothing.
  return done == 0;
}

std::optional<int> TChildProcess::Wait(std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  while (Running()) {
    if (std::chrono::steady_clock::now() >= end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return Status;
}

void TChildProcess::Kill(int signal) {
  if (ProcessId > 0 && !Status) kill(ProcessId, signal);
}

std::string RunAndCapture(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment, int* exitCode,
                          std::chrono::milliseconds timeout) {
  int pipeEnds[2];
  // Both ends close at exec, while the copy that dup2 puts on descriptor 1 stays open.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::optional<int> status;
  std::string output;
  {
    TChildProcess child(arguments, environment, {}, pipeEnds[1]);
    close(pipeEnds[1]);
    // Without this, a read from a quiet child would block and the deadline would never be checked.
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    const auto end = std::chrono::steady_clock::now() + timeout;
    auto drain = [&] {
      char buffer[4096];
      ssize_t got;
      while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<std::size_t>(got));
      }
    };
    // Reading goes on while the child runs, because a full pipe would block its writes.
    while (child.Running() && std::chrono::steady_clock::now() < end) {
      drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (child.Running()) child.Kill(SIGKILL);
    status = child.Wait(std::chrono::seconds(5));
    // Fetches what was written between the last read and the child's end.
    drain();
  }
  close(pipeEnds[0]);
  if (exitCode != nullptr) *exitCode = status.value_or(-SIGKILL);
  return output;
}

bool HaveProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string all = path;
  std::size_t start = 0;
  // An empty piece, as in "/bin::/usr/bin" or after a final colon, is passed over instead of
  // meaning the current folder.
  while (start <= all.size()) {
    const auto colon = all.find(':', start);
    const std::string folder = all.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  return false;
}
