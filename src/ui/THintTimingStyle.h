#pragma once

#include <QColor>
#include <QImage>
#include <QProxyStyle>

// The application's style: the window system asks for a hint at once; THintTimer decides
// when it shows. It also draws the frame of a group box quicker where the base style draws
// it from a bordered picture, to the same pixels.
class THintTimingStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  // The base style's group box frame: the colour of its picture's middle, when all of the
  // middle is that colour and the picture's rows between its borders are alike, and whether
  // drawing the frame so was found to give the base style's pixels.
  struct TGroupBoxFrame {
    bool Known = false;
    bool Plain = false;
    QColor Inside;
  };

  // The inside laid over one colour of the target, as last found.
  struct TInsideOver {
    bool Known = false;
    bool Opaque = false;
    QRgb Under = 0;
    QImage::Format Format = QImage::Format_Invalid;
    QColor Fill;
  };

  bool DrawPlainGroupBoxFrame(const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const;
  QColor InsideFill(const QPainter* painter, const QRect& inside) const;
  int PlainFrameTop(const QStyleOption* option) const;
  void LearnGroupBoxFrame(const QStyleOption* option, const QWidget* widget) const;

  mutable TGroupBoxFrame GroupBoxFrame;
  mutable TInsideOver InsideOver;
};
