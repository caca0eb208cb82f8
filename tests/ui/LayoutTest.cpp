// The window's geometry: the size and place it takes on a screen, the cell size and board
// font it derives from the paint box, and captions and labels that fit their controls in
// the font in use.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"
#include "ui/WindowGeometry.h"

namespace {

class LayoutTest : public TFormTest {};

// Catches a window rectangle that rounds instead of truncating, misses its minimum, or is
// not centred on the work area.
TEST(WindowGeometryTest, WorkAreaGivesTheWindowRectangle) {
  const struct {
    int Width, Height;
    TWindowRect Rect;
  } cases[] = {
      {1024, 738, {26, 37, 972, 664}},
      {640, 480, {-60, -30, 760, 540}},
      {800, 600, {20, 30, 760, 540}},
      {1280, 1024, {32, 51, 1216, 921}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height));
    const TWindowRect rect = FitWindowRect(c.Width, c.Height);
    EXPECT_EQ(rect.Left, c.Rect.Left);
    EXPECT_EQ(rect.Top, c.Rect.Top);
    EXPECT_EQ(rect.Width, c.Rect.Width);
    EXPECT_EQ(rect.Height, c.Rect.Height);
  }
}

// Catches a cell size or board font that rounds up, ignores the board size, or leaves a
// position in the strip beyond the cells naming a cell.
TEST_F(LayoutTest, CellSizeAndBoardFontComeFromThePaintBox) {
  TGridloreForm& form = Form();
  const struct {
    int Width, Height, Columns, Rows;
    int CellWidth, CellHeight, Points;
  } cases[] = {
      {415, 490, 15, 15, 27, 32, 16},
      {415, 495, 15, 15, 27, 33, 16},
      {415, 490, 30, 30, 13, 16, 8},
      {415, 490, 10, 20, 41, 24, 12},
      {871, 873, 15, 15, 58, 58, 29},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Width) + " x " + std::to_string(c.Height) + ", " +
                 std::to_string(c.Columns) + " x " + std::to_string(c.Rows));
    TestView(form).BoardPaintBox()->resize(c.Width, c.Height);
    TestView(form).Board().ColumnsCount = c.Columns;
    TestView(form).Board().RowsCount = c.Rows;
    form.UpdateCellSize();
    EXPECT_EQ(TestView(form).CellWidth(), c.CellWidth);
    EXPECT_EQ(TestView(form).CellHeight(), c.CellHeight);
    EXPECT_EQ(TestView(form).BoardPaintBox()->font().pointSize(), c.Points);
    EXPECT_TRUE(TestView(form).BoardPaintBox()->font().bold());
    const TCellSize size = CellSizeFor(c.Width, c.Height, c.Columns, c.Rows);
    EXPECT_EQ(size.CellWidth, c.CellWidth);
    EXPECT_EQ(size.CellHeight, c.CellHeight);
    EXPECT_EQ(size.FontPoints, c.Points);
  }
  // 15 columns of 27 pixels in 415: x = 404 is the last column, the 10 pixels from 405 are
  // no cell.
  TestView(form).BoardPaintBox()->resize(415, 490);
  TestView(form).Board().ColumnsCount = 15;
  TestView(form).Board().RowsCount = 15;
  form.UpdateCellSize();
  int column = -1;
  int row = -1;
  ASSERT_TRUE(form.CellAt(404, 0, column, row));
  EXPECT_EQ(column, 14);
  for (int x = 405; x < 415; ++x) EXPECT_FALSE(form.CellAt(x, 0, column, row)) << x;
  ASSERT_TRUE(form.CellAt(0, 479, column, row));
  EXPECT_EQ(row, 14);
  EXPECT_FALSE(form.CellAt(0, 480, column, row));
  EXPECT_FALSE(form.CellAt(-1, 0, column, row));
}

// Catches a window that is not sized and placed by the work area, or a board group box and
// paint box that do not stretch with it.
TEST_F(LayoutTest, FitWindowToScreenSizesTheWindowAndStretchesTheBoard) {
  TGridloreForm& form = Form();
  form.FitWindowToScreen();
  form.show();
  // The window fits itself once more when the window system has put its frame around it.
  QApplication::processEvents();
  const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
  const TWindowRect rect = FitWindowRect(work.width(), work.height());
  EXPECT_EQ(form.frameGeometry(), QRect(rect.Left, rect.Top, rect.Width, rect.Height));
  const QSize client = form.centralWidget()->size();
  EXPECT_EQ(client.width(), form.width());
  EXPECT_EQ(client.height() + form.menuBar()->height(), form.height());
  EXPECT_EQ(TestView(form).BoardGroupBox()->geometry(),
            QRect(330, 0, client.width() - 335, client.height() - 5));
  EXPECT_EQ(TestView(form).BoardPaintBox()->geometry(),
            QRect(5, 20, TestView(form).BoardGroupBox()->width() - 10,
                  TestView(form).BoardGroupBox()->height() - 25));
  EXPECT_EQ(TestView(form).CellWidth(), TestView(form).BoardPaintBox()->width() / 15);
  EXPECT_EQ(TestView(form).CellHeight(), TestView(form).BoardPaintBox()->height() / 15);
  // The other panels keep their design places.
  EXPECT_EQ(TestView(form).MainPanel()->geometry(), QRect(5, 5, 320, 150));
  EXPECT_EQ(TestView(form).LettersPanel()->geometry(), QRect(5, 160, 320, 320));
}

