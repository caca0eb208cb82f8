#pragma once

#include <cstdint>

// Judging a system call by the error code it left. Codes are the platform's (errno here):
// out of memory and a cancelled request do not count as failures, as on Windows; a folder
// call also tolerates "already exists".
bool SystemCallFailed(int code);
bool DirectoryCallFailed(int code);

// The size of an open file; 0 on failure.
std::uint64_t GetFileSizeByHandle(int handle);
