#pragma once

#include <string>

#include "ui/GridloreDialog.h"

// What the tests and benchmarks look at and set up inside a main window beyond its controls:
// the game session and what it holds, the records, and the board view's state. The program
// itself never uses it.
class TGridloreFormTestView {
 public:
  explicit TGridloreFormTestView(TGridloreForm& form) : Form(form) {}

  TGameSession& Session() { return Form.Session; }
  TGame& Game() { return Form.Session.Game(); }
  TBoard& Board() { return Form.Session.Game().Board(); }
  TDictionary& Dictionary() { return Form.Session.Dictionary(); }
  TMoveFinder& MoveFinder() { return Form.Session.MoveFinder(); }
  TGameAndSettingsFiles& Files() { return Form.Files; }
  TRecordsAndOptions& Extras() { return Form.Extras; }
  std::string& GameFileName() { return Form.Files.GameFileName; }
  int& CellWidth() { return Form.CellWidth; }
  int& CellHeight() { return Form.CellHeight; }
  int& DragColumn() { return Form.DragColumn; }
  int& DragRow() { return Form.DragRow; }

 private:
  TGridloreForm& Form;
};

inline TGridloreFormTestView TestView(TGridloreForm& form) { return TGridloreFormTestView(form); }
