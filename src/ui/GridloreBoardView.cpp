// The board view: painting the board, the letter score under the mouse, and moving letters
// by drag and drop between the stock and the board.
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

#include "DisplayText.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TStockLetterPanel.h"

namespace {
const char* const DragFormat = "application/x-gridlore-letter";
}

bool TGridloreForm::CellAt(int x, int y, int& column, int& row) const {
  if (CellWidth <= 0 || CellHeight <= 0) return false;
  if (x < 0 || y < 0 || x >= Board().ColumnsCount * CellWidth || y >= Board().RowsCount * CellHeight) return false;
  column = x / CellWidth;
  row = y / CellHeight;
  return true;
}

QRect TGridloreForm::CellRect(int column, int row) const {
  return QRect(column * CellWidth, row * CellHeight, CellWidth, CellHeight);
}

bool TGridloreForm::HoldsLooseLetter(int column, int row) const {
  const TBoardCell& cell = Board().Cell(column, row);
  return cell.Loose && cell.Letter != 0;
}

// The painter comes with the paint box's font and no clipping (BoardPaintBoxPaint).
void TGridloreForm::PaintCell(QPainter& painter, int column, int row) {
  const TBoardCell& cell = Board().Cell(column, row);
  const QRect rect = CellRect(column, row);
  painter.fillRect(rect, palette().color(cell.Loose ? QPalette::Base : QPalette::Button));
  if (cell.Letter != 0) {
    const QString text = LetterText(cell.Letter);
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    painter.setClipRect(rect);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(rect.left() + (CellWidth - width) / 2,
                           rect.top() + (CellHeight - height) / 2, width, height),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    painter.setClipping(false);
    PaintCellValue(painter, rect, cell.Letter);
  }
  const int left = rect.left();
  const int top = rect.top();
  const int right = left + CellWidth;
  const int bottom = top + CellHeight;
  painter.setPen(QPen(Qt::black, 0));
  const QPoint outline[] = {{left, top}, {right - 1, top}, {right - 1, bottom - 1},
                            {left, bottom - 1}, {left, top}};
  painter.drawPolyline(outline, 5);
}

void TGridloreForm::BoardPaintBoxPaint(QPainter& painter) {
  BoardPaintBoxPaint(painter, QRect(0, 0, Board().ColumnsCount * CellWidth,
                                    Board().RowsCount * CellHeight));
}

void TGridloreForm::BoardPaintBoxPaint(QPainter& painter, const QRect& dirty) {
  painter.setFont(BoardPaintBox->font());
  // The cells outside the area to be drawn would come out as they are on the screen.
  for (int row = 0; row < Board().RowsCount; ++row) {
    for (int column = 0; column < Board().ColumnsCount; ++column) {
      if (dirty.intersects(CellRect(column, row))) PaintCell(painter, column, row);
    }
  }
  if (TypingShown && Board().IsOnBoard(TypingColumn, TypingRow) &&
      dirty.intersects(CellRect(TypingColumn, TypingRow))) {
    painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
    painter.drawRect(CellRect(TypingColumn, TypingRow).adjusted(2, 2, -3, -3));
  }
}

void TGridloreForm::RepaintCell(int column, int row) { BoardPaintBox->update(CellRect(column, row)); }

