#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A single-byte code page: what each byte of a dictionary's letters and words is, and the
// code page's own upper and lower case. Letters stay bytes everywhere; only what is shown,
// typed or stored as UTF-8 goes through these functions.
class TCodePage {
 public:
  // Windows-1252, the code page of every dictionary that names none.
  static const TCodePage& Windows1252();
  // "1250", "1252", "1254", "1257", "28593" or "ISO-8859-3" (case and spaces around it
  // ignored, a leading "CP" or "Windows-" too); nullptr for any other name.
  static const TCodePage* Named(std::string_view name);
  // Every code page, Windows-1252 first.
  static const std::vector<const TCodePage*>& All();

  int Number() const { return PageNumber; }
  const char* Name() const { return PageName; }

  // The character of a byte; a byte the code page leaves undefined keeps its ISO-8859-1
  // meaning (a C1 control for 0x80 to 0x9F), as Windows does.
  char32_t Character(unsigned char byte) const;
  // The byte of a character, or nothing when the code page cannot hold it.
  std::optional<unsigned char> ByteOf(char32_t character) const;
  unsigned char Upper(unsigned char byte) const { return UpperTable[byte]; }
  unsigned char Lower(unsigned char byte) const { return LowerTable[byte]; }
  // Bytes that compare equal ignoring case map to the same byte (the upper case). For
  // Windows-1252 it is AnsiFoldTable itself.
  const std::array<unsigned char, 256>& FoldTable() const { return *Fold; }
  bool SameText(std::string_view a, std::string_view b) const;
  std::string UpperText(std::string text) const;

  std::string ToUtf8(std::string_view bytes) const;
  // False, with `bytes` unspecified, when the text is not UTF-8 or holds a character the
  // code page cannot hold.
  bool FromUtf8(std::string_view utf8, std::string& bytes) const;

  TCodePage(int number, const char* name, const std::array<char32_t, 256>& characters,
            const std::array<unsigned char, 256>& upper,
            const std::array<unsigned char, 256>& lower,
            const std::array<unsigned char, 256>* fold);

 private:
  int PageNumber;
  const char* PageName;
  const std::array<char32_t, 256>& Characters;
  const std::array<unsigned char, 256>& UpperTable;
  const std::array<unsigned char, 256>& LowerTable;
  const std::array<unsigned char, 256>* Fold;
  std::array<unsigned char, 256> OwnFold{};
  // Characters from U+0080 on, sorted, with their bytes.
  std::vector<std::pair<char32_t, unsigned char>> Bytes;
  // The byte of each character below U+0800 (the two-byte UTF-8 forms), 0 for none.
  std::array<unsigned char, 0x800> ShortBytes{};
};

// UTF-8 decoding that refuses overlong forms, surrogates and values past U+10FFFF.
bool DecodeUtf8(std::string_view utf8, std::u32string& characters);
void AppendUtf8(std::string& out, char32_t character);

// The letter without its diacritics (é to e, Ł to L, ø to o); any other character as it is.
char32_t BaseLetter(char32_t character);

// The letters of a dictionary for a typed or read character. `ownLetters` are the bytes,
// in upper case, of the letters beyond A to Z that the language has as letters of their
// own. A character whose upper case is one of them is that letter; any other letter goes to
// its base letter in upper case (é to E); ß, æ, œ and ĳ become two letters (SS, AE, OE, IJ)
// unless the language has them. Empty when the character is no letter of the language.
std::string LanguageLetters(const TCodePage& page, std::string_view ownLetters,
                            char32_t character);

// A letter byte as shown: its character in UTF-8.
std::string LetterToUtf8(const TCodePage& page, char letter);
