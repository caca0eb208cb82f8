#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/DesktopEntry.h"

class TLinkFile;

// How a link's fields are kept in a Desktop Entry: ReferencePath and Arguments in "Exec",
// WorkingPath in "Path", Description in "Comment", IconPath in "Icon", and the icon index,
// hot key and show command in keys of our own. Reading and writing the file is TLinkFile's.

inline constexpr const char* LinkKeyIconIndex = "X-Gridlore-IconIndex";
inline constexpr const char* LinkKeyHotKey = "X-Gridlore-HotKey";
inline constexpr const char* LinkKeyShowCommand = "X-Gridlore-ShowCommand";

// A path as a loaded link keeps it: full, without a trailing delimiter.
std::string LinkPathOf(const std::string& path);
// The text without one trailing character c (a lone c, other than "/", goes too).
std::string WithoutTrailing(std::string text, char c);
// An icon is a file path or the name of a themed icon; only paths are made full.
std::string LinkIconOf(const std::string& icon);
// An icon file beside the program, named after it (".svg", then ".png"); empty for none.
std::string IconBeside(const std::string& program);
// True when the icon is one IconBeside gives for the program, whether or not it is still
// there: an icon derived from the program rather than set by a user or another tool.
bool IsIconBeside(const std::string& icon, const std::string& program);

// A key's value with the string escapes undone; empty when the key is missing.
std::string LinkEntryText(const TDesktopEntryText& entry, const char* key);
// A number key: 0 when missing, nothing when its value is no number.
std::optional<std::int32_t> LinkEntryNumber(const TDesktopEntryText& entry, const char* key);
// The arguments after the program in an Exec argument vector, joined by spaces.
std::string LinkArgumentsOf(const std::vector<std::string>& command);

// Sets every key of the link into the entry; keys other tools wrote stay, and an entry's own
// "Name" and "Categories" are kept. The texts must be entry texts (IsEntryText).
void SetLinkEntry(TDesktopEntryText& entry, const std::string& linkPath, const TLinkFile& link,
                  const std::string& workingPath, const std::string& iconPath);
