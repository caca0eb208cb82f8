#pragma once

#include <string>

// Whole files as bytes. Failures are raised through Err (site named after the function,
// the path as the first parameter, errno as the system error code) and thrown as
// TRaisedErr.

// A regular file (or a link to one) exists at the path; folders and devices do not count.
bool FileExists(const std::string& path);

// The whole file. Raises "Failed to read file." when it cannot be opened or read.
std::string ReadFileBytes(const std::string& path);

// Replaces the file at the path by the bytes, or creates it. The bytes go to a new file in
// the same folder, which is flushed to the disk and then renamed over the target, so the
// target is at every moment either the old file, whole, or the new one, whole. A
// replacement keeps the old file's permission bits and always lets the owner write (a
// read-only target is replaced too); a new file gets the default bits. A symbolic link at
// the path is replaced by the new file; the file it pointed to is left alone.
// On failure (no room, no rights, a folder in the way) the old file is untouched, the
// temporary file is removed, and "Failed to create file.", "Failed to write file." or
// "Failed to rename." is raised.
void WriteFileReplacing(const std::string& path, const std::string& bytes);
