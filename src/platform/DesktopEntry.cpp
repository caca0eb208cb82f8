/*
 * Converts single values and edits whole entry files. An argument vector is quoted by
 * BuildExecValue and then escaped by EscapeDesktopString; reading goes the other way,
 * UnescapeDesktopString before ParseExecValue. TDesktopEntryText splits a text into lines, finds
 * the entry group once and then changes only lines inside it. Get and Set do no escaping
 * themselves, so callers convert the values.
 */
#include "DesktopEntry.h"

#include <cstdint>

namespace {

const char EntryGroup[] = "[Desktop Entry]";

// Characters that make an Exec argument need quotes.
bool IsReservedInExec(char c) {
  static const std::string Reserved = " \t\n\r\"'\\><~|&;$*?#()`";
  return Reserved.find(c) != std::string::npos;
}

// Shared by QuoteExecArgument and ParseExecValue, so that exactly the backslashes added on writing
// are taken off on reading.
bool IsEscapedInQuotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

// The key of a "key=value" line; empty for comments, group headers and other lines.
std::string KeyOfLine(const std::string& line) {
  if (line.empty() || line[0] == '#' || line[0] == '[') return {};
  const auto equals = line.find('=');
  if (equals == std::string::npos) return {};
  std::string key = line.substr(0, equals);
  while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
  return key;
}

// Needs a line with a '=' in it, which a match on a non-empty key ensures. Blanks after the '='
// are dropped.
std::string ValueOfLine(const std::string& line) {
  std::size_t start = line.find('=') + 1;
  while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
  return line.substr(start);
}

// Undoes the percent escapes of one argument: "%%" is a percent sign, any other field code
// expands to nothing. Sets onlyFieldCodes when nothing but field codes made the argument.
std::string ExpandFieldCodes(const std::string& argument, bool& onlyFieldCodes) {
  std::string result;
  bool sawFieldCode = false;
  for (std::size_t i = 0; i < argument.size(); ++i) {
    // A '%' at the very end has no partner and is kept as it stands.
    if (argument[i] == '%' && i + 1 < argument.size()) {
      if (argument[i + 1] == '%') {
        result += '%';
      } else {
        sawFieldCode = true;
      }
      ++i;
    } else {
      result += argument[i];
    }
  }
  // An argument written as "" saw no field code, so it survives as an empty argument, while "%f"
  // is flagged for removal.
  onlyFieldCodes = sawFieldCode && result.empty();
  return result;
}

}  // namespace

std::string EscapeDesktopString(const std::string& value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    switch (const char c = value[i]) {
      case '\\': result += "\\\\"; break;
      case '\n': result += "\\n"; break;
      case '\t': result += "\\t"; break;
      case '\r': result += "\\r"; break;
      // ValueOfLine skips blanks after the '=', so a plain leading space would be lost on reading;
      // later spaces are not at risk.
      case ' ': result += i == 0 ? "\\s" : " "; break;
      default: result += c;
    }
  }
  return result;
}

std::string UnescapeDesktopString(const std::string& value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the end starts no pair and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      result += value[i];
      continue;
    }
    switch (const char next = value[++i]) {
      case 's': result += ' '; break;
      case 'n': result += '\n'; break;
      case 't': result += '\t'; break;
      case 'r': result += '\r'; break;
      case '\\': result += '\\'; break;
      default:
        result += '\\';
        result += next;
    }
  }
  return result;
}

std::string QuoteExecArgument(const std::string& argument) {
  // Without quotes an empty argument would leave no trace in the joined value.
  bool quote = argument.empty();
  for (const char c : argument) quote = quote || IsReservedInExec(c);
  std::string result;
  if (quote) result += '"';
  for (const char c : argument) {
    // Example: a$b 5% holds a reserved '$' and a space, so it becomes "a\$b 5%%". The '%' alone
    // asks for no quotes: 100% becomes 100%%.
    if (quote && IsEscapedInQuotes(c)) result += '\\';
    result += c;
    if (c == '%') result += '%';
  }
  if (quote) result += '"';
  return result;
}

std::string BuildExecValue(const std::vector<std::string>& arguments) {
  std::string result;
  for (const std::string& argument : arguments) {
    if (!result.empty()) result += ' ';
    result += QuoteExecArgument(argument);
  }
  return result;
}

