#pragma once

#include <string>
#include <vector>

// Hands a file, program or web address to the system and does not wait for it. A program
// file (a regular file with a run bit, or an ELF image or script that lost it) is started
// directly with the parameters as its arguments (one argument when quoted, split at spaces
// when not); an address ("scheme:...") or any other file is opened by the desktop's default
// application (xdg-open). A relative file is taken from the current folder and handed on
// with its full path. Nothing runs through a shell. An empty file does nothing. A
// missing file, a program that cannot be executed (no run bit, a noexec mount) and a
// desktop opener that cannot be started raise "Failed to run file." (RunFile) with the file
// as the first parameter and the failing call's error code.
void RunFile(const std::string& file, const std::string& parameters, const std::string& folder,
             bool quoteParameters, bool minimized);

// The argument vector RunFile starts: the program and its arguments.
std::vector<std::string> RunFileArguments(const std::string& file, const std::string& parameters,
                                          bool quoteParameters, bool fileIsProgram);

// Where RunFile starts things; tests replace it to see what would run. Returns 0 or the
// system's error code of a start that failed: StartDetachedProcess learns the exec's own
// outcome (a program found on PATH when the first argument holds no "/").
using TProcessStarter = int (*)(const std::vector<std::string>& arguments,
                                const std::string& folder);
void SetProcessStarter(TProcessStarter starter);
int StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& folder);
