/*
 * Holds tooltips back for a set pause. The filter swallows a ToolTip event, remembers the control
 * and starts a single-shot timer, whose timeout shows the text at the cursor. Leaving that
 * control, pressing on it or hiding it stops the timer. Leaving also notes whether a hint was
 * visible, which the next ToolTip event reads to choose its pause.
 */
#include "THintTimer.h"

#include <QCursor>
#include <QEvent>
#include <QToolTip>

THintTimer::THintTimer(QObject* parent) : QObject(parent) {
  Timer.setSingleShot(true);
  connect(&Timer, &QTimer::timeout, this, &THintTimer::ShowHint);
}

bool THintTimer::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  switch (event->type()) {
    case QEvent::ToolTip: {
      if (widget->toolTip().isEmpty()) return false;
      if (QToolTip::isVisible() && QToolTip::text() == widget->toolTip()) return true;
      // A repeated request for the control already waiting must not restart the timer, or its hint
      // would be put off again.
      if (Timer.isActive() && Widget == widget) return true;
      // Moving on from a control whose hint was showing takes the short pause.
      const bool shortPause =
          QToolTip::isVisible() ||
          (HintShowingAtLeave && SinceLeave.isValid() && SinceLeave.elapsed() < HintPause);
      Pause = shortPause ? HintShortPause : HintPause;
      Widget = widget;
      Timer.start(Pause);
      return true;
    }
    case QEvent::Leave:
      if (widget == Widget) {
        HintShowingAtLeave = QToolTip::isVisible();
        SinceLeave.start();
        Timer.stop();
      }
      return false;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
      if (widget == Widget) Timer.stop();
      return false;
    default:
      return false;
  }
}

void THintTimer::ShowHint() {
  if (!Widget || !Widget->isVisible() || Widget->toolTip().isEmpty()) return;
  QToolTip::showText(QCursor::pos(), Widget->toolTip(), Widget, QRect(), HintHidePause);
}
