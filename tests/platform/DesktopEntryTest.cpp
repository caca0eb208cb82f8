#include <gtest/gtest.h>

#include "platform/DesktopEntry.h"

namespace {

// Catches a rewrite that moves, drops or duplicates lines it was not asked to touch.
TEST(DesktopEntryTextTest, SetAndRemoveTouchOnlyTheirKeyInTheEntryGroup) {
  TDesktopEntryText entry(
      "# comment\r\n[Desktop Entry]\r\nName = Old\r\nName[de]=Alt\r\nExec=a\r\nExec=b\r\n\r\n"
      "[Desktop Action X]\r\nName=Action\r\n");
  EXPECT_EQ(entry.Get("Name"), "Old");
  EXPECT_EQ(entry.Get("Name[de]"), "Alt");
  EXPECT_EQ(entry.Get("Comment"), std::nullopt);
  entry.Set("Exec", "c");
  entry.Set("Comment", "new");
  entry.Remove("Name[de]");
  EXPECT_EQ(entry.Text(),
            "# comment\n[Desktop Entry]\nName = Old\nExec=c\nComment=new\n\n"
            "[Desktop Action X]\nName=Action\n");

  TDesktopEntryText fresh("not an entry\n");
  EXPECT_FALSE(fresh.HasEntryGroup());
  fresh.Set("Type", "Application");
  EXPECT_EQ(fresh.Text(), "[Desktop Entry]\nType=Application\n");
}

// Catches escapes that do not undo each other, or a leading space that a reader trims.
TEST(DesktopEntryTextTest, StringEscapesRoundTrip) {
  for (const std::string value : {"plain", " lead", "a\\b", "two\nlines\r\tx", "\\s\\n", ""}) {
    SCOPED_TRACE(value);
    const std::string stored = EscapeDesktopString(value);
    EXPECT_EQ(stored.find_first_of("\n\r\t"), std::string::npos);
    EXPECT_NE(stored.empty() ? 'x' : stored[0], ' ');
    EXPECT_EQ(UnescapeDesktopString(stored), value);
  }
}

// Catches a reader that keeps field codes of other tools' entries as arguments or splits
// quoted arguments.
TEST(DesktopEntryTextTest, ExecOfOtherToolsReadsAsALauncherStartsIt) {
  const std::pair<const char*, std::vector<std::string>> rows[] = {
      {"env FOO=1 \"/opt/My App/run\" %U", {"env", "FOO=1", "/opt/My App/run"}},
      {"run --file=%f 100%%", {"run", "--file=", "100%"}},
      {"\"a\\\"b\\\\c\\$d\\`e\"  x", {"a\"b\\c$d`e", "x"}},
      {"\"\"", {""}},
      {"", {}},
  };
  for (const auto& [value, arguments] : rows) {
    SCOPED_TRACE(value);
    EXPECT_EQ(ParseExecValue(value), arguments);
  }
  EXPECT_EQ(ParseExecValue("\"open"), std::nullopt);
}

TEST(DesktopEntryTextTest, EntryTextIsUtf8WithoutControlCharacters) {
  EXPECT_TRUE(IsEntryText("Spiele \xc3\xbc \xf0\x9f\x8e\xb2 a\nb\tc"));
  for (const std::string& bad : {std::string("a\0b", 3), std::string("\x01"), std::string("\xe9"),
                                std::string("\xc0\xaf"), std::string("\xed\xa0\x80"),
                                std::string("\xf4\x90\x80\x80"), std::string("\xe2\x82")}) {
    EXPECT_FALSE(IsEntryText(bad));
  }
}

}  // namespace
