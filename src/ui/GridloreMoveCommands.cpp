// The main window's "&Move" menu: the best move, taking moves back, and taking the loose
// letters back to the stock. None of it is stored with games or settings.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "DisplayText.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TGridloreApplication.h"
#include "TWaitCursor.h"
#include "base/Text.h"
#include "engine/rules/TMove.h"

void TGridloreForm::CreateMoveMenu() {
  MoveMenu = menuBar()->addMenu(QStringLiteral("&Move"));
  auto add = [this](const char* text, const QKeySequence& shortcut,
                    void (TGridloreForm::*handler)()) {
    QAction* action = MoveMenu->addAction(QString::fromUtf8(text));
    if (!shortcut.isEmpty()) {
      action->setShortcut(shortcut);
      action->setShortcutContext(Qt::WindowShortcut);
    }
    connect(action, &QAction::triggered, this, HandlerSlot(this, handler));
    return action;
  };
  ShowBestMoveMenu =
      add("Show best move", QKeySequence(Qt::Key_H), &TGridloreForm::ShowBestMoveMenuClick);
  UndoLastMoveMenu = add("Undo last move", QKeySequence(Qt::ALT | Qt::Key_Backspace),
                         &TGridloreForm::UndoLastMoveMenuClick);
  TakeBackLooseLettersMenu =
      add("Take back loose letters", QKeySequence(), &TGridloreForm::TakeBackLooseLettersMenuClick);
  TypeOnBoardMenu = add("Type on board", QKeySequence(Qt::CTRL | Qt::Key_T),
                        &TGridloreForm::TypeOnBoardMenuClick);
}

void TGridloreForm::StartNewHistory() {
  History.Clear();
  LaidFromSlots.clear();
  HideTypingCursor();
  // A new game reads its words list again; the finder checks it before its next search.
  MoveFinder.WordsListReloaded();
}

void TGridloreForm::ShowBestMoveMenuClick() {
  // Before the first game there is no stock to play from.
  if (!NewStockLettersButton->isEnabled()) return;
  TakeBackLooseLetters();
  // A game file may hold more letters than the stock has room for; those stay loose, and
  // no move is laid over them.
  if (Board().LooseLettersCount() > 0) return;
  const auto move = [&] {
    // The first search of a list builds its index, which takes a while on a big list.
    const TWaitCursor wait(MoveFinder.SearchMayTakeLong());
    return MoveFinder.FindBestMove(Board(), Game.Stock(), &Dictionary.Tables);
  }();
  if (!move) {
    SetLabelText(ValidWordLabel, DisplayText(NoMoveText()));
    return;
  }
  for (const TLaidLetter& laid : move->Letters) {
    for (int slot = 1; slot <= StockSize; ++slot) {
      if (StockLetter(slot) != laid.Letter) continue;
      LayStockLetter(slot, laid.Column, laid.Row);
      break;
    }
  }
  // The word is board letters, which are Windows-1252 bytes.
  SetLabelText(ValidWordLabel, QString::fromStdString(Cp1252ToUtf8(BestMoveText(*move))));
  HintLabelText = ValidWordLabel->text();
}

void TGridloreForm::UndoLastMoveMenuClick() {
  if (!History.UndoLast(Game)) return;
  LaidFromSlots.clear();
  HideTypingCursor();
  ShowStock();
  ValidWordLabel->clear();
  // A record the undone move set stays kept, but is no longer news.
  RecordLabel->clear();
  ShowScore(LooseLettersScore());
  ShowLetterScore(0);
  BoardPaintBox->update();
}

void TGridloreForm::TakeBackLooseLettersMenuClick() {
  TakeBackLooseLetters();
  HideTypingCursor();
  // The hint's word is gone with its letters; any other text stays.
  if (!HintLabelText.isEmpty() && ValidWordLabel->text() == HintLabelText) ValidWordLabel->clear();
  HintLabelText.clear();
}

void TGridloreForm::TakeBackLooseLetters() {
  const int count = Board().LooseLettersCount();
  for (int i = count - 1; i >= 0; --i) {
    const TCellPosition cell = Board().LooseLetter(i);
    if (!TakeBackLooseLetter(cell.Column, cell.Row)) break;
  }
  if (count > 0) ShowScore(LooseLettersScore());
}

void TGridloreForm::LayStockLetter(int slot, int column, int row) {
  const char letter = StockLetter(slot);
  Board().AddLooseLetter(column, row);
  Board().SetCell(column, row, letter, true);
  SetStockLetter(slot, 0);
  LaidFromSlots.push_back({{column, row}, slot});
  LoadDictionaryMenu->setEnabled(false);
  ShowScore(LooseLettersScore());
  SetGameModified();
}

bool TGridloreForm::TakeBackLooseLetter(int column, int row) {
  int slot = 0;
  for (auto it = LaidFromSlots.begin(); it != LaidFromSlots.end(); ++it) {
    if (it->Cell == TCellPosition{column, row}) {
      if (StockLetter(it->Slot) == 0) slot = it->Slot;
      LaidFromSlots.erase(it);
      break;
    }
  }
  for (int free = 1; slot == 0 && free <= StockSize; ++free) {
    if (StockLetter(free) == 0) slot = free;
  }
  if (slot == 0) return false;
  SetStockLetter(slot, Board().Cell(column, row).Letter);
  Board().RemoveLooseLetter(column, row);
  return true;
}
