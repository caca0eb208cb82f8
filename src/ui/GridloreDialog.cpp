/*
 * Builds the main window's fixed layout and its menu bar. Small local makers create the controls
 * at pixel places inside their parents; CreateControls keeps the pointers it needs in the form's
 * fields, while Qt's parent and child tree owns the widgets. CreateMenu then fills the bar, using
 * AddMenuItem to tie items to the form's handlers and leaving the move, records and challenge
 * items to methods of their own. The controls must come before the menu, because the challenge
 * part places a label on the central widget.
 */
#include "GridloreDialog.h"

#include <QAction>
#include <algorithm>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>

#include "ButtonPictures.h"
#include "DisplayText.h"
#include "Fonts.h"
#include "TGridloreApplication.h"
#include "TBoardPaintBox.h"
#include "TStockLetterPanel.h"

namespace {

// A label that shows its text as it is, never read as markup; measured once in that form.
QLabel* MakePlainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  return label;
}

// Takes a position but no size: the label grows with its text, so a wider desktop font makes it
// longer and does not clip it.
QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top) {
  auto* label = MakePlainLabel(QString::fromUtf8(text), parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLineEdit* MakeEdit(QWidget* parent, int left, int top, int width, int height, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(left, top, width, height);
  if (readOnly) {
    edit->setReadOnly(true);
    // Read-only alone would leave the field looking open for typing, so it gets the button colour
    // as its background. The palette is a copy and takes effect only through setPalette.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
  }
  return edit;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setGeometry(left, top, width, height);
  // Keeps Enter from pressing the button through Qt's auto-default rule for dialogs.
  button->setAutoDefault(false);
  return button;
}

QPushButton* MakeButton(QWidget* parent, const char* text, int left, int top, int width,
                        int height, TButtonPicture picture) {
  auto* button = MakeButton(parent, text, left, top, width, height);
  // The picture and the geometry must both be set before the fit, which judges the caption beside
  // the picture in the room the button has. Where they do not fit together, the picture goes.
  button->setIcon(ButtonPicture(picture));
  FitButtonCaption(button);
  return button;
}

QCheckBox* MakeCheckBox(QWidget* parent, const char* text, int left, int top, int width,
                        int height) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setGeometry(left, top, width, height);
  // Boxes made here start ticked.
  box->setChecked(true);
  return box;
}

QFrame* MakePanel(QWidget* parent, int left, int top, int width, int height) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setLineWidth(1);
  panel->setGeometry(left, top, width, height);
  return panel;
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* title, int left, int top, int width,
                        int height) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  box->setGeometry(left, top, width, height);
  return box;
}

// An empty label that keeps its place and takes the width of its parent from there.
QLabel* MakeInfoLabel(QWidget* parent, int left, int top) {
  auto* label = new QLabel(parent);
  label->move(left, top);
  // The parent must have its final width already. At left 30 in the 320 wide MainPanel the label
  // gets 320 - 30 - 5 = 285 pixels. The height is read from a still empty label, so it does not
  // allow for wrapped text.
  label->resize(parent->width() - left - 5, label->sizeHint().height());
  return label;
}

}  // namespace

