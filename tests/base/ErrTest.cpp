#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

#include "base/Err.h"
#include "base/Guard.h"
#include "base/SystemText.h"
#include "support/ScriptedUser.h"

namespace {

// Splits a report into its twelve pieces at the places where each piece begins.
std::vector<std::string> ReportPieces(const std::string& report) {
  const char* starts[] = {"RAISE CONTEXT",       "\r\n* Function: ",   "\r\n* Line: ",
                          "\r\n* Description: ", "\r\n* Parameter 1: ", "\r\n* Parameter 2: ",
                          "\r\n* System error code: ", "\r\n* System error description: ",
                          "\r\n\r\nTRAP CONTEXT", "\r\n* File: ", "\r\n* Function: ",
                          "\r\n* Line: "};
  std::vector<std::size_t> positions;
  std::size_t from = 0;
  for (const char* start : starts) {
    const auto at = report.find(start, from);
    if (at == std::string::npos) return {};
    positions.push_back(at);
    from = at + 1;
  }
  positions.push_back(report.size());
  std::vector<std::string> pieces;
  for (std::size_t i = 0; i + 1 < positions.size(); ++i) {
    pieces.push_back(report.substr(positions[i], positions[i + 1] - positions[i]));
  }
  return pieces;
}

class ErrTest : public ::testing::Test {
 protected:
  void SetUp() override { Err.ClearError(); }
  TRecordedErrors Errors;
};

// Catches a report whose pieces are out of order, missing or carry a final line break.
TEST_F(ErrTest, EmptyContextReportHasTwelvePiecesWithZeros) {
  const auto pieces = ReportPieces(Err.GetReportText());
  ASSERT_EQ(pieces.size(), 12u);
  EXPECT_EQ(pieces[0], "RAISE CONTEXT\r\n* Raise file: \"\"");
  EXPECT_EQ(pieces[1], "\r\n* Function: \"\"");
  EXPECT_EQ(pieces[2], "\r\n* Line: 0");
  EXPECT_EQ(pieces[3], "\r\n* Description: \"\"");
  EXPECT_EQ(pieces[4], "\r\n* Parameter 1: \"\"");
  EXPECT_EQ(pieces[5], "\r\n* Parameter 2: \"\"");
  EXPECT_EQ(pieces[6], "\r\n* System error code: 0");
  EXPECT_EQ(pieces[7], "\r\n* System error description: \"" + GetSystemErrorText(0) + "\"");
  EXPECT_FALSE(GetSystemErrorText(0).empty());
  EXPECT_EQ(pieces[8], "\r\n\r\nTRAP CONTEXT");
  EXPECT_EQ(pieces[9], "\r\n* File: \"\"");
  EXPECT_EQ(pieces[10], "\r\n* Function: \"\"");
  EXPECT_EQ(pieces[11], "\r\n* Line: 0");
}

void RaiseRename() {
  RaiseAndThrow(TSite("/src/Include/File.cpp", "MyRenameFile", 321), "Failed to rename.",
                "C:\\a.txt", "C:\\b.txt");
}

// Catches an outer handler that overwrites the raise context or leaves the flag set.
TEST_F(ErrTest, RaiseCaughtByOuterHandlerNamesRaiserAndHandler) {
  const bool ok = GuardOutermost(TSite("/src/Install/Install.cpp", "TInstallForm::Install", 77),
                                 "Failed to install.", [] { RaiseRename(); });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(Err.ErrorFlag);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary, "Failed to install.");
  const auto pieces = ReportPieces(Errors.Shown[0].Report);
  ASSERT_EQ(pieces.size(), 12u);
  EXPECT_EQ(pieces[0], "RAISE CONTEXT\r\n* Raise file: \"File.cpp\"");
  EXPECT_EQ(pieces[1], "\r\n* Function: \"MyRenameFile\"");
  EXPECT_EQ(pieces[2], "\r\n* Line: 321");
  EXPECT_EQ(pieces[3], "\r\n* Description: \"Failed to rename.\"");
  EXPECT_EQ(pieces[4], "\r\n* Parameter 1: \"C:\\a.txt\"");
  EXPECT_EQ(pieces[5], "\r\n* Parameter 2: \"C:\\b.txt\"");
  EXPECT_EQ(pieces[9], "\r\n* File: \"Install.cpp\"");
  EXPECT_EQ(pieces[10], "\r\n* Function: \"TInstallForm::Install\"");
  EXPECT_EQ(pieces[11], "\r\n* Line: 77");
}

