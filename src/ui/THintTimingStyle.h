#pragma once

#include <QProxyStyle>

// The application's style: the window system asks for a hint at once; THintTimer decides
// when it shows.
class THintTimingStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};