void TGridloreForm::CreateControls() {
  auto* client = new QWidget(this);
  // Holds the two columns with a margin of 5: the left panels end at 325, the board group runs
  // from 330 to 755, and 5 more make 760. In height, the group and the labels under the letters
  // panel both end at 515.
  client->setFixedSize(760, 520);
  // Without this Qt would not fill the widget with the background role set next.
  client->setAutoFillBackground(true);
  client->setBackgroundRole(QPalette::Button);
  setCentralWidget(client);

  MainPanel = MakePanel(client, 5, 5, 320, 150);
  ColumnsCountLabel = MakeLabel(MainPanel, "Columns", 10, 15);
  ColumnsCountEdit = MakeEdit(MainPanel, 55, 10, 50, 21, false);
  RowsCountLabel = MakeLabel(MainPanel, "Rows", 125, 15);
  RowsCountEdit = MakeEdit(MainPanel, 155, 10, 50, 21, false);
  DictionaryLabel = MakeLabel(MainPanel, "Dictionary", 10, 45);
  DictionaryEdit = MakeEdit(MainPanel, 65, 40, 100, 21, true);
  WordsListLabel = MakeLabel(MainPanel, "Words list", 180, 45);
  WordsListEdit = MakeEdit(MainPanel, 230, 40, 80, 21, true);
  WordsInDictionaryLabel = MakeInfoLabel(MainPanel, 30, 70);
  DownloadWordListsButton =
      MakeButton(MainPanel, "Download word lists for dictionaries", 60, 90, 200, 25);
  DownloadWordListsButton->setToolTip(QStringLiteral(
      "If you want the program to automatically show you what words are correct, download the "
      "word lists you need"));
  AddToWordsListCheckBox =
      MakeCheckBox(MainPanel, "Automatically add unknown words to words list", 30, 120, 250, 17);
  AddToWordsListCheckBox->setToolTip(QStringLiteral(
      "The words list is automatically saved when the game is saved, if any words are added to "
      "it"));

  LettersPanel = MakePanel(client, 5, 160, 320, 320);
  StockLettersGroupBox = MakeGroupBox(LettersPanel, "Stock letters", 10, 5, 300, 135);
  for (int slot = 1; slot <= 7; ++slot) {
    auto* panel = new TStockLetterPanel(this, slot, StockLettersGroupBox);
    // Slots count from 1 and the array from 0, hence slot - 1 here and below. Slot 1 stands at 10
    // and slot 7 at 10 + 6 * 40 = 250, ending at 290 inside the 300 wide group.
    panel->setGeometry(10 + (slot - 1) * 40, 20, 40, 40);
    StockLetterPanels[static_cast<std::size_t>(slot - 1)] = panel;
  }
  DragTipLabel = MakePlainLabel(
      QStringLiteral("Drag letters from and to stock and board, to swap and move them."),
      StockLettersGroupBox);
  DragTipLabel->setGeometry(30, 65, 260, 30);
  DragTipLabel->setWordWrap(true);
  DragTipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LetterScoreLabel = MakeInfoLabel(StockLettersGroupBox, 160, 110);
  NewStockLettersButton = MakeButton(StockLettersGroupBox, "New stock letters", 10, 101, 130, 25,
                                     TButtonPicture::NewStockLetters);
  // This button and the two put-word buttons start disabled, so whatever makes them usable must
  // enable them.
  NewStockLettersButton->setEnabled(false);

  WordGroupBox = MakeGroupBox(LettersPanel, "Word", 10, 145, 300, 165);
  PutWordButton =
      MakeButton(WordGroupBox, "&Put word on board", 10, 20, 130, 25, TButtonPicture::PutWord);
  PutWordButton->setToolTip(
      QStringLiteral("The word must be readable left to right or top to bottom"));
  PutWordButton->setEnabled(false);
  PutFlippedWordButton =
      MakeButton(WordGroupBox, "Put flipped word", 150, 20, 130, 25, TButtonPicture::PutFlippedWord);
  PutFlippedWordButton->setToolTip(
      QStringLiteral("The word must be readable right to left or bottom to top"));
  PutFlippedWordButton->setEnabled(false);
  AcceptWordTipLabel = MakePlainLabel(
      QStringLiteral("Click a button to permanently put the word on the board. All loose letters "
                     "(and the letters they connect to) must form only one word."),
      WordGroupBox);
  // Has to be on before heightForWidth is asked below, or the tip would be measured as a single
  // line. A wrapped height of 43 is used as it is; 60 is cut to 45, which ends the tip at 95, just
  // where the check box begins.
  AcceptWordTipLabel->setWordWrap(true);
  AcceptWordTipLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Where the desktop's font runs taller than the design font, the tip takes the few
  // pixels down to the check box below it rather than lose its last line.
  AcceptWordTipLabel->setGeometry(30, 50, 260,
                                  std::clamp(AcceptWordTipLabel->heightForWidth(260), 40, 45));
  AllowUnknownWordsCheckBox = MakeCheckBox(WordGroupBox, "Allow unknown words", 30, 95, 130, 17);
  ValidWordLabel = MakeInfoLabel(WordGroupBox, 10, 120);
  ScoreLabel = MakeInfoLabel(WordGroupBox, 10, 140);

  // Two lines under the letters panel, for the mark of a new record.
  RecordLabel = new QLabel(client);
  // ChallengeLabel is later laid over exactly this place, so a change of the rectangle must be
  // made in both.
  RecordLabel->setGeometry(10, 483, 315, 32);
  RecordLabel->setWordWrap(true);
  RecordLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  BoardGroupBox = MakeGroupBox(client, "Board", 330, 0, 425, 515);
  BoardPaintBox = new TBoardPaintBox(this, BoardGroupBox);
  // Leaves 5 pixels free on the left, right and bottom of the 425 by 515 group, and 20 at the top
  // for its title.
  BoardPaintBox->setGeometry(5, 20, 415, 490);
  // BoardPaintBoxPaint hands this font to the painter, so it is what the board's letters are drawn
  // with.
  BoardPaintBox->setFont(DesignFont(11, true));
  // An explicit hide keeps the box out of sight when the window and its parents are shown; it
  // appears only after a call that shows it.
  BoardPaintBox->hide();

  // Each call puts the second control right after the first, so the chain has to be laid from
  // front to back. Pairs set out of order would pull earlier links apart.
  setTabOrder(ColumnsCountEdit, RowsCountEdit);
  setTabOrder(RowsCountEdit, DictionaryEdit);
  setTabOrder(DictionaryEdit, WordsListEdit);
  setTabOrder(WordsListEdit, DownloadWordListsButton);
  setTabOrder(DownloadWordListsButton, AddToWordsListCheckBox);
  // Carries the end of the chain through the seven stock panels, so that the first follows the
  // check box and the new-letters button follows the last.
  QWidget* previous = AddToWordsListCheckBox;
  for (TStockLetterPanel* panel : StockLetterPanels) {
    setTabOrder(previous, panel);
    previous = panel;
  }
  setTabOrder(previous, NewStockLettersButton);
  setTabOrder(NewStockLettersButton, PutWordButton);
  setTabOrder(PutWordButton, AllowUnknownWordsCheckBox);
  // The check box comes between the two put-word buttons in the tab order, although it stands
  // below both.
  setTabOrder(AllowUnknownWordsCheckBox, PutFlippedWordButton);
}

