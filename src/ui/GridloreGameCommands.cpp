// The main window's creation and its game commands: new game, the stock, putting words.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeySequence>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

#include "DisplayText.h"
#include "Fonts.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TGridloreApplication.h"
#include "THintTimer.h"
#include "THintTimingStyle.h"
#include "TLineEditControl.h"
#include "TMenuShortcutFilter.h"
#include "TStockLetterPanel.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "base/Text.h"
#include "engine/files/ProgramInfo.h"
#include "platform/FileOps.h"
#include "platform/Program.h"

TGridloreForm::TGridloreForm(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QString::fromUtf8(ApplicationName));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // The game's style for every window, set before the controls are made so that none of
  // them is polished twice.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
      dynamic_cast<THintTimingStyle*>(QApplication::style()) == nullptr) {
    QApplication::setStyle(new THintTimingStyle(QApplication::style()->name()));
  }
  setFont(DesignFont(11));
  CreateControls();
  CreateMenu();
  for (QWidget* hinted : std::initializer_list<QWidget*>{DownloadWordListsButton,
                                                         AddToWordsListCheckBox, PutWordButton,
                                                         PutFlippedWordButton}) {
    hinted->setToolTipDuration(HintHidePause);
  }
  ColumnsCountEdit->installEventFilter(this);
  RowsCountEdit->installEventFilter(this);
  TMenuShortcutFilter::Install(this, {ColumnsCountEdit, RowsCountEdit});
  // F1 shows the window's help topic, as "&Help" does.
  connect(new QShortcut(QKeySequence(Qt::Key_F1), this), &QShortcut::activated, this,
          HandlerSlot(this, &TGridloreForm::HelpMenuClick));
  connect(DownloadWordListsButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TGridloreForm::DownloadWordListsButtonClick));
  connect(NewStockLettersButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TGridloreForm::NewStockLettersButtonClick));
  connect(PutWordButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TGridloreForm::PutWordButtonClick));
  connect(PutFlippedWordButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TGridloreForm::PutFlippedWordButtonClick));

  // No game file, no dictionary yet (the dictionary's own names start empty apart from
  // the default below). Unhandled exceptions reach the error context's hook through the
  // application object.
  Files.GameFileName.clear();
  // The game's hint timing for every window.
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) {
    HintTimer = new THintTimer(this);
    QCoreApplication::instance()->installEventFilter(HintTimer);
  }
  // The help file is beside the program, topic 100 (HelpContext). No drag yet.
  DragColumn = -1;
  DragRow = -1;
  ResetGameInfo();
  Session.Game().Board().SetObserver(this);
  Session.Game().Board().ClearBoard(MaxBoardSize, MaxBoardSize);
  // Both edits show 15 and the size is read from them.
  SetGridEdits(DefaultBoardSize, DefaultBoardSize);
  {
    TLineEditControl columns(ColumnsCountEdit);
    TLineEditControl rows(RowsCountEdit);
    Session.Game().Board().ColumnsCount = GetIntFromEditUnbounded(columns);
    Session.Game().Board().RowsCount = GetIntFromEditUnbounded(rows);
  }
  // The game file dialogs start in the games folder.
  Files.GameFileName = GetGamesDirectory() + GameFilePattern;
  Files.OpenDialogFileName = Files.GameFileName;
  Files.SaveDialogFileName = Files.GameFileName;
  // The dictionary "English.gld" with its words list and tables, which the session's game
  // plays by; nothing is read yet.
  Session.Dictionary().DictionaryFileName = "English.gld";
  Session.Dictionary().OnShow = [this] { ShowDictionaryTexts(); };
  ShowStock();
  ConnectOptions();
  for (QWidget* control : centralWidget()->findChildren<QWidget*>()) {
    // Texts are shown as they are, never read as markup.
    if (auto* label = qobject_cast<QLabel*>(control)) label->setTextFormat(Qt::PlainText);
    if (!IsStockLetterPanel(control)) FitCaptionFont(control);
  }
}

TGridloreForm::~TGridloreForm() { Session.Game().Board().SetObserver(nullptr); }

void TGridloreForm::BeforeRun() {
  GuardOutermost(TSite("TGridloreForm::BeforeRun"), "Failed to prepare the main window.", [&] {
    // A folder that exists already, or that cannot be made, is passed over.
    MyCreateDirectory(GetDictionariesDirectory());
    MyCreateDirectory(GetGamesDirectory());
    Files.MakeSettingsList();
    FitWindowToScreen();
  });
  LoadRecordsAndOptions();
}

void TGridloreForm::CellChanged(int column, int row) { RepaintCell(column, row); }

void TGridloreForm::BoardCleared() { BoardPaintBox->update(); }

void TGridloreForm::PutWordCommandsChanged(bool enabled) {
  PutWordButton->setEnabled(enabled);
  PutFlippedWordButton->setEnabled(enabled);
}

