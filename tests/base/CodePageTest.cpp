#include <gtest/gtest.h>

#include "base/CodePage.h"
#include "base/Text.h"

namespace {

const TCodePage& Page(const char* name) {
  const TCodePage* page = TCodePage::Named(name);
  EXPECT_NE(page, nullptr) << name;
  return page != nullptr ? *page : TCodePage::Windows1252();
}

std::string Bytes(const TCodePage& page, const std::string& utf8) {
  std::string bytes;
  EXPECT_TRUE(page.FromUtf8(utf8, bytes)) << page.Name() << " " << utf8;
  return bytes;
}

// Catches a code page name that reads as another page or as none.
TEST(CodePageTest, NamesGiveTheirPages) {
  const std::pair<const char*, int> names[] = {
      {"1250", 1250}, {" 1252 ", 1252}, {"cp1254", 1254}, {"Windows-1257", 1257},
      {"ISO-8859-3", 28593}, {"iso8859-3", 28593}, {"28593", 28593}};
  for (const auto& [name, number] : names) {
    SCOPED_TRACE(name);
    const TCodePage* page = TCodePage::Named(name);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Number(), number);
  }
  for (const char* name : {"", "1251", "UTF-8", "12500", "latin1"}) {
    EXPECT_EQ(TCodePage::Named(name), nullptr) << name;
  }
}

// Catches a case pair of a code page missed or mixed up: each row is a lower-case and an
// upper-case letter that the page holds, Turkish dotted and dotless i included.
TEST(CodePageTest, EachCodePageHasItsOwnCase) {
  struct TRow {
    const char* Page;
    const char* Lower;
    const char* Upper;
  };
  const TRow rows[] = {
      {"1252", "äöüåæøçñéœšžÿ", "ÄÖÜÅÆØÇÑÉŒŠŽŸ"},
      {"1250", "ąćęłńóśźżčďěňřšťůžőűăâîşţ", "ĄĆĘŁŃÓŚŹŻČĎĚŇŘŠŤŮŽŐŰĂÂÎŞŢ"},
      {"1254", "çğıiöşü", "ÇĞIİÖŞÜ"},
      {"1257", "āčēģīķļņšūžąęėįųõäöü", "ĀČĒĢĪĶĻŅŠŪŽĄĘĖĮŲÕÄÖÜ"},
      {"ISO-8859-3", "ĉĝĥĵŝŭżħ", "ĈĜĤĴŜŬŻĦ"},
  };
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Page);
    const TCodePage& page = Page(row.Page);
    const std::string lower = Bytes(page, row.Lower);
    const std::string upper = Bytes(page, row.Upper);
    ASSERT_EQ(lower.size(), upper.size());
    EXPECT_EQ(page.UpperText(lower), upper);
    for (std::size_t i = 0; i < lower.size(); ++i) {
      const auto small = static_cast<unsigned char>(lower[i]);
      const auto capital = static_cast<unsigned char>(upper[i]);
      EXPECT_EQ(page.Lower(capital), small) << i;
      EXPECT_EQ(page.FoldTable()[small], page.FoldTable()[capital]) << i;
    }
    EXPECT_TRUE(page.SameText(lower, upper));
    EXPECT_EQ(page.ToUtf8(upper), row.Upper);
  }
}

// Catches Turkish case applied outside Turkish, or missed inside it: in Windows-1254, i and
// I are two letters; everywhere else they are one.
TEST(CodePageTest, OnlyTurkishSeparatesDottedAndDotlessI) {
  const TCodePage& turkish = Page("1254");
  EXPECT_FALSE(turkish.SameText("i", "I"));
  EXPECT_TRUE(turkish.SameText("i", Bytes(turkish, "İ")));
  EXPECT_TRUE(turkish.SameText(Bytes(turkish, "ı"), "I"));
  EXPECT_EQ(turkish.ToUtf8(turkish.UpperText("kitap")), "KİTAP");
  EXPECT_EQ(turkish.ToUtf8(turkish.UpperText(Bytes(turkish, "kız"))), "KIZ");
  for (const char* name : {"1250", "1252", "1257", "ISO-8859-3"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Page(name).SameText("kitap", "KITAP"));
  }
}

// Catches a Windows-1252 folding that differs from the one every dictionary used so far.
TEST(CodePageTest, Windows1252FoldsAsBefore) {
  const TCodePage& page = TCodePage::Windows1252();
  EXPECT_EQ(&page.FoldTable(), &AnsiFoldTable);
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(page.Upper(static_cast<unsigned char>(byte)), AnsiFoldTable[static_cast<std::size_t>(byte)]);
    const std::string one(1, static_cast<char>(byte));
    EXPECT_EQ(page.ToUtf8(one), Cp1252ToUtf8(one));
  }
}

