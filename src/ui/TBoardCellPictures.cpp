/*
 * Paints board cells and their small values, and keeps ready-drawn cell pictures for copying.
 * TBoardCellPictures draws through PaintBoardCell, so a picture and a directly painted cell come
 * from the same steps. Prepare has to return true for the current painter before Picture is
 * called, since it sets the size, font, colours and resolution that Picture uses. For values, the
 * ink functions find the pixels a letter occupies, LayOutTileValue fits the value around them, and
 * PaintTileValue draws that layout.
 */
#include "TBoardCellPictures.h"

#include <QPaintEngine>
#include <cmath>

#include "DisplayText.h"

void PaintBoardCell(QPainter& painter, const QRect& rect, char letter, bool loose,
                    const TBoardCellColours& colours, const TCellDecoration& decorate) {
  painter.fillRect(rect, loose ? colours.Loose : colours.Fixed);
  if (letter != 0) {
    const QString text = LetterText(letter);
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    // A letter wider than its cell starts left of it (cell 20, letter 24: offset -2) and would
    // spill into the neighbours without the clip.
    painter.setClipRect(rect);
    painter.setPen(colours.Letter);
    painter.drawText(QRect(rect.left() + (rect.width() - width) / 2,
                           rect.top() + (rect.height() - height) / 2, width, height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setClipping(false);
    if (decorate) decorate(painter, rect, letter);
  }
  const int left = rect.left();
  const int top = rect.top();
  const int right = left + rect.width();
  const int bottom = top + rect.height();
  painter.setPen(QPen(Qt::black, 0));
  const QPoint outline[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1},
                            {left, bottom - 1}, {left, top}};
  painter.drawPolyline(outline, 5);
}

// Tight bounds count from the baseline, negative above it, so the box's top plus the ascent is
// added: top 5, ascent 12 and an ink top of -9 give 8.
QRect LetterInk(const QFontMetrics& metrics, const QRect& textBox, const QString& text) {
  return metrics.tightBoundingRect(text).translated(textBox.left(),
                                                    textBox.top() + metrics.ascent());
}

QRect BoardLetterInk(const QFontMetrics& metrics, const QRect& cell, char letter) {
  const QString text = LetterText(letter);
  // The same centring as in PaintBoardCell; if the two differ, the value is laid out around a
  // letter that is drawn elsewhere.
  const int width = metrics.horizontalAdvance(text);
  const int height = metrics.height();
  const QRect box(cell.left() + (cell.width() - width) / 2,
                  cell.top() + (cell.height() - height) / 2, width, height);
  // The letter is clipped to its cell.
  return LetterInk(metrics, box, text) & cell;
}

TTileValueLayout LayOutTileValue(const QRect& tile, const QRect& letterInk, const QFont& letterFont,
                                 int wantedPixels, const QString& value) {
  // The edge pixels of a glyph's ink may fall one pixel outside its tight bounds: the value
  // keeps a pixel free of the outline and two of the letter's bounds.
  const QRect room = tile.adjusted(2, 2, -2, -2);
  const QRect keepOff = letterInk.isEmpty() ? QRect() : letterInk.adjusted(-2, -2, 2, 2);
  for (int pixels = wantedPixels; pixels >= MinValuePixels; --pixels) {
    TTileValueLayout layout;
    layout.Text = value;
    layout.Font = letterFont;
    layout.Font.setPixelSize(pixels);
    const QFontMetrics metrics(layout.Font);
    const QRect ink = metrics.tightBoundingRect(value);
    if (ink.isEmpty()) continue;
    // The ink's bottom-right pixel on the room's.
    const int left = room.right() - ink.right();
    // Ink bounds count from the baseline: with room.bottom() 27 and ink.bottom() -1 the baseline
    // is 28, which puts the last ink row on 27.
    const int baseline = room.bottom() - ink.bottom();
    layout.Ink = ink.translated(left, baseline);
    // The corner stays fixed while the sizes go down, so the first size that passes is the largest
    // that fits.
    if (!room.contains(layout.Ink) || layout.Ink.intersects(keepOff)) continue;
    layout.TextBox = QRect(left, baseline - metrics.ascent(), metrics.horizontalAdvance(value),
                           metrics.height());
    layout.Shown = true;
    return layout;
  }
  return {};
}

void PaintTileValue(QPainter& painter, const TTileValueLayout& layout, const QColor& colour) {
  if (!layout.Shown) return;
  painter.save();
  painter.setFont(layout.Font);
  painter.setPen(colour);
  // One pixel more than the ink, for soft glyph edges; the outline stays untouched, as the ink
  // ends two pixels inside the tile's edge.
  painter.setClipRect(layout.Ink.adjusted(-1, -1, 1, 1));
  painter.drawText(layout.TextBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, layout.Text);
  painter.restore();
}

namespace {

bool WholePixelMove(const QTransform& transform) {
  return transform.type() <= QTransform::TxTranslate &&
         transform.dx() == std::floor(transform.dx()) && transform.dy() == std::floor(transform.dy());
}

}  // namespace

bool TBoardCellPictures::Prepare(const QPainter& painter, QSize cellSize,
                                 const TBoardCellColours& colours) {
  QPaintEngine* engine = painter.paintEngine();
  const QPaintDevice* device = painter.device();
  if (engine == nullptr || device == nullptr || engine->type() != QPaintEngine::Raster) return false;
  // On a widget the painter's device is the widget, while the engine may draw into an image behind
  // it. That image's format matters here, and devType() must confirm it before the cast.
  const QPaintDevice* target = engine->paintDevice();
  if (target == nullptr || target->devType() != QInternal::Image) return false;
  const auto* image = static_cast<const QImage*>(target);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  if (image->devicePixelRatio() != 1.0 || device->devicePixelRatio() != 1.0) return false;
  if (!WholePixelMove(painter.deviceTransform())) return false;
  if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0) {
    return false;
  }
  if (colours.Loose.alpha() != 255 || colours.Fixed.alpha() != 255) return false;
  if (cellSize.width() <= 0 || cellSize.height() <= 0) return false;

  TLook look{cellSize,          painter.font(),         colours, format,
             device->logicalDpiX(), device->logicalDpiY(), painter.renderHints(),
             &LettersCodePage()};
  if (look == Look) return true;
  // A picture takes the target's resolution, so that the font comes out in the same size.
  QImage probe(1, 1, format);
  // Dots per metre are whole numbers, so the resolution must survive rounding: 96 dpi gives
  // 3779.5, stored as 3780, which reads back as 96. A refusal leaves the old look and pictures in
  // place.
  probe.setDotsPerMeterX(static_cast<int>(std::lround(look.DpiX / 0.0254)));
  probe.setDotsPerMeterY(static_cast<int>(std::lround(look.DpiY / 0.0254)));
  if (probe.logicalDpiX() != look.DpiX || probe.logicalDpiY() != look.DpiY) return false;
  Look = look;
  Pictures.fill(QImage());
  return true;
}