// Catches a window whose backing store is made only at its first drawing, so that the
// drawing also waits for the store's memory to come in: as soon as the window is shown,
// before any event is handled, its store has the window's size; and the first drawing
// keeps that store.
TEST_F(LayoutTest, TheShownWindowHasItsBackingStoreBeforeItsFirstDrawing) {
  TGridloreForm& form = Form();
  form.FitWindowToScreen();
  form.show();
  ASSERT_NE(form.backingStore(), nullptr);
  EXPECT_EQ(form.backingStore()->size(), form.size());
  const QPaintDevice* prepared = form.backingStore()->paintDevice();
  form.repaint();
  EXPECT_EQ(form.backingStore()->paintDevice(), prepared);
  EXPECT_EQ(form.backingStore()->size(), form.size());
}

// Where a control's text is drawn, in its parent's coordinates.
QRect TextRect(QWidget* widget, const QRect& inside, int textWidth, int textHeight) {
  return QRect(widget->mapToParent(inside.topLeft()), QSize(textWidth, textHeight));
}

// Fails when the text rectangle leaves the parent or lies under a sibling created after
// the control (which is drawn over it).
void ExpectUncovered(QWidget* widget, const QRect& text, const std::string& name) {
  QWidget* parent = widget->parentWidget();
  EXPECT_TRUE(parent->rect().contains(text)) << name << " leaves its parent";
  bool later = false;
  for (QObject* object : parent->children()) {
    if (object == widget) {
      later = true;
      continue;
    }
    auto* sibling = qobject_cast<QWidget*>(object);
    if (!later || sibling == nullptr || !sibling->isVisibleTo(parent)) continue;
    EXPECT_FALSE(sibling->geometry().intersects(text))
        << name << " is covered by " << sibling->metaObject()->className() << " "
        << sibling->objectName().toStdString();
  }
}

// Catches a caption or label that does not fit its control, or that a neighbour covers,
// in the font in use, with the longest texts the game shows.
TEST_F(LayoutTest, NoCaptionOrLabelIsClipped) {
  InstallShippedDictionaries();
  StartGame();
  TGridloreForm& form = Form();
  TestView(form).Dictionary().AddNewWord("ZZZ");
  TestView(form).Game().SetScore(2147483647);
  form.ShowScore(8000);
  // Seven of the widest letter: the longest word one move lays on an empty board.
  TestView(form).ValidWordLabel()->setText("Last word was NOT in the words list: \"WWWWWWW\"");
  TestView(form).LetterScoreLabel()->setText("Letter score 1000");
  SetStock("WMWMWMW");
  form.show();
  ASSERT_EQ(TestView(form).WordsInDictionaryLabel()->text().right(12), "; new words.");

  for (QLabel* label : form.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&form)) continue;
    const std::string name = label->objectName().isEmpty() ? label->text().toStdString()
                                                           : label->objectName().toStdString();
    SCOPED_TRACE(name);
    const QFontMetrics metrics(label->font());
    const QRect inside = label->contentsRect();
    if (label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height());
      ExpectUncovered(label, QRect(label->geometry().topLeft(), label->size()), name);
      continue;
    }
    const int width = metrics.horizontalAdvance(label->text());
    EXPECT_LE(width, inside.width());
    EXPECT_LE(metrics.height(), inside.height());
    if (qobject_cast<TStockLetterPanel*>(label) == nullptr) {
      ExpectUncovered(label, TextRect(label, inside, width, metrics.height()), name);
    }
  }

  for (QPushButton* button : form.findChildren<QPushButton*>()) {
    SCOPED_TRACE(button->text().toStdString());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect contents =
        button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics metrics(button->font());
    int needed = metrics.horizontalAdvance(QString(button->text()).remove('&'));
    if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    EXPECT_LE(needed, contents.width());
    EXPECT_LE(metrics.height(), contents.height());
  }

  for (QCheckBox* box : form.findChildren<QCheckBox*>()) {
    SCOPED_TRACE(box->text().toStdString());
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect contents = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QFontMetrics metrics(box->font());
    EXPECT_LE(metrics.horizontalAdvance(box->text()), contents.width());
    EXPECT_LE(metrics.height(), contents.height());
    ExpectUncovered(box, QRect(box->geometry().topLeft(), box->size()), box->text().toStdString());
  }

  for (QGroupBox* group : form.findChildren<QGroupBox*>()) {
    SCOPED_TRACE(group->title().toStdString());
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, group);
    EXPECT_TRUE(group->rect().contains(title));
    EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()), title.width());
  }
}

}  // namespace