// Catches UTF-8 that a page cannot hold or that is malformed passing as something else, and
// a round trip through any page that changes a byte.
TEST(CodePageTest, Utf8ConvertsBothWaysOrNotAtAll) {
  for (const TCodePage* page : TCodePage::All()) {
    SCOPED_TRACE(page->Name());
    for (int byte = 1; byte < 256; ++byte) {
      const std::string one(1, static_cast<char>(byte));
      std::string back;
      const bool defined = byte < 0x80 || page->ByteOf(page->Character(static_cast<unsigned char>(byte)));
      if (!defined) continue;
      ASSERT_TRUE(page->FromUtf8(page->ToUtf8(one), back)) << byte;
      EXPECT_EQ(back, one);
    }
    std::string bytes;
    EXPECT_TRUE(page->FromUtf8("WORD", bytes));
    EXPECT_EQ(bytes, "WORD");
    for (const char* bad : {"\xC3", "\xC3\x28", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\xE2\x82", "\xFF", "日本"}) {
      EXPECT_FALSE(page->FromUtf8(bad, bytes)) << bad;
    }
  }
  std::string bytes;
  EXPECT_FALSE(Page("1250").FromUtf8("Å", bytes));
  EXPECT_FALSE(Page("1252").FromUtf8("Ł", bytes));
  EXPECT_FALSE(Page("1254").FromUtf8("Ő", bytes));
}

// Catches a typed character that does not become the language's letter: its own letter
// where the language has it, its base letter where it does not, two letters for ß and
// ligatures, nothing for what is no letter.
TEST(CodePageTest, TypedCharactersBecomeTheLanguagesLetters) {
  struct TRow {
    const char* Page;
    const char* Own;  // UTF-8
    char32_t Typed;
    const char* Letters;  // UTF-8
  };
  const TRow rows[] = {
      {"1252", "ÄÖÜ", U'ä', "Ä"},    {"1252", "ÄÖÜ", U'Ü', "Ü"},   {"1252", "ÄÖÜ", U'é', "E"},
      {"1252", "ÄÖÜ", U'ß', "SS"},   {"1252", "", U'ä', "A"},      {"1252", "", U'œ', "OE"},
      {"1252", "Ñ", U'ñ', "Ñ"},      {"1252", "Ñ", U'á', "A"},     {"1252", "", U'q', "Q"},
      {"1250", "ĄĆĘŁŃÓŚŹŻ", U'ł', "Ł"}, {"1250", "ĄĆĘŁŃÓŚŹŻ", U'ż', "Ż"},
      {"1250", "ĄĆĘŁŃÓŚŹŻ", U'ä', "A"}, {"1250", "ĄĆĘŁŃÓŚŹŻ", U'ř', "R"},
      {"1250", "", U'ł', "L"},
      {"1254", "ÇĞİÖŞÜ", U'i', "İ"},  {"1254", "ÇĞİÖŞÜ", U'ı', "I"},  {"1254", "ÇĞİÖŞÜ", U'I', "I"},
      {"1254", "ÇĞİÖŞÜ", U'ş', "Ş"},  {"1254", "ÇĞİÖŞÜ", U'â', "A"},
      {"1257", "ĀČĒĢĪĶĻŅŠŪŽ", U'ķ', "Ķ"}, {"1257", "ĀČĒĢĪĶĻŅŠŪŽ", U'ō', "O"},
      {"ISO-8859-3", "ĈĜĤĴŜŬ", U'ĉ', "Ĉ"},
      {"1252", "ÄÖÜ", U'1', ""},     {"1252", "ÄÖÜ", U'-', ""},    {"1252", "ÄÖÜ", U'日', ""},
      {"1252", "ÄÖÜ", U'\'', ""},
  };
  for (const TRow& row : rows) {
    const TCodePage& page = Page(row.Page);
    SCOPED_TRACE(std::string(row.Page) + " " + row.Own + " " + std::to_string(row.Typed));
    const std::string own = Bytes(page, row.Own);
    EXPECT_EQ(page.ToUtf8(LanguageLetters(page, own, row.Typed)), row.Letters);
  }
}

// Catches a base letter table that misses letters the languages fold.
TEST(CodePageTest, BaseLettersDropDiacritics) {
  const std::pair<char32_t, char32_t> rows[] = {
      {U'é', U'e'}, {U'Ł', U'L'}, {U'ø', U'o'}, {U'ğ', U'g'}, {U'ŭ', U'u'},
      {U'ț', U't'}, {U'ẽ', U'e'}, {U'đ', U'd'}, {U'A', U'A'}, {U'ß', U'ß'}};
  for (const auto& [letter, base] : rows) EXPECT_EQ(BaseLetter(letter), base) << static_cast<std::uint32_t>(letter);
}

}  // namespace
