#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <source_location>
#include <vector>

#include "FileOps.h"
#include "base/Err.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"

// The walks open each folder relative to the one that holds it and never follow a symbolic
// link below the folder they were given, so a link planted in the tree, or swapped in for a
// folder during the walk, cannot lead them outside it.

namespace {

constexpr int OpenFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// A folder's entries; closes the folder when it goes.
class TListing {
 public:
  // Takes the descriptor of an open folder, or -1.
  explicit TListing(int handle) : Folder(handle >= 0 ? fdopendir(handle) : nullptr) {
    if (Folder == nullptr && handle >= 0) close(handle);
  }
  ~TListing() {
    if (Folder != nullptr) closedir(Folder);
  }
  TListing(const TListing&) = delete;
  TListing& operator=(const TListing&) = delete;

  bool IsOpen() const { return Folder != nullptr; }
  int Handle() const { return dirfd(Folder); }

  // 0 with the next name, "." and ".." left out; ListingNoMoreEntries at the end; the
  // system's error code when the listing broke off.
  int Next(std::string& name) {
    for (;;) {
      errno = 0;
      const dirent* entry = readdir(Folder);
      if (entry == nullptr) return errno == 0 ? ListingNoMoreEntries : errno;
      name = entry->d_name;
      if (name != "." && name != "..") return 0;
    }
  }

