#pragma once

#include <cstdint>
#include <string>

// Judging a system call by the error code it left. Codes are the platform's (errno here):
// out of memory and a cancelled request do not count as failures, as on Windows; a folder
// call also tolerates "already exists".
bool SystemCallFailed(int code);
bool DirectoryCallFailed(int code);

// The size of an open file; 0 on failure.
std::uint64_t GetFileSizeByHandle(int handle);

// Writes every byte to an open file, going on after interruptions. False with errno set when
// a write failed or wrote nothing.
bool WriteAllToHandle(int handle, const std::string& bytes);
