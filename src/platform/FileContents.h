#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Whole files as bytes. Failures are raised through Err (site named after the function
// with the line of the failing call, the path as the first parameter, errno as the system
// error code) and thrown as TRaisedErr.

// A regular file (or a link to one) exists at the path; folders and devices do not count.
bool FileExists(const std::string& path);

// The largest file ReadFileBytes reads unless told otherwise: far beyond any words list.
inline constexpr std::uint64_t MaxReadFileSize = std::uint64_t{256} << 20;
// The bounds of the other kinds of file, each far beyond what the program writes or ships:
// INI files (dictionary, game, settings, options, records), the read-me and the help file.
// A larger file fails to read as any file past its bound does.
inline constexpr std::uint64_t MaxIniFileSize = std::uint64_t{4} << 20;
inline constexpr std::uint64_t MaxReadmeFileSize = std::uint64_t{1} << 20;
inline constexpr std::uint64_t MaxHelpFileSize = std::uint64_t{4} << 20;

// The whole file. Only a regular file (or a link to one) is read: it is opened without
// blocking, so a FIFO or a device can neither hang nor flood the program, and read up to
// maxBytes. Raises "Failed to read file." when it cannot be opened or read (EISDIR for a
// folder, EINVAL for anything else that is not a regular file), and, with the size as the
// second parameter and EFBIG, when it holds more than maxBytes.
std::string ReadFileBytes(const std::string& path, std::uint64_t maxBytes = MaxReadFileSize);

// Replaces the file at the path by the bytes, or creates it. The bytes go to a temporary
// file in the same folder, which is flushed to the disk and then renamed over the target,
// so the target is at every moment either the old file, whole, or the new one, whole. The
// temporary file has one name per target (TemporaryFilePath), so what a crash left behind
// is removed by the next save of that target instead of piling up; one copy of the program
// runs at a time, so no two saves of one target overlap. A replacement keeps the old file's
// permission bits and always lets the owner write (a read-only target is replaced too); a
// new file gets the default bits. A symbolic link at the path is replaced by the new file;
// the file it pointed to is left alone.
// On failure (no room, no rights, a folder in the way) the old file is untouched, the
// temporary file is removed, and "Failed to create file.", "Failed to write file." or
// "Failed to rename." is raised.
void WriteFileReplacing(const std::string& path, const std::string& bytes);

// The temporary file of a target: ".", the target's name (at most its first 200 bytes) and
// ".tmp", in the target's folder.
std::string TemporaryFilePath(const std::string& path);

// Removes from the folder the temporary files that WriteFileReplacing left when it was cut
// short: entries named "." + a target name + ".tmp" whose target name the filter accepts
// (the target name as TemporaryFilePath keeps it, at most 200 bytes). Only regular files go:
// a link of such a name stays, and so does what it names. Quiet: whatever cannot be listed
// or removed stays. Call it only while no save of this program can run.
void RemoveLeftoverTemporaryFiles(const std::string& folder,
                                  const std::function<bool(const std::string& target)>& filter);
