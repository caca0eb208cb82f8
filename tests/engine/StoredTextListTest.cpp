#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "base/Err.h"
#include "engine/files/TStoredTextList.h"
#include "platform/FileContents.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

class StoredTextListTest : public ::testing::Test {
 protected:
  void SetUp() override { Err.ClearError(); }

  // A list loaded from a file holding the text.
  std::unique_ptr<TStoredTextList> Loaded(const std::string& text,
                                          const std::string& name = "list.ini") {
    Folder.Write(name, text);
    auto list = std::make_unique<TStoredTextList>(Folder.Path() + name);
    EXPECT_TRUE(list->Load());
    return list;
  }
  std::string PathOf(const std::string& name) const { return Folder.Path() + name; }

  TTempFolder Folder;
  TScriptedUser User;
  TRecordedErrors Errors;
};

// What a typed read is expected to report: nothing, or the description at the read's site
// with the section and key as parameters; the flag is then left set.
struct TReport {
  const char* Description = nullptr;
  const char* Function = nullptr;
};

void ExpectReport(const TRecordedErrors& errors, const TReport& report,
                  const std::string& section, const std::string& key) {
  if (report.Description == nullptr) {
    EXPECT_TRUE(errors.Shown.empty());
    EXPECT_FALSE(Err.ErrorFlag);
    return;
  }
  ASSERT_EQ(errors.Summaries(), std::vector<std::string>{report.Description});
  EXPECT_TRUE(Err.ErrorFlag);
  EXPECT_EQ(Err.RaiseFunction, report.Function);
  EXPECT_EQ(Err.TrapFunction, report.Function);
  EXPECT_EQ(Err.Description, report.Description);
  EXPECT_EQ(Err.Parameter1, section);
  EXPECT_EQ(Err.Parameter2, key);
  EXPECT_EQ(Err.SystemErrorCode, 0);
}

const TReport NoReport{};
const TReport InvalidLimits{"Invalid limits.", "TStoredTextList::ReadInt"};
const TReport TextTooLong{"Invalid length.", "TStoredTextList::ReadText"};
const TReport LetterTooLong{"Invalid length.", "TStoredTextList::ReadChar"};

// Catches integer reads that accept values outside the limits, change the value on a bad
// number, skip the check of a missing key's default, or report in the wrong place.
TEST_F(StoredTextListTest, ReadIntGoodMissingAndBadValues) {
  struct Row {
    const char* Name;
    const char* Stored;  // nullptr: the key is missing
    std::int32_t Before;
    std::int32_t After;
    TReport Report;
  };
  const Row rows[] = {
      {"inside", "30", 15, 30, NoReport},
      {"lower limit", "10", 15, 10, NoReport},
      {"above", "31", 15, 15, InvalidLimits},
      {"below", "9", 15, 15, InvalidLimits},
      {"negative", "-12", 15, 15, InvalidLimits},
      {"leading spaces and sign", "  +12", 15, 12, NoReport},
      {"not a number", "abc", 15, 15, NoReport},
      {"trailing space", "12 ", 15, 15, NoReport},
      {"empty", "", 15, 15, NoReport},
      {"beyond 32 bits", "2147483648", 15, 15, NoReport},
      {"missing keeps the value", nullptr, 15, 15, NoReport},
      {"missing, value outside", nullptr, 40, 40, InvalidLimits},
      {"not a number, value outside", "x", 5, 5, InvalidLimits},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    auto list = Loaded(row.Stored ? std::string("[GridloreGame]\r\nColumnsCount=") + row.Stored
                                  : std::string("[GridloreGame]\r\n"));
    TRecordedErrors errors;
    std::int32_t value = row.Before;
    list->ReadInt("GridloreGame", "ColumnsCount", 10, 30, value);
    EXPECT_EQ(value, row.After);
    ExpectReport(errors, row.Report, "GridloreGame", "ColumnsCount");
    Err.ClearError();
  }
  // The whole 32-bit range reads back.
  auto list = Loaded("[S]\r\nMax=2147483647\r\nMin=-2147483648\r\n");
  std::int32_t high = 0;
  std::int32_t low = 0;
  list->ReadInt("S", "Max", 0, 2147483647, high);
  list->ReadInt("S", "Min", INT32_MIN, 0, low);
  EXPECT_EQ(high, 2147483647);
  EXPECT_EQ(low, INT32_MIN);
}

