#include "THintTimingStyle.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// The picture the base style stretches over a group box: its border is this wide on every
// side.
constexpr int FrameBorder = 6;
// Rows drawn by the base style at one time stay below the count at which the painter hands
// its work to other threads, whose start costs more than the rows themselves.
constexpr int RowsAtOnce = 64;
// How far from the box's sides the fill of its inside keeps: the border and a little more,
// where the base style's stretched pieces meet.
constexpr int FrameSide = FrameBorder + 2;

QImage GroupBoxFramePicture() {
  return QPixmap(QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"))
      .toImage()
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A background of many colours, so that a column drawn in the wrong place or colour shows.
QImage PatternImage(const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < size.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < size.width(); ++x) {
      line[x] = qRgb((x * 37 + y * 11) & 0xff, (x * 5 + y * 53) & 0xff, (x * 97 + y * 29) & 0xff);
    }
  }
  return image;
}

// The row repeated down the given number of rows.
QImage RepeatedRow(const QImage& row, int rows) {
  QImage image(row.width(), rows, row.format());
  const auto bytes = static_cast<std::size_t>(row.bytesPerLine());
  for (int y = 0; y < rows; ++y) std::memcpy(image.scanLine(y), row.constScanLine(0), bytes);
  return image;
}

}  // namespace

int THintTimingStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void THintTimingStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                     QPainter* painter, const QWidget* widget) const {
  if (element == PE_FrameGroupBox && DrawPlainGroupBoxFrame(option, painter, widget)) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

// The base style stretches the middle of its picture over the inside of the box, a pixel
// at a time through the painter's image path (on several threads for a tall box). Where
// that middle is one colour, the inside is that colour laid over what is beneath: a fill.
// Where the picture's rows between its borders are alike, so are the rows of the box's
// sides beside the inside. The top and bottom, with a few pixels to spare, are the base
// style's own drawing.
int THintTimingStyle::PlainFrameTop(const QStyleOption* option) const {
  // Below the title and the frame's top border, whatever room the base style leaves for
  // them, with a few rows to spare.
  return option->rect.top() +
         std::max(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) +
         2 * FrameBorder + 8;
}

bool THintTimingStyle::DrawPlainGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                                              const QWidget* widget) const {
  const QRect rect = option->rect;
  const QRect inside(QPoint(rect.left() + FrameSide, PlainFrameTop(option)),
                     QPoint(rect.right() - FrameSide, rect.bottom() - FrameSide));
  if (inside.width() < 1 || inside.height() < 1) return false;
  // Only a plain painter: no scaling, rotation, opacity or other way of laying colours.
  if (painter->transform().type() > QTransform::TxTranslate || painter->opacity() != 1.0 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver ||
      painter->device() == nullptr || painter->device()->devicePixelRatio() != 1.0) {
    return false;
  }
  if (!GroupBoxFrame.Known) LearnGroupBoxFrame(option, widget);
  if (!GroupBoxFrame.Plain) return false;

  // The base style's drawing, a few rows at a time, of all but the inside.
  const auto drawBase = [&](const QRect& part) {
    for (int first = part.top(); first <= part.bottom(); first += RowsAtOnce) {
      painter->save();
      painter->setClipRect(QRect(part.left(), first, part.width(),
                                 std::min(RowsAtOnce, part.bottom() - first + 1)),
                           Qt::IntersectClip);
      QProxyStyle::drawPrimitive(PE_FrameGroupBox, option, painter, widget);
      painter->restore();
    }
  };
  drawBase(QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), inside.top() - 1)));
  drawBase(QRect(QPoint(rect.left(), inside.bottom() + 1), QPoint(rect.right(), rect.bottom())));
  // Beside the inside every row of the sides is alike: the base style's drawing of one row
  // over nothing, laid over each.
  QImage row(rect.width(), 1, QImage::Format_ARGB32_Premultiplied);
  row.fill(Qt::transparent);
  {
    QPainter rowPainter(&row);
    rowPainter.setRenderHints(painter->renderHints());
    rowPainter.translate(-rect.left(), -inside.top());
    QProxyStyle::drawPrimitive(PE_FrameGroupBox, option, &rowPainter, widget);
  }
  const int bandRows = std::min(RowsAtOnce, inside.height());
  const QImage left = RepeatedRow(row.copy(0, 0, inside.left() - rect.left(), 1), bandRows);
  const QImage right =
      RepeatedRow(row.copy(inside.right() + 1 - rect.left(), 0, rect.right() - inside.right(), 1),
                  bandRows);
  const QColor insideFill = InsideFill(painter, inside);
  for (int first = inside.top(); first <= inside.bottom(); first += RowsAtOnce) {
    const int rows = std::min(RowsAtOnce, inside.bottom() - first + 1);
    painter->drawImage(QPoint(rect.left(), first), left, QRect(0, 0, left.width(), rows));
    painter->drawImage(QPoint(inside.right() + 1, first), right, QRect(0, 0, right.width(), rows));
    painter->fillRect(QRect(inside.left(), first, inside.width(), rows), insideFill);
  }
  return true;
}

