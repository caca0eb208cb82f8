/*
 * Converts between the bytes of a code page and Unicode characters, and reduces characters to the
 * letters of a language. Each page is a static object built on first use; its constructor derives
 * the reverse lookups, Bytes and ShortBytes, from the byte-to-character table. ToUtf8 goes through
 * Character, while FromUtf8 takes two-byte forms from ShortBytes and sends longer ones through
 * DecodeUtf8 and ByteOf. LanguageLetters tries the page's own case first and falls back on
 * BaseLetter.
 */
#include "CodePage.h"

#include <algorithm>
#include <cctype>

#include "base/CodePageTables.h"
#include "base/Text.h"

using namespace CodePageTables;

// The tables are held by reference and must outlive the page. Without a given fold table, Fold
// points at the page's own copy of the upper case, so a page must stay where it was built.
TCodePage::TCodePage(int number, const char* name, const std::array<char32_t, 256>& characters,
                     const std::array<unsigned char, 256>& upper,
                     const std::array<unsigned char, 256>& lower,
                     const std::array<unsigned char, 256>* fold)
    : PageNumber(number),
      PageName(name),
      Characters(characters),
      UpperTable(upper),
      LowerTable(lower),
      Fold(fold) {
  if (Fold == nullptr) {
    OwnFold = upper;
    Fold = &OwnFold;
  }
  // ASCII is answered without a lookup, so the reverse tables start at 0x80. Undefined bytes are
  // left out, and no character leads back to them.
  for (unsigned byte = 0x80; byte < 256; ++byte) {
    if (characters[byte] != 0) Bytes.emplace_back(characters[byte], static_cast<unsigned char>(byte));
  }
  // ByteOf does a binary search, which needs this order.
  std::sort(Bytes.begin(), Bytes.end());
  for (const auto& [character, byte] : Bytes) {
    // Zero can mean "no byte" in ShortBytes because the bytes stored here start at 0x80.
    if (character < ShortBytes.size()) ShortBytes[character] = byte;
  }
}

namespace {

const TCodePage& Page1250() {
  static const TCodePage page(1250, "Windows-1250", Windows1250.Characters, Windows1250.Upper,
                              Windows1250.Lower, nullptr);
  return page;
}
const TCodePage& Page1254() {
  static const TCodePage page(1254, "Windows-1254", Windows1254.Characters, Windows1254.Upper,
                              Windows1254.Lower, nullptr);
  return page;
}
const TCodePage& Page1257() {
  static const TCodePage page(1257, "Windows-1257", Windows1257.Characters, Windows1257.Upper,
                              Windows1257.Lower, nullptr);
  return page;
}
const TCodePage& Page28593() {
  static const TCodePage page(28593, "ISO-8859-3", Iso8859_3.Characters, Iso8859_3.Upper,
                              Iso8859_3.Lower, nullptr);
  return page;
}

// Brings a name into the form Named compares: outer spaces go, letters become upper case and at
// most one prefix is cut, so " cp1250 " becomes "1250".
std::string Trimmed(std::string_view name) {
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string upper(name);
  // The cast matters: std::toupper is undefined for the negative values a plain char can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const char* prefix : {"WINDOWS-", "CP"}) {
    const std::string_view p(prefix);
    if (upper.starts_with(p)) return upper.substr(p.size());
  }
  return upper;
}

}  // namespace

const TCodePage& TCodePage::Windows1252() {
  static const TCodePage page(1252, "Windows-1252", CodePageTables::Windows1252.Characters,
                              CodePageTables::Windows1252.Upper, CodePageTables::Windows1252.Lower,
                              &AnsiFoldTable);
  return page;
}

const std::vector<const TCodePage*>& TCodePage::All() {
  static const std::vector<const TCodePage*> pages{&Windows1252(), &Page1250(), &Page1254(),
                                                   &Page1257(), &Page28593()};
  return pages;
}

const TCodePage* TCodePage::Named(std::string_view name) {
  const std::string wanted = Trimmed(name);
  // These spellings are not page numbers, so the loop below could not match them; "28593" is found
  // there.
  if (wanted == "ISO-8859-3" || wanted == "ISO8859-3") return &Page28593();
  for (const TCodePage* page : All()) {
    if (wanted == std::to_string(page->Number())) return page;
  }
  return nullptr;
}

char32_t TCodePage::Character(unsigned char byte) const {
  const char32_t character = Characters[byte];
  // Zero marks an undefined byte, which falls back to its own value: an undefined 0x81 gives
  // U+0081.
  return character != 0 || byte == 0 ? character : char32_t{byte};
}

std::optional<unsigned char> TCodePage::ByteOf(char32_t character) const {
  if (character < 0x80) return static_cast<unsigned char>(character);
  // Paired with byte 0, the key sorts before every entry of the same character, so the search
  // lands on the first of them.
  const auto at = std::lower_bound(Bytes.begin(), Bytes.end(),
                                   std::pair<char32_t, unsigned char>{character, 0});
  if (at == Bytes.end() || at->first != character) return std::nullopt;
  return at->second;
}

bool TCodePage::SameText(std::string_view a, std::string_view b) const {
  // Folding maps one byte to one byte, so texts of different length cannot be equal.
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if ((*Fold)[static_cast<unsigned char>(a[i])] != (*Fold)[static_cast<unsigned char>(b[i])]) {
      return false;
    }
  }
  return true;
}