QAction* TGridloreForm::AddMenuItem(QMenu* menu, const char* text, const QKeySequence& shortcut,
                                    void (TGridloreForm::*handler)()) {
  QAction* action = menu->addAction(QString::fromUtf8(text));
  // Items without a key pass an empty sequence and stay reachable through the menu only.
  if (!shortcut.isEmpty()) {
    action->setShortcut(shortcut);
    // The key works wherever the focus is in this window. Since plain keys such as S, L, D and
    // Space are used, typing on the board depends on BoardPaintBoxTakesKey claiming its keys
    // before the menu does.
    action->setShortcutContext(Qt::WindowShortcut);
  }
  connect(action, &QAction::triggered, this, HandlerSlot(this, handler));
  return action;
}

// Items and menus appear in the order they are added, so moving a call here moves its entry on the
// screen.
void TGridloreForm::CreateMenu() {
  QMenuBar* bar = menuBar();
  QMenu* work = bar->addMenu(QStringLiteral("&Work"));
  NewGameMenu = AddMenuItem(work, "New game", QKeySequence(Qt::CTRL | Qt::Key_N),
                            &TGridloreForm::NewGameMenuClick);
  work->addSeparator();
  LoadLastGameMenu = AddMenuItem(work, "Load last game", QKeySequence(Qt::CTRL | Qt::Key_Z),
                                 &TGridloreForm::LoadLastGameMenuClick);
  LoadGameMenu =
      AddMenuItem(work, "Load game", QKeySequence(Qt::Key_L), &TGridloreForm::LoadGameMenuClick);
  SaveGameMenu =
      AddMenuItem(work, "Save game", QKeySequence(Qt::Key_S), &TGridloreForm::SaveGameMenuClick);
  work->addSeparator();
  LoadDictionaryMenu = AddMenuItem(work, "Load dictionary", QKeySequence(Qt::Key_D),
                                   &TGridloreForm::LoadDictionaryMenuClick);
  CreateLanguageMenu(work);
  AnalyzeWordsListMenu = AddMenuItem(work, "Analyze words list", QKeySequence(),
                                     &TGridloreForm::AnalyzeWordsListMenuClick);
  work->addSeparator();
  // Choosing the item flips its check mark; nothing else happens until the settings are
  // written.
  DesktopLinkMenu = work->addAction(QStringLiteral("Put link on desktop"));
  DesktopLinkMenu->setCheckable(true);
  // Ticked until something changes it; the action itself holds the state.
  DesktopLinkMenu->setChecked(true);
  work->addSeparator();
  HideMenu = AddMenuItem(work, "Hide", QKeySequence(Qt::Key_Space), &TGridloreForm::HideMenuClick);

  QMenu* difficulty = bar->addMenu(QStringLiteral("&Difficulty"));
  // The sizes in these five captions are only text. The handlers set the real ones, so a caption
  // and its handler must be changed together.
  DifficultyEasyMenu = AddMenuItem(difficulty, "Easy (columns 10; rows 10)", QKeySequence(),
                                   &TGridloreForm::DifficultyEasyMenuClick);
  DifficultyAverageMenu = AddMenuItem(difficulty, "Average (columns 15; rows 15)", QKeySequence(),
                                      &TGridloreForm::DifficultyAverageMenuClick);
  DifficultyAdvancedMenu = AddMenuItem(difficulty, "Advanced (columns 20; rows 20)", QKeySequence(),
                                       &TGridloreForm::DifficultyAdvancedMenuClick);
  DifficultyProfessionalMenu =
      AddMenuItem(difficulty, "Professional (columns 25; rows 25)", QKeySequence(),
                  &TGridloreForm::DifficultyProfessionalMenuClick);
  DifficultyToughMenu = AddMenuItem(difficulty, "Tough (columns 30; rows 30)", QKeySequence(),
                                    &TGridloreForm::DifficultyToughMenuClick);

  // These three calls stand between "Difficulty" and "Help" so that what they add to the bar lands
  // there.
  CreateMoveMenu();
  AddRecordsAndOptionsItems();
  CreateChallengeMenu();

  // An action placed directly on the bar, so a click runs the handler without opening a menu.
  // AddMenuItem cannot make it, as it takes a QMenu and the bar is none.
  HelpMenu = bar->addAction(QStringLiteral("&Help"));
  connect(HelpMenu, &QAction::triggered, this, HandlerSlot(this, &TGridloreForm::HelpMenuClick));
}
