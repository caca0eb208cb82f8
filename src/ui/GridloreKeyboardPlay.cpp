// Playing from the keyboard: a typing cursor on the board, letters typed from the stock,
// Backspace, Enter and Shift+Enter, Esc. Without the cursor every key does what it did.
#include <QPushButton>

#include "GridloreDialog.h"
#include "DisplayText.h"
#include "TBoardPaintBox.h"
#include "TStockLetterPanel.h"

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

std::string TGridloreForm::TypedLetters(const QString& text) const {
  const QList<uint> characters = text.toUcs4();
  if (characters.size() != 1) return {};
  return Session.Dictionary().TypedLetters(static_cast<char32_t>(characters.front()));
}

bool TGridloreForm::BoardPaintBoxTakesKey(int key, Qt::KeyboardModifiers modifiers,
                                          const QString& text) const {
  if (!TypingShown || !PlainKey(modifiers)) return false;
  return !TypedLetters(text).empty() || (key >= Qt::Key_A && key <= Qt::Key_Z) || key == Qt::Key_Space ||
         key == Qt::Key_Backspace || key == Qt::Key_Return || key == Qt::Key_Enter ||
         key == Qt::Key_Escape || ArrowKey(key);
}

void TGridloreForm::TypeLetter(char letter) {
  const TCellPosition step{TypingStepColumn, TypingStepRow};
  const TPlacement laid = Session.TypeLetter(letter, {TypingColumn, TypingRow}, step);
  if (!laid.Done) return;
  StockLetterPanel(laid.Slot)->setText(LetterText(StockLetter(laid.Slot)));
  ShowLaidLetter();
  const TCellPosition cell =
      Session.NextEmptyCell({laid.Cell.Column + step.Column, laid.Cell.Row + step.Row}, step)
          .value_or(laid.Cell);
  MoveTypingCursor(cell.Column, cell.Row);
}

bool TGridloreForm::BoardPaintBoxKeyDown(int key, Qt::KeyboardModifiers modifiers,
                                         const QString& text) {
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
  // A key of the language's own letters (Ä in German, i as İ in Turkish), a letter it
  // folds (é in French) or one that is written as two (ß as SS).
  if (const std::string letters = TypedLetters(text); !letters.empty()) {
    for (const char letter : letters) {
      const int laid = Board().LooseLettersCount();
      TypeLetter(letter);
      if (Board().LooseLettersCount() == laid) break;
    }
    return true;
  }
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    TypeLetter(static_cast<char>('A' + (key - Qt::Key_A)));
    return true;
  }
  switch (key) {
    case Qt::Key_Space:
      MoveTypingCursor(TypingColumn + TypingStepColumn, TypingRow + TypingStepRow);
      return true;
    case Qt::Key_Backspace: {
      const TPlacement taken = Session.TakeBackNewestLooseLetter();
      if (taken.Slot != 0) {
        ShowStock();
        ShowScore(LooseLettersScore());
        MoveTypingCursor(taken.Cell.Column, taken.Cell.Row);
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
  const TCellPosition cell = Session.EmptyCellNearCentre();
  ShowTypingCursor(cell.Column, cell.Row);
}

void TGridloreForm::BoardPaintBoxExit() { HideTypingCursor(); }
