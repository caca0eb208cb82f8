// The game's style draws a group box's frame by a quicker way than its base style: the
// pixels must be the base style's, whatever the box's size, title and background.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

#include <memory>

#include "UiTestMain.h"
#include "ui/Fonts.h"
#include "ui/THintTimingStyle.h"

namespace {

// What the box is drawn onto: one colour; bands of colours; one colour but for a few
// single pixels, in the middle and near the corners where the box's inside ends.
enum class TBackground { Plain, Patterned, Spotted };

// The box drawn by the style onto a background of the given kind.
QImage Drawn(QStyle& style, const QSize& size, const QString& title, TBackground background,
             QImage::Format format) {
  QGroupBox box(title);
  box.setFont(DesignFont(11));
  box.setStyle(&style);
  box.resize(size);
  QImage image(size, format);
  image.fill(box.palette().color(QPalette::Button));
  if (background == TBackground::Patterned) {
    QPainter painter(&image);
    for (int y = 0; y < size.height(); y += 7) {
      painter.fillRect(0, y, size.width(), 3,
                       QColor(40 + y % 200, 90, 200 - y % 150, 128 + y % 127));
    }
  } else if (background == TBackground::Spotted) {
    const QPoint spots[] = {{size.width() / 2, size.height() / 2},
                            {size.width() - 9, size.height() - 9},
                            {8, size.height() - 9},
                            {size.width() - 9, size.height() / 3}};
    for (const QPoint& spot : spots) {
      if (image.rect().contains(spot)) image.setPixel(spot, qRgb(0, 0, 0));
    }
  }
  box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// Catches a frame whose inside, sides or bottom differ by a pixel from the base style's:
// tall boxes (whose inside the base style draws on several threads), small ones that take
// the base style's way, boxes with and without a title, on plain, patterned and spotted
// backgrounds (a one-colour background lets the inside be filled without blending).
TEST(GroupBoxFrameTest, TheFrameHasTheBaseStylesPixels) {
  TestApplication();
  // The base style is the one the game's style stands on, once a window has set it.
  const auto* current = qobject_cast<const QProxyStyle*>(QApplication::style());
  const QString name = (current != nullptr ? current->baseStyle() : QApplication::style())->name();
  const std::unique_ptr<QStyle> base(QStyleFactory::create(name));
  ASSERT_NE(base, nullptr);
  THintTimingStyle game(name);
  const QSize sizes[] = {{300, 135}, {300, 165}, {881, 898}, {425, 515}, {1200, 60},
                         {40, 40},   {13, 200},  {97, 301},  {2, 2}};
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
    for (const QSize& size : sizes) {
      for (const QString& title : {QStringLiteral("Board"), QString()}) {
        for (const TBackground background :
             {TBackground::Plain, TBackground::Patterned, TBackground::Spotted}) {
          SCOPED_TRACE(std::to_string(size.width()) + " x " + std::to_string(size.height()) +
                       (title.isEmpty() ? ", no title" : ", titled") + ", background " +
                       std::to_string(static_cast<int>(background)) + ", format " +
                       std::to_string(format));
          const QImage expected = Drawn(*base, size, title, background, format);
          const QImage drawn = Drawn(game, size, title, background, format);
          EXPECT_TRUE(drawn == expected);
        }
      }
    }
  }
}

}  // namespace
