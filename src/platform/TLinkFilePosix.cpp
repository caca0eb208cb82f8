#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <source_location>
#include <vector>

#include "DesktopEntry.h"
#include "FileContents.h"
#include "Paths.h"
#include "TLinkFile.h"
#include "base/Guard.h"
#include "base/Text.h"

namespace {

// Entries are small; anything larger is no entry of ours.
constexpr std::size_t MaxEntrySize = 1 << 20;

const char KeyIconIndex[] = "X-Gridlore-IconIndex";
const char KeyHotKey[] = "X-Gridlore-HotKey";
const char KeyShowCommand[] = "X-Gridlore-ShowCommand";

std::string WithoutTrailing(std::string text, char c) {
  if (text.size() > 1 && text.back() == c) text.pop_back();
  if (text.size() == 1 && text[0] == c && c != '/') text.clear();
  return text;
}

// A path as Load keeps it: full, without a trailing delimiter.
std::string FullPathOf(const std::string& path) {
  return WithoutTrailing(ExpandPath(path), PathDelimiter());
}

// An icon is a file path or the name of a themed icon; only paths are made full.
std::string IconOf(const std::string& icon) {
  return icon.find('/') == std::string::npos ? icon : FullPathOf(icon);
}

// An icon file beside the program, named after it.
std::string IconBeside(const std::string& program) {
  const std::string base = ExtractDirectory(program) + RemoveExtension(ExtractName(program));
  for (const char* extension : {".svg", ".png"}) {
    if (FileExists(base + extension)) return base + extension;
  }
  return {};
}

// The link's name as an entry text: bytes an entry cannot hold become "?".
std::string NameOfLink(const std::string& path) {
  std::string name = RemoveExtension(ExtractName(path));
  if (IsEntryText(name)) return name;
  for (char& c : name) {
    if (!IsEntryText(std::string(1, c))) c = '?';
  }
  return name;
}

void SetNumber(TDesktopEntryText& entry, const char* key, int value) {
  if (value == 0) {
    entry.Remove(key);
  } else {
    entry.Set(key, std::to_string(value));
  }
}

void SetText(TDesktopEntryText& entry, const char* key, const std::string& value) {
  if (value.empty()) {
    entry.Remove(key);
  } else {
    entry.Set(key, EscapeDesktopString(value));
  }
}

}  // namespace

void TLinkFile::Load(const std::string& path, bool /*resolve*/) {
  const TSite site("TLinkFile::Load");
  Clear();
  // Raises at the line of the call, so that the report tells which step failed.
  auto fail = [&](const char* description, int code,
                  std::source_location location = std::source_location::current()) {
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
        auto text = [&](const char* key) {
          return UnescapeDesktopString(entry.Get(key).value_or(std::string{}));
        };
        auto number = [&](const char* key, const char* description) {
          std::int32_t value = 0;
          const auto stored = entry.Get(key);
          if (stored && !TryStrToInt(*stored, value)) fail(description, 0);
          return value;
        };
        const auto command = ParseExecValue(text("Exec"));
        if (!command) fail("Failed to get reference path.", 0);
        const std::string target = command->empty() ? std::string{} : command->front();
        TFindData data;
        GetFindData(ExpandPath(target), data);
        AssignFindData(data);
        const std::string working = text("Path");
        std::string arguments;
        for (std::size_t i = 1; i < command->size(); ++i) {
          if (i > 1) arguments += ' ';
          arguments += (*command)[i];
        }
        const std::string description = text("Comment");
        const std::string icon = text("Icon");
        const int iconIndex = number(KeyIconIndex, "Failed to get icon path.");
        ReferencePath = FullPathOf(target);
        if (ReferencePath.empty()) fail("Empty reference path.", 0);
        WorkingPath = FullPathOf(working);
        Arguments = WithoutTrailing(arguments, '\\');
        Description = WithoutTrailing(description, '\\');
        IconPath = IconOf(icon);
        IconIndex = iconIndex;
        HotKey = number(KeyHotKey, "Failed to get hot key.") & 0xFFFF;
        ShowCommand = number(KeyShowCommand, "Failed to get show command.");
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
    if (PathExists(path) && !overwrite) return;

    // What other tools wrote into an existing entry stays; an unreadable one is replaced.
    std::string old;
    if (FileExists(path)) {
      try {
        old = ReadFileBytes(path, MaxEntrySize);
      } catch (const TRaisedErr&) {
        Err.ErrorFlag = false;
      }
    }
    TDesktopEntryText entry(old);
    const std::string working = ExpandPath(WorkingPath);
    const std::string icon = IconPath.empty() ? IconBeside(ReferencePath) : IconOf(IconPath);
    if (ReferencePath.empty() || !IsEntryText(ReferencePath)) {
      fail("Failed to set reference path.", EILSEQ);
    }
    if (!IsEntryText(working)) fail("Failed to set working path.", EILSEQ);
    if (!IsEntryText(Arguments)) fail("Failed to set arguments.", EILSEQ);
    if (!IsEntryText(Description)) fail("Failed to set description.", EILSEQ);
    if (!IsEntryText(icon)) fail("Failed to set icon path.", EILSEQ);

    std::vector<std::string> command{ReferencePath};
    if (!Arguments.empty()) command.push_back(Arguments);
    entry.Set("Type", "Application");
    if (!entry.Get("Name")) entry.Set("Name", EscapeDesktopString(NameOfLink(path)));
    SetText(entry, "Comment", Description);
    entry.Set("Exec", EscapeDesktopString(BuildExecValue(command)));
    SetText(entry, "Path", working);
    SetText(entry, "Icon", icon);
    if (!entry.Get("Categories")) entry.Set("Categories", "Game;");
    SetNumber(entry, KeyIconIndex, IconIndex);
    SetNumber(entry, KeyHotKey, HotKey & 0xFFFF);
    SetNumber(entry, KeyShowCommand, ShowCommand);

    try {
      WriteFileReplacing(path, entry.Text());
    } catch (const TRaisedErr&) {
      fail("Failed to save link file.", Err.SystemErrorCode);
    }
    // Desktops start only launchers that may be executed.
    const int handle = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (handle < 0 || fstat(handle, &info) != 0) {
      const int code = errno;
      if (handle >= 0) close(handle);
      fail("Failed to save link file.", code);
    }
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
