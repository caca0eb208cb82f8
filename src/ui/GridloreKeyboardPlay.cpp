// Playing from the keyboard: a typing cursor on the board, letters typed from the stock,
// Backspace, Enter and Shift+Enter, Esc. Without the cursor every key does what it did.
#include <QPushButton>

#include "GridloreDialog.h"
#include "TBoardPaintBox.h"

namespace {

bool PlainKey(Qt::KeyboardModifiers modifiers) {
  return (modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

bool ArrowKey(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

}  // namespace

void TGridloreForm::ShowTypingCursor(int column, int row) {
  if (TypingShown) RepaintCell(TypingColumn, TypingRow);
  TypingShown = true;
  TypingColumn = column;
  TypingRow = row;
  RepaintCell(column, row);
}

void TGridloreForm::HideTypingCursor() {
  if (!TypingShown) return;
  TypingShown = false;
  RepaintCell(TypingColumn, TypingRow);
}

void TGridloreForm::MoveTypingCursor(int column, int row) {
  if (!Board().IsOnBoard(column, row)) return;
  ShowTypingCursor(column, row);
}

bool TGridloreForm::NextEmptyCell(int& column, int& row) const {
  for (int c = column, r = row; Board().IsOnBoard(c, r);
       c += TypingStepColumn, r += TypingStepRow) {
    if (Board().Cell(c, r).Letter == 0 && !Board().Cell(c, r).Loose) {
      column = c;
      row = r;
      return true;
    }
  }
  return false;
}

bool TGridloreForm::BoardPaintBoxTakesKey(int key, Qt::KeyboardModifiers modifiers) const {
  if (!TypingShown || !PlainKey(modifiers)) return false;
  return (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Space ||
         key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape || ArrowKey(key);
}

void TGridloreForm::TypeLetter(char letter) {
  int slot = 1;
  while (slot <= StockSize && StockLetter(slot) != letter) ++slot;
  if (slot > StockSize) return;
  int column = TypingColumn;
  int row = TypingRow;
  if (!NextEmptyCell(column, row)) return;
  LayStockLetter(slot, column, row);
  int nextColumn = column + TypingStepColumn;
  int nextRow = row + TypingStepRow;
  if (NextEmptyCell(nextColumn, nextRow)) {
    MoveTypingCursor(nextColumn, nextRow);
  } else {
    MoveTypingCursor(column, row);
  }
}

bool TGridloreForm::BoardPaintBoxKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  if (!PlainKey(modifiers)) return false;
  if (ArrowKey(key)) {
    TypingStepColumn = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
    TypingStepRow = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (!TypingShown) {
      const bool inside = Board().IsOnBoard(TypingColumn, TypingRow);
      ShowTypingCursor(inside ? TypingColumn : 0, inside ? TypingRow : 0);
    } else {
      MoveTypingCursor(TypingColumn + TypingStepColumn, TypingRow + TypingStepRow);
    }
    return true;
  }
  if (!TypingShown) return false;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    TypeLetter(static_cast<char>('A' + (key - Qt::Key_A)));
    return true;
  }
  switch (key) {
    case Qt::Key_Space:
      MoveTypingCursor(TypingColumn + TypingStepColumn, TypingRow + TypingStepRow);
      return true;
    case Qt::Key_Backspace: {
      const int count = Board().LooseLettersCount();
      if (count == 0) return true;
      const TCellPosition cell = Board().LooseLetter(count - 1);
      if (TakeBackLooseLetter(cell.Column, cell.Row)) {
        ShowScore(LooseLettersScore());
        MoveTypingCursor(cell.Column, cell.Row);
      }
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      PutWord((modifiers & Qt::ShiftModifier) != 0);
      // The move is over once its letters are fixed.
      if (Board().LooseLettersCount() == 0) HideTypingCursor();
      return true;
    case Qt::Key_Escape:
      TakeBackLooseLettersMenuClick();
      return true;
    default:
      return false;
  }
}

void TGridloreForm::TypeOnBoardMenuClick() {
  // Before the first game there is no board to type on.
  if (!BoardPaintBox->isVisible()) return;
  BoardPaintBox->setFocus(Qt::ShortcutFocusReason);
  // A grid edit that keeps the focus (its value was refused) keeps it.
  if (focusWidget() != BoardPaintBox) return;
  const int centreColumn = (Board().ColumnsCount - 1) / 2;
  const int centreRow = (Board().RowsCount - 1) / 2;
  auto empty = [this](int column, int row) {
    return Board().IsOnBoard(column, row) && Board().Cell(column, row).Letter == 0 &&
           !Board().Cell(column, row).Loose;
  };
  // The centre, or the first empty cell of the nearest ring around it, row by row.
  for (int ring = 0; ring < MaxBoardSize; ++ring) {
    for (int row = centreRow - ring; row <= centreRow + ring; ++row) {
      for (int column = centreColumn - ring; column <= centreColumn + ring; ++column) {
        const bool onRing = row == centreRow - ring || row == centreRow + ring ||
                            column == centreColumn - ring || column == centreColumn + ring;
        if (onRing && empty(column, row)) {
          ShowTypingCursor(column, row);
          return;
        }
      }
    }
  }
  ShowTypingCursor(centreColumn, centreRow);
}

void TGridloreForm::BoardPaintBoxExit() { HideTypingCursor(); }
