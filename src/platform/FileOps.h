#pragma once

#include <cstdint>
#include <string>

#include "base/DateTime.h"

// Judging a system call by the error code it left. Codes are the platform's (errno here):
// out of memory and a cancelled request do not count as failures, as on Windows; a folder
// call also tolerates "already exists".
bool SystemCallFailed(int code);
bool DirectoryCallFailed(int code);

// Result codes of a folder listing step besides 0 (an entry was found) and the system's
// error codes: the listing holds nothing that matches, or it has no more entries.
inline constexpr int ListingNothingMatches = -2;
inline constexpr int ListingNoMoreEntries = -18;
// Only 0 and the two codes above; every system error code is a failure.
bool FindResultAcceptable(int code);

// A file time: 100-nanosecond intervals since 1 January 1601, 00:00 UTC, in two halves.
struct TFileTime {
  std::uint32_t LowDateTime = 0;
  std::uint32_t HighDateTime = 0;
};

// File attributes, with the values of the Windows file service: read-only is the missing
// owner write bit here, hidden a name that begins with ".".
namespace fa {
inline constexpr std::uint32_t ReadOnly = 0x01;
inline constexpr std::uint32_t Hidden = 0x02;
inline constexpr std::uint32_t Directory = 0x10;
inline constexpr std::uint32_t Normal = 0x80;
}  // namespace fa

// What a folder listing tells of one entry.
struct TFindData {
  std::uint32_t FileAttributes = 0;
  TFileTime CreationTime;
  TFileTime LastAccessTime;
  TFileTime LastWriteTime;
  std::uint32_t FileSizeHigh = 0;
  std::uint32_t FileSizeLow = 0;
};

// The record of what is at the path (a symbolic link followed); false, with the record
// left empty, when nothing is there. The creation time is the birth time where the file
// system keeps one, else the last status change.
bool GetFindData(const std::string& path, TFindData& data);

// When true (from the start, and nothing changes it), ConvertFileTime gives local time.
extern bool ConvertToLocalFileTime;

// The date-time value of a file time, in local time or UTC as ConvertToLocalFileTime says.
// Quiet: a time that cannot be converted (its highest bit set, or a year past 9999) gives
// 0 and stays recorded in Err ("Failed to convert time." for the first) with the error
// flag cleared.
TDateTime ConvertFileTime(const TFileTime& fileTime);
// ConvertFileTime of the file time 0: 1 January 1601, 00:00, in local time.
TDateTime EmptyFileTime();

// The size of an open file; 0 on failure.
std::uint64_t GetFileSizeByHandle(int handle);

// Writes every byte to an open file, going on after interruptions. False with errno set when
// a write failed or wrote nothing.
bool WriteAllToHandle(int handle, const std::string& bytes);

// Removes a file; a symbolic link is removed itself, never what it points to, and a folder
// is never removed. False when nothing was removed.
bool MyDeleteFile(const std::string& path);

// Lets the user pick a folder through the user seam's folder browser, titled "Choose a
// directory:", with nothing preselected. True with the folder (no trailing delimiter but on
// the root) when one was chosen; false, with the folder unchanged, otherwise.
// ownerWindow: the window that owns the browser (the Qt seam takes a QWidget), or null.
bool ChooseDirectory(std::string& folder, void* ownerWindow = nullptr);

// Makes way for a rename or copy with overwrite: an existing destination that is not the
// source (IsSamePath) is deleted, its read-only state cleared first; whether that worked is
// not looked at. Nothing happens without overwrite.
void ClearTargetFile(const std::string& source, const std::string& destination, bool overwrite);

// Renames or moves a file or folder within one file system; an existing destination makes it
// fail unless overwrite removed it first (ClearTargetFile). A destination that is the same
// file in another spelling is never deleted. Raises "Failed to rename." (MyRenameFile) with
// both paths; true otherwise.
bool MyRenameFile(const std::string& oldPath, const std::string& newPath, bool overwrite);

// True for the root, the user's home folder ($HOME, and the one the user database names) and
// any folder that holds it, judged by where the path leads after its links: folders no
// removal may ever start on.
bool HoldsHomeFolder(const std::string& folder);

// Deletes the folder with everything in it, hidden and read-only entries too, and tolerates
// what cannot be deleted: that stays, with the folders that hold it. A symbolic link inside
// is deleted itself, never followed. Raises "Can not find directory." for a folder that
// cannot be listed (missing) and "Failed to delete directory content." when a listing
// breaks off, with the folder as parameter 1 (DeleteDirectoryNoErrors). A folder that holds
// the home folder (HoldsHomeFolder) is never touched: "Can not delete directory.".
void DeleteDirectoryNoErrors(const std::string& folder);

// Copies the folder's files and folders into the destination (made when missing), replacing
// files of the same names, read-only ones too; other files there stay. Entries whose names
// begin with "." are not copied; a symbolic link is copied as a link; files keep their
// permission bits and last write time. Files that cannot be copied are skipped; a folder
// that cannot be made or listed shows the system box "Failed to process directory." (OK,
// Cancel; the answer does not matter) and is left, and the copy goes on with the next
// entry. Never raises. A destination inside the source is not copied into itself.
void CopyDirectory(const std::string& source, const std::string& destination);

// Makes the folder (its parent must exist); true when a folder is there afterwards.
bool MyCreateDirectory(const std::string& path);