// Where every pixel beneath the inside is one colour, the inside laid over it is one opaque
// colour too, which fills without blending: the target's pixels are read to find out. The
// colour is the painter's own blend of the inside over that pixel.
QColor THintTimingStyle::InsideFill(const QPainter* painter, const QRect& inside) const {
  const QColor blended = GroupBoxFrame.Inside;
  QPaintEngine* engine = painter->paintEngine();
  if (engine == nullptr || engine->type() != QPaintEngine::Raster) return blended;
  const QPaintDevice* target = engine->paintDevice();
  if (target == nullptr || target->devType() != QInternal::Image) return blended;
  const auto* image = static_cast<const QImage*>(target);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) {
    return blended;
  }
  if (image->devicePixelRatio() != 1.0) return blended;
  const QTransform& transform = painter->deviceTransform();
  if (transform.type() > QTransform::TxTranslate || transform.dx() != std::floor(transform.dx()) ||
      transform.dy() != std::floor(transform.dy())) {
    return blended;
  }
  const QRect beneath = inside.translated(static_cast<int>(transform.dx()),
                                          static_cast<int>(transform.dy())) &
                        image->rect();
  if (beneath.isEmpty()) return blended;
  const auto* first = reinterpret_cast<const QRgb*>(image->constScanLine(beneath.top())) +
                      beneath.left();
  const QRgb under = first[0];
  if (!std::all_of(first, first + beneath.width(), [under](QRgb pixel) { return pixel == under; })) {
    return blended;
  }
  const auto bytes = static_cast<std::size_t>(beneath.width()) * sizeof(QRgb);
  for (int y = beneath.top() + 1; y <= beneath.bottom(); ++y) {
    if (std::memcmp(reinterpret_cast<const QRgb*>(image->constScanLine(y)) + beneath.left(), first,
                    bytes) != 0) {
      return blended;
    }
  }
  if (!InsideOver.Known || InsideOver.Under != under || InsideOver.Format != format) {
    // A few rows long enough for every way the painter blends a run of pixels, each one
    // checked to come out the same.
    QImage probe(131, 3, format);
    probe.fill(under);
    {
      QPainter probePainter(&probe);
      probePainter.fillRect(probe.rect(), blended);
    }
    const QRgb result = probe.pixel(0, 0);
    bool alike = true;
    for (int y = 0; y < probe.height() && alike; ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(probe.constScanLine(y));
      alike = std::all_of(line, line + probe.width(), [result](QRgb pixel) { return pixel == result; });
    }
    InsideOver = {true, alike && qAlpha(result) == 255, under, format, QColor::fromRgb(result)};
  }
  return InsideOver.Opaque ? InsideOver.Fill : blended;
}

// Whether the middle of the picture is one colour and its rows alike, and whether drawing
// the frame so gives exactly the base style's pixels: both ways are drawn once on a small
// box over a many-coloured background.
void THintTimingStyle::LearnGroupBoxFrame(const QStyleOption* option, const QWidget* widget) const {
  GroupBoxFrame.Known = true;
  GroupBoxFrame.Plain = false;
  const QImage picture = GroupBoxFramePicture();
  if (picture.isNull() || picture.width() <= 2 * FrameBorder ||
      picture.height() <= 2 * FrameBorder) {
    return;
  }
  // Every row between the borders alike, and the middle of them one colour.
  const auto bytes = static_cast<std::size_t>(picture.width()) * sizeof(QRgb);
  for (int y = FrameBorder; y < picture.height() - FrameBorder; ++y) {
    if (std::memcmp(picture.constScanLine(y), picture.constScanLine(FrameBorder), bytes) != 0) {
      return;
    }
  }
  // The rows being alike, the first of them tells for all.
  const auto* middle = reinterpret_cast<const QRgb*>(picture.constScanLine(FrameBorder));
  const QRgb inside = middle[picture.width() / 2];
  if (!std::all_of(middle + FrameBorder, middle + picture.width() - FrameBorder,
                   [inside](QRgb pixel) { return pixel == inside; })) {
    return;
  }
  GroupBoxFrame.Inside = QColor::fromRgba(inside);

  // The option as it came, for a small box.
  QStyleOptionFrame frameProbe;
  QStyleOption plainProbe;
  QStyleOption* probe = &plainProbe;
  if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
    frameProbe = *frame;
    probe = &frameProbe;
  } else {
    plainProbe = *option;
  }
  probe->rect = QRect(3, 2, 137, PlainFrameTop(option) - option->rect.top() + 30);
  const QSize size(probe->rect.right() + 4, probe->rect.bottom() + 4);
  QImage base = PatternImage(size);
  QImage plain = base;
  {
    QPainter painter(&base);
    QProxyStyle::drawPrimitive(PE_FrameGroupBox, probe, &painter, widget);
  }
  GroupBoxFrame.Plain = true;
  {
    QPainter painter(&plain);
    GroupBoxFrame.Plain = DrawPlainGroupBoxFrame(probe, &painter, widget);
  }
  GroupBoxFrame.Plain = GroupBoxFrame.Plain && plain == base;
}
