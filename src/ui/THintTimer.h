#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

inline constexpr int HintPause = 400;
inline constexpr int HintHidePause = 100000;
inline constexpr int HintShortPause = 200;

// The game's hint timing for the whole application: a hint shows 400 ms after the mouse
// comes to rest on a control, 200 ms when it moves on from a control whose hint was
// showing, and stays 100000 ms.
class THintTimer : public QObject {
  Q_OBJECT

 public:
  explicit THintTimer(QObject* parent);
  // The pause before the hint that is waiting to show; 0 when none waits.
  int PendingPause() const { return Timer.isActive() ? Pause : 0; }
  QWidget* PendingWidget() const { return Widget; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowHint();

  QTimer Timer;
  QPointer<QWidget> Widget;
  int Pause = 0;
  bool HintShowingAtLeave = false;
  QElapsedTimer SinceLeave;
};
