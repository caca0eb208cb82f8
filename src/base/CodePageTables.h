#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The data behind CodePage.h, made by tools/make-code-page-tables.py.
namespace CodePageTables {

struct TPageTables {
  // The character of each byte; 0 for a byte the code page leaves undefined (but NUL).
  std::array<char32_t, 256> Characters;
  std::array<unsigned char, 256> Upper;
  std::array<unsigned char, 256> Lower;
};

struct TBaseLetter {
  char32_t Letter;
  char Base;
};

extern const TPageTables Windows1250;
extern const TPageTables Windows1252;
extern const TPageTables Windows1254;
extern const TPageTables Windows1257;
extern const TPageTables Iso8859_3;
// Sorted by letter.
extern const TBaseLetter BaseLetters[];
extern const std::size_t BaseLettersCount;

}  // namespace CodePageTables
