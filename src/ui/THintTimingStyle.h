#pragma once

#include <QProxyStyle>

// The application's style with the game's hint timing: 400 ms before a hint shows and
// 200 ms before the next one when moving between controls.
class THintTimingStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
};

inline constexpr int HintPause = 400;
inline constexpr int HintHidePause = 100000;
inline constexpr int HintShortPause = 200;
