/*
 * Opens the inner parts of a TGridloreForm to outside code by passing each request on to the form.
 * It holds nothing but a reference to the form, so a view can be made on the spot with TestView
 * and dropped again, and two views of one form show the same state. Session, files and drag values
 * come back as references that can be written through; controls come as plain pointers, with no
 * ownership handed over.
 */
#pragma once

#include <array>
#include <string>

#include "ui/GridloreDialog.h"

// What the tests and benchmarks look at and set up inside a main window: the game session
// and what it holds, the game and settings files, the board view's state and the controls.
// The program itself never uses it.
class TGridloreFormTestView {
 public:
  // The form must outlive the view and whatever was fetched through it.
  explicit TGridloreFormTestView(TGridloreForm& form) : Form(form) {}

  TGameSession& Session() { return Form.Session; }
  // This and the next three ask the session afresh on each call, so they give what it holds at
  // that moment.
  TGame& Game() { return Form.Session.Game(); }
  TBoard& Board() { return Form.Session.Game().Board(); }
  TDictionary& Dictionary() { return Form.Session.Dictionary(); }
  TMoveFinder& MoveFinder() { return Form.Session.MoveFinder(); }
  TGameAndSettingsFiles& Files() { return Form.Files; }
  TRecordsAndOptions& Extras() { return Form.Extras; }
  // The same string as Files().GameFileName. Assigning to it changes the name only; no file is
  // read or written.
  std::string& GameFileName() { return Form.Files.GameFileName; }
  // A reference to the form's own number: CellWidth() = 20 changes the field at once, but the
  // assignment itself starts no repaint or new layout.
  int& CellWidth() { return Form.CellWidth; }
  int& CellHeight() { return Form.CellHeight; }
  // Reading shows where the form has its drag position; writing sets that position without any
  // mouse event.
  int& DragColumn() { return Form.DragColumn; }
  int& DragRow() { return Form.DragRow; }

