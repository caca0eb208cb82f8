/*
 * Sets up a sandboxed main window for the tests, drives it through its menu items and handlers,
 * and turns its state into short strings that tests compare. Dictionary files go into the sandbox
 * folder first; Form() then creates the window once, and the other helpers reach it through
 * Form(), so whichever runs first creates it. The window draws its random numbers from Random and
 * reports drags to StartedDrags, both owned by the fixture. Drag() reads that list to learn
 * whether a press started a drag.
 */
#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"

#include <QAction>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <filesystem>

#include "EngineFixtures.h"
#include "UiTestMain.h"
#include "ui/DisplayText.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

// WordsListName pairs with the "Small.txt" that InstallSmallDictionary writes. A word scores its
// letters plus its length entry: TO gives 1 + 1 + 2 = 4.
const char* const SmallDictionary =
    "[Main]\r\nWordsListName=Small\r\n"
    "[LetterProbabilities]\r\nA=5\r\nC=2\r\nD=2\r\nG=2\r\nO=4\r\nS=3\r\nT=4\r\n"
    "[LetterScores]\r\nA=1\r\nC=3\r\nD=2\r\nG=2\r\nO=1\r\nS=1\r\nT=1\r\n"
    "[LengthScores]\r\n1=0\r\n2=2\r\n3=4\r\n4=6\r\n5=8\r\n6=10\r\n7=50\r\n";

}  // namespace

