/*
 * Wraps the POSIX calls for single files and folders, mostly answering with a bool and leaving the
 * cause in errno. A rename with overwrite runs in two steps: the destination is unlinked first,
 * then the rename itself refuses to replace whatever is still there. A deletion that failed
 * therefore surfaces as the error of the rename, which is raised with the errno it left.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "FileOps.h"
#include "Paths.h"
#include "base/Err.h"

bool SystemCallFailed(int code) { return code != 0 && code != ENOMEM && code != ECANCELED; }

bool DirectoryCallFailed(int code) { return SystemCallFailed(code) && code != EEXIST; }

std::uint64_t GetFileSizeByHandle(int handle) {
  struct stat info {};
  if (fstat(handle, &info) != 0 || info.st_size < 0) return 0;
  return static_cast<std::uint64_t>(info.st_size);
}

bool WriteAllToHandle(int handle, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = write(handle, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      // A write that takes nothing sets no errno, so one is supplied for callers that report the
      // cause.
      errno = ENOSPC;
      return false;
    }
    // A write may take only part of the bytes: with 10 to send and 4 taken, the next call starts
    // at offset 4 and sends 6.
    done += static_cast<std::size_t>(written);
  }
  return true;
}

bool FindResultAcceptable(int code) {
  return code == 0 || code == ListingNothingMatches || code == ListingNoMoreEntries;
}

bool MyDeleteFile(const std::string& path) { return !path.empty() && unlink(path.c_str()) == 0; }

namespace {

// Device and inode together identify a file, so hard links and paths through linked folders
// compare equal. A path that stat cannot reach, a dangling link included, gives false.
bool SameFile(const std::string& path1, const std::string& path2) {
  struct stat info1 {};
  struct stat info2 {};
  return stat(path1.c_str(), &info1) == 0 && stat(path2.c_str(), &info2) == 0 &&
         info1.st_dev == info2.st_dev && info1.st_ino == info2.st_ino;
}

// rename, but an existing destination (a dangling link too) makes it fail.
bool RenameWithoutReplacing(const std::string& oldPath, const std::string& newPath) {
  // Onto itself under another name: nothing to replace, and nothing is lost.
  if (SameFile(oldPath, newPath)) return rename(oldPath.c_str(), newPath.c_str()) == 0;
  // The system checks and renames in one step, so a destination that appears just before the call
  // is refused too.
  if (renameat2(AT_FDCWD, oldPath.c_str(), AT_FDCWD, newPath.c_str(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot refuse to replace.
  struct stat info {};
  if (lstat(newPath.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(oldPath.c_str(), newPath.c_str()) == 0;
}

}  // namespace

void ClearTargetFile(const std::string& source, const std::string& destination, bool overwrite) {
  struct stat info {};
  // The same file reached another way (a linked folder, a hard link) is never deleted.
  if (!overwrite || IsSamePath(source, destination) || destination.empty() ||
      SameFile(source, destination) || lstat(destination.c_str(), &info) != 0) {
    return;
  }
  if (!S_ISLNK(info.st_mode)) ClearReadOnly(destination);
  MyDeleteFile(destination);
}

bool MyRenameFile(const std::string& oldPath, const std::string& newPath, bool overwrite) {
  ClearTargetFile(oldPath, newPath, overwrite);
  if (oldPath.empty() || newPath.empty()) {
    RaiseAndThrow(TSite("MyRenameFile"), "Failed to rename.", oldPath, newPath, ENOENT);
  }
  if (!RenameWithoutReplacing(oldPath, newPath)) {
    RaiseAndThrow(TSite("MyRenameFile"), "Failed to rename.", oldPath, newPath, errno);
  }
  return true;
}

bool MyCreateDirectory(const std::string& path) {
  if (path.empty()) return false;
  // "Already exists" may also mean a file of that name, so the stat below decides; it accepts a
  // link to a folder.
  if (mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
