#include "TBoardPaintBox.h"

#include <QDragEnterEvent>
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
  setAttribute(Qt::WA_OpaquePaintEvent, false);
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
