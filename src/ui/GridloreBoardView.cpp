// The board view: painting the board, the letter score under the mouse, and moving letters
// by drag and drop between the stock and the board.
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>
#include <algorithm>

#include "DisplayText.h"
#include "GridloreDialog.h"
#include "TBoardCellPictures.h"
#include "TBoardPaintBox.h"
#include "TStockLetterPanel.h"

namespace {
// StartDrag stores no bytes under this name: the format alone marks a drag as the game's own, and
// the source comes from CurrentDragSource.
const char* const DragFormat = "application/x-gridlore-letter";

// The mouse moves often; a cursor that is already the one wanted is left alone.
void SetCursorShape(QWidget* control, Qt::CursorShape shape) {
  // A control without a cursor of its own reports the one it inherits, so the attribute is tested
  // first. By shape alone an inherited arrow would pass for one set here.
  if (control->testAttribute(Qt::WA_SetCursor) && control->cursor().shape() == shape) return;
  control->setCursor(shape);
}
}  // namespace

// column and row are written only when the answer is true, so callers preset them to -1. With
// cells 20 pixels wide, x = 45 gives column 2.
bool TGridloreForm::CellAt(int x, int y, int& column, int& row) const {
  if (CellWidth <= 0 || CellHeight <= 0) return false;
  // Negative positions have to be refused before the division, which rounds towards zero: x = -3
  // would otherwise land in column 0.
  if (x < 0 || y < 0 || x >= Board().ColumnsCount * CellWidth ||
      y >= Board().RowsCount * CellHeight)
    return false;
  column = x / CellWidth;
  row = y / CellHeight;
  return true;
}

QRect TGridloreForm::CellRect(int column, int row) const {
  return QRect(column * CellWidth, row * CellHeight, CellWidth, CellHeight);
}

namespace {
TBoardCellColours CellColours(const QPalette& palette) {
  return {palette.color(QPalette::Base), palette.color(QPalette::Button),
          palette.color(QPalette::WindowText)};
}
}  // namespace

// The returned function holds a bare pointer to this window and must not be called after the
// window is gone.
TCellDecoration TGridloreForm::CellDecoration() {
  return [this](QPainter& painter, const QRect& cell, char letter) {
    PaintCellValue(painter, cell, letter);
  };
}

// The painter comes with the paint box's font and no clipping (BoardPaintBoxPaint).
void TGridloreForm::PaintCell(QPainter& painter, int column, int row) {
  const TBoardCell& cell = Board().Cell(column, row);
  PaintBoardCell(painter, CellRect(column, row), cell.Letter, cell.Loose, CellColours(palette()),
                 CellDecoration());
}

void TGridloreForm::BoardPaintBoxPaint(QPainter& painter) {
  BoardPaintBoxPaint(painter, QRect(0, 0, Board().ColumnsCount * CellWidth,
                                    Board().RowsCount * CellHeight));
}

