#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <array>
#include <functional>

// The colours of the board's cells: loose letters on the window background, fixed letters
// and empty cells on the button face, letters in the window-text colour.
struct TBoardCellColours {
  QColor Loose;
  QColor Fixed;
  QColor Letter;

  bool operator==(const TBoardCellColours&) const = default;
};

// What a cell that holds a letter shows besides it, drawn over the letter and under the
// outline; it leaves the painter as it found it.
using TCellDecoration = std::function<void(QPainter& painter, const QRect& cell, char letter)>;

// Draws one board cell into the rectangle on the painter, which holds the board font and
// no clipping of its own: the fill, the letter (0 for none) centred by its measured size and
// clipped to the cell, its decoration, and the black one-pixel outline.
void PaintBoardCell(QPainter& painter, const QRect& rect, char letter, bool loose,
                    const TBoardCellColours& colours, const TCellDecoration& decorate = {});

// Where a letter drawn with the painter's font into the text box (left, top, advance width,
// font height) puts its ink: the glyph's tight bounds.
QRect LetterInk(const QFontMetrics& metrics, const QRect& textBox, const QString& text);
// The letter's ink in a board cell, where PaintBoardCell draws it.
QRect BoardLetterInk(const QFontMetrics& metrics, const QRect& cell, char letter);

// A tile's value: in the bottom-right corner, inside the outline, two pixels clear of the
// letter's ink (so that neither's edge pixels touch the other's), in the letter's face at the largest pixel size from the wanted one down to
// MinValuePixels at which it fits so. Where it fits at no size, the tile shows no value.
inline constexpr int MinValuePixels = 6;
struct TTileValueLayout {
  bool Shown = false;
  QString Text;
  QFont Font;
  // The box to draw the value in, left and top aligned, and the ink it gives.
  QRect TextBox;
  QRect Ink;
};
TTileValueLayout LayOutTileValue(const QRect& tile, const QRect& letterInk, const QFont& letterFont,
                                 int wantedPixels, const QString& value);
// Draws the laid-out value; leaves the painter as it found it.
void PaintTileValue(QPainter& painter, const TTileValueLayout& layout, const QColor& colour);

// Pictures of whole cells, each drawn once by PaintBoardCell and then copied wherever a
// cell of that look is painted, while the cell size, the font, the colours and the kind of
// target stay the same. A copy gives the very pixels that drawing the cell there would give,
// so pictures are used only on targets where that holds: plain 32-bit raster images at one
// device pixel per pixel, moved by whole pixels, with opaque colours.
class TCodePage;

class TBoardCellPictures {
 public:
  // Whether pictures can stand in for drawing on this painter, with the painter's font;
  // drops the pictures that no longer fit.
  bool Prepare(const QPainter& painter, QSize cellSize, const TBoardCellColours& colours);
  // The picture of a cell; only after Prepare gave true. The mark tells what the decoration
  // draws for the letter: a picture drawn under another mark is drawn again.
  const QImage& Picture(char letter, bool loose, int mark, const TCellDecoration& decorate);

 private:
  struct TLook {
    QSize CellSize;
    QFont Font;
    TBoardCellColours Colours;
    QImage::Format Format = QImage::Format_Invalid;
    int DpiX = 0;
    int DpiY = 0;
    QPainter::RenderHints Hints;
    // What the letter bytes are.
    const TCodePage* CodePage = nullptr;

    bool operator==(const TLook&) const = default;
  };

  TLook Look;
  std::array<QImage, 512> Pictures;
  std::array<int, 512> Marks{};
};
