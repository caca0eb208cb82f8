/*
 * Moves a link between its fields and a desktop entry file. Load parses the file's bytes as a
 * TDesktopEntryText and fills the fields from its keys. Save parses what the file already holds,
 * sets the link's keys over it, writes the text back and then adds the execute bits. Both run
 * their steps inside GuardInner, where a failing step raises through a local fail with its own
 * message.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <source_location>
#include <vector>

#include "DesktopEntry.h"
#include "DesktopLink.h"
#include "FileContents.h"
#include "Paths.h"
#include "TLinkFile.h"
#include "base/Guard.h"
#include "base/Text.h"

namespace {

// Entries are small; anything larger is no entry of ours.
constexpr std::size_t MaxEntrySize = 1 << 20;

}  // namespace

void TLinkFile::Load(const std::string& path, bool /*resolve*/) {
  const TSite site("TLinkFile::Load");
  Clear();
  // Raises at the line of the call, so that the report tells which step failed.
  auto fail = [&](const char* description, int code,
                  std::source_location location = std::source_location::current()) {
    // The default argument is evaluated at each call of fail, so line() is the caller's; the
    // function name comes from site because location would name a lambda.
    RaiseAndThrow(TSite(location.file_name(), site.Function, static_cast<int>(location.line())),
                  description, path, {}, code);
  };
  GuardInner(
      site,
      [&] {
        if (!IsLinkFile(path)) fail("File is not a link.", 0);
        std::string bytes;
        try {
          bytes = ReadFileBytes(path, MaxEntrySize);
        } catch (const TRaisedErr&) {
          fail("Failed to load link file.", Err.SystemErrorCode);
        }
        const TDesktopEntryText entry(bytes);
        if (!entry.HasEntryGroup()) fail("Failed to load link file.", 0);
        auto text = [&](const char* key) { return LinkEntryText(entry, key); };
        auto number = [&](const char* key, const char* description) {
          const std::optional<std::int32_t> value = LinkEntryNumber(entry, key);
          if (!value) fail(description, 0);
          return value.value_or(0);
        };
        const auto command = ParseExecValue(text("Exec"));
        // Only an Exec that does not parse fails here; one that parses to no words gives an empty
        // target, which is left to the ReferencePath check below.
        if (!command) fail("Failed to get reference path.", 0);
        const std::string target = command->empty() ? std::string{} : command->front();
        TFindData data;
        GetFindData(ExpandPath(target), data);
        // AssignFindData clears the whole object first, so it has to run before any field is set
        // from the entry.
        AssignFindData(data);
        const std::string working = text("Path");
        const std::string arguments = LinkArgumentsOf(*command);
        const std::string description = text("Comment");
        const std::string icon = text("Icon");
        const int iconIndex = number(LinkKeyIconIndex, "Failed to get icon path.");
        ReferencePath = LinkPathOf(target);
        if (ReferencePath.empty()) fail("Empty reference path.", 0);
        WorkingPath = LinkPathOf(working);
        Arguments = WithoutTrailing(arguments, '\\');
        Description = WithoutTrailing(description, '\\');
        IconPath = LinkIconOf(icon);
        IconIndex = iconIndex;
        // Keeps the low 16 bits: a stored 65601 (0x10041) becomes 65, and -1 becomes 65535.
        HotKey = number(LinkKeyHotKey, "Failed to get hot key.") & 0xFFFF;
        ShowCommand = number(LinkKeyShowCommand, "Failed to get show command.");
      },
      [&] { Clear(); });
}

bool TLinkFile::Save(const std::string& path, bool overwrite) {
  const TSite site("TLinkFile::Save");
  // Raises at the line of the call, so that the report tells which step failed.
  auto fail = [&](const char* description, int code,
                  std::source_location location = std::source_location::current()) {
    RaiseAndThrow(TSite(location.file_name(), site.Function, static_cast<int>(location.line())),
                  description, path, {}, code);
  };
  bool written = false;
  GuardInner(site, [&] {
    ReferencePath = ExpandPath(ReferencePath);
    if (IsLinkFile(ReferencePath)) fail("This operating system does not support chained links.", 0);
    // Leaves only the lambda, with written still false, so Save returns false. ReferencePath is
    // already expanded by then, and a chained target has already raised.
    if (PathExists(path) && !overwrite) return;

    // What other tools wrote into an existing entry stays; an unreadable one is replaced.
    std::string old;
    if (FileExists(path)) {
      try {
        old = ReadFileBytes(path, MaxEntrySize);
      } catch (const TRaisedErr&) {
        // The failed read is settled here, so its flag must not outlast it; old stays empty and
        // the entry starts from nothing.
        Err.ErrorFlag = false;
      }
    }
    TDesktopEntryText entry(old);
    const std::string working = ExpandPath(WorkingPath);
    const std::string icon = IconPath.empty() ? IconBeside(ReferencePath) : LinkIconOf(IconPath);
    // This and the next four checks come before the write, so a refused text leaves an existing
    // file as it was.
    if (ReferencePath.empty() || !IsEntryText(ReferencePath)) {
      fail("Failed to set reference path.", EILSEQ);
    }
    if (!IsEntryText(working)) fail("Failed to set working path.", EILSEQ);
    if (!IsEntryText(Arguments)) fail("Failed to set arguments.", EILSEQ);
    if (!IsEntryText(Description)) fail("Failed to set description.", EILSEQ);
    if (!IsEntryText(icon)) fail("Failed to set icon path.", EILSEQ);

    SetLinkEntry(entry, path, *this, working, icon);

    try {
      WriteFileReplacing(path, entry.Text());
    } catch (const TRaisedErr&) {
      fail("Failed to save link file.", Err.SystemErrorCode);
    }
    // Desktops start only launchers that may be executed.
    const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // O_NOFOLLOW refuses a symbolic link and O_NONBLOCK keeps open from waiting on a FIFO. Mode is
    // read and changed through one handle, so both concern the same file.
    struct stat info {};
    if (handle < 0 || fstat(handle, &info) != 0) {
      // Saved first, because close may overwrite errno.
      const int code = errno;
      if (handle >= 0) close(handle);
      fail("Failed to save link file.", code);
    }
    // The owner may always execute, group and others only if they may read: 0644 becomes 0755,
    // 0640 becomes 0750, 0600 becomes 0700.
    const mode_t executable = S_IXUSR | ((info.st_mode & S_IRGRP) != 0 ? S_IXGRP : 0) |
                              ((info.st_mode & S_IROTH) != 0 ? S_IXOTH : 0);
    const int changed = fchmod(handle, (info.st_mode & 07777) | executable);
    const int code = errno;
    close(handle);
    if (changed != 0) fail("Failed to save link file.", code);
    written = true;
  });
  return written;
}

std::string GetLinkExtension(const std::string& /*programFile*/) { return ".desktop"; }
