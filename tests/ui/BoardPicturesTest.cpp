// The board painted from cell pictures against the board drawn cell by cell.
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"

namespace {

class BoardPicturesTest : public TFormTest {
 protected:
  // Every letter the board can show, loose and fixed, and empty cells.
  void FillBoard(int columns, int rows) {
    TBoard& board = TestView(Form()).Board();
    board.ColumnsCount = columns;
    board.RowsCount = rows;
    board.ClearBoard(columns, rows);
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\xC4\xD6\xDC\xC9\x8A\x9F";
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        const int n = row * columns + column;
        if (n % 11 == 10) continue;
        board.SetCell(column, row, letters[static_cast<std::size_t>(n) % letters.size()],
                      n % 3 == 0);
      }
    }
  }
  // The cells drawn one by one, as the painter finds them.
  QImage DrawnCellByCell(QImage::Format format) {
    QImage image(TestView(Form()).BoardPaintBox()->size(), format);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setFont(TestView(Form()).BoardPaintBox()->font());
    for (int row = 0; row < TestView(Form()).Board().RowsCount; ++row) {
      for (int column = 0; column < TestView(Form()).Board().ColumnsCount; ++column) {
        Form().PaintCell(painter, column, row);
      }
    }
    return image;
  }
  QImage Painted(QImage::Format format) {
    QImage image(TestView(Form()).BoardPaintBox()->size(), format);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    Form().BoardPaintBoxPaint(painter);
    return image;
  }
};

// Catches cell pictures that differ in any pixel from drawing the cell in its place: a
// letter placed, clipped or blended otherwise, a picture of a stale size or font, or one
// reused for another letter.
TEST_F(BoardPicturesTest, PicturesGiveTheSamePixelsAsDrawingEachCell) {
  const struct {
    int Columns;
    int Rows;
    QSize PaintBox;
  } boards[] = {{30, 30, {871, 873}}, {15, 15, {415, 490}}, {10, 30, {200, 900}},
                {30, 10, {300, 700}}, {12, 17, {415, 490}}, {10, 10, {1200, 950}}};
  TGridloreForm& form = Form();
  for (const auto& board : boards) {
    SCOPED_TRACE(std::to_string(board.Columns) + " x " + std::to_string(board.Rows) + " in " +
                 std::to_string(board.PaintBox.width()) + " x " +
                 std::to_string(board.PaintBox.height()));
    TestView(form).BoardPaintBox()->resize(board.PaintBox);
    FillBoard(board.Columns, board.Rows);
    form.UpdateCellSize();
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
      SCOPED_TRACE(format);
      const QImage expected = DrawnCellByCell(format);
      EXPECT_TRUE(Painted(format) == expected);
      // The second paint takes every picture from the first.
      EXPECT_TRUE(Painted(format) == expected);
    }
  }
}

// Catches pictures that keep the letter values after they are switched off, miss them once
// they are on, or keep an old value after the dictionary's scores changed.
TEST_F(BoardPicturesTest, PicturesFollowTheLetterValues) {
  TGridloreForm& form = Form();
  TestView(form).BoardPaintBox()->resize(871, 873);
  FillBoard(15, 15);
  form.UpdateCellSize();
  const QImage without = Painted(QImage::Format_RGB32);
  for (const bool shown : {true, false, true}) {
    SCOPED_TRACE(shown);
    TestView(form).Extras().Options.SetShowLetterValues(shown);
    const QImage expected = DrawnCellByCell(QImage::Format_RGB32);
    EXPECT_EQ(expected == without, !shown);
    EXPECT_TRUE(Painted(QImage::Format_RGB32) == expected);
  }
  TestView(form).Dictionary().Tables.LetterScores[0] += 7;
  EXPECT_TRUE(Painted(QImage::Format_RGB32) == DrawnCellByCell(QImage::Format_RGB32));
}

// Catches a repaint of part of the board that paints other cells or leaves one out, and a
// widget paint (the window system's way) that differs from the board's own paint.
TEST_F(BoardPicturesTest, PaintEventOfACellPaintsThatCellAlone) {
  TGridloreForm& form = Form();
  TestView(form).BoardPaintBox()->resize(871, 873);
  FillBoard(30, 30);
  form.UpdateCellSize();
  QPixmap whole(TestView(form).BoardPaintBox()->size());
  whole.fill(Qt::magenta);
  TestView(form).BoardPaintBox()->render(&whole);
  const QImage expected = DrawnCellByCell(QImage::Format_RGB32);
  const QRect cells(0, 0, 30 * TestView(form).CellWidth(), 30 * TestView(form).CellHeight());
  EXPECT_TRUE(whole.toImage().convertToFormat(QImage::Format_RGB32).copy(cells) ==
              expected.copy(cells));

  QPixmap one(TestView(form).BoardPaintBox()->size());
  one.fill(Qt::magenta);
  const QRect cell = form.CellRect(12, 17);
  TestView(form).BoardPaintBox()->render(&one, QPoint(), QRegion(cell));
  // The area rendered lands at the top left of the target.
  const QImage image = one.toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(image.copy(QRect(QPoint(0, 0), cell.size())) == expected.copy(cell));
  EXPECT_EQ(image.pixel(cell.width(), 0), qRgb(255, 0, 255));
  EXPECT_EQ(image.pixel(0, cell.height()), qRgb(255, 0, 255));
}

}  // namespace
