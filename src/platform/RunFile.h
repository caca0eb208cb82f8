#pragma once

#include <string>
#include <vector>

// Hands a file, program or web address to the system and does not wait for it. An
// executable file is started directly with the parameters as its arguments (one argument
// when quoted, split at spaces when not); anything else is opened by the desktop's
// default application (xdg-open). Nothing runs through a shell. An empty file does
// nothing; a start that fails raises "Failed to run file." (RunFile) with the file as the
// first parameter and the system's error code.
void RunFile(const std::string& file, const std::string& parameters, const std::string& folder,
             bool quoteParameters, bool minimized);

// The argument vector RunFile starts: the program and its arguments.
std::vector<std::string> RunFileArguments(const std::string& file, const std::string& parameters,
                                          bool quoteParameters, bool fileIsProgram);

// Where RunFile starts things; tests replace it to see what would run. Returns 0 or the
// system's error code of a start that failed.
using TProcessStarter = int (*)(const std::vector<std::string>& arguments,
                                const std::string& folder);
void SetProcessStarter(TProcessStarter starter);
int StartDetachedProcess(const std::vector<std::string>& arguments, const std::string& folder);