std::vector<std::string> BoxTexts(const TScriptedUser& user) {
  std::vector<std::string> texts;
  for (const auto& box : user.Boxes) texts.push_back(box.Caption + ": " + box.Message);
  return texts;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in QString's own
// namespace, the global one.
void PrintTo(const QString& text, std::ostream* stream) {
  *stream << '"' << text.toStdString() << '"';
}

TFormTest::TFormTest() {
  TestApplication();
  Err.ClearError();
  std::filesystem::create_directories(DictionariesFolder());
}

// The window goes first, while the Random and StartedDrags it points to still exist.
TFormTest::~TFormTest() { Window.reset(); }

void TFormTest::WriteDictionaryFile(const std::string& fileName, const std::string& text) const {
  WriteWholeFile(DictionariesFolder() + fileName, text);
}

void TFormTest::InstallSmallDictionary(const std::string& wordsList) {
  WriteDictionaryFile("English.gld", SmallDictionary);
  WriteDictionaryFile("Small.txt", wordsList);
}

void TFormTest::InstallShippedDictionaries() {
  for (const char* name : {"English.gld", "English.txt", "British.gld", "British.txt"}) {
    // Without overwrite_existing, copy_file would throw when InstallSmallDictionary has already
    // written an "English.gld".
    std::filesystem::copy_file(std::string(GRIDLORE_DATA_DIR "/GridloreDictionaries/") + name,
                               DictionariesFolder() + name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TGridloreForm& TFormTest::Form() {
  if (!Window) {
    Window = std::make_unique<TGridloreForm>();
    // The random source and the drag recorder are in place before BeforeRun, so start-up already
    // runs with them.
    TestView(*Window).Game().SetRandomSource(&Random);
    Window->DragStarter = [this](QObject* source) { StartedDrags.push_back(source); };
    Window->BeforeRun();
  }
  return *Window;
}

void TFormTest::ShowActive() {
  Form().show();
  Form().activateWindow();
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
}

// If the game is modified, the save question comes up first and takes its answer from User.
void TFormTest::StartGame() { TestView(Form()).NewGameMenu()->trigger(); }

void TFormTest::SetStock(const std::string& letters) {
  for (int slot = 1; slot <= StockSize; ++slot) {
    // Slots count from 1 and characters from 0, so slot 7 of "CATDOG." reads index 6, the dot, and
    // is stored as 0. Pass one character per slot.
    const char letter = letters[static_cast<std::size_t>(slot - 1)];
    TestView(Form()).Game().Stock().SetLetter(slot, letter == '.' ? 0 : letter);
  }
  // SetLetter changes the model; the panels follow only with this call.
  Form().ShowStock();
}

std::string TFormTest::StockText() {
  std::string text;
  for (int slot = 1; slot <= StockSize; ++slot) {
    const char letter = TestView(Form()).Game().Stock().Letter(slot);
    text += letter == 0 ? '.' : letter;
  }
  return text;
}

std::string TFormTest::PanelsText() {
  std::string text;
  for (int slot = 1; slot <= StockSize; ++slot) {
    const QString caption = Form().StockLetterPanel(slot)->text();
    text += caption.isEmpty() ? std::string(".") : ProgramText(caption);
  }
  return text;
}

std::string TFormTest::BoardPicture(int columns, int rows) {
  std::string picture;
  for (int row = 0; row < rows; ++row) {
    // The slash makes each row columns + 1 characters long: in a 15-column picture, row 2 starts
    // at 2 * 16 = 32.
    if (row > 0) picture += '/';
    picture += BoardRow(row, columns);
  }
  return picture;
}

std::string TFormTest::BoardRow(int row, int columns) {
  std::string text;
  for (int column = 0; column < columns; ++column) {
    const TBoardCell& cell = TestView(Form()).Board().Cell(column, row);
    if (cell.Letter == 0) {
      // A loose cell without a letter gets its own mark, so that state cannot pass for an empty
      // cell.
      text += cell.Loose ? '?' : '.';
    } else {
      text += cell.Loose ? static_cast<char>(cell.Letter - 'A' + 'a') : cell.Letter;
    }
  }
  return text;
}

int TFormTest::LettersOnBoard() {
  int count = 0;
  for (int row = 0; row < TestView(Form()).Board().RowsCount; ++row) {
    for (int column = 0; column < TestView(Form()).Board().ColumnsCount; ++column) {
      if (TestView(Form()).Board().Cell(column, row).Letter != 0) ++count;
    }
  }
  return count;
}

void TFormTest::LayBoard(const std::vector<std::string>& picture) {
  TBoard& board = TestView(Form()).Board();
  LayPicture(board, board.ColumnsCount, board.RowsCount, picture);
}

QPoint TFormTest::CellCentre(int column, int row) {
  // Whole-number division: with cells 20 pixels wide, column 3 gives 60 + 10 = 70.
  return {column * TestView(Form()).CellWidth() + TestView(Form()).CellWidth() / 2,
          row * TestView(Form()).CellHeight() + TestView(Form()).CellHeight() / 2};
}

TFormTest::TDragResult TFormTest::Drag(TEnd from, TEnd to, Qt::MouseButton button) {
  TGridloreForm& form = Form();
  const std::size_t before = StartedDrags.size();
  if (from.Kind == TEnd::Slot) {
    form.StockLetterPanelMouseDown(form.StockLetterPanel(from.A), button);
  } else {
    const QPoint at = from.Kind == TEnd::Cell ? CellCentre(from.A, from.B) : QPoint(from.A, from.B);
    form.BoardPaintBoxMouseDown(button, at.x(), at.y());
  }
  // The mouse-down handlers' effect is judged by the list alone: no new entry means that no drag
  // began.
  if (StartedDrags.size() == before) return TDragResult::NotStarted;
  QObject* source = StartedDrags.back();
  if (to.Kind == TEnd::Slot) {
    TStockLetterPanel* panel = form.StockLetterPanel(to.A);
    if (!form.StockLetterPanelDragOver(panel, source)) return TDragResult::Refused;
    form.StockLetterPanelDragDrop(panel, source);
  } else {
    const QPoint at = to.Kind == TEnd::Cell ? CellCentre(to.A, to.B) : QPoint(to.A, to.B);
    // As in Qt, a refused drag-over means the drop handler is not called.
    if (!form.BoardPaintBoxDragOver(source, at.x(), at.y())) return TDragResult::Refused;
    form.BoardPaintBoxDragDrop(source, at.x(), at.y());
  }
  return TDragResult::Dropped;
}

bool TFormTest::ForeignDragAccepted(TEnd to) {
  TGridloreForm& form = Form();
  bool accepted = false;
  QObject* const sources[] = {nullptr, TestView(form).ColumnsCountEdit()};
  for (QObject* source : sources) {
    if (to.Kind == TEnd::Slot) {
      // Once one source is accepted, the || skips the remaining handler calls.
      accepted = accepted || form.StockLetterPanelDragOver(form.StockLetterPanel(to.A), source);
    } else {
      const QPoint at = to.Kind == TEnd::Cell ? CellCentre(to.A, to.B) : QPoint(to.A, to.B);
      accepted = accepted || form.BoardPaintBoxDragOver(source, at.x(), at.y());
    }
  }
  return accepted;
}

QImage TFormTest::RenderBoard() {
  // Magenta shows what the board's paint leaves alone.
  QImage image(TestView(Form()).BoardPaintBox()->size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  // Calling the paint handler directly needs no shown window.
  Form().BoardPaintBoxPaint(painter);
  return image;
}
