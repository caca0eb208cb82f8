/*
 * Checks the text conversions and comparisons, most of them with table rows or single bytes at the
 * edge of a rule. TryStrToInt and StrToInt are run on the same rows, so they must agree on which
 * texts are numbers: one returns false where the other throws TConvertError.
 */
#include <gtest/gtest.h>

#include "base/Text.h"

namespace {

// Catches conversions that accept trailing text or overflow silently.
TEST(TextTest, StrToIntAcceptsOnlyLeadingSpacesSignAndDigits) {
  struct Row {
    const char* Text;
    bool Valid;
    int Value;
  };
  const Row rows[] = {{"12", true, 12},          {" 12", true, 12},
                      {"12 ", false, 0},         {"-5", true, -5},
                      {"+7", true, 7},           {"", false, 0},
                      {"-", false, 0},           {"abc", false, 0},
                      {"2147483647", true, 2147483647},
                      {"2147483648", false, 0},  {"-2147483648", true, -2147483647 - 1},
                      {"-2147483649", false, 0}, {"0x10", false, 0},
                      {"99999999999999999999", false, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Text);
    std::int32_t value = -1;
    EXPECT_EQ(TryStrToInt(row.Text, value), row.Valid);
    if (row.Valid) {
      EXPECT_EQ(value, row.Value);
      EXPECT_EQ(StrToInt(row.Text), row.Value);
    } else {
      EXPECT_THROW(StrToInt(row.Text), TConvertError);
    }
  }
}

TEST(TextTest, FlagsAreExactlyTrueOrFalse) {
  EXPECT_EQ(BoolToText(true), "TRUE");
  EXPECT_EQ(BoolToText(false), "FALSE");
  EXPECT_TRUE(TextToBool("TRUE"));
  for (const char* text : {"true", "True", "1", "TRUE ", ""}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(TextToBool(text));
  }
}

// Catches a case-insensitive compare that folds only ASCII or folds too much.
TEST(TextTest, AnsiComparisonFoldsCodePageLetterPairs) {
  EXPECT_TRUE(SameTextAnsi("cat", "CAT"));
  EXPECT_TRUE(SameTextAnsi("\xe9t\xe9", "\xc9T\xc9"));  // été
  // In code page 1252 these bytes are a small and a capital S with caron.
  EXPECT_TRUE(SameTextAnsi("\x9a", "\x8a"));
  // These two differ by 0x20, just as the accented pairs do, so folding by that offset alone would
  // wrongly match them.
  EXPECT_FALSE(SameTextAnsi("\xf7", "\xd7"));  // division and multiplication signs
  EXPECT_FALSE(SameTextAnsi("CAT ", "CAT"));
  EXPECT_FALSE(SameTextAscii("\xe9", "\xc9"));
}

TEST(TextTest, ReverseTextAndCodePageDecoding) {
  EXPECT_EQ(ReverseText("TAC"), "CAT");
  EXPECT_EQ(ReverseText(""), "");
  EXPECT_EQ(Cp1252ToUtf8("A\xe9\x80"), "A\xc3\xa9\xe2\x82\xac");
}

}  // namespace
