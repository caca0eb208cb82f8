#pragma once

#include <string>

// The system's message for an error code, at most 256 characters, with trailing spaces,
// control characters and full stops removed; empty when the system has no message for it.
std::string GetSystemErrorText(int code);

// The trimming rule on its own, for messages from any source.
std::string TrimSystemMessage(std::string message);
