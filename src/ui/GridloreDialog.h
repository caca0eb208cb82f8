#pragma once

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TBoardCellPictures.h"
#include "base/DateTime.h"
#include "engine/challenge/ChallengeResult.h"
#include "engine/files/TGameAndSettingsFiles.h"
#include "engine/rules/TBoard.h"
#include "engine/session/TGameSession.h"
#include "engine/files/TRecordsAndOptions.h"

class QAction;
class QKeySequence;
class QDropEvent;
class QPainter;
class QCheckBox;
class QCloseEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TBoardPaintBox;
class TChallengeResultForm;
class TParComputation;
class THintTimer;
class TStockLetterPanel;
class TGridloreFormTestView;

// The game's main window: the whole user interface of a game. The rules and the state
// live in the game session it owns; each handler asks the session and shows its outcome.
class TGridloreForm : public QMainWindow,
                      private TBoardObserver,
                      private TGameAndSettingsFiles::TView {
  Q_OBJECT

 public:
  static constexpr int HelpContext = 100;

  explicit TGridloreForm(QWidget* parent = nullptr);
  ~TGridloreForm() override;

  // Prepares the window to run: folders, settings, the window's place on the screen.
  void BeforeRun();

  void ResetGameInfo();
  void ReadGridEdits();
  void SetGridEdits(int columns, int rows);
  void ShowTitle(const std::string& gameFileName);
  void FitWindowToScreen();
  void UpdateCellSize();

  // Commands.
  void NewGameMenuClick();
  void LoadLastGameMenuClick();
  void LoadGameMenuClick();
  void SaveGameMenuClick();
  void LoadDictionaryMenuClick();
  // The "Language" submenu beside "Load dictionary", filled whenever it opens.
  void CreateLanguageMenu(QMenu* work);
  void FillLanguageMenu();
  void LanguageMenuClick(const std::string& fileName);
  void AnalyzeWordsListMenuClick();
  void DesktopLinkMenuClick();
  void HideMenuClick();
  void DifficultyEasyMenuClick();
  void DifficultyAverageMenuClick();
  void DifficultyAdvancedMenuClick();
  void DifficultyProfessionalMenuClick();
  void DifficultyToughMenuClick();
  void HelpMenuClick();
  void GridEditExit();
  void DownloadWordListsButtonClick();
  void NewStockLettersButtonClick();
  void PutWordButtonClick();
  void PutFlippedWordButtonClick();

  // The window is about to close: the save question, then the settings are written.
  void FormCloseQuery();
  // The desktop session ends: the window closes as through its close box, once. When the
  // session lets nobody answer (mayAsk false), the save question is left out and the
  // settings are still written.
  void SessionEnding(bool mayAsk = true);
  // From now on a request from outside to end the program (the end of the session or of
  // the terminal, a polite stop) closes the window the same way.
  void WatchEndRequests();
  // Loads a ".glg" file into a new game; any other name does nothing. Unguarded.
  // The name is a copy: the save question it asks first may change GameFileName.
  void LoadGame(std::string fileName);
  // Saves the words list, then the game (after the overwrite question). Unguarded.
  void SaveGame(const std::string& fileName);
  // Asks whether to save a modified game and saves it on OK; the caller goes on anyway.
  void AskToSaveGame();
  // The "&Move" menu.
  void ShowBestMoveMenuClick();
  void UndoLastMoveMenuClick();
  void TakeBackLooseLettersMenuClick();
  // Gives the board the keys and shows the typing cursor on the centre cell, or on the
  // empty cell nearest to it.
  void TypeOnBoardMenuClick();
  // Nothing played before this can be taken back: a new game or a loaded one.
  void StartNewHistory();
  // The best-move search's index of a words list just read is built on a worker thread,
  // when the next search would build it. A hint that comes before it is done waits for it
  // with the window still drawn, telling of the wait in the valid-word label once it lasts.
  void StartIndexBuild();
  void WaitForIndexBuild();
  // Every loose letter goes back to the stock slot it came from (or the first empty one).
  void TakeBackLooseLetters();

  // Keyboard play on the board: a typing cursor, letters typed from the stock.
  bool TypingCursorShown() const { return TypingShown; }
  TCellPosition TypingCursor() const { return {TypingColumn, TypingRow}; }
  void ShowTypingCursor(int column, int row);
  void HideTypingCursor();
  // Whether the board takes a key before the menu's shortcuts see it: only while the
  // typing cursor shows.
  // The key's text, where it has one, is typed as the dictionary's letters it stands for.
  bool BoardPaintBoxTakesKey(int key, Qt::KeyboardModifiers modifiers,
                             const QString& text = {}) const;
  // A key pressed while the board has the focus; false when the board does not use it.
  bool BoardPaintBoxKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text = {});
  // The board lost the focus to another control of the window.
  void BoardPaintBoxExit();

  // Starts a game with the size in the grid edits and the current dictionary. Unguarded:
  // a failure of the dictionary goes to the caller.
  void NewGame();
  // The whole move of the two put-word commands.
  void PutWord(bool flipped);
  // Makes the named dictionary current and shows its names and words count.
  void LoadDictionary(const std::string& name);
  void ShowDictionary();
  void ShowWordsCount();
  // Shows what the dictionary says its three controls show.
  void ShowDictionaryTexts();
  void ShowScore(int possibleScore);
  void ShowLetterScore(char letter);
  std::string HelpFilePath();

  // The board view. A pixel position of the paint box names a cell, or none.
  bool CellAt(int x, int y, int& column, int& row) const;
  QRect CellRect(int column, int row) const;
  void PaintCell(QPainter& painter, int column, int row);
  // Paints the cells of the extent, row by row; with an area, only the cells that meet it.
  void BoardPaintBoxPaint(QPainter& painter);
  void BoardPaintBoxPaint(QPainter& painter, const QRect& dirty);
  void RepaintCell(int column, int row);
  void SetBoardCursor(int column, int row);
  void SetStockLetterCursor(TStockLetterPanel* panel);
  bool IsStockLetterPanel(const QObject* control) const;
  void SwapControlTexts(TStockLetterPanel* a, TStockLetterPanel* b);
  // The stock panels show the slots as the session holds them.
  void ShowStock();
  // The panel of stock slot n (1 to 7).
  TStockLetterPanel* StockLetterPanel(int slot) const {
    return StockLetterPanels[static_cast<std::size_t>(slot - 1)];
  }

  // Mouse and drag handlers; the Qt events only translate into these.
  void StockLetterPanelMouseDown(TStockLetterPanel* panel, Qt::MouseButton button);
  void StockLetterPanelMouseMove(TStockLetterPanel* panel);
  bool StockLetterPanelDragOver(TStockLetterPanel* panel, QObject* source) const;
  void StockLetterPanelDragDrop(TStockLetterPanel* panel, QObject* source);
  void BoardPaintBoxMouseDown(Qt::MouseButton button, int x, int y);
  void BoardPaintBoxMouseMove(int x, int y);
  bool BoardPaintBoxDragOver(QObject* source, int x, int y) const;
  void BoardPaintBoxDragDrop(QObject* source, int x, int y);
  // The source of a drag of ours, or null for anything else.
  QObject* DragSourceOf(const QDropEvent* event) const;
  // How a drag runs once started; the platform's drag machinery unless a test replaces it.
  std::function<void(QObject* source)> DragStarter;

  // Records, letter values and the stock shuffle (GridloreRecordsCommands.cpp).
  void RecordsMenuClick();
  void ShuffleStockLettersMenuClick();
  void ShowLetterValuesMenuClick();
  // Repaints every tile, so that the letter values shown follow the tables.
  void RepaintTiles();
  // Reads GridloreOptions.ini and GridloreRecords.ini; a bad file is reported and the game
  // goes on.
  void LoadRecordsAndOptions();
  // After an accepted move: keeps what it improved and marks it in RecordLabel.
  void NoteRecords(const TPutWordOutcome& outcome);
  // With "Show letter values" on, the letter's score small in the tile's corner.
  void PaintCellValue(QPainter& painter, const QRect& cell, char letter);
  // What PaintCellValue draws for the letter, as a number: the value shown, or -1 for none.
  // A board cell's picture is drawn again when it changes.
  int CellValueMark(char letter) const;
  // PaintCellValue as the decoration of a board cell.
  TCellDecoration CellDecoration();
  void PaintStockLetterValue(TStockLetterPanel& panel);

  // Challenge games (GridloreChallengeCommands.cpp): the "&Challenge" menu.
  void TodaysChallengeMenuClick();
  void NewChallengeMenuClick();
  void EndChallengeMenuClick();
  void ChallengeResultMenuClick();
  // A new game with the size in the grid edits and the current dictionary, dealt as the
  // numbered challenge. Unguarded.
  void StartChallenge(std::int32_t dealNumber);
  // The letters left, the par so far, the title and the menu as the challenge stands.
  void ShowChallenge();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TGridloreFormTestView;

  // Controls, by their design names.
  QFrame* MainPanel;
  QLabel* ColumnsCountLabel;
  QLineEdit* ColumnsCountEdit;
  QLabel* RowsCountLabel;
  QLineEdit* RowsCountEdit;
  QLabel* DictionaryLabel;
  QLineEdit* DictionaryEdit;
  QLabel* WordsListLabel;
  QLineEdit* WordsListEdit;
  QLabel* WordsInDictionaryLabel;
  QPushButton* DownloadWordListsButton;
  QCheckBox* AddToWordsListCheckBox;
  QFrame* LettersPanel;
  QGroupBox* StockLettersGroupBox;
  std::array<TStockLetterPanel*, 7> StockLetterPanels{};
  QLabel* DragTipLabel;
  QLabel* LetterScoreLabel;
  QPushButton* NewStockLettersButton;
  QGroupBox* WordGroupBox;
  QPushButton* PutWordButton;
  QPushButton* PutFlippedWordButton;
  QLabel* AcceptWordTipLabel;
  QCheckBox* AllowUnknownWordsCheckBox;
  QLabel* ValidWordLabel;
  QLabel* ScoreLabel;
  QGroupBox* BoardGroupBox;
  TBoardPaintBox* BoardPaintBox;

  QAction* NewGameMenu;
  QAction* LoadLastGameMenu;
  QAction* LoadGameMenu;
  QAction* SaveGameMenu;
  QAction* LoadDictionaryMenu;
  QMenu* LanguageMenu = nullptr;
  QAction* AnalyzeWordsListMenu;
  QAction* DesktopLinkMenu;
  QAction* HideMenu;
  QAction* DifficultyEasyMenu;
  QAction* DifficultyAverageMenu;
  QAction* DifficultyAdvancedMenu;
  QAction* DifficultyProfessionalMenu;
  QAction* DifficultyToughMenu;
  QAction* HelpMenu;
  // "&Move": commands beyond the game's own menus; more items may be added to it.
  QMenu* MoveMenu = nullptr;
  QAction* ShowBestMoveMenu = nullptr;
  QAction* UndoLastMoveMenu = nullptr;
  QAction* TakeBackLooseLettersMenu = nullptr;
  QAction* TypeOnBoardMenu = nullptr;
  QAction* RecordsMenu = nullptr;
  QAction* ShuffleStockLettersMenu = nullptr;
  QAction* ShowLetterValuesMenu = nullptr;
  QMenu* ChallengeMenu = nullptr;
  QAction* TodaysChallengeMenu = nullptr;
  QAction* NewChallengeMenu = nullptr;
  QAction* EndChallengeMenu = nullptr;
  QAction* ChallengeResultMenu = nullptr;
  // The letters left in the bag and the par so far; hidden in a classic game.
  QLabel* ChallengeLabel = nullptr;
  // Marks a move that set a record; empty otherwise.
  QLabel* RecordLabel = nullptr;
  // Shows the hints of every window with the game's timing.
  THintTimer* HintTimer = nullptr;

  // The game being played with its dictionary, undo, the hint and the laid letters' slots.
  TGameSession Session;
  // What the game file and the settings file hold.
  TGameAndSettingsFiles Files{Session.Game(), Session.Dictionary()};
  // The records, the letter-values option and the stock shuffle.
  TRecordsAndOptions Extras;
  // The challenge's par, its result once it ended, and the day that names today's deal.
  TParComputation* ParComputation = nullptr;
  TChallengeResultForm* ResultForm = nullptr;
  std::optional<TChallengeResult> LastResult;
  std::string ChallengeRecordText;
  // The challenge ended and its result waits for the par; NoteResult: it may set records
  // (not for a challenge that was read ended from a file).
  bool ResultPending = false;
  bool NoteResultWhenReady = false;
  std::optional<TSavedChallenge> LoadedChallenge;
  std::function<TDateTime()> ChallengeClock = [] { return Now(); };
  // The size of a board cell in the paint box, and the cell a drag from the board started
  // on (-1 for a drag from the stock or none).
  int CellWidth = 0;
  int CellHeight = 0;
  int DragColumn = -1;
  int DragRow = -1;

  const TBoard& Board() const { return Session.Board(); }
  char StockLetter(int slot) const { return Session.Stock().Letter(slot); }
  int LooseLettersScore() const { return Session.Game().LooseLettersScore(); }
  // After a step of placing letters: the possible score, and the dictionary may no longer
  // be changed while letters lie on the board.
  void ShowLaidLetter();

  void CreateControls();
  void CreateMenu();
  // A menu item with its shortcut (none when empty) that runs the handler under the guard.
  QAction* AddMenuItem(QMenu* menu, const char* text, const QKeySequence& shortcut,
                       void (TGridloreForm::*handler)());
  void CreateMoveMenu();
  void AddRecordsAndOptionsItems();
  void CreateChallengeMenu();
  // After a move of a challenge: what it shows, and the end when it came.
  void ChallengeMoveDone();
  void FinishChallenge(bool noteRecords);
  void ParFinished();
  void StartPar();
  // The game is a classic one again (a new game or a loaded one).
  void LeaveChallenge();
  // After a game file was read: the challenge it holds, if any, goes on.
  void TakeUpLoadedChallenge();
  void TypeLetter(char letter);
  // The dictionary's letters for a key's text ("" when it is no single letter of the language).
  std::string TypedLetters(const QString& text) const;
  void MoveTypingCursor(int column, int row);
  void StartDrag(QObject* source);
  void CellChanged(int column, int row) override;
  void BoardCleared() override;
  void PutWordCommandsChanged(bool enabled) override;
  void ShowBoardSize() override;
  void ShowCellSize() override;
  void ShowOptions() override;
  void TakeGridEdits() override;
  // Keeps the records' options in step with the controls that show them.
  void ConnectOptions();

  // Fits the window again once, when the window system's frame turns out other than the
  // one the last fit allowed for (it is known only after the window is shown).
  void RefitForFrame();
  // True when a focus change leaves a grid edit for another control of this window: only
  // then has the player left the edit (GridEditExit).
  bool FocusMovesInsideWindow(Qt::FocusReason reason) const;

  QObject* CurrentDragSource = nullptr;
  // The letter score text as ShowLetterScore last set it.
  struct {
    std::string Bytes;
    QString Text;
  } LetterScoreShown;
  bool TypingShown = false;
  int TypingColumn = 0;
  int TypingRow = 0;
  // The typing direction: one cell right at first, then the last arrow's way.
  int TypingStepColumn = 1;
  int TypingStepRow = 0;
  // What the valid-word label showed for the last hint that laid letters.
  QString HintLabelText;
  bool ValidatingGridEdits = false;
  QSize FittedFrame;
  bool FrameRefitPending = false;
  // Where the close path is: it runs once, and the window closes after it.
  enum class TClosePath { Open, Running, Done };
  TClosePath ClosePath = TClosePath::Open;
  bool MayAskAtClose = true;
};
