/*
 * Compares, folds, parses and converts byte texts. Case-blind comparison runs through a 256-entry
 * fold table built from FoldOf, integer parsing has one non-throwing core that StrToInt wraps, and
 * UTF-8 output maps each byte to a code point before encoding it. The functions share no changing
 * state.
 */
#include "Text.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

std::string ReverseText(const std::string& text) { return {text.rbegin(), text.rend()}; }

std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

bool SameTextAscii(const std::string& a, const std::string& b) {
  // The sizes are compared first, so texts of unequal length cost no copies.
  return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

namespace {

constexpr unsigned char FoldOf(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
  switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: break;
  }
  // Lower-case letters here lie 0x20 above their capitals, so 0xE9 folds to 0xC9. 0xF7 is the
  // division sign; folding it would make it equal to the multiplication sign at 0xD7.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
  return c;
}

constexpr std::array<unsigned char, 256> MakeFoldTable() {
  std::array<unsigned char, 256> table{};
  for (unsigned c = 0; c < table.size(); ++c) table[c] = FoldOf(static_cast<unsigned char>(c));
  return table;
}

}  // namespace

// Made at compile time, so that it is ready before any other static data is.
constinit const std::array<unsigned char, 256> AnsiFoldTable = MakeFoldTable();

unsigned char FoldAnsiChar(unsigned char c) { return AnsiFoldTable[c]; }

bool SameTextAnsi(const std::string& a, const std::string& b) {
  // Folding maps one byte to one byte, so texts of different length can't match.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldAnsiChar(static_cast<unsigned char>(a[i])) !=
        FoldAnsiChar(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Gathers the digits in 64 bits and writes value only on success, so a caller's default survives a
// failure.
bool TryStrToInt(const std::string& text, std::int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Rejects empty text, spaces alone and a sign without digits.
  if (i == text.size()) return false;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Lets through one more than the largest positive value, because "-2147483648" needs the
    // magnitude 2147483648. Testing after each digit also keeps the 64-bit sum from overflowing on
    // long input.
    if (magnitude > static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::max()) + 1) {
      return false;
    }
  }
  const std::int64_t result = negative ? -magnitude : magnitude;
  // Catches the one magnitude allowed above only for negatives: "2147483648" without a minus fails
  // here.
  if (result > std::numeric_limits<std::int32_t>::max()) return false;
  value = static_cast<std::int32_t>(result);
  return true;
}

std::int32_t StrToInt(const std::string& text) {
  std::int32_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw TConvertError("'" + text + "' is not a valid integer value.");
  }
  return value;
}

std::vector<std::string> SplitTextLines(const std::string& text) {
  std::vector<std::string> lines;
  ForEachTextLine(text, [&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

std::string BoolToText(bool flag) { return flag ? "TRUE" : "FALSE"; }

bool TextToBool(const std::string& text) { return text == "TRUE"; }

namespace {
// Code points of 0x80 to 0x9F; 0 where the code page leaves the byte undefined.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Encodes in at most three bytes, so it is valid only for code points below 0x10000; those from
// Cp1252ToUtf8 stay within that.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}
}  // namespace

std::string Cp1252ToUtf8(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    char32_t cp = c;
    if (c >= 0x80 && c <= 0x9F) {
      // Byte 0x80 becomes 0x20AC, which is written as E2 82 AC.
      cp = HighControls[c - 0x80];
      if (cp == 0) cp = c;  // undefined bytes keep their C1 control meaning
    }
    AppendUtf8(out, cp);
  }
  return out;
}
