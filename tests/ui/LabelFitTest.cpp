// A label's text fitted to its place when the fitted sizes of texts are kept: every text,
// width and font ends in the size and hint that fitting it afresh gives.
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>

#include "ui/Fonts.h"

namespace {

struct TFitStep {
  const char* Name;
  QString Text;
  int Width;
  int PixelSize;  // the label's font before the step; 0: as the step before left it
};

// The font size and hint that fitting the text gives, found without SetLabelText: the
// largest size from the design size down to 8 at which the label's size hint fits its width,
// and the text as the hint when none does.
std::pair<int, QString> FreshFit(const QLabel& like, const QString& text, int designSize) {
  QWidget parent;
  QLabel label(&parent);
  label.setTextFormat(like.textFormat());
  label.setGeometry(like.geometry());
  label.setText(text);
  QFont font = like.font();
  for (int size = designSize; size >= 8; --size) {
    font.setPixelSize(size);
    label.setFont(font);
    if (label.sizeHint().width() <= label.width()) return {size, QString()};
  }
  return {8, text};
}

// Catches a kept size given to another width or another design font, a hint left from a
// long text on a short one, and a shrunk font kept when a short text follows a long one.
TEST(LabelFitTest, KeptFitsGiveWhatAFreshFitGives) {
  const QString longText = QStringLiteral("Last word was NOT in the words list: \"WWWWWWW\"");
  const std::vector<TFitStep> steps = {
      {"a short text", QStringLiteral("Letter score 1"), 135, 0},
      {"a long one shrinks", longText, 135, 0},
      {"the short one again", QStringLiteral("Letter score 1"), 135, 0},
      {"the long one again", longText, 135, 0},
      {"the long one in a wider place", longText, 300, 0},
      {"the long one back in the narrow place", longText, 135, 0},
      {"the short one once more", QStringLiteral("Letter score 10"), 135, 0},
  };
  QWidget parent;
  QLabel label(&parent);
  label.setFont(DesignFont(11));
  label.setTextFormat(Qt::PlainText);
  label.setGeometry(10, 10, 135, 17);
  for (int round = 0; round < 2; ++round) {
    for (const TFitStep& step : steps) {
      SCOPED_TRACE(std::string(step.Name) + (round == 0 ? "" : ", kept"));
      label.resize(step.Width, 17);
      SetLabelText(&label, step.Text);
      const auto [size, hint] = FreshFit(label, step.Text, 11);
      EXPECT_EQ(label.font().pixelSize(), size);
      EXPECT_EQ(label.toolTip(), hint);
    }
  }
  // The long text does shrink, or the steps above would not tell a kept size from none.
  label.resize(135, 17);
  SetLabelText(&label, longText);
  EXPECT_LT(label.font().pixelSize(), 11);
}

// Catches a kept size taken for a label of another design font at the same text and width.
TEST(LabelFitTest, AnotherDesignFontIsFittedOnItsOwn) {
  QWidget parent;
  QLabel small(&parent);
  QLabel big(&parent);
  small.setFont(DesignFont(9));
  big.setFont(DesignFont(14));
  for (QLabel* label : {&small, &big}) label->setGeometry(0, 0, 120, 20);
  const QString text = QStringLiteral("Score 123456; possible score now 7");
  SetLabelText(&small, text);
  SetLabelText(&big, text);
  EXPECT_EQ(big.font().pixelSize(), FreshFit(big, text, 14).first);
  EXPECT_EQ(small.font().pixelSize(), FreshFit(small, text, 9).first);
  EXPECT_LE(small.font().pixelSize(), 9);
}

}  // namespace
