// The main window's commands that concern the window itself: size and place, the grid
// edits, the difficulty items, the title, hiding, help and the download button.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>

#include "DisplayText.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TLineEditControl.h"
#include "TWindowSeam.h"
#include "WindowGeometry.h"
#include "WindowMemory.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"
#include "engine/files/ProgramInfo.h"
#include "engine/rules/TBoard.h"
#include "platform/Program.h"
#include "platform/RunFile.h"
#include "engine/challenge/TDeal.h"

#ifndef GRIDLORE_WORD_LISTS_ADDRESS
#define GRIDLORE_WORD_LISTS_ADDRESS "http://wordlist.aspell.net/"
#endif

namespace {
// A board size from a grid edit: warned about and reset to the default when out of range.
int ReadGridEdit(QLineEdit* edit) {
  TLineEditControl control(edit);
  return GetIntFromEdit(control, MinBoardSize, MaxBoardSize, DefaultBoardSize);
}
}  // namespace

// The edits' numbers reach the session's board here; GridEditExit checks the same text without
// touching the board.
void TGridloreForm::ReadGridEdits() {
  Session.Game().Board().ColumnsCount = ReadGridEdit(ColumnsCountEdit);
  Session.Game().Board().RowsCount = ReadGridEdit(RowsCountEdit);
}

void TGridloreForm::SetGridEdits(int columns, int rows) {
  ColumnsCountEdit->setText(QString::number(columns));
  RowsCountEdit->setText(QString::number(rows));
}

// The parts keep a fixed order: program name, challenge caption, file name. With no challenge
// started and an empty file name, the title is the program name alone.
void TGridloreForm::ShowTitle(const std::string& gameFileName) {
  QString title = QString::fromUtf8(ApplicationName);
  if (Session.Challenge().Started()) {
    title += QStringLiteral(" - ") + DisplayText(ChallengeCaption(Session.Challenge().Deal().Number));
  }
  if (!gameFileName.empty()) title += QStringLiteral(" - ") + DisplayText(gameFileName);
  setWindowTitle(title);
}

// Runs again from RefitForFrame once the real frame is known, because a window that has not been
// shown may report no frame yet.
void TGridloreForm::FitWindowToScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect workArea = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 738);
  const QPoint origin = screen != nullptr ? screen->geometry().topLeft() : QPoint(0, 0);
  const TWindowRect rect = FitWindowRect(workArea.width(), workArea.height());
  // The rectangle is the window's outer frame; what the window system adds around the
  // client area is taken off it.
  const QSize frame = frameGeometry().size() - geometry().size();
  FittedFrame = frame;
  // Set before move() below, which can deliver a move event at once: on a visible window the flag
  // is then already false, and RefitForFrame returns instead of fitting again.
  FrameRefitPending = !isVisible();
  const int menuHeight = menuBar()->sizeHint().height();
  const int clientWidth = rect.Width - frame.width();
  // The menu bar lies outside the central widget, so its height comes off here and is added back
  // for the whole window. With an outer height of 738, a frame of 30 and a menu of 22, the central
  // widget gets 686 and the window 708.
  const int clientHeight = rect.Height - frame.height() - menuHeight;
  centralWidget()->setFixedSize(clientWidth, clientHeight);
  setFixedSize(clientWidth, clientHeight + menuHeight);
  move(origin.x() + rect.Left, origin.y() + rect.Top);
  BoardGroupBox->resize(clientWidth - BoardGroupBox->x() - 5,
                        clientHeight - BoardGroupBox->y() - 5);
  BoardPaintBox->resize(BoardGroupBox->width() - 10,
                        BoardGroupBox->height() - BoardPaintBox->y() - 5);
  // Comes last, since the cells are measured from the paint box's new size.
  UpdateCellSize();
}

// Fits a second time when the frame turns out to differ from the one measured before showing. An
// equal frame leaves the flag set, so that a later move event checks again; a refit clears it.
void TGridloreForm::RefitForFrame() {
  if (!FrameRefitPending || !isVisible()) return;
  if (frameGeometry().size() - geometry().size() == FittedFrame) return;
  FitWindowToScreen();
  FrameRefitPending = false;
}

void TGridloreForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  RefitForFrame();
  PrepareBackingStore(*this);
}

void TGridloreForm::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RefitForFrame();
}

void TGridloreForm::UpdateCellSize() {
  const TCellSize size = CellSizeFor(BoardPaintBox->width(), BoardPaintBox->height(),
                                     Board().ColumnsCount, Board().RowsCount);
  CellWidth = size.CellWidth;
  CellHeight = size.CellHeight;
  QFont font = BoardPaintBox->font();
  // Qt accepts only point sizes above zero; without one the box keeps the font size it had.
  if (size.FontPoints > 0) font.setPointSize(size.FontPoints);
  BoardPaintBox->setFont(font);
}

// The returned numbers are dropped: the calls are made for ReadGridEdit's warning and reset.
void TGridloreForm::GridEditExit() {
  ReadGridEdit(ColumnsCountEdit);
  ReadGridEdit(RowsCountEdit);
}

// The difficulty items fill in the edits only; the board gets the size when ReadGridEdits runs.
void TGridloreForm::DifficultyEasyMenuClick() { SetGridEdits(10, 10); }
void TGridloreForm::DifficultyAverageMenuClick() { SetGridEdits(15, 15); }
void TGridloreForm::DifficultyAdvancedMenuClick() { SetGridEdits(20, 20); }
void TGridloreForm::DifficultyProfessionalMenuClick() { SetGridEdits(25, 25); }
void TGridloreForm::DifficultyToughMenuClick() { SetGridEdits(30, 30); }

void TGridloreForm::DesktopLinkMenuClick() { DesktopLinkMenu->trigger(); }

void TGridloreForm::HideMenuClick() { showMinimized(); }

void TGridloreForm::HelpMenuClick() {
  WindowSeam().ShowHelp(this, HelpFilePath(), HelpContext);
}

void TGridloreForm::DownloadWordListsButtonClick() {
  RunFile(GRIDLORE_WORD_LISTS_ADDRESS, "", "", true, false);
}

std::string TGridloreForm::HelpFilePath() {
  return AddPathDelimiter(GetProgramDirectory()) + HelpFileName;
}