// Catches text reads that ignore the empty-value rule, refuse a text of exactly the maximum,
// or take a text that is too long.
TEST_F(StoredTextListTest, ReadTextGoodMissingAndBadValues) {
  struct Row {
    const char* Name;
    const char* Stored;
    int MaxLength;
    bool AllowEmpty;
    const char* Before;
    const char* After;
    TReport Report;
  };
  const Row rows[] = {
      {"plain", "Words", 10, false, "old", "Words", NoReport},
      {"exactly the maximum", "12345", 5, false, "old", "12345", NoReport},
      {"one over the maximum", "123456", 5, false, "old", "old", TextTooLong},
      {"empty, not allowed", "", 5, false, "old", "old", NoReport},
      {"empty, allowed", "", 5, true, "old", "", NoReport},
      {"missing keeps the value", nullptr, 5, true, "old", "old", NoReport},
      {"missing, value too long", nullptr, 2, true, "old", "old", TextTooLong},
      {"missing, empty value not allowed", nullptr, 0, false, "", "", NoReport},
      {"spaces kept", "  a b  ", 10, false, "old", "  a b  ", NoReport},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    auto list = Loaded(row.Stored ? std::string("[Main]\r\nWordsListName=") + row.Stored
                                  : std::string("[Main]\r\n"));
    TRecordedErrors errors;
    std::string value = row.Before;
    list->ReadText("Main", "WordsListName", row.MaxLength, value, row.AllowEmpty);
    EXPECT_EQ(value, row.After);
    ExpectReport(errors, row.Report, "Main", "WordsListName");
    Err.ClearError();
  }
}

// Catches letter reads that take nothing from "AB", overwrite the letter on an empty value,
// or treat the letter 0 as a one-character default.
TEST_F(StoredTextListTest, ReadCharGoodMissingAndBadValues) {
  struct Row {
    const char* Name;
    const char* Stored;
    char Before;
    char After;
    TReport Report;
  };
  const Row rows[] = {
      {"one letter", "Q", 'A', 'Q', NoReport},
      {"two letters: reported, first taken", "AB", 0, 'A', LetterTooLong},
      {"empty leaves the letter", "", 'C', 'C', NoReport},
      {"empty leaves no letter", "", 0, 0, NoReport},
      {"missing keeps the letter", nullptr, 'D', 'D', NoReport},
      {"missing keeps no letter", nullptr, 0, 0, NoReport},
      {"a byte of the code page", "\xC4", 0, '\xC4', NoReport},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    auto list = Loaded(row.Stored ? std::string("[StockLetters]\r\n1=") + row.Stored
                                  : std::string("[StockLetters]\r\n"));
    TRecordedErrors errors;
    char letter = row.Before;
    list->ReadChar("StockLetters", "1", letter);
    EXPECT_EQ(letter, row.After);
    ExpectReport(errors, row.Report, "StockLetters", "1");
    Err.ClearError();
  }
}