// Catches an inner operation whose trap hides the outer handler, or a lost foreign message.
TEST_F(ErrTest, ForeignExceptionCaughtInnerThenPassedOnShowsItsMessageAndType) {
  auto inner = [] {
    GuardInner(TSite("TGridloreForm::LoadDictionary"),
               [] { throw std::out_of_range("List index out of bounds (5)."); });
  };
  GuardOutermost(TSite("TGridloreForm::LoadDictionaryMenuClick"), "Failed to load dictionary.",
                 inner);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Err.Description, "List index out of bounds (5).");
  EXPECT_EQ(Err.Parameter1, "std::out_of_range");
  EXPECT_EQ(Err.RaiseFunction, "");
  EXPECT_EQ(Err.Parameter2, "");
  EXPECT_EQ(Err.SystemErrorCode, 0);
  EXPECT_EQ(Err.TrapFunction, "TGridloreForm::LoadDictionaryMenuClick");
  EXPECT_NE(Errors.Shown[0].Report.find("* Description: \"List index out of bounds (5).\""),
            std::string::npos);
}

// Catches a catch-all that forgets its description.
TEST_F(ErrTest, UnknownThrownValueIsUnknownError) {
  GuardOutermost(TSite("Handler"), "Failed.", [] { throw 42; });
  EXPECT_EQ(Err.Description, "Unknown error.");
  EXPECT_EQ(Err.Parameter1, "int");
}

// Catches a report in place that clears the flag, so that the handler's summary is lost.
TEST_F(ErrTest, ReportInPlaceIsFollowedByEnclosingSummary) {
  GuardOutermost(TSite("TGridloreForm::LoadGameMenuClick"), "Failed to load game.", [] {
    ReportInPlace(TSite("TStoredTextList::ReadInt"), "Invalid limits.", "GridloreGame",
                  "ColumnsCount");
    EXPECT_TRUE(Err.ErrorFlag);
  });
  EXPECT_EQ(Errors.Summaries(),
            (std::vector<std::string>{"Invalid limits.", "Failed to load game."}));
  EXPECT_EQ(Err.RaiseFunction, "TStoredTextList::ReadInt");
  EXPECT_EQ(Err.Parameter1, "GridloreGame");
  EXPECT_EQ(Err.Parameter2, "ColumnsCount");
  EXPECT_EQ(Err.TrapFunction, "TGridloreForm::LoadGameMenuClick");
  EXPECT_FALSE(Err.ErrorFlag);
}

// Catches a system text that keeps its full stop, or a report that breaks on odd codes.
TEST_F(ErrTest, SystemTextIsTrimmedAndEmptyForUnknownCodes) {
  const std::string text = GetSystemErrorText(2);
  EXPECT_FALSE(text.empty());
  EXPECT_NE(text.back(), '.');
  EXPECT_EQ(GetSystemErrorText(987654), "");
  EXPECT_EQ(TrimSystemMessage("Access is denied. \r\n"), "Access is denied");
  EXPECT_EQ(TrimSystemMessage(std::string(300, 'x')).size(), 256u);
}

// Catches a path whose folders leak into the report.
TEST_F(ErrTest, ReportShowsOnlyFileNameOfSourcePaths) {
  Err.RaiseError("C:\\Source\\Gridlore\\GridloreDialog.cpp", "F", 1, "D.", "", "", 0);
  Err.TrapError("/home/dev/src/ui/GridloreDialog.cpp", "G", 2);
  const std::string report = Err.GetReportText();
  EXPECT_NE(report.find("* Raise file: \"GridloreDialog.cpp\""), std::string::npos);
  EXPECT_NE(report.find("* File: \"GridloreDialog.cpp\""), std::string::npos);
}

