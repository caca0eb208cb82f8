#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A child process started with an argument vector (no shell) and extra environment.
class TChildProcess {
 public:
  // standardOutput: a descriptor the child writes its output to, or -1 to keep ours.
  TChildProcess(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {},
                const std::string& workingDirectory = {}, int standardOutput = -1);
  ~TChildProcess();  // kills the child when it still runs
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  // The exit code, -signal for a signal, or nothing when the child still ran at the timeout.
  std::optional<int> Wait(std::chrono::milliseconds timeout);
  bool Running();
  void Kill(int signal);
  int Pid() const { return ProcessId; }

 private:
  int ProcessId = -1;
  std::optional<int> Status;
};

// Runs a command to its end and gives its standard output; exit code through the pointer.
std::string RunAndCapture(const std::vector<std::string>& arguments,
                          const std::map<std::string, std::string>& environment = {},
                          int* exitCode = nullptr,
                          std::chrono::milliseconds timeout = std::chrono::seconds(30));

// True when the program is found on PATH.
bool HaveProgram(const std::string& name);