// Draws only the cells the area touches, then the typing cursor over them. An area wholly left of
// or above the board is turned away first, because its negative edges would round to column or row
// 0.
void TGridloreForm::BoardPaintBoxPaint(QPainter& painter, const QRect& dirty) {
  if (CellWidth <= 0 || CellHeight <= 0 || dirty.isEmpty() || dirty.right() < 0 ||
      dirty.bottom() < 0) {
    return;
  }
  painter.setFont(BoardPaintBox->font());
  // The cells outside the area to be drawn would come out as they are on the screen.
  const int firstColumn = std::max(0, dirty.left() / CellWidth);
  const int firstRow = std::max(0, dirty.top() / CellHeight);
  // QRect::right() is the last pixel inside the area: one that starts at 0 and is 40 wide has
  // right 39, so with 20-pixel cells it ends at column 1, not 2. An area beyond the board leaves
  // the first index above the last, and the loops draw nothing.
  const int lastColumn = std::min(Board().ColumnsCount - 1, dirty.right() / CellWidth);
  const int lastRow = std::min(Board().RowsCount - 1, dirty.bottom() / CellHeight);
  const TBoardCellColours colours = CellColours(palette());
  TBoardCellPictures& pictures = BoardPaintBox->CellPictures;
  // The answer chooses the way for the whole pass: cells are copied from kept pictures, or painted
  // one by one straight onto this painter.
  const bool copied = pictures.Prepare(painter, QSize(CellWidth, CellHeight), colours);
  const TCellDecoration decorate = CellDecoration();
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const TBoardCell& cell = Board().Cell(column, row);
      if (copied) {
        // The mark is part of the request for a picture, so a tile whose shown value changed is
        // not served from an old one. An empty cell has no value and passes -1.
        const int mark = cell.Letter != 0 ? CellValueMark(cell.Letter) : -1;
        painter.drawImage(QPoint(column * CellWidth, row * CellHeight),
                          pictures.Picture(cell.Letter, cell.Loose, mark, decorate));
      } else {
        PaintBoardCell(painter, CellRect(column, row), cell.Letter, cell.Loose, colours, decorate);
      }
    }
  }
  // Comes after the loops, or the cells would cover the outline.
  if (TypingShown && Board().IsOnBoard(TypingColumn, TypingRow) &&
      dirty.intersects(CellRect(TypingColumn, TypingRow))) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // In a 20 by 20 cell at the origin the outline runs through 2 and 17, and the two-pixel pen
    // widens that to 1 and 18. It stays inside its cell, so repainting that one cell is enough to
    // remove it.
    painter.drawRect(CellRect(TypingColumn, TypingRow).adjusted(2, 2, -3, -3));
  }
}

void TGridloreForm::RepaintCell(int column, int row) {
  BoardPaintBox->update(CellRect(column, row));
}