  // The controls, by their design names.
  QFrame* MainPanel() const { return Form.MainPanel; }
  // The const on these accessors covers the view alone. The controls behind the pointers can still
  // be changed, clicked or filled in.
  QLabel* ColumnsCountLabel() const { return Form.ColumnsCountLabel; }
  QLineEdit* ColumnsCountEdit() const { return Form.ColumnsCountEdit; }
  QLabel* RowsCountLabel() const { return Form.RowsCountLabel; }
  QLineEdit* RowsCountEdit() const { return Form.RowsCountEdit; }
  QLabel* DictionaryLabel() const { return Form.DictionaryLabel; }
  QLineEdit* DictionaryEdit() const { return Form.DictionaryEdit; }
  QLabel* WordsListLabel() const { return Form.WordsListLabel; }
  QLineEdit* WordsListEdit() const { return Form.WordsListEdit; }
  QLabel* WordsInDictionaryLabel() const { return Form.WordsInDictionaryLabel; }
  QPushButton* DownloadWordListsButton() const { return Form.DownloadWordListsButton; }
  QCheckBox* AddToWordsListCheckBox() const { return Form.AddToWordsListCheckBox; }
  QFrame* LettersPanel() const { return Form.LettersPanel; }
  QGroupBox* StockLettersGroupBox() const { return Form.StockLettersGroupBox; }
  QLabel* DragTipLabel() const { return Form.DragTipLabel; }
  QLabel* LetterScoreLabel() const { return Form.LetterScoreLabel; }
  QPushButton* NewStockLettersButton() const { return Form.NewStockLettersButton; }
  QGroupBox* WordGroupBox() const { return Form.WordGroupBox; }
  QPushButton* PutWordButton() const { return Form.PutWordButton; }
  QPushButton* PutFlippedWordButton() const { return Form.PutFlippedWordButton; }
  QLabel* AcceptWordTipLabel() const { return Form.AcceptWordTipLabel; }
  QCheckBox* AllowUnknownWordsCheckBox() const { return Form.AllowUnknownWordsCheckBox; }
  QLabel* ValidWordLabel() const { return Form.ValidWordLabel; }
  QLabel* ScoreLabel() const { return Form.ScoreLabel; }
  QGroupBox* BoardGroupBox() const { return Form.BoardGroupBox; }
  TBoardPaintBox* BoardPaintBox() const { return Form.BoardPaintBox; }
  // A menu entry comes as its QAction, so trigger() runs what is connected to it without opening
  // the menu; a disabled action ignores the call.
  QAction* NewGameMenu() const { return Form.NewGameMenu; }
  QAction* LoadLastGameMenu() const { return Form.LoadLastGameMenu; }
  QAction* LoadGameMenu() const { return Form.LoadGameMenu; }
  QAction* SaveGameMenu() const { return Form.SaveGameMenu; }
  QAction* LoadDictionaryMenu() const { return Form.LoadDictionaryMenu; }
  QMenu* LanguageMenu() const { return Form.LanguageMenu; }
  // Unlike its neighbours this runs one of the form's methods rather than handing out a member, so
  // the form may change although the method is const.
  void FillLanguageMenu() const { Form.FillLanguageMenu(); }
  QAction* AnalyzeWordsListMenu() const { return Form.AnalyzeWordsListMenu; }
  QAction* DesktopLinkMenu() const { return Form.DesktopLinkMenu; }
  QAction* HideMenu() const { return Form.HideMenu; }
  QAction* DifficultyEasyMenu() const { return Form.DifficultyEasyMenu; }
  QAction* DifficultyAverageMenu() const { return Form.DifficultyAverageMenu; }
  QAction* DifficultyAdvancedMenu() const { return Form.DifficultyAdvancedMenu; }
  QAction* DifficultyProfessionalMenu() const { return Form.DifficultyProfessionalMenu; }
  QAction* DifficultyToughMenu() const { return Form.DifficultyToughMenu; }
  QAction* HelpMenu() const { return Form.HelpMenu; }
  QMenu* MoveMenu() const { return Form.MoveMenu; }
  QAction* ShowBestMoveMenu() const { return Form.ShowBestMoveMenu; }
  QAction* UndoLastMoveMenu() const { return Form.UndoLastMoveMenu; }
  QAction* TakeBackLooseLettersMenu() const { return Form.TakeBackLooseLettersMenu; }
  QAction* TypeOnBoardMenu() const { return Form.TypeOnBoardMenu; }
  QAction* RecordsMenu() const { return Form.RecordsMenu; }
  QAction* ShuffleStockLettersMenu() const { return Form.ShuffleStockLettersMenu; }
  QAction* ShowLetterValuesMenu() const { return Form.ShowLetterValuesMenu; }
  QLabel* RecordLabel() const { return Form.RecordLabel; }
  QMenu* ChallengeMenu() const { return Form.ChallengeMenu; }
  QAction* TodaysChallengeMenu() const { return Form.TodaysChallengeMenu; }
  QAction* NewChallengeMenu() const { return Form.NewChallengeMenu; }
  QAction* EndChallengeMenu() const { return Form.EndChallengeMenu; }
  QAction* ChallengeResultMenu() const { return Form.ChallengeResultMenu; }
  QLabel* ChallengeLabel() const { return Form.ChallengeLabel; }
  // The result window once it was shown; null before.
  TChallengeResultForm* ResultForm() const { return Form.ResultForm; }
  // Passed on as the form holds it at the time of the call; a pointer kept from earlier does not
  // follow if the form's own is set anew.
  TParComputation* ParComputation() const { return Form.ParComputation; }
  // Returned by reference so that a function giving a fixed time can be put in its place. It must
  // not be left empty, as calling an empty std::function throws.
  std::function<TDateTime()>& ChallengeClock() { return Form.ChallengeClock; }
  // Read only, and possibly without a value: check has_value() before using the result.
  const std::optional<TChallengeResult>& ChallengeResult() const { return Form.LastResult; }
  THintTimer* HintTimer() const { return Form.HintTimer; }
  // Indexes run from 0 to 6. The array cannot be changed through this reference, but the panels it
  // points to can.
  const std::array<TStockLetterPanel*, 7>& StockLetterPanels() const {
    return Form.StockLetterPanels;
  }

 private:
  // Bound once by the constructor: a copy of the view looks at the same form, and a view cannot be
  // assigned to look at another.
  TGridloreForm& Form;
};

// Inline because the header may be included in several source files. What TestView(form).Board()
// returns stays valid after the temporary view is gone, since it belongs to the form's session and
// not to the view.
inline TGridloreFormTestView TestView(TGridloreForm& form) { return TGridloreFormTestView(form); }
