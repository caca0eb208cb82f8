#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <random>

#include "engine/files/TIniContents.h"

namespace {

std::string ValueOr(const TIniContents& contents, const std::string& section,
                    const std::string& key, const std::string& missing = "<missing>") {
  const std::optional<std::string_view> value = contents.FindValue(section, key);
  return value ? std::string(*value) : missing;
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
  EXPECT_FALSE(contents.FindValue("Map", "L9").has_value());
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

// The contents as the plainest code keeps them, for comparing.
class TModelContents {
 public:
  void Write(const std::string& section, const std::string& key, const std::string& value) {
    auto found = std::find_if(Sections.begin(), Sections.end(),
                              [&](const TSection& s) { return Same(s.Name, section); });
    if (found == Sections.end()) found = Sections.insert(Sections.end(), TSection{section, {}});
    for (TLine& line : found->Lines) {
      if (line.Value && Same(line.Key, key)) {
        line = TLine{key, value};
        return;
      }
    }
    found->Lines.push_back(TLine{key, value});
  }
  void Erase(const std::string& section) {
    std::erase_if(Sections, [&](const TSection& s) { return Same(s.Name, section); });
  }
  std::string Text() const {
    std::string text;
    for (const TSection& section : Sections) {
      text += "[" + section.Name + "]\r\n";
      for (const TLine& line : section.Lines) {
        text += line.Key + (line.Value ? "=" + *line.Value : "") + "\r\n";
      }
      text += "\r\n";
    }
    return text;
  }

 private:
  struct TLine {
    std::string Key;
    std::optional<std::string> Value;
  };
  struct TSection {
    std::string Name;
    std::vector<TLine> Lines;
  };
  static bool Same(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::toupper(static_cast<unsigned char>(x)) ==
                    std::toupper(static_cast<unsigned char>(y));
           });
  }

 public:
  std::vector<TSection> Sections{{"A", {{"free line", std::nullopt}, {"K1", "x"}, {"k1", "dup"}}}};
};

// Catches a layout that loses track of its bytes: values rewritten longer and shorter, in
// place or moved, keys rewritten in another case, sections erased and made again, sections
// growing from a few entries to many, and the buffer made anew once most of it is unused,
// all read and written back exactly as the plainest code would.
TEST(IniContentsTest, ManyRewritesAndErasesKeepEveryValueAndTheTextForm) {
  TModelContents model;
  TIniContents contents("[A]\r\nfree line\r\nK1=x\r\nk1=dup\r\n");
  ASSERT_EQ(contents.GetText(), model.Text());
  std::mt19937 random(17);
  auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
  auto randomCase = [&](std::string text) {
    for (char& c : text) {
      if (pick(2) == 0) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
  };
  const char* names[] = {"A", "BB", "Ccc", "Notes"};
  for (int step = 0; step < 6000; ++step) {
    const std::string section = randomCase(names[pick(4)]);
    if (pick(60) == 0) {
      model.Erase(section);
      contents.EraseSection(section);
    } else {
      const std::string key = randomCase("K" + std::to_string(pick(step < 3000 ? 6 : 60)));
      const std::string value(static_cast<std::size_t>(pick(48)), static_cast<char>('a' + step % 26));
      model.Write(section, key, value);
      contents.WriteValue(section, key, value);
      const auto found = contents.FindValue(randomCase(section), randomCase(key));
      ASSERT_TRUE(found.has_value()) << "step " << step;
      ASSERT_EQ(*found, value) << "step " << step;
    }
    if (step % 97 == 0 || step == 5999) {
      ASSERT_EQ(contents.GetText(), model.Text()) << "step " << step;
      ASSERT_EQ(TIniContents(contents.GetText()).GetText(), model.Text()) << "step " << step;
    }
  }
  EXPECT_EQ(ValueOr(contents, "a", "FREE LINE"), "<missing>") << "a line without = has no key";
}

}  // namespace
