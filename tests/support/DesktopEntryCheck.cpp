/*
 * Checks desktop entries with the desktop's own tools: desktop-file-validate judges the text and
 * gio launches the entry. For a launch, WriteArgumentRecorder supplies the script that the entry
 * should run, and LaunchedArguments waits for the file it writes, whose name travels in an
 * environment variable.
 */
#include "support/DesktopEntryCheck.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/Process.h"
#include "support/TempFolder.h"

std::string DesktopEntryProblems(const std::string& path) {
  int code = -1;
  std::string output = RunAndCapture({"desktop-file-validate", path}, {}, &code);
  // The exit code decides, so remarks printed along with a zero code are dropped.
  if (code == 0) return {};
  return output.empty() ? "desktop-file-validate failed with " + std::to_string(code) : output;
}

void WriteArgumentRecorder(const std::string& path) {
  // The script writes to a .part file and renames it, so the awaited name never shows a
  // half-written list.
  WriteWholeFile(path,
                 "#!/bin/sh\n"
                 "for a in \"$0\" \"$@\"; do printf '%s\\0' \"$a\"; done \\\n"
                 "  > \"$GRIDLORE_ARGUMENTS_FILE.part\"\n"
                 "mv \"$GRIDLORE_ARGUMENTS_FILE.part\" \"$GRIDLORE_ARGUMENTS_FILE\"\n");
  chmod(path.c_str(), 0755);
}

std::vector<std::string> LaunchedArguments(const std::string& entryPath,
                                           const std::string& outputFile) {
  // A file from an earlier launch would end the wait at once.
  unlink(outputFile.c_str());
  int code = -1;
  RunAndCapture({"gio", "launch", entryPath}, {{"GRIDLORE_ARGUMENTS_FILE", outputFile}}, &code);
  EXPECT_EQ(code, 0) << "gio launch " << entryPath;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (access(outputFile.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string bytes = ReadWholeFile(outputFile);
  EXPECT_FALSE(bytes.empty()) << "the launched program wrote nothing";
  std::vector<std::string> arguments;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\0', start);
    // Each argument ends in NUL, so empty ones survive and an unfinished tail is dropped.
    if (end == std::string::npos) break;
    arguments.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}
