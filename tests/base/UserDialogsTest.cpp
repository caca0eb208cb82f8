/*
 * Checks how numbers are read from edit controls and how message boxes are shown and answered.
 * TFakeEdit stands in for the control, while TScriptedUser supplies the answers and records boxes
 * and sounds, so no window is needed. A bad number takes the path through all of them: the
 * conversion fails quietly in Err, a warning box appears, and the edit gets the default and the
 * focus.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Err.h"
#include "base/UserDialogs.h"
#include "support/ScriptedUser.h"

namespace {

// An edit control in memory that counts how often it took the focus and can be told to refuse it.
class TFakeEdit : public TEditControl {
 public:
  explicit TFakeEdit(std::string text) : Text(std::move(text)) {}
  std::string GetText() const override { return Text; }
  void SetText(const std::string& text) override { Text = text; }
  void TakeFocus() override {
    // The throw comes before the count, so a refused attempt leaves Focused as it was.
    if (Refuse) throw std::runtime_error("Cannot focus a disabled or invisible window.");
    ++Focused;
  }
  std::string Text;
  int Focused = 0;
  bool Refuse = false;
};

// The full warning for limits 10 to 30 with default 15, the arguments used by the table below.
const std::string Warning1030 =
    "Integer value outside limits.\nIt will be set to default.\n    * Minimum = 10\n"
    "    * Maximum = 30\n    * Default = 15";

// Catches limits that are not inclusive, texts that slip through as numbers, and a reset
// that forgets the focus or the edit's text.
TEST(GetIntFromEditTest, BoundedReadingTable) {
  struct Row {
    const char* Text;
    int Result;
    bool Warned;
    const char* TextAfter;
  };
  // An empty text means the default and is left empty without a warning. A leading space is
  // accepted but a trailing one is not, and "-0" is a number, 0, that falls below the minimum.
  const Row rows[] = {{"10", 10, false, "10"}, {"30", 30, false, "30"},  {"31", 15, true, "15"},
                      {"9", 15, true, "15"},   {"abc", 15, true, "15"},  {"", 15, false, ""},
                      {" 12", 12, false, " 12"}, {"12 ", 15, true, "15"}, {"-0", 15, true, "15"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string("\"") + row.Text + "\"");
    TScriptedUser user;
    TFakeEdit edit(row.Text);
    EXPECT_EQ(GetIntFromEdit(edit, 10, 30, 15), row.Result);
    EXPECT_EQ(edit.Text, row.TextAfter);
    EXPECT_EQ(edit.Focused, row.Warned ? 1 : 0);
    ASSERT_EQ(user.Boxes.size(), row.Warned ? 1u : 0u);
    if (row.Warned) {
      EXPECT_EQ(user.Boxes[0].Caption, "Warning");
      EXPECT_EQ(user.Boxes[0].Message, Warning1030);
      // The mask keeps the low byte, with the button and icon; the complete style, TaskModal
      // included, is compared in CaptionsStylesAndAnswers.
      EXPECT_EQ(user.Boxes[0].Style & 0xFF, mb::Ok | mb::IconWarning);
    }
    EXPECT_FALSE(Err.ErrorFlag);
  }
}

// Catches a conversion error that is shown or left flagged instead of kept quietly.
TEST(GetIntFromEditTest, NotANumberIsRecordedButNotFlagged) {
  TScriptedUser user;
  TRecordedErrors errors;
  TFakeEdit edit("abc");
  GetIntFromEdit(edit, 10, 30, 15);
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Err.TrapFunction, "GetIntFromEdit");
  EXPECT_NE(Err.Description.find("abc"), std::string::npos);
  EXPECT_TRUE(errors.Shown.empty());
}

TEST(GetIntFromEditTest, EmptyEditWithDefaultOutsideLimitsWarnsAndSetsDefault) {
  TScriptedUser user;
  TFakeEdit edit("");
  // The default that replaces the empty text goes through the limits too: 40 is above 30, so the
  // user is warned. The edit then gets 40 as it stands, not cut down to 30.
  EXPECT_EQ(GetIntFromEdit(edit, 10, 30, 40), 40);
  EXPECT_EQ(edit.Text, "40");
  EXPECT_EQ(user.Boxes.size(), 1u);
}

TEST(GetIntFromEditTest, UnboundedWarnsOnlyForNonNumbers) {
  TScriptedUser user;
  TFakeEdit big("2147483648");
  // The text is one above the largest 32-bit value, so it fails as a conversion; with limits that
  // span the whole type, nothing else can warn.
  EXPECT_EQ(GetIntFromEditUnbounded(big), 0);
  EXPECT_EQ(big.Text, "0");
  ASSERT_EQ(user.Boxes.size(), 1u);
  EXPECT_EQ(user.Boxes[0].Message,
            "Integer value outside limits.\nIt will be set to default.\n"
            "    * Minimum = -2147483648\n    * Maximum = 2147483647\n    * Default = 0");
  TFakeEdit low("-2147483648");
  EXPECT_EQ(GetIntFromEditUnbounded(low), -2147483647 - 1);
  EXPECT_EQ(user.Boxes.size(), 1u);
}

// Catches wrong captions, styles or answers of the three boxes.
TEST(MessageBoxTest, CaptionsStylesAndAnswers) {
  TScriptedUser user;
  InformUser("Info.");
  WarnUser("Careful.");
  user.Answer(mb::IdOk);
  EXPECT_TRUE(AskUser("Sure?"));
  user.Answer(mb::IdCancel);
  EXPECT_FALSE(AskUser("Sure?"));
  // Only IdOk counts as consent, so an unexpected answer is taken as a refusal.
  user.Answer(0x7F);  // closed some other way
  EXPECT_FALSE(AskUser("Sure?"));
  ASSERT_EQ(user.Boxes.size(), 5u);
  EXPECT_EQ(user.Boxes[0].Caption, "Message");
  EXPECT_EQ(user.Boxes[0].Style, mb::Ok | mb::IconInformation | mb::TaskModal);
  EXPECT_EQ(user.Boxes[1].Caption, "Warning");
  EXPECT_EQ(user.Boxes[1].Style, mb::Ok | mb::IconWarning | mb::TaskModal);
  EXPECT_EQ(user.Boxes[2].Caption, "Query");
  EXPECT_EQ(user.Boxes[2].Style, mb::OkCancel | mb::IconQuestion | mb::TaskModal);
}

TEST(MessageBoxTest, BoxThatCannotBeShownBeepsAndRefuses) {
  TScriptedUser user;
  user.Answer(mb::NotShown);
  // The result 2 is the Windows code for Cancel, so a question that could not be shown reads as
  // refused.
  EXPECT_EQ(ShowMessageBox("Query", "x", mb::OkCancel), 2);
  EXPECT_EQ(user.Sounds, std::vector<TSound>{TSound::Warning});
  BeepDefault();
  EXPECT_EQ(user.Sounds.back(), TSound::Default);
}

TEST(MyFocusControlTest, RefusedFocusLeavesFlagClear) {
  TFakeEdit edit("");
  edit.Refuse = true;
  // The flag is set beforehand so that the check below proves MyFocusControl clears it, and not
  // that it was clear all along.
  Err.ErrorFlag = true;
  MyFocusControl(edit);
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Err.TrapFunction, "MyFocusControl");
  edit.Refuse = false;
  MyFocusControl(edit);
  EXPECT_EQ(edit.Focused, 1);
}

}  // namespace