// Catches flag reads that fold case or take "1" as true, or lose the flag when the key is
// missing.
TEST_F(StoredTextListTest, ReadBoolOnlyExactTrue) {
  struct Row {
    const char* Stored;
    bool Before;
    bool After;
  };
  const Row rows[] = {{"TRUE", false, true}, {"FALSE", true, false}, {"true", true, false},
                      {"1", true, false},    {"", true, false},      {"TRUE ", true, false},
                      {nullptr, true, true}, {nullptr, false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Stored ? row.Stored : "missing");
    auto list = Loaded(row.Stored ? std::string("[G]\r\nAddToWordsList=") + row.Stored
                                  : std::string("[G]\r\n"));
    bool flag = row.Before;
    list->ReadBool("G", "AddToWordsList", flag);
    EXPECT_EQ(flag, row.After);
  }
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches writes that encode a value differently from how reads decode it, or forget to
// mark the list modified.
TEST_F(StoredTextListTest, WritesEncodeValuesAndSetModified) {
  auto list = Loaded("");
  EXPECT_FALSE(list->Modified());
  list->WriteInt("G", "Score", -42);
  EXPECT_TRUE(list->Modified());
  list->WriteInt("G", "Big", 2147483647);
  list->WriteBool("G", "On", true);
  list->WriteBool("G", "Off", false);
  list->WriteChar("S", "1", 'Z');
  list->WriteChar("S", "2", '\0');
  list->WriteText("S", "T", " a=b ");
  EXPECT_EQ(list->GetContents()->GetText(),
            "[G]\r\nScore=-42\r\nBig=2147483647\r\nOn=TRUE\r\nOff=FALSE\r\n\r\n"
            "[S]\r\n1=Z\r\n2=\r\nT= a=b \r\n\r\n");
  char letter = 'Q';
  list->ReadChar("S", "2", letter);
  EXPECT_EQ(letter, 'Q');
}

// Catches a save that writes something other than the text form, or a form that changes
// when a file is read and written again.
TEST_F(StoredTextListTest, SaveAndReloadComeOutByteForByte) {
  auto list = std::make_unique<TStoredTextList>(PathOf("game.glg"));
  ASSERT_TRUE(list->Load());
  list->OnSave = [](TStoredTextList& l) {
    l.WriteInt("GridloreGame", "ColumnsCount", 10);
    l.WriteText("GridloreGame", "LastDictionaryName", "English.gld");
    l.WriteChar("StockLetters", "1", 'A');
    l.WriteChar("StockLetters", "2", '\0');
    l.WriteBool("Map", "S0", false);
  };
  ASSERT_TRUE(list->Save(false));
  const std::string first = Folder.Read("game.glg");
  EXPECT_EQ(first,
            "[GridloreGame]\r\nColumnsCount=10\r\nLastDictionaryName=English.gld\r\n\r\n"
            "[StockLetters]\r\n1=A\r\n2=\r\n\r\n[Map]\r\nS0=FALSE\r\n\r\n");
  EXPECT_FALSE(list->Modified());

  TStoredTextList again(PathOf("game.glg"));
  ASSERT_TRUE(again.Load());
  ASSERT_TRUE(again.Save(false));
  EXPECT_EQ(Folder.Read("game.glg"), first);
  ASSERT_TRUE(list->Save(false));
  EXPECT_EQ(Folder.Read("game.glg"), first);
}

// Catches a Load that treats a missing file as a failure, runs no OnLoad, or leaves the
// list marked modified.
TEST_F(StoredTextListTest, MissingFileLoadsEmpty) {
  TStoredTextList list(PathOf("missing.ini"));
  int loads = 0;
  list.OnLoad = [&](TStoredTextList& l) {
    ++loads;
    std::int32_t size = 15;
    l.ReadInt("GridloreGame", "ColumnsCount", 10, 30, size);
    EXPECT_EQ(size, 15);
  };
  list.WriteInt("S", "K", 1);
  EXPECT_TRUE(list.Load());
  EXPECT_EQ(loads, 1);
  EXPECT_FALSE(list.Modified());
  EXPECT_EQ(list.GetContents()->GetText(), "");
  EXPECT_FALSE(std::filesystem::exists(PathOf("missing.ini")));
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a Load that fails on a bad value that a typed read already reported, or clears
// the flag that the enclosing operation needs to see.
TEST_F(StoredTextListTest, BadValueDuringLoadIsReportedOnceAndLeavesTheFlag) {
  Folder.Write("s.ini", "[GridloreGame]\r\nColumnsCount=31\r\nRowsCount=12\r\n");
  TStoredTextList list(PathOf("s.ini"));
  std::int32_t columns = 15;
  std::int32_t rows = 15;
  list.OnLoad = [&](TStoredTextList& l) {
    l.ReadInt("GridloreGame", "ColumnsCount", 10, 30, columns);
    l.ReadInt("GridloreGame", "RowsCount", 10, 30, rows);
  };
  EXPECT_TRUE(list.Load());
  EXPECT_EQ(columns, 15);
  EXPECT_EQ(rows, 12);
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Invalid limits."});
  EXPECT_TRUE(Err.ErrorFlag);
}

// Catches a Load that lets an exception out, reports under another name, or leaves the flag
// set after showing the failure.
TEST_F(StoredTextListTest, LoadFailuresShowFailedToLoadFile) {
  struct Row {
    const char* Name;
    std::string Path;
    bool OnLoadThrows;
  };
  Folder.Write("good.ini", "[S]\r\nK=v\r\n");
  const std::string unreadable = PathOf("unreadable.ini");
  ASSERT_EQ(symlink("/proc/self/mem", unreadable.c_str()), 0);
  const Row rows[] = {
      {"OnLoad throws", PathOf("good.ini"), true},
      {"the file cannot be read", unreadable, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TRecordedErrors errors;
    TStoredTextList list(row.Path);
    list.OnLoad = [&](TStoredTextList&) {
      if (row.OnLoadThrows) throw std::runtime_error("Broken record.");
    };
    EXPECT_FALSE(list.Load());
    EXPECT_EQ(errors.Summaries(), std::vector<std::string>{"Failed to load file."});
    EXPECT_EQ(Err.TrapFunction, "TStoredTextList::Load");
    EXPECT_FALSE(Err.ErrorFlag);
    EXPECT_EQ(Err.Description, row.OnLoadThrows ? "Broken record." : "Failed to read file.");
    // The contents read before OnLoad failed stay; an unreadable file leaves none.
    EXPECT_EQ(list.HasContents(), row.OnLoadThrows);
  }
}

// Catches a declined overwrite that still writes or calls OnSave, a confirmed one that does
// not replace, and a question with another text.
TEST_F(StoredTextListTest, OverwriteQuestionDeclinedAndConfirmed) {
  Folder.Write("g.glg", "old\r\n");
  auto list = Loaded("[S]\r\nK=v\r\n", "source.glg");
  list->WriteText("S", "K", "new");
  int saves = 0;
  list->OnSave = [&](TStoredTextList&) { ++saves; };
  const std::string target = PathOf("g.glg");
  User.Answer(mb::IdCancel);
  EXPECT_FALSE(list->SaveAs(target, true));
  EXPECT_EQ(saves, 0);
  EXPECT_EQ(Folder.Read("g.glg"), "old\r\n");
  EXPECT_TRUE(list->Modified());
  EXPECT_TRUE(Errors.Shown.empty());
  ASSERT_EQ(User.Boxes.size(), 1U);
  EXPECT_EQ(User.Boxes[0].Caption, "Query");
  EXPECT_EQ(User.Boxes[0].Message, "File \"" + target + "\"already exists.\nOverwrite it?");

  User.Answer(mb::IdOk);
  EXPECT_TRUE(list->Save(true));
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Folder.Read("g.glg"), "[S]\r\nK=new\r\n\r\n");
  EXPECT_EQ(User.Boxes.size(), 2U);

  // No question without askOverwrite, nor for a file that does not exist yet.
  EXPECT_TRUE(list->Save(false));
  EXPECT_TRUE(list->SaveAs(PathOf("fresh.glg"), true));
  EXPECT_EQ(User.Boxes.size(), 2U);
}

// Catches a SaveAs without contents that loses the target's other entries, runs OnLoad, or
// one with contents that reads the target over them.
TEST_F(StoredTextListTest, SaveAsKeepsTheEntriesItDoesNotRewrite) {
  Folder.Write("target.glg", "[GridloreGame]\r\nScore=5\r\nKeep=me\r\n\r\n");
  TStoredTextList fresh(PathOf("program/"));
  int loads = 0;
  fresh.OnLoad = [&](TStoredTextList&) { ++loads; };
  fresh.OnSave = [](TStoredTextList& l) { l.WriteInt("GridloreGame", "Score", 9); };
  EXPECT_TRUE(fresh.SaveAs(PathOf("target.glg"), false));
  EXPECT_EQ(loads, 0);
  EXPECT_EQ(Folder.Read("target.glg"), "[GridloreGame]\r\nScore=9\r\nKeep=me\r\n\r\n");

  auto loaded = Loaded("[GridloreGame]\r\nScore=1\r\nOld=entry\r\n", "other.glg");
  loaded->OnSave = [](TStoredTextList& l) { l.WriteInt("GridloreGame", "Score", 2); };
  EXPECT_TRUE(loaded->SaveAs(PathOf("target.glg"), false));
  EXPECT_EQ(loaded->FileName(), PathOf("target.glg"));
  EXPECT_EQ(Folder.Read("target.glg"), "[GridloreGame]\r\nScore=2\r\nOld=entry\r\n\r\n");
}

// Catches a save that gives up on a read-only file, as the player's own files may be.
TEST_F(StoredTextListTest, SaveReplacesAReadOnlyFile) {
  auto list = Loaded("[S]\r\nK=v\r\n");
  ASSERT_EQ(chmod(PathOf("list.ini").c_str(), 0444), 0);
  list->WriteText("S", "K", "w");
  EXPECT_TRUE(list->Save(false));
  EXPECT_EQ(Folder.Read("list.ini"), "[S]\r\nK=w\r\n\r\n");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a failed save that damages the earlier file, reports success, or forgets that the
// list still holds unsaved changes.
TEST_F(StoredTextListTest, FailedSaveKeepsTheEarlierFileAndShowsFailedToSaveFile) {
  const std::string earlier = "[GridloreGame]\r\nScore=12\r\n\r\n";
  struct Row {
    const char* Name;
    bool OnSaveThrows;
  };
  for (const Row& row : {Row{"no room on the disk", false}, Row{"OnSave throws", true}}) {
    SCOPED_TRACE(row.Name);
    auto list = Loaded(earlier);
    TRecordedErrors errors;
    list->WriteText("Map", "L0", std::string(50000, 'A'));
    list->OnSave = [&](TStoredTextList&) {
      if (row.OnSaveThrows) throw std::runtime_error("Broken record.");
    };
    {
      TFileSizeLimit limit(1024);
      EXPECT_FALSE(list->Save(false));
    }
    EXPECT_EQ(Folder.Read("list.ini"), earlier);
    EXPECT_EQ(errors.Summaries(), std::vector<std::string>{"Failed to save file."});
    EXPECT_EQ(Err.TrapFunction, "TStoredTextList::Save");
    EXPECT_FALSE(Err.ErrorFlag);
    EXPECT_TRUE(list->Modified());
  }
}

// Catches a list that crashes or writes a file when its contents were never created, for
// instance after its file could not be read: a save must not replace that file.
TEST_F(StoredTextListTest, ListWithoutContentsNeverWrites) {
  const std::string unreadable = PathOf("unreadable.ini");
  ASSERT_EQ(symlink("/proc/self/mem", unreadable.c_str()), 0);
  struct Row {
    const char* Name;
    std::string Path;
    bool LoadFirst;
  };
  for (const Row& row : {Row{"never loaded", PathOf("never.ini"), false},
                         Row{"failed load", unreadable, true}}) {
    SCOPED_TRACE(row.Name);
    TRecordedErrors errors;
    TStoredTextList list(row.Path);
    if (row.LoadFirst) {
      EXPECT_FALSE(list.Load());
    }
    int saves = 0;
    list.OnSave = [&](TStoredTextList&) { ++saves; };
    std::int32_t value = 7;
    std::string text = "t";
    char letter = 'L';
    bool flag = true;
    list.ReadInt("S", "K", 0, 10, value);
    list.ReadText("S", "K", 5, text, true);
    list.ReadChar("S", "K", letter);
    list.ReadBool("S", "K", flag);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(text, "t");
    EXPECT_EQ(letter, 'L');
    EXPECT_TRUE(flag);
    list.WriteInt("S", "K", 1);
    list.EraseSection("S");
    EXPECT_TRUE(list.Modified());
    EXPECT_FALSE(list.Save(false));
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(errors.Summaries().back(), "Failed to save file.");
    EXPECT_EQ(Err.TrapFunction, "TStoredTextList::Save");
    EXPECT_FALSE(list.HasContents());
  }
  EXPECT_FALSE(std::filesystem::exists(PathOf("never.ini")));
  EXPECT_TRUE(std::filesystem::is_symlink(unreadable));
}

// Catches a list that writes its file when it goes away.
TEST_F(StoredTextListTest, DestroyingTheListWritesNothing) {
  {
    auto list = Loaded("[S]\r\nK=v\r\n");
    list->WriteText("S", "K", "changed");
    list->EraseSection("S");
  }
  EXPECT_EQ(Folder.Read("list.ini"), "[S]\r\nK=v\r\n");
}

// Catches an EraseSection that leaves keys of an earlier, larger board behind.
TEST_F(StoredTextListTest, EraseSectionThenRewrite) {
  auto list = Loaded("[Map]\r\nL0=A\r\nL1=B\r\nL2=C\r\n[Other]\r\nK=v\r\n");
  list->EraseSection("map");
  list->WriteChar("Map", "L0", 'Z');
  ASSERT_TRUE(list->Save(false));
  EXPECT_EQ(Folder.Read("list.ini"), "[Other]\r\nK=v\r\n\r\n[Map]\r\nL0=Z\r\n\r\n");
}

// Catches an INI file read up to the words list's 256 MiB bound, where a text of short lines
// takes many times its size in memory: past its own bound it fails to load, leaves no
// contents, and so is never written over; at the bound it loads.
TEST_F(StoredTextListTest, IniFilePastItsBoundFailsToLoadAndIsNotSavedOver) {
  const std::string path = PathOf("big.ini");
  Folder.Write("big.ini", "[S]\r\nK=v\r\n");
  std::filesystem::resize_file(path, MaxIniFileSize + 1);
  TRecordedErrors errors;
  TStoredTextList list(path);
  EXPECT_FALSE(list.Load());
  EXPECT_EQ(Err.Description, "Failed to read file.");
  EXPECT_EQ(Err.SystemErrorCode, EFBIG);
  EXPECT_FALSE(list.HasContents());
  EXPECT_FALSE(list.Save(false));
  EXPECT_EQ(std::filesystem::file_size(path), MaxIniFileSize + 1);
  EXPECT_LT(MaxIniFileSize, MaxReadFileSize / 8);

  std::filesystem::resize_file(path, MaxIniFileSize);
  errors.Shown.clear();
  EXPECT_TRUE(list.Load());
  std::string value;
  list.ReadText("S", "K", 10, value, false);
  EXPECT_EQ(value, "v");
}

}  // namespace
