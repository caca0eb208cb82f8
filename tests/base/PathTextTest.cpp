/*
 * Runs tables of path texts through the path functions, once for each path style. A row names its
 * operation as text; CheckRows hands it to Apply, which calls the function of that name and turns
 * the answer into text, so one comparison serves them all. The style is an argument, so both sets
 * of rules are tested on whatever platform runs the tests.
 */
#include <gtest/gtest.h>

#include "base/PathText.h"

namespace {

// One table row. For IsDrive, whose answer is a flag, Expected is the text "true" or "false".
struct PathRow {
  const char* Operation;
  std::string Input;
  std::string Expected;
};

std::string Apply(const PathRow& row, TPathStyle style) {
  const std::string op = row.Operation;
  if (op == "AddPathDelimiter") return AddPathDelimiter(row.Input, style);
  if (op == "ExtractDirectory") return ExtractDirectory(row.Input, style);
  if (op == "ExtractName") return ExtractName(row.Input, style);
  if (op == "ExtractExtension") return ExtractExtension(row.Input, style);
  if (op == "IsDrive") return IsDrive(row.Input, style) ? "true" : "false";
  // A misspelt operation ends here; no row expects "?", so it fails instead of passing unnoticed.
  return "?";
}

void CheckRows(const std::vector<PathRow>& rows, TPathStyle style) {
  for (const PathRow& row : rows) {
    SCOPED_TRACE(std::string(row.Operation) + " of \"" + row.Input + "\"");
    EXPECT_EQ(Apply(row, style), row.Expected);
  }
}

// Catches the folder-form and name rules of the Windows path texts.
TEST(PathTextTest, WindowsStyleCases) {
  // A colon delimits here as well: "C:x.glg" splits into "C:" and "x.glg", yet a bare "C:" is all
  // name and no directory. An empty path stays empty, so that it does not turn into the root.
  CheckRows({{"AddPathDelimiter", "", ""},
             {"AddPathDelimiter", "C:\\Games", "C:\\Games\\"},
             {"AddPathDelimiter", "C:\\Games\\", "C:\\Games\\"},
             {"AddPathDelimiter", "C:", "C:\\"},
             {"AddPathDelimiter", "C:/Games", "C:/Games\\"},
             {"IsDrive", "C:", "true"},
             {"IsDrive", "ab:", "true"},
             {"IsDrive", ":", "false"},
             {"IsDrive", "C:\\", "false"},
             {"ExtractDirectory", "C:\\Games\\x.glg", "C:\\Games\\"},
             {"ExtractDirectory", "x.glg", ""},
             {"ExtractDirectory", "C:", ""},
             {"ExtractDirectory", "C:x.glg", "C:"},
             {"ExtractDirectory", "C:\\Games\\", "C:\\Games\\"},
             {"ExtractName", "C:\\Games\\x.glg", "x.glg"},
             {"ExtractName", "C:\\Games\\", ""},
             {"ExtractName", "C:", "C:"},
             {"ExtractName", "C:x.glg", "x.glg"},
             {"ExtractExtension", "C:\\Games.d\\x.GLG", ".GLG"},
             {"ExtractExtension", "C:\\Games.d\\x", ""}},
            TPathStyle::Windows);
}

// The same cases for this platform's paths: "/" delimits, ":" and "\" are ordinary.
TEST(PathTextTest, PosixStyleCases) {
  // The extension is sought in the name alone, so the dot in "/games.d/x" yields none.
  CheckRows({{"AddPathDelimiter", "", ""},
             {"AddPathDelimiter", "/games", "/games/"},
             {"AddPathDelimiter", "/games/", "/games/"},
             {"AddPathDelimiter", "C:", "C:/"},
             {"AddPathDelimiter", "/a\\b", "/a\\b/"},
             {"IsDrive", "C:", "false"},
             {"IsDrive", "/", "false"},
             {"ExtractDirectory", "/games/x.glg", "/games/"},
             {"ExtractDirectory", "x.glg", ""},
             {"ExtractDirectory", "C:x.glg", ""},
             {"ExtractDirectory", "/games/", "/games/"},
             {"ExtractDirectory", "/x.glg", "/"},
             {"ExtractName", "/games/x.glg", "x.glg"},
             {"ExtractName", "/games/", ""},
             {"ExtractName", "C:x.glg", "C:x.glg"},
             {"ExtractName", "a\\b.glg", "a\\b.glg"},
             {"ExtractExtension", "/games.d/x.glg", ".glg"},
             {"ExtractExtension", "/games.d/x", ""}},
            TPathStyle::Posix);
}

}  // namespace
