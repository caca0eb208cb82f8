#pragma once

#include <optional>
#include <string>
#include <vector>

// The text of a freedesktop Desktop Entry file, the form links take here.

// String values: a backslash, a line break, a tab and a carriage return are written as
// "\\", "\n", "\t" and "\r"; a leading space as "\s". Reading undoes them and keeps any
// other backslash pair as it stands.
std::string EscapeDesktopString(const std::string& value);
std::string UnescapeDesktopString(const std::string& value);

// The Exec value (before the string escapes) for an argument vector: an argument that is
// empty or holds a reserved character is put in double quotes with '"', '`', '$' and '\'
// backslashed inside them, and every '%' is doubled, so that a launcher hands the program
// exactly these arguments.
std::string QuoteExecArgument(const std::string& argument);
std::string BuildExecValue(const std::vector<std::string>& arguments);
// The argument vector of an Exec value (after the string escapes were undone), as a
// launcher started without files sees it: field codes such as %f or %U expand to nothing,
// and an argument that was only a field code goes. Nothing for an unterminated quote.
std::optional<std::vector<std::string>> ParseExecValue(const std::string& value);

// The lines of an entry file. Keys are read and written in the "[Desktop Entry]" group;
// everything else (comments, other groups, keys of other tools, localised keys such as
// "Name[de]") is kept line for line.
class TDesktopEntryText {
 public:
  // A text without a "[Desktop Entry]" group gives an empty entry.
  explicit TDesktopEntryText(const std::string& text = {});

  bool HasEntryGroup() const { return GroupLine >= 0; }
  // The stored value (string escapes still in place) of the first line of the key.
  std::optional<std::string> Get(const std::string& key) const;
  // Replaces the key's line, or adds one at the end of the group (made when missing);
  // further lines of the same key go.
  void Set(const std::string& key, const std::string& storedValue);
  void Remove(const std::string& key);
  std::string Text() const;

 private:
  // Index just past the group's last line.
  std::size_t GroupEnd() const;
  // Drops every line of the key in the group but the first; gives the first's index, or
  // the number of lines when there is none.
  std::size_t FindAndRemoveLaterLines(const std::string& key);
  std::vector<std::string> Lines;
  long GroupLine = -1;
};

// True when the text is well-formed UTF-8 without NUL: the only texts an entry can hold.
bool IsEntryText(const std::string& text);
