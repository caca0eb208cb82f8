// The main window's "&Move" menu: the best move, taking moves back, and taking the loose
// letters back to the stock. None of it is stored with games or settings.
#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

#include "DisplayText.h"
#include "Fonts.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TGridloreApplication.h"
#include "TWaitCursor.h"
#include "base/Text.h"
#include "engine/rules/TMove.h"

void TGridloreForm::CreateMoveMenu() {
  MoveMenu = menuBar()->addMenu(QStringLiteral("&Move"));
  ShowBestMoveMenu = AddMenuItem(MoveMenu, "Show best move", QKeySequence(Qt::Key_H),
                                 &TGridloreForm::ShowBestMoveMenuClick);
  UndoLastMoveMenu =
      AddMenuItem(MoveMenu, "Undo last move", QKeySequence(Qt::ALT | Qt::Key_Backspace),
                  &TGridloreForm::UndoLastMoveMenuClick);
  TakeBackLooseLettersMenu = AddMenuItem(MoveMenu, "Take back loose letters", QKeySequence(),
                                         &TGridloreForm::TakeBackLooseLettersMenuClick);
  TypeOnBoardMenu = AddMenuItem(MoveMenu, "Type on board", QKeySequence(Qt::CTRL | Qt::Key_T),
                                &TGridloreForm::TypeOnBoardMenuClick);
}

void TGridloreForm::StartNewHistory() {
  Session.StartNewHistory();
  HideTypingCursor();
}

void TGridloreForm::StartIndexBuild() {
  if (!Session.BestMoveMayTakeLong()) return;
  // The copy shares the entries as read, which stay unchanged; the finder takes the result
  // only while the list still has the copy's version.
  try {
    Session.MoveFinder().StartIndexBuild(
        std::make_shared<const TWordsList>(Session.Dictionary().WordsList));
  } catch (const std::system_error&) {
    // No thread to be had: the search builds the index itself, as it would without.
  }
}

void TGridloreForm::WaitForIndexBuild() {
  const TMoveFinder& finder = Session.MoveFinder();
  if (!finder.IndexBuildPending() || finder.IndexBuildDone()) return;
  const TWaitCursor wait;
  QElapsedTimer waited;
  waited.start();
  const QString before = ValidWordLabel->text();
  bool told = false;
  while (!finder.IndexBuildDone()) {
    // Only what draws the window: the player's input waits for the hint.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!told && waited.elapsed() >= 100) {
      SetLabelText(ValidWordLabel, DisplayText(BestMoveWaitText()));
      told = true;
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (told) SetLabelText(ValidWordLabel, before);
}

void TGridloreForm::ShowLaidLetter() {
  LoadDictionaryMenu->setEnabled(false);
  ShowScore(LooseLettersScore());
}

void TGridloreForm::ShowBestMoveMenuClick() {
  // Before the first game there is no stock to play from.
  if (!NewStockLettersButton->isEnabled()) return;
  TakeBackLooseLetters();
  // A game file may hold more letters than the stock has room for; those stay loose, and
  // no move is laid over them.
  if (Board().LooseLettersCount() > 0) return;
  WaitForIndexBuild();
  const auto move = [&] {
    // The first search of a list builds its index, which takes a while on a big list.
    const TWaitCursor wait(Session.BestMoveMayTakeLong());
    return Session.FindBestMove();
  }();
  if (Session.Challenge().Started()) ShowChallenge();
  if (!move) {
    SetLabelText(ValidWordLabel, DisplayText(NoMoveText()));
    return;
  }
  Session.LayMove(*move);
  ShowStock();
  if (!move->Letters.empty()) ShowLaidLetter();
  // The word is board letters, in the dictionary's code page.
  SetLabelText(ValidWordLabel, LettersText(BestMoveText(*move)));
  HintLabelText = ValidWordLabel->text();
}

void TGridloreForm::UndoLastMoveMenuClick() {
  const std::uint64_t words = Session.Dictionary().WordsList.Version();
  if (!Session.UndoLastMove()) return;
  // The words the move learned are gone again.
  if (Session.Dictionary().WordsList.Version() != words) ShowWordsCount();
  HideTypingCursor();
  ShowStock();
  ValidWordLabel->clear();
  // A record the undone move set went with it.
  RecordLabel->clear();
  ShowScore(LooseLettersScore());
  ShowLetterScore(0);
  BoardPaintBox->update();
  if (Session.Challenge().Started()) ShowChallenge();
}

void TGridloreForm::TakeBackLooseLettersMenuClick() {
  TakeBackLooseLetters();
  HideTypingCursor();
  // The hint's word is gone with its letters; any other text stays.
  if (!HintLabelText.isEmpty() && ValidWordLabel->text() == HintLabelText) ValidWordLabel->clear();
  HintLabelText.clear();
}

void TGridloreForm::TakeBackLooseLetters() {
  if (!Session.TakeBackLooseLetters()) return;
  ShowStock();
  ShowScore(LooseLettersScore());
}
