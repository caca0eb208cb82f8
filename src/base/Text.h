#pragma once

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Texts are bytes in the Windows-1252 code page unless said otherwise.

// Thrown when a text is not a decimal integer in the signed 32-bit range.
class TConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The characters of the text in reverse order.
std::string ReverseText(const std::string& text);

// Only "a" to "z" become "A" to "Z".
std::string UpperAscii(std::string text);
bool SameTextAscii(const std::string& a, const std::string& b);

// Case folding of Windows-1252 text: ASCII letters and the code page's letter pairs.
unsigned char FoldAnsiChar(unsigned char c);
// FoldAnsiChar of every byte, for loops that fold much text.
extern const std::array<unsigned char, 256> AnsiFoldTable;
bool SameTextAnsi(const std::string& a, const std::string& b);

// Leading spaces, an optional sign, then decimal digits and nothing else; throws
// TConvertError otherwise, and for values outside the signed 32-bit range.
std::int32_t StrToInt(const std::string& text);
// As StrToInt, but gives false instead of throwing.
bool TryStrToInt(const std::string& text, std::int32_t& value);

std::string BoolToText(bool flag);
// True only for exactly "TRUE".
bool TextToBool(const std::string& text);

// The lines of a stored text: split at CR LF, at a lone CR and at a lone LF; a NUL ends the
// text; every line, an empty one too, is an item; a final line break adds none.
std::vector<std::string> SplitTextLines(const std::string& text);
// The same lines, each handed to the visitor as a view into the text.
template <class Visitor>
void ForEachTextLine(const std::string& text, Visitor&& visit) {
  std::size_t end = text.find('\0');
  if (end == std::string::npos) end = text.size();
  const char* const data = text.data();
  std::size_t start = 0;
  while (start < end) {
    std::size_t stop = start;
    while (stop < end && data[stop] != '\r' && data[stop] != '\n') ++stop;
    visit(std::string_view(data + start, stop - start));
    start = stop + ((stop + 1 < end && data[stop] == '\r' && data[stop + 1] == '\n') ? 2 : 1);
  }
}

// Windows-1252 bytes as UTF-8, for showing.
std::string Cp1252ToUtf8(const std::string& text);