void TGridloreForm::SetBoardCursor(int column, int row) {
  const bool loose = Board().IsOnBoard(column, row) && HoldsLooseLetter(column, row);
  BoardPaintBox->setCursor(loose ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TGridloreForm::SetStockLetterCursor(TStockLetterPanel* panel) {
  panel->setCursor(StockLetter(panel->Slot()) == 0 ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

bool TGridloreForm::IsStockLetterPanel(const QObject* control) const {
  for (const TStockLetterPanel* panel : StockLetterPanels) {
    if (panel == control) return true;
  }
  return false;
}

QObject* TGridloreForm::DragSourceOf(const QDropEvent* event) const {
  if (event->mimeData() == nullptr || !event->mimeData()->hasFormat(DragFormat)) return nullptr;
  return CurrentDragSource;
}

void TGridloreForm::StartDrag(QObject* source) {
  CurrentDragSource = source;
  if (DragStarter) {
    DragStarter(source);
    return;
  }
  auto* drag = new QDrag(source);
  auto* data = new QMimeData;
  data->setData(DragFormat, QByteArray());
  drag->setMimeData(data);
  drag->exec(Qt::MoveAction);
  CurrentDragSource = nullptr;
}

void TGridloreForm::StockLetterPanelMouseDown(TStockLetterPanel* panel, Qt::MouseButton button) {
  if (button != Qt::LeftButton || StockLetter(panel->Slot()) == 0) return;
  DragColumn = -1;
  DragRow = -1;
  StartDrag(panel);
}

void TGridloreForm::BoardPaintBoxMouseDown(Qt::MouseButton button, int x, int y) {
  int column = -1;
  int row = -1;
  if (CellAt(x, y, column, row) && HoldsLooseLetter(column, row)) {
    DragColumn = column;
    DragRow = row;
    StartDrag(BoardPaintBox);
    return;
  }
  DragColumn = -1;
  DragRow = -1;
  // A click on an empty cell puts the typing cursor there.
  if (button == Qt::LeftButton && CellAt(x, y, column, row) &&
      Board().Cell(column, row).Letter == 0 && !Board().Cell(column, row).Loose) {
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
    ShowLetterScore(0);
    BoardPaintBox->setCursor(Qt::ArrowCursor);
  }
}

bool TGridloreForm::StockLetterPanelDragOver(TStockLetterPanel* panel, QObject* source) const {
  if (source == nullptr || source == panel) return false;
  if (IsStockLetterPanel(source)) return true;
  if (source == BoardPaintBox) return StockLetter(panel->Slot()) == 0;
  return false;
}

void TGridloreForm::StockLetterPanelDragDrop(TStockLetterPanel* panel, QObject* source) {
  if (IsStockLetterPanel(source)) {
    SwapControlTexts(panel, static_cast<TStockLetterPanel*>(source));
  } else if (source == BoardPaintBox) {
    SetStockLetter(panel->Slot(), Board().Cell(DragColumn, DragRow).Letter);
    Board().RemoveLooseLetter(DragColumn, DragRow);
    ShowScore(LooseLettersScore());
  }
  SetStockLetterCursor(panel);
}

bool TGridloreForm::BoardPaintBoxDragOver(QObject* source, int x, int y) const {
  if (source != BoardPaintBox && !IsStockLetterPanel(source)) return false;
  int column = -1;
  int row = -1;
  if (!CellAt(x, y, column, row)) return false;
  if (Board().Cell(column, row).Letter != 0 || Board().Cell(column, row).Loose) return false;
  return !(column == DragColumn && row == DragRow);
}

void TGridloreForm::BoardPaintBoxDragDrop(QObject* source, int x, int y) {
  int column = -1;
  int row = -1;
  if (!CellAt(x, y, column, row)) return;
  if (IsStockLetterPanel(source)) {
    auto* panel = static_cast<TStockLetterPanel*>(source);
    Board().AddLooseLetter(column, row);
    Board().SetCell(column, row, StockLetter(panel->Slot()), true);
    SetStockLetter(panel->Slot(), 0);
    LoadDictionaryMenu->setEnabled(false);
    ShowScore(LooseLettersScore());
  } else if (source == BoardPaintBox) {
    const char letter = Board().Cell(DragColumn, DragRow).Letter;
    Board().SetCell(column, row, letter, true);
    Board().SetCell(DragColumn, DragRow, 0, false);
    Board().MoveLooseLetter(DragColumn, DragRow, column, row);
  } else {
    return;
  }
  SetGameModified();
  RepaintCell(column, row);
  SetBoardCursor(column, row);
}