bool TGridloreForm::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == ColumnsCountEdit || watched == RowsCountEdit) &&
      event->type() == QEvent::FocusOut && !ValidatingGridEdits) {
    if (FocusMovesInsideWindow(static_cast<QFocusEvent*>(event)->reason())) {
      ValidatingGridEdits = true;
      RunHandler(this, [this] { GridEditExit(); });
      ValidatingGridEdits = false;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TGridloreForm::FocusMovesInsideWindow(Qt::FocusReason reason) const {
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
      reason == Qt::MenuBarFocusReason) {
    return false;
  }
  // When a focus-out arrives, the application's focus widget is already the one that takes
  // the focus. A dialog of ours that opens over the window (its button taking the focus),
  // another window, and the menu bar taking the keyboard after Alt are no move inside it.
  const QWidget* next = QApplication::focusWidget();
  return next != nullptr && next->window() == this &&
         qobject_cast<const QMenuBar*>(next) == nullptr;
}

void TGridloreForm::ResetGameInfo() {
  Session.Game().SetGameModified(false);
  WordsInDictionaryLabel->clear();
  ValidWordLabel->clear();
  ScoreLabel->clear();
  if (RecordLabel != nullptr) RecordLabel->clear();
  Session.Game().SetScore(0);
  ShowLetterScore(0);
}

void TGridloreForm::ShowScore(int possibleScore) {
  SetLabelText(ScoreLabel, DisplayText(Session.Game().ScoreText(possibleScore)));
}

void TGridloreForm::ShowLetterScore(char letter) {
  // Called on every mouse move: a text that the label shows already is not set and fitted
  // again.
  std::string text = Session.Game().LetterScoreText(letter);
  if (text == LetterScoreShown.Bytes && LetterScoreLabel->text() == LetterScoreShown.Text) return;
  LetterScoreShown.Text = DisplayText(text);
  LetterScoreShown.Bytes = std::move(text);
  SetLabelText(LetterScoreLabel, LetterScoreShown.Text);
}

void TGridloreForm::ShowStock() {
  for (int slot = 1; slot <= StockSize; ++slot) {
    StockLetterPanel(slot)->setText(LetterText(Session.Game().Stock().Letter(slot)));
  }
}

void TGridloreForm::SwapControlTexts(TStockLetterPanel* a, TStockLetterPanel* b) {
  Session.SwapStockSlots(a->Slot(), b->Slot());
  a->setText(LetterText(StockLetter(a->Slot())));
  b->setText(LetterText(StockLetter(b->Slot())));
}

void TGridloreForm::NewGameMenuClick() {
  GuardOutermost(TSite("TGridloreForm::NewGameMenuClick"), "Failed to create new puzzle.", [&] {
    GridEditExit();
    NewGame();
  });
}

void TGridloreForm::NewGame() {
  AskToSaveGame();
  LeaveChallenge();
  ResetGameInfo();
  ReadGridEdits();
  UpdateCellSize();
  // From here on the old game is gone, also when the dictionary fails below: nothing of it
  // can be taken back into the new board.
  Session.StartGame(Board().ColumnsCount, Board().RowsCount);
  HideTypingCursor();
  ShowScore(0);
  ShowLetterScore(0);
  ShowTitle("");
  LoadDictionary(Session.Dictionary().DictionaryFileName);
  NewStockLettersButtonClick();
  Session.Game().SetGameModified(false);
  // The deal is where the history begins.
  StartNewHistory();
  LoadDictionaryMenu->setEnabled(true);
  NewStockLettersButton->setEnabled(true);
  BoardPaintBox->update();
  BoardPaintBox->show();
}

void TGridloreForm::NewStockLettersButtonClick() {
  Session.NewStockLetters();
  ShowScore(0);
  ShowStock();
  if (Session.Challenge().Started()) ChallengeMoveDone();
}

void TGridloreForm::PutWordButtonClick() { PutWord(false); }

void TGridloreForm::PutFlippedWordButtonClick() { PutWord(true); }

void TGridloreForm::PutWord(bool flipped) {
  const TPutWordOutcome outcome =
      Session.PutWord({.Flipped = flipped,
                       .AllowUnknownWords = AllowUnknownWordsCheckBox->isChecked(),
                       .AddToWordsList = AddToWordsListCheckBox->isChecked()});
  if (!outcome.Found) return;
  // The word is board letters, in the dictionary's code page.
  SetLabelText(ValidWordLabel, LettersText(outcome.ValidWordText));
  if (outcome.Added) ShowWordsCount();
  if (!outcome.Accepted) return;
  // A challenge keeps records of its own, at its end.
  if (!Session.Challenge().Started()) NoteRecords(outcome);
  ShowScore(0);
  ShowLetterScore(0);
  ShowStock();
  if (Session.Challenge().Started()) ChallengeMoveDone();
}