std::optional<std::vector<std::string>> ParseExecValue(const std::string& value) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < value.size()) {
    if (value[i] == ' ' || value[i] == '\t') {
      ++i;
      continue;
    }
    std::string argument;
    if (value[i] == '"') {
      bool closed = false;
      // Steps over the opening quote here and over the closing one before leaving, so the outer
      // loop goes on behind the argument.
      for (++i; i < value.size(); ++i) {
        if (value[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        // Skips the backslash and takes the next character literally, so an escaped quote does not
        // end the argument. Before any other character the backslash is kept.
        if (value[i] == '\\' && i + 1 < value.size() && IsEscapedInQuotes(value[i + 1])) ++i;
        argument += value[i];
      }
      if (!closed) return std::nullopt;
    } else {
      while (i < value.size() && value[i] != ' ' && value[i] != '\t') argument += value[i++];
    }
    // Expansion comes after the quotes are gone, so field codes inside quotes are expanded too.
    bool onlyFieldCodes = false;
    std::string expanded = ExpandFieldCodes(argument, onlyFieldCodes);
    if (!onlyFieldCodes) arguments.push_back(std::move(expanded));
  }
  return arguments;
}

TDesktopEntryText::TDesktopEntryText(const std::string& text) {
  // A line break at the end of the text adds no empty line, but blank lines within it are kept.
  // The '\r' of CR LF ends is dropped, so Text writes LF only.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Lines.push_back(std::move(line));
    start = end + 1;
  }
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    // The first exact match counts; a second group of the same name is treated like any foreign
    // group.
    if (Lines[i] == EntryGroup) {
      GroupLine = static_cast<long>(i);
      break;
    }
  }
  // Nothing is kept of a text without the group: Text gives an empty string until Set makes one.
  if (GroupLine < 0) Lines.clear();
}

// Needs GroupLine >= 0, which the callers ensure. With the group header at 0, a key at 1, a blank
// line at 2 and the next header at 3, the scan stops at 3 and steps back to 2, where Set inserts.
std::size_t TDesktopEntryText::GroupEnd() const {
  std::size_t end = static_cast<std::size_t>(GroupLine) + 1;
  while (end < Lines.size() && (Lines[end].empty() || Lines[end][0] != '[')) ++end;
  // Blank lines before the next group stay after the keys added.
  while (end > static_cast<std::size_t>(GroupLine) + 1 && Lines[end - 1].empty()) --end;
  return end;
}

std::optional<std::string> TDesktopEntryText::Get(const std::string& key) const {
  if (GroupLine < 0) return std::nullopt;
  const std::size_t end = GroupEnd();
  for (std::size_t i = static_cast<std::size_t>(GroupLine) + 1; i < end; ++i) {
    if (KeyOfLine(Lines[i]) == key) return ValueOfLine(Lines[i]);
  }
  return std::nullopt;
}

void TDesktopEntryText::Set(const std::string& key, const std::string& storedValue) {
  if (GroupLine < 0) {
    Lines.insert(Lines.begin(), EntryGroup);
    GroupLine = 0;
  }
  const std::size_t first = FindAndRemoveLaterLines(key);
  // The value must already be escaped: a raw line break in it would become a separate line of the
  // file.
  const std::string line = key + "=" + storedValue;
  if (first != Lines.size()) {
    Lines[first] = line;
  } else {
    Lines.insert(Lines.begin() + static_cast<long>(GroupEnd()), line);
  }
}

void TDesktopEntryText::Remove(const std::string& key) {
  if (GroupLine < 0) return;
  const std::size_t first = FindAndRemoveLaterLines(key);
  if (first != Lines.size()) Lines.erase(Lines.begin() + static_cast<long>(first));
}

std::size_t TDesktopEntryText::FindAndRemoveLaterLines(const std::string& key) {
  // Taken before the loop, which moves the strings out of Lines and would upset a later scan.
  const std::size_t end = GroupEnd();
  bool found = false;
  std::size_t first = 0;
  std::vector<std::string> kept;
  kept.reserve(Lines.size());
  for (std::size_t i = 0; i < Lines.size(); ++i) {
    const bool inGroup = i > static_cast<std::size_t>(GroupLine) && i < end;
    if (inGroup && KeyOfLine(Lines[i]) == key) {
      if (found) continue;
      found = true;
      first = kept.size();
    }
    kept.push_back(std::move(Lines[i]));
  }
  Lines = std::move(kept);
  // The count is that of the shortened list, so callers compare with Lines.size() after the call.
  return found ? first : Lines.size();
}

std::string TDesktopEntryText::Text() const {
  std::string text;
  // The last line gets a line break even if the text read had none.
  for (const std::string& line : Lines) text += line + "\n";
  return text;
}

bool IsEntryText(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      // Besides NUL, the other control characters are refused, except line break, tab and carriage
      // return.
      if (c == 0 || c == 0x7F || (c < 0x20 && c != '\n' && c != '\t' && c != '\r')) return false;
      ++i;
      continue;
    }
    std::size_t length = 0;
    std::uint32_t code = 0;
    if ((c & 0xE0) == 0xC0) {
      length = 2;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      code = c & 0x07;
    } else {
      // A continuation byte without a lead byte, or a lead byte of 0xF8 and above.
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
      code = (code << 6) | (next & 0x3F);
    }
    // Smallest code point for each sequence length, used as the index. It refuses overlong forms:
    // C0 80 decodes to 0, below the 0x80 that two bytes require. Surrogates and codes above
    // 0x10FFFF are refused as well.
    const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}
