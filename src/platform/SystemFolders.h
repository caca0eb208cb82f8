#pragma once

#include <string>

// The platform's answer for a special folder (created when missing), without the
// trailing delimiter; empty when there is none. May throw.
std::string SpecialFolderPath(int folder);
// The process's current folder; empty when it cannot be read.
std::string CurrentDirectory();