void TGridloreForm::SetBoardCursor(int column, int row) {
  const bool loose = Board().HoldsLooseLetter(column, row);
  SetCursorShape(BoardPaintBox, loose ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TGridloreForm::SetStockLetterCursor(TStockLetterPanel* panel) {
  SetCursorShape(panel, StockLetter(panel->Slot()) == 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Compares addresses only, so a foreign source can be asked about without being touched. The casts
// to TStockLetterPanel in the drop handlers rely on this answer.
bool TGridloreForm::IsStockLetterPanel(const QObject* control) const {
  for (const TStockLetterPanel* panel : StockLetterPanels) {
    if (panel == control) return true;
  }
  return false;
}

// A second running copy of the program sends the same format, but CurrentDragSource is null here
// then, so its drag is refused as well.
QObject* TGridloreForm::DragSourceOf(const QDropEvent* event) const {
  if (event->mimeData() == nullptr || !event->mimeData()->hasFormat(DragFormat)) return nullptr;
  return CurrentDragSource;
}

// DragColumn and DragRow must be set before this call, since the drag-over and drop handlers read
// them while the drag runs.
void TGridloreForm::StartDrag(QObject* source) {
  CurrentDragSource = source;
  if (DragStarter) {
    DragStarter(source);
    return;
  }
  // Qt deletes the QDrag when the drag is over, and the QDrag owns the mime data, so neither is
  // deleted here.
  auto* drag = new QDrag(source);
  auto* data = new QMimeData;
  data->setData(DragFormat, QByteArray());
  drag->setMimeData(data);
  // Returns only when the drag has ended; a drop in this window has been handled by then, and the
  // source can be cleared.
  drag->exec(Qt::MoveAction);
  CurrentDragSource = nullptr;
}

void TGridloreForm::StockLetterPanelMouseDown(TStockLetterPanel* panel, Qt::MouseButton button) {
  if (button != Qt::LeftButton || StockLetter(panel->Slot()) == 0) return;
  // Marks a drag from the stock. A cell left over from an earlier board drag would otherwise be
  // refused as a target in BoardPaintBoxDragOver.
  DragColumn = -1;
  DragRow = -1;
  StartDrag(panel);
}

void TGridloreForm::BoardPaintBoxMouseDown(Qt::MouseButton button, int x, int y) {
  int column = -1;
  int row = -1;
  if (CellAt(x, y, column, row) && Board().HoldsLooseLetter(column, row)) {
    DragColumn = column;
    DragRow = row;
    StartDrag(BoardPaintBox);
    return;
  }
  DragColumn = -1;
  DragRow = -1;
  // A click on an empty cell puts the typing cursor there.
  if (button == Qt::LeftButton && CellAt(x, y, column, row) && Board().IsEmptyCell(column, row)) {
    ShowTypingCursor(column, row);
  }
}

void TGridloreForm::StockLetterPanelMouseMove(TStockLetterPanel* panel) {
  ShowLetterScore(StockLetter(panel->Slot()));
  SetStockLetterCursor(panel);
}

void TGridloreForm::BoardPaintBoxMouseMove(int x, int y) {
  int column = -1;
  int row = -1;
  if (CellAt(x, y, column, row)) {
    ShowLetterScore(Board().Cell(column, row).Letter);
    SetBoardCursor(column, row);
  } else {
    // Without this the score of the last letter passed would stay on show after the mouse has left
    // the cells.
    ShowLetterScore(0);
    SetCursorShape(BoardPaintBox, Qt::ArrowCursor);
  }
}

bool TGridloreForm::StockLetterPanelDragOver(TStockLetterPanel* panel, QObject* source) const {
  if (source == nullptr || source == panel) return false;
  if (IsStockLetterPanel(source)) return true;
  // Two stock panels can swap even when one is empty, but a letter from the board needs a free
  // slot to go back to.
  if (source == BoardPaintBox) return StockLetter(panel->Slot()) == 0;
  return false;
}

void TGridloreForm::StockLetterPanelDragDrop(TStockLetterPanel* panel, QObject* source) {
  if (IsStockLetterPanel(source)) {
    SwapControlTexts(panel, static_cast<TStockLetterPanel*>(source));
  } else if (source == BoardPaintBox) {
    Session.ReturnLooseLetter({DragColumn, DragRow}, panel->Slot());
    // The text is read back from the session, so the panel shows what the slot really holds after
    // the return.
    panel->setText(LetterText(StockLetter(panel->Slot())));
    ShowScore(LooseLettersScore());
  }
  SetStockLetterCursor(panel);
}

bool TGridloreForm::BoardPaintBoxDragOver(QObject* source, int x, int y) const {
  if (source != BoardPaintBox && !IsStockLetterPanel(source)) return false;
  int column = -1;
  int row = -1;
  if (!CellAt(x, y, column, row)) return false;
  // The cell the drag started on is no target. For a drag from the stock both fields are -1 and
  // match no cell.
  return Board().IsEmptyCell(column, row) && !(column == DragColumn && row == DragRow);
}

void TGridloreForm::BoardPaintBoxDragDrop(QObject* source, int x, int y) {
  int column = -1;
  int row = -1;
  if (!CellAt(x, y, column, row)) return;
  if (IsStockLetterPanel(source)) {
    auto* panel = static_cast<TStockLetterPanel*>(source);
    Session.DropStockLetter(panel->Slot(), {column, row});
    panel->setText(LetterText(StockLetter(panel->Slot())));
    // Only a letter from the stock adds to those lying on the board; moving one from cell to cell
    // does not, so the other branch leaves this out.
    ShowLaidLetter();
  } else if (source == BoardPaintBox) {
    Session.MoveLooseLetter({DragColumn, DragRow}, {column, row});
  } else {
    return;
  }
  RepaintCell(column, row);
  // The mouse may rest where the letter fell, so the cursor is set now and not at the next mouse
  // move.
  SetBoardCursor(column, row);
}