const QImage& TBoardCellPictures::Picture(char letter, bool loose, int mark,
                                          const TCellDecoration& decorate) {
  // Two entries per byte, fixed then loose: 'A' (65) has 130 and 131. Without the unsigned cast a
  // byte above 127 could turn negative and index outside the 512 entries.
  const std::size_t index =
      static_cast<std::size_t>(static_cast<unsigned char>(letter)) * 2 + (loose ? 1 : 0);
  QImage& picture = Pictures[index];
  if (picture.isNull() || Marks[index] != mark) {
    Marks[index] = mark;
    // A new QImage holds undefined pixels; the opaque fill in PaintBoardCell covers them. The
    // resolution is set before the painter opens, as it decides how large a point-sized font comes
    // out.
    picture = QImage(Look.CellSize, Look.Format);
    picture.setDotsPerMeterX(static_cast<int>(std::lround(Look.DpiX / 0.0254)));
    picture.setDotsPerMeterY(static_cast<int>(std::lround(Look.DpiY / 0.0254)));
    QPainter painter(&picture);
    painter.setRenderHints(Look.Hints);
    painter.setFont(Look.Font);
    PaintBoardCell(painter, QRect(QPoint(0, 0), Look.CellSize), letter, loose, Look.Colours,
                   decorate);
  }
  return picture;
}
