#include "TBoardPaintBox.h"

#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "GridloreDialog.h"
#include "TGridloreApplication.h"

TBoardPaintBox::TBoardPaintBox(TGridloreForm* form, QWidget* parent)
    : QWidget(parent), Form(form) {
  setObjectName(QStringLiteral("BoardPaintBox"));
  setAcceptDrops(true);
  setMouseTracking(true);
  // The controls around the board take nothing from its mouse: no hover events go up to
  // them on every move.
  setAttribute(Qt::WA_NoMousePropagation);
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // A click gives the board the keyboard; the tab order stays as it is.
  setFocusPolicy(Qt::ClickFocus);
}

bool TBoardPaintBox::event(QEvent* event) {
  // While the typing cursor shows, letter keys and Space type on the board instead of
  // running the menu's one-letter shortcuts, as in an edit box.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (Form->BoardPaintBoxTakesKey(key->key(), key->modifiers(), key->text())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void TBoardPaintBox::keyPressEvent(QKeyEvent* event) {
  bool used = false;
  RunHandler(this, [&] { used = Form->BoardPaintBoxKeyDown(event->key(), event->modifiers(), event->text()); });
  if (!used) QWidget::keyPressEvent(event);
}

void TBoardPaintBox::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  // A menu or a box that opens over the window does not end the typing.
  if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
    RunHandler(this, [&] { Form->BoardPaintBoxExit(); });
  }
}

void TBoardPaintBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  Form->BoardPaintBoxPaint(painter, event->rect());
}

void TBoardPaintBox::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  RunHandler(this, [&] { Form->BoardPaintBoxMouseDown(event->button(), at.x(), at.y()); });
}

void TBoardPaintBox::mouseMoveEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  RunHandler(this, [&] { Form->BoardPaintBoxMouseMove(at.x(), at.y()); });
}

void TBoardPaintBox::dragEnterEvent(QDragEnterEvent* event) {
  // Qt sends the moves of a drag only to a control that took the drag in, and a drag can
  // enter over a cell that refuses it (a loose letter's drag starts over its own cell).
  // So every drag of ours is taken in; the move that follows at once, and every later
  // one, tells whether the cell under the mouse takes the letter.
  event->setAccepted(Form->DragSourceOf(event) != nullptr);
}

void TBoardPaintBox::dragMoveEvent(QDragMoveEvent* event) {
  const QPoint at = event->position().toPoint();
  event->setAccepted(Form->BoardPaintBoxDragOver(Form->DragSourceOf(event), at.x(), at.y()));
}

void TBoardPaintBox::dropEvent(QDropEvent* event) {
  const QPoint at = event->position().toPoint();
  QObject* source = Form->DragSourceOf(event);
  if (!Form->BoardPaintBoxDragOver(source, at.x(), at.y())) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  RunHandler(this, [&] { Form->BoardPaintBoxDragDrop(source, at.x(), at.y()); });
}