// Catches a hook that records the escaped error over the last real one.
TEST_F(ErrTest, HookShowsMessageAndLeavesContextAlone) {
  Err.RaiseError("a.cpp", "Earlier", 5, "Earlier failure.", "", "", 0);
  Err.ErrorFlag = false;
  Err.UnhandledErrorHook(nullptr, "Boom");
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary, "Unhandled error.\r\nBoom");
  EXPECT_EQ(Err.RaiseFunction, "Earlier");
  EXPECT_FALSE(Err.ErrorFlag);
}

// Catches a record the hook showed that counts as new, or a newer record that counts as
// shown; the hook itself leaves a set flag set.
TEST_F(ErrTest, WhatTheHookShowedIsToldFromNewerErrors) {
  Err.RaiseError("a.cpp", "RunFile", 5, "Failed to run file.", "x", "", 2);
  EXPECT_FALSE(Err.ShownByUnhandledErrorHook());
  Err.UnhandledErrorHook(nullptr, "An error was raised and not handled.");
  EXPECT_TRUE(Err.ErrorFlag);
  EXPECT_TRUE(Err.ShownByUnhandledErrorHook());
  Err.TrapError("b.cpp", "TGridloreForm::SaveGameMenuClick", 9);
  EXPECT_FALSE(Err.ShownByUnhandledErrorHook());
  Err.UnhandledErrorHook(nullptr, "Again.");
  Err.ErrorFlag = false;
  EXPECT_FALSE(Err.ShownByUnhandledErrorHook());
  Err.ErrorFlag = true;
  Err.RaiseError("c.cpp", "ReadFileBytes", 7, "Failed to read file.", "", "", 0);
  EXPECT_FALSE(Err.ShownByUnhandledErrorHook());
}

// Catches a chain of error dialogs that "O&kay (no errors)" does not stop: the rest of the
// command shows nothing (each further report counts as answered so), while the command
// runs on and ends as it would, its record the last error's. A command run inside it is
// part of it; the next command shows its errors again; outside any command the choice
// stops nothing.
TEST_F(ErrTest, NoErrorsSilencesOnlyTheRestOfItsCommand) {
  const auto readThreeBadValues = [] {
    for (const char* key : {"L0", "L1", "L2"}) {
      ReportInPlace(TSite("TStoredTextList::ReadText"), "Invalid length.", "Map", key);
    }
  };
  {
    const TErrorCommand command;
    Errors.AnswerNoErrors(true);
    GuardOutermost(TSite("TGridloreForm::LoadGameMenuClick"), "Failed to load game.",
                   readThreeBadValues);
    bool noErrors = false;
    {
      const TErrorCommand inner;
      EXPECT_TRUE(Err.ShowError("Inner.", &noErrors));
    }
    EXPECT_TRUE(noErrors);
    EXPECT_TRUE(Err.ErrorsSilenced());
  }
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Invalid length."});
  EXPECT_EQ(Err.Parameter2, "L2");
  EXPECT_EQ(Err.TrapFunction, "TGridloreForm::LoadGameMenuClick");
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_FALSE(Err.ErrorsSilenced());

  Errors.Shown.clear();
  {
    const TErrorCommand next;
    GuardOutermost(TSite("TGridloreForm::LoadGameMenuClick"), "Failed to load game.",
                   readThreeBadValues);
  }
  EXPECT_EQ(Errors.Summaries(),
            (std::vector<std::string>{"Invalid length.", "Invalid length.", "Invalid length.",
                                      "Failed to load game."}));

  Errors.Shown.clear();
  Errors.AnswerNoErrors(true);
  bool noErrors = false;
  EXPECT_TRUE(Err.ShowError("Alone.", &noErrors));
  EXPECT_TRUE(noErrors);
  EXPECT_TRUE(Err.ShowError("Alone again."));
  EXPECT_EQ(Errors.Summaries(), (std::vector<std::string>{"Alone.", "Alone again."}));
}

TEST(ErrWithoutDialogTest, ShowErrorBeforeTheDialogExistsShowsNothing) {
  ASSERT_EQ(TErr::ReportSink(), nullptr);
  bool noErrors = true;
  EXPECT_FALSE(Err.ShowError("Failed.", &noErrors));
  EXPECT_FALSE(noErrors);
}

}  // namespace
