#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <ostream>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScriptedWindowSeam.h"
#include "engine/rules/TMath.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"
#include "ui/GridloreDialog.h"

class QImage;
class QObject;

// The words of the small dictionary.
inline constexpr const char* SmallWordsList = "CAT\r\nDOG\r\nTO\r\n";

// A main window as the entry point makes it (created, then BeforeRun), in a sandboxed
// program folder, with a scripted user, recorded error dialogs, scripted file dialogs and a
// seeded random source. Drags that the window starts are recorded instead of run: the
// tests play the drag-over and drop handlers themselves.
class TFormTest : public ::testing::Test {
 protected:
  static constexpr std::uint32_t Seed = 20240229;

  TFormTest();
  ~TFormTest() override;

  std::string DictionariesFolder() const {
    return Sandbox.ProgramDirectory + "GridloreDictionaries/";
  }
  // The small dictionary, installed as the default "English.gld" with the words list
  // "Small.txt". Letter scores C 3, D 2, G 2, A O S T 1; length scores 0, 2, 4, 6, 8, 10,
  // 50; only A, C, D, G, O, S and T are drawn.
  void InstallSmallDictionary(const std::string& wordsList = SmallWordsList);
  // The dictionaries and words lists that ship with the program.
  void InstallShippedDictionaries();
  void WriteDictionaryFile(const std::string& fileName, const std::string& text) const;

  // The window, made at first use.
  TGridloreForm& Form();
  // Shows the window and makes it the active one, so that focus and shortcuts work.
  void ShowActive();
  // "New game" through its menu item.
  void StartGame();
  // Puts letters into the stock slots 1 to 7 ("." for an empty slot), model and panels.
  void SetStock(const std::string& letters);
  // The stock as the model holds it and as the panels show it ("." for empty).
  std::string StockText();
  std::string PanelsText();
  // The top-left rows x columns of the board: "." empty, upper case fixed, lower case loose.
  std::string BoardPicture(int columns, int rows);
  // One row of the board from column 0, in the same letters.
  std::string BoardRow(int row, int columns);
  // How many cells of the extent hold a letter.
  int LettersOnBoard();
  // Lays a picture on the board in use (see LayPicture) and shows the stock.
  void LayBoard(const std::vector<std::string>& picture);
  // The pixel in the middle of a cell of the paint box.
  QPoint CellCentre(int column, int row);

  // One end of a drag: a stock slot, a board cell, or a pixel of the paint box.
  struct TEnd {
    enum TKind { Slot, Cell, Pixel } Kind;
    int A = 0;
    int B = 0;
  };
  static TEnd Slot(int slot) { return {TEnd::Slot, slot, 0}; }
  static TEnd Cell(int column, int row) { return {TEnd::Cell, column, row}; }
  static TEnd Pixel(int x, int y) { return {TEnd::Pixel, x, y}; }
  enum class TDragResult { NotStarted, Refused, Dropped };
  // Presses the mouse button at `from`; when a drag starts, it passes over `to` and is
  // dropped there if the drag-over handler accepts it, as the window's Qt events do.
  TDragResult Drag(TEnd from, TEnd to, Qt::MouseButton button = Qt::LeftButton);
  // Whether `to` accepts a drag whose source is none of the window's drag sources: a drag
  // from another program (no source) or from another control.
  bool ForeignDragAccepted(TEnd to);

  // Draws the paint box as BoardPaintBoxPaint paints it, in the window's palette.
  QImage RenderBoard();

  TSandboxEnvironment Sandbox;
  TScriptedUser User;
  TRecordedErrors Errors;
  TScriptedWindowSeam Seam;
  TMath Random{Seed};
  std::vector<QObject*> StartedDrags;

 private:
  std::unique_ptr<TGridloreForm> Window;
};

// The texts of the message boxes shown, "Caption: message" each.
std::vector<std::string> BoxTexts(const TScriptedUser& user);

// Failure messages show Qt texts as text.
void PrintTo(const QString& text, std::ostream* stream);
