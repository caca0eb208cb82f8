/*
 * Draws one stock slot and hands its mouse and drag events to the form, which decides what they
 * do. Presses, moves and drops run inside RunHandler, while painting and the questions whether a
 * drag is welcome call the form directly.
 */
#include "TStockLetterPanel.h"

#include <QDragEnterEvent>
#include <QMouseEvent>

#include "DisplayText.h"
#include "Fonts.h"
#include "GridloreDialog.h"
#include "TGridloreApplication.h"

TStockLetterPanel::TStockLetterPanel(TGridloreForm* form, int slot, QWidget* parent)
    : QLabel(parent), Form(form), SlotNumber(slot) {
  setObjectName(QStringLiteral("StockLetter%1Panel").arg(slot));
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setAlignment(Qt::AlignCenter);
  setFont(DesignFont(27, true));
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  setFocusPolicy(Qt::TabFocus);
  setAcceptDrops(true);
  // Without tracking, Qt reports moves only while a button is held, and the form would not hear of
  // a plain hover.
  setMouseTracking(true);
}

void TStockLetterPanel::paintEvent(QPaintEvent* event) {
  QLabel::paintEvent(event);
  // Painted after the label, so that the value lies on top of it.
  Form->PaintStockLetterValue(*this);
}

void TStockLetterPanel::mousePressEvent(QMouseEvent* event) {
  RunHandler(this, [&] { Form->StockLetterPanelMouseDown(this, event->button()); });
}

void TStockLetterPanel::mouseMoveEvent(QMouseEvent* /*event*/) {
  RunHandler(this, [&] { Form->StockLetterPanelMouseMove(this); });
}

void TStockLetterPanel::dragEnterEvent(QDragEnterEvent* event) {
  event->setAccepted(Form->StockLetterPanelDragOver(this, Form->DragSourceOf(event)));
}

void TStockLetterPanel::dragMoveEvent(QDragMoveEvent* event) {
  event->setAccepted(Form->StockLetterPanelDragOver(this, Form->DragSourceOf(event)));
}

void TStockLetterPanel::dropEvent(QDropEvent* event) {
  QObject* source = Form->DragSourceOf(event);
  // The form is asked again at the drop itself, so its drop handler runs only for a source it
  // accepts at that moment.
  if (!Form->StockLetterPanelDragOver(this, source)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  RunHandler(this, [&] { Form->StockLetterPanelDragDrop(this, source); });
}
