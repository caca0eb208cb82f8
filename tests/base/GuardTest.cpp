#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Guard.h"
#include "support/ScriptedUser.h"

namespace {

class GuardTest : public ::testing::Test {
 protected:
  void SetUp() override { Err.ClearError(); }
  TRecordedErrors Errors;
};

// Catches a guarded function that does not clear a flag left over from earlier.
TEST_F(GuardTest, SuccessClearsStaleFlagOnEntry) {
  Err.ErrorFlag = true;
  EXPECT_TRUE(GuardOutermost(TSite("Handler"), "Failed.", [] {}));
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches an inner operation that swallows its failure or leaves the flag set.
TEST_F(GuardTest, InnerOperationTrapsUndoesAndRethrows) {
  bool undone = false;
  EXPECT_THROW(GuardInner(
                   TSite("Inner"), [] { RaiseAndThrow(TSite("Raiser"), "Broken."); },
                   [&] { undone = true; }),
               TRaisedErr);
  EXPECT_TRUE(undone);
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Err.TrapFunction, "Inner");
  EXPECT_EQ(Err.RaiseFunction, "Raiser");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a quiet operation that passes its failure on or shows it.
TEST_F(GuardTest, QuietOperationKeepsRecordButClearsFlag) {
  EXPECT_FALSE(GuardQuiet(TSite("MyFocusControl"), [] { throw std::runtime_error("No."); }));
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Err.Description, "No.");
  EXPECT_EQ(Err.TrapFunction, "MyFocusControl");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches an outermost handler that shows before undoing, or shows twice.
TEST_F(GuardTest, OutermostUndoesThenShowsOnce) {
  std::vector<std::string> order;
  GuardOutermost(
      TSite("Handler"), "Failed to do it.", [] { throw std::runtime_error("x"); },
      [&] {
        order.push_back("undo");
        EXPECT_TRUE(Errors.Shown.empty());
      });
  order.push_back("shown " + std::to_string(Errors.Shown.size()));
  EXPECT_EQ(order, (std::vector<std::string>{"undo", "shown 1"}));
  EXPECT_EQ(Errors.Shown[0].Summary, "Failed to do it.");
}

// Catches a Load-style block that fails on a flag left by a report in place.
TEST_F(GuardTest, BlockThatReturnsOnNormalEndIgnoresFlag) {
  const bool failed = RunGuardedUntilException(TSite("TStoredTextList::Load"), [] {
    ReportInPlace(TSite("TStoredTextList::ReadInt"), "Invalid limits.", "S", "K");
  });
  EXPECT_FALSE(failed);
  EXPECT_TRUE(Err.ErrorFlag);
  EXPECT_EQ(Err.TrapFunction, "TStoredTextList::ReadInt");
}

// Catches nested blocks whose outer level loses the inner raise context.
TEST_F(GuardTest, NestedInnerLevelsKeepFirstRaiseAndLastTrap) {
  GuardOutermost(TSite("Outer"), "Failed.", [] {
    GuardInner(TSite("Middle"), [] {
      GuardInner(TSite("Innermost"), [] { throw std::logic_error("first"); });
    });
  });
  EXPECT_EQ(Err.Description, "first");
  EXPECT_EQ(Err.TrapFunction, "Outer");
}

}  // namespace