std::string TCodePage::UpperText(std::string text) const {
  for (char& c : text) c = static_cast<char>(UpperTable[static_cast<unsigned char>(c)]);
  return text;
}

std::string TCodePage::ToUtf8(std::string_view bytes) const {
  std::string out;
  out.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, Character(byte));
    }
  }
  return out;
}

// An empty text succeeds with empty bytes. The first character that is malformed or has no byte
// ends the conversion.
bool TCodePage::FromUtf8(std::string_view utf8, std::string& bytes) const {
  bytes.clear();
  bytes.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    // Leads 0xC0 and 0xC1 could only start overlong forms, so they fall through to the refusal
    // below.
    if (lead >= 0xC2 && lead <= 0xDF) {
      if (i + 1 >= utf8.size()) return false;
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if ((next & 0xC0) != 0x80) return false;
      // Five bits of the lead and six of the next byte give at most 0x7FF, the last index of
      // ShortBytes. For é, C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      const unsigned char byte = ShortBytes[((lead & 0x1Fu) << 6) | (next & 0x3Fu)];
      if (byte == 0) return false;
      bytes += static_cast<char>(byte);
      i += 2;
      continue;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
    } else {
      return false;
    }
    std::u32string one;
    // DecodeUtf8 checks the continuation bytes, overlong forms and surrogates, so only the length
    // is worked out here. The euro sign, E2 82 AC, decodes to U+20AC, which ByteOf then looks up.
    if (i + length > utf8.size() || !DecodeUtf8(utf8.substr(i, length), one) || one.size() != 1) {
      return false;
    }
    const auto byte = ByteOf(one[0]);
    if (!byte) return false;
    bytes += static_cast<char>(*byte);
    i += length;
  }
  return true;
}

// On failure, `characters` keeps what was decoded before the bad sequence.
bool DecodeUtf8(std::string_view utf8, std::u32string& characters) {
  characters.clear();
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    char32_t value = 0;
    std::size_t more = 0;
    // The smallest value that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and is
    // refused as overlong.
    char32_t least = 0;
    if (lead < 0x80) {
      value = lead;
    } else if (lead >= 0xC0 && lead <= 0xDF) {
      value = lead & 0x1F;
      more = 1;
      least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      value = lead & 0x0F;
      more = 2;
      least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      value = lead & 0x07;
      more = 3;
      least = 0x10000;
    } else {
      return false;
    }
    // The last continuation byte is at i + more, so this check keeps the loop below inside the
    // text.
    if (more > 0 && i + more >= utf8.size()) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      value = (value << 6) | (next & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    characters += value;
    i += more + 1;
  }
  return true;
}

// Does not check its argument: surrogates and values past U+10FFFF must be kept out by the caller.
// U+20AC takes the three-byte branch and gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char32_t BaseLetter(char32_t character) {
  const TBaseLetter* const begin = BaseLetters;
  const TBaseLetter* const end = BaseLetters + BaseLettersCount;
  // The search relies on BaseLetters being sorted by Letter.
  const TBaseLetter* at = std::lower_bound(
      begin, end, character, [](const TBaseLetter& entry, char32_t c) { return entry.Letter < c; });
  return at != end && at->Letter == character ? static_cast<char32_t>(at->Base) : character;
}

namespace {

// The character in upper case by the code page's own case (Turkish i to dotted I), for the
// letters it holds.
char32_t UpperLetter(const TCodePage& page, char32_t character) {
  // A character the page cannot hold comes back unchanged, possibly still in lower case.
  const auto byte = page.ByteOf(character);
  if (byte) return page.Character(page.Upper(*byte));
  return character;
}

}  // namespace

std::string LanguageLetters(const TCodePage& page, std::string_view ownLetters,
                            char32_t character) {
  // The order of the steps decides the result: the language's own letters come first, so Æ stays
  // one letter where the language has it and becomes AE elsewhere.
  const char32_t upper = UpperLetter(page, character);
  // Bytes below 0x80 are left to the A to Z test, so `ownLetters` matters only for letters beyond
  // ASCII.
  if (const auto byte = page.ByteOf(upper); byte && *byte >= 0x80) {
    if (ownLetters.find(static_cast<char>(*byte)) != std::string_view::npos) {
      return std::string(1, static_cast<char>(*byte));
    }
  }
  if (upper >= 'A' && upper <= 'Z') return std::string(1, static_cast<char>(upper));
  // Both cases are listed because `character` is tested here, not `upper`; the page may not hold
  // these letters and so could not raise them.
  switch (character) {
    case U'\u00DF': case U'\u1E9E': return "SS";
    case U'\u00C6': case U'\u00E6': return "AE";
    case U'\u0152': case U'\u0153': return "OE";
    case U'\u0132': case U'\u0133': return "IJ";
    default: break;
  }
  // Starting from `character` also serves a Turkish page whose language lacks the dotted capital:
  // i is raised to İ, fails the tests above, and still ends as I.
  const char32_t base = BaseLetter(character);
  if (base >= 'a' && base <= 'z') return std::string(1, static_cast<char>(base - 'a' + 'A'));
  if (base >= 'A' && base <= 'Z') return std::string(1, static_cast<char>(base));
  // Digits, punctuation and letters without a base in A to Z end here.
  return {};
}

std::string LetterToUtf8(const TCodePage& page, char letter) {
  return page.ToUtf8(std::string_view(&letter, 1));
}
