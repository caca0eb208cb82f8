/*
 * Maps the fields of a link to the keys of a desktop entry and back. SetLinkEntry writes them all;
 * LinkEntryText, LinkEntryNumber and LinkArgumentsOf turn stored values back into fields. Empty
 * texts and zero numbers are stored as a missing key, which the readers give back as empty or 0.
 * The path helpers bring paths into one form, so that they can be compared as text.
 */
#include "DesktopLink.h"

#include <cstdint>

#include "FileContents.h"
#include "Paths.h"
#include "TLinkFile.h"
#include "base/PathText.h"
#include "base/Text.h"

namespace {

// The link's name as an entry text: bytes an entry cannot hold become "?".
std::string NameOfLink(const std::string& path) {
  std::string name = RemoveExtension(ExtractName(path));
  if (IsEntryText(name)) return name;
  // Bytes are tested singly, so once a name is malformed its valid multi-byte characters turn into
  // "?" too, one for each byte.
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

std::string WithoutTrailing(std::string text, char c) {
  // Takes off one character only: "a//" becomes "a/". The root "/" stays, as it would otherwise
  // turn into an empty path.
  if (text.size() > 1 && text.back() == c) text.pop_back();
  if (text.size() == 1 && text[0] == c && c != '/') text.clear();
  return text;
}

std::string LinkPathOf(const std::string& path) {
  return WithoutTrailing(ExpandPath(path), PathDelimiter());
}

std::string LinkIconOf(const std::string& icon) {
  return icon.find('/') == std::string::npos ? icon : LinkPathOf(icon);
}

namespace {

constexpr const char* IconExtensions[] = {".svg", ".png"};

std::string IconBaseOf(const std::string& program) {
  return ExtractDirectory(program) + RemoveExtension(ExtractName(program));
}

}  // namespace

std::string IconBeside(const std::string& program) {
  const std::string base = IconBaseOf(program);
  for (const char* extension : IconExtensions) {
    if (FileExists(base + extension)) return base + extension;
  }
  return {};
}

bool IsIconBeside(const std::string& icon, const std::string& program) {
  if (icon.empty() || program.empty()) return false;
  // Compares texts without looking at the disk, so a deleted icon still matches.
  const std::string base = IconBaseOf(LinkPathOf(program));
  for (const char* extension : IconExtensions) {
    if (LinkIconOf(icon) == base + extension) return true;
  }
  return false;
}

std::string LinkEntryText(const TDesktopEntryText& entry, const char* key) {
  return UnescapeDesktopString(entry.Get(key).value_or(std::string{}));
}

std::optional<std::int32_t> LinkEntryNumber(const TDesktopEntryText& entry, const char* key) {
  std::int32_t value = 0;
  const auto stored = entry.Get(key);
  // A missing key leaves the 0 set above; only a value that is there but does not parse gives
  // nothing.
  if (stored && !TryStrToInt(*stored, value)) return std::nullopt;
  return value;
}

std::string LinkArgumentsOf(const std::vector<std::string>& command) {
  std::string arguments;
  for (std::size_t i = 1; i < command.size(); ++i) {
    if (i > 1) arguments += ' ';
    arguments += command[i];
  }
  return arguments;
}

void SetLinkEntry(TDesktopEntryText& entry, const std::string& linkPath, const TLinkFile& link,
                  const std::string& workingPath, const std::string& iconPath) {
  std::vector<std::string> command{link.ReferencePath};
  // All arguments go in as one Exec argument, so LinkArgumentsOf returns the text with its spacing
  // intact.
  if (!link.Arguments.empty()) command.push_back(link.Arguments);
  entry.Set("Type", "Application");
  if (!entry.Get("Name")) entry.Set("Name", EscapeDesktopString(NameOfLink(linkPath)));
  SetText(entry, "Comment", link.Description);
  // Quoting comes first, escaping second: a$b becomes "a\$b" and is stored as "a\\$b".
  entry.Set("Exec", EscapeDesktopString(BuildExecValue(command)));
  SetText(entry, "Path", workingPath);
  SetText(entry, "Icon", iconPath);
  if (!entry.Get("Categories")) entry.Set("Categories", "Game;");
  SetNumber(entry, LinkKeyIconIndex, link.IconIndex);
  // Only the low 16 bits are kept: 0x10041 is stored as 65.
  SetNumber(entry, LinkKeyHotKey, link.HotKey & 0xFFFF);
  SetNumber(entry, LinkKeyShowCommand, link.ShowCommand);
}