 private:
  DIR* Folder;
};

// Removing entries needs the folder's write bit, which stands for the read-only attribute.
void GiveOwnerWrite(int folder) {
  struct stat info {};
  if (fstat(folder, &info) == 0 && (info.st_mode & S_IWUSR) == 0) {
    fchmod(folder, (info.st_mode & 07777) | S_IWUSR);
  }
}

// Raises at the line of the call, so that the report tells which step failed.
[[noreturn]] void RaiseDelete(const char* description, const std::string& folder, int code,
                              std::source_location location = std::source_location::current()) {
  RaiseAndThrow(TSite(location.file_name(), "DeleteDirectoryNoErrors",
                      static_cast<int>(location.line())),
                description, folder, {}, code);
}

void DeleteFolderAt(int parent, const std::string& name, const std::string& path);

void DeleteContents(TListing& listing, const std::string& folder) {
  GiveOwnerWrite(listing.Handle());
  std::string name;
  for (;;) {
    const int result = listing.Next(name);
    if (result == ListingNoMoreEntries) break;
    if (!FindResultAcceptable(result)) {
      RaiseDelete("Failed to delete directory content.", folder, result);
    }
    struct stat info {};
    if (fstatat(listing.Handle(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      DeleteFolderAt(listing.Handle(), name, AddPathDelimiter(folder) + name);
    } else {
      // A file's own write bit does not guard its removal here; a failure is tolerated.
      unlinkat(listing.Handle(), name.c_str(), 0);
    }
  }
}

void DeleteFolderAt(int parent, const std::string& name, const std::string& path) {
  Err.ErrorFlag = false;
  const int handle = openat(parent, name.c_str(), OpenFolderFlags);
  if (handle < 0 && (errno == ELOOP || errno == ENOTDIR)) {
    // Swapped for a link or a file since it was listed: that goes, and nothing it names.
    unlinkat(parent, name.c_str(), 0);
    return;
  }
  const int openCode = errno;
  TListing listing(handle);
  if (!listing.IsOpen()) RaiseDelete("Can not find directory.", path, handle < 0 ? openCode : errno);
  DeleteContents(listing, path);
  unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

void ShowFolderError() {
  if (TUserSeam* seam = GetUserSeam()) {
    seam->MessageBox("Error", "Failed to process directory.", mb::OkCancel | mb::IconError);
  }
}

struct TCopy {
  // The destination's top folder, never copied into itself.
  dev_t Device = 0;
  ino_t Inode = 0;
};

// A new entry's temporary name beside it.
std::string TemporaryNameFor(const std::string& name, unsigned attempt) {
  char suffix[48];
  std::snprintf(suffix, sizeof suffix, ".%ld.%u.tmp", static_cast<long>(getpid()), attempt);
  return "." + name.substr(0, 200) + suffix;
}

bool CopyBytes(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    if (!WriteAllToHandle(to, std::string(buffer, static_cast<std::size_t>(got)))) return false;
  }
}

// Copies a regular file over whatever file or link has its name in the destination, by a
// temporary file renamed into place. Failures are tolerated.
void CopyFileAt(int source, const std::string& name, int destination) {
  const int from = openat(source, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (from < 0) return;
  struct stat info {};
  if (fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(from);
    return;
  }
  std::string temporary;
  int to = -1;
  for (unsigned attempt = 0; attempt < 100 && to < 0; ++attempt) {
    temporary = TemporaryNameFor(name, attempt);
    to = openat(destination, temporary.c_str(),
                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (to < 0 && errno != EEXIST) break;
  }
  if (to < 0) {
    close(from);
    return;
  }
  const timespec times[2] = {info.st_atim, info.st_mtim};
  bool copied = CopyBytes(from, to) && futimens(to, times) == 0 &&
                fchmod(to, info.st_mode & 0777) == 0;
  copied = close(to) == 0 && copied;
  close(from);
  if (!copied || renameat(destination, temporary.c_str(), destination, name.c_str()) != 0) {
    unlinkat(destination, temporary.c_str(), 0);
  }
}

// A symbolic link is copied as the same link, whatever it names.
void CopyLinkAt(int source, const std::string& name, const struct stat& info, int destination) {
  std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 4096) + 1, '\0');
  const ssize_t length = readlinkat(source, name.c_str(), target.data(), target.size());
  if (length < 0 || static_cast<std::size_t>(length) >= target.size()) return;
  target.resize(static_cast<std::size_t>(length));
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = TemporaryNameFor(name, attempt);
    if (symlinkat(target.c_str(), destination, temporary.c_str()) != 0) {
      if (errno == EEXIST) continue;
      return;
    }
    if (renameat(destination, temporary.c_str(), destination, name.c_str()) != 0) {
      unlinkat(destination, temporary.c_str(), 0);
    }
    return;
  }
}

void CopyContents(TListing& source, int destination, const TCopy& copy);

// The destination had something else than a folder in the place of the folder ("already
// exists"): its files cannot go there, which is tolerated as any failed copy, and each of
// its folders cannot be made there, which shows the box once per folder.
void CopyIntoNoFolder(TListing& source) {
  std::string name;
  while (source.Next(name) == 0) {
    if (name[0] == '.') continue;
    struct stat info {};
    if (fstatat(source.Handle(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(info.st_mode)) {
      ShowFolderError();
    }
  }
}

bool IsNoFolderInTheWay(int code) { return code == ENOTDIR || code == ELOOP; }

// Copies the folder that the name in the source folder names into the destination folder.
void CopyFolderAt(int sourceParent, const std::string& name, mode_t mode,
                  int destinationParent, const TCopy& copy) {
  errno = 0;
  const bool existed = mkdirat(destinationParent, name.c_str(), (mode & 0777) | S_IRWXU) != 0;
  if (existed && DirectoryCallFailed(errno)) {
    ShowFolderError();
    return;
  }
  TListing source(openat(sourceParent, name.c_str(), OpenFolderFlags));
  const int destination = openat(destinationParent, name.c_str(), OpenFolderFlags);
  if (source.IsOpen() && destination < 0 && existed && IsNoFolderInTheWay(errno)) {
    CopyIntoNoFolder(source);
    return;
  }
  if (!source.IsOpen() || destination < 0) {
    if (destination >= 0) close(destination);
    ShowFolderError();
    return;
  }
  CopyContents(source, destination, copy);
  close(destination);
}

void CopyContents(TListing& source, int destination, const TCopy& copy) {
  std::string name;
  while (source.Next(name) == 0) {
    if (name[0] == '.') continue;
    struct stat info {};
    if (fstatat(source.Handle(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      if (info.st_dev == copy.Device && info.st_ino == copy.Inode) continue;
      CopyFolderAt(source.Handle(), name, info.st_mode, destination, copy);
    } else if (S_ISLNK(info.st_mode)) {
      CopyLinkAt(source.Handle(), name, info, destination);
    } else if (S_ISREG(info.st_mode)) {
      CopyFileAt(source.Handle(), name, destination);
    }
  }
}

}  // namespace

bool HoldsHomeFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  // Resolved, so that a link to a folder or a spelling with ".." is judged by where it leads.
  auto resolved = [](const std::string& path) {
    std::error_code error;
    const fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
    std::string text = (error ? fs::path(path).lexically_normal() : full).string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
  };
  if (folder.empty()) return false;
  const std::string candidate = resolved(folder);
  if (candidate.empty() || candidate == "/") return true;
  std::vector<std::string> homes;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') homes.push_back(home);
  if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
    homes.push_back(user->pw_dir);
  }
  for (const std::string& home : homes) {
    const std::string held = resolved(home);
    if (held == candidate || held.rfind(candidate + "/", 0) == 0) return true;
  }
  return false;
}

void DeleteDirectoryNoErrors(const std::string& folder) {
  Err.ErrorFlag = false;
  if (HoldsHomeFolder(folder)) RaiseDelete("Can not delete directory.", folder, 0);
  errno = folder.empty() ? ENOENT : 0;
  TListing listing(folder.empty() ? -1 : open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!listing.IsOpen()) RaiseDelete("Can not find directory.", folder, errno);
  DeleteContents(listing, folder);
  rmdir(folder.c_str());
}

void CopyDirectory(const std::string& source, const std::string& destination) {
  struct stat info {};
  if (destination.empty() || stat(source.c_str(), &info) != 0) {
    ShowFolderError();
    return;
  }
  errno = 0;
  const bool existed = mkdir(destination.c_str(), (info.st_mode & 0777) | S_IRWXU) != 0;
  if (existed && DirectoryCallFailed(errno)) {
    ShowFolderError();
    return;
  }
  TListing listing(open(source.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const int target = open(destination.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing.IsOpen() && target < 0 && existed && IsNoFolderInTheWay(errno)) {
    CopyIntoNoFolder(listing);
    return;
  }
  struct stat created {};
  if (!listing.IsOpen() || target < 0 || fstat(target, &created) != 0) {
    if (target >= 0) close(target);
    ShowFolderError();
    return;
  }
  CopyContents(listing, target, TCopy{created.st_dev, created.st_ino});
  close(target);
}
