#pragma once

#include <string>
#include <vector>

// Runs desktop-file-validate on the entry; empty when it passed, else what it said.
std::string DesktopEntryProblems(const std::string& path);

// Starts the entry the way a desktop does (gio launch) with a program that writes its
// argument vector to a file, and gives that vector, program first. Fails the test when the
// program did not run.
std::vector<std::string> LaunchedArguments(const std::string& entryPath,
                                           const std::string& outputFile);

// Writes a shell script at the path that records its arguments, NUL-separated, in the file
// named by $GRIDLORE_ARGUMENTS_FILE.
void WriteArgumentRecorder(const std::string& path);
