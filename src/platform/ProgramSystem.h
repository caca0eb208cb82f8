#pragma once

#include <string>
#include <vector>

// What the operating system tells about the running program.
std::string SystemProgramFilePath();
std::vector<std::string> SystemCommandLine();
