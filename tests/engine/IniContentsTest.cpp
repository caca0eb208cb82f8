#include <gtest/gtest.h>

#include "engine/files/TIniContents.h"

namespace {

std::string ValueOr(const TIniContents& contents, const std::string& section,
                    const std::string& key, const std::string& missing = "<missing>") {
  const std::string* value = contents.FindValue(section, key);
  return value == nullptr ? missing : *value;
}

// Catches a reader that splits lines at the wrong places, trims, reads past a NUL, keeps
// comment or stray lines, or matches names with case.
TEST(IniContentsTest, ReadingRules) {
  struct Row {
    const char* Name;
    std::string Text;
    const char* Section;
    const char* Key;
    const char* Value;
  };
  const Row rows[] = {
      {"CR LF", "[S]\r\nK=v\r\n", "S", "K", "v"},
      {"lone LF", "[S]\nK=v\n", "S", "K", "v"},
      {"lone CR", "[S]\rK=v\r", "S", "K", "v"},
      {"LF CR is two breaks", "[S]\n\rK=v", "S", "K", "v"},
      {"no final break", "[S]\r\nK=v", "S", "K", "v"},
      {"value with spaces kept", "[S]\r\nK = v \r\n", "S", "K ", " v "},
      {"key with spaces is another key", "[S]\r\nK = v\r\n", "S", "K", "<missing>"},
      {"value after the first =", "[S]\r\nK=a=b\r\n", "S", "K", "a=b"},
      {"empty value", "[S]\r\nK=\r\n", "S", "K", ""},
      {"empty key", "[S]\r\n=v\r\n", "S", "", "v"},
      {"section name case", "[main]\r\nK=v\r\n", "MAIN", "K", "v"},
      {"key case", "[S]\r\nwordslistname=v\r\n", "S", "WordsListName", "v"},
      {"Windows-1252 letters fold", "[S]\r\n\xE9t\xE9=v\r\n", "S", "\xC9T\xC9", "v"},
      {"NUL ends the text", std::string("[S]\r\nK=v\0\r\nL=w\r\n", 16), "S", "L", "<missing>"},
      {"NUL inside a value", std::string("[S]\r\nK=ab\0cd\r\n", 14), "S", "K", "ab"},
      {"comment line skipped", "[S]\r\n;K=v\r\n", "S", ";K", "<missing>"},
      {"line before the first section dropped", "K=v\r\n[S]\r\n", "S", "K", "<missing>"},
      {"duplicate key: first", "[S]\r\nK=1\r\nk=2\r\n", "S", "K", "1"},
      {"duplicate section: first", "[S]\r\nK=1\r\n[s]\r\nK=2\r\n", "S", "K", "1"},
      {"key only in the second duplicate", "[S]\r\n[S]\r\nK=2\r\n", "S", "K", "<missing>"},
      {"spaced header is no section", "[S]\r\n [T]\r\nK=v\r\n", "S", "K", "v"},
      {"header with trailing space is no section", "[S]\r\n[T] \r\nK=v\r\n", "S", "K", "v"},
      {"empty section name", "[]\r\nK=v\r\n", "", "K", "v"},
      {"line without =", "[S]\r\nK\r\n", "S", "K", "<missing>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const TIniContents contents(row.Text);
    EXPECT_EQ(ValueOr(contents, row.Section, row.Key), row.Value);
  }
}

// Catches a writer that loses the section order, moves a rewritten key, forgets the empty
// line after a section or ends a line with anything but CR LF.
TEST(IniContentsTest, TextFormKeepsOrderAndPlaces) {
  TIniContents contents("[B]\nb1=x\nb2=y\n[a]\na1=z\n");
  contents.WriteValue("b", "B1", "new");
  contents.WriteValue("A", "a2", "appended");
  contents.WriteValue("C", "c1", "");
  EXPECT_EQ(contents.GetText(),
            "[B]\r\nB1=new\r\nb2=y\r\n\r\n"
            "[a]\r\na1=z\r\na2=appended\r\n\r\n"
            "[C]\r\nc1=\r\n\r\n");
  EXPECT_EQ(TIniContents().GetText(), "");
  EXPECT_EQ(TIniContents("[Empty]").GetText(), "[Empty]\r\n\r\n");
}

// Catches a writer that rewrites the second of two duplicate keys, or makes a second
// section of a name that differs only in case.
TEST(IniContentsTest, WritesGoToTheFirstOfDuplicates) {
  TIniContents contents("[S]\r\nK=1\r\nK=2\r\n[S]\r\nK=3\r\n");
  contents.WriteValue("s", "k", "x");
  EXPECT_EQ(contents.GetText(), "[S]\r\nk=x\r\nK=2\r\n\r\n[S]\r\nK=3\r\n\r\n");
}

// Catches an erase that leaves stale entries of a same-named section readable afterwards.
TEST(IniContentsTest, EraseSectionRemovesEverySectionOfThatName) {
  TIniContents contents("[Map]\r\nL0=A\r\n[Other]\r\nK=v\r\n[map]\r\nL9=B\r\n");
  contents.EraseSection("MAP");
  EXPECT_EQ(contents.GetText(), "[Other]\r\nK=v\r\n\r\n");
  EXPECT_EQ(contents.FindValue("Map", "L9"), nullptr);
  contents.EraseSection("Missing");
  EXPECT_EQ(contents.SectionsCount(), 1U);
  contents.WriteValue("Map", "L0", "C");
  EXPECT_EQ(contents.GetText(), "[Other]\r\nK=v\r\n\r\n[Map]\r\nL0=C\r\n\r\n");
}

// Catches a text form that changes when it is read and written again: lines without "=",
// empty values, odd bytes and empty sections all come back byte for byte.
TEST(IniContentsTest, WrittenTextReadsBackByteForByte) {
  const std::string texts[] = {
      "[GridloreGame]\r\nColumnsCount=15\r\nLastDictionaryName=English.gld\r\n\r\n"
      "[StockLetters]\r\n1=A\r\n2=\r\n\r\n[Map]\r\nL0=\r\nS0=FALSE\r\n\r\n",
      "[S]\r\nno separator\r\n=\r\n a = b \r\n[x\r\n\r\n[]\r\n\r\n[Empty]\r\n\r\n",
      "[\xC0\xFF]\r\n\x80\x9F=\xA0\r\n\r\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TIniContents(text).GetText(), text);
  }
  // A foreign file comes out in the normal form, which then stays as it is.
  const std::string normal = TIniContents("junk\n[S]\n;c\n\nK=v\r[T]").GetText();
  EXPECT_EQ(normal, "[S]\r\nK=v\r\n\r\n[T]\r\n\r\n");
  EXPECT_EQ(TIniContents(normal).GetText(), normal);
}

}  // namespace
