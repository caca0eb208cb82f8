// The main window's records, letter values and stock shuffle: items of the "&Move" menu
// whose state lives in GridloreRecords.ini and GridloreOptions.ini beside the program.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "DisplayText.h"
#include "Fonts.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TGridloreApplication.h"
#include "TStockLetterPanel.h"
#include "base/PathText.h"
#include "base/Text.h"
#include "base/UserDialogs.h"
#include "platform/Program.h"

namespace {

// Whether a tile of the letter carries its value.
// A to Z and the dictionary's own letters have values.
bool ShowsValueOf(const TOptions& options, const TLetterTables& tables, char letter) {
  return options.ShowLetterValues() && tables.IndexOf(letter) >= 0;
}

// The letter's score small in the bottom-right corner of a tile, inside its outline and
// clear of the letter: a third of the tile's height at most.
void PaintValue(QPainter& painter, const QRect& tile, const QRect& letterInk,
                const QFont& letterFont, const QColor& colour, std::int32_t score) {
  PaintTileValue(painter,
                 LayOutTileValue(tile, letterInk, letterFont, std::max(7, tile.height() * 3 / 10),
                                 QString::number(score)),
                 colour);
}

}  // namespace

void TGridloreForm::AddRecordsAndOptionsItems() {
  MoveMenu->addSeparator();
  RecordsMenu = MoveMenu->addAction(QStringLiteral("Records"));
  connect(RecordsMenu, &QAction::triggered, this,
          HandlerSlot(this, &TGridloreForm::RecordsMenuClick));
  ShuffleStockLettersMenu = MoveMenu->addAction(QStringLiteral("Shuffle stock letters"));
  connect(ShuffleStockLettersMenu, &QAction::triggered, this,
          HandlerSlot(this, &TGridloreForm::ShuffleStockLettersMenuClick));
  ShowLetterValuesMenu = MoveMenu->addAction(QStringLiteral("Show letter values"));
  ShowLetterValuesMenu->setCheckable(true);
  ShowLetterValuesMenu->setChecked(false);
  connect(ShowLetterValuesMenu, &QAction::triggered, this,
          HandlerSlot(this, &TGridloreForm::ShowLetterValuesMenuClick));
}

void TGridloreForm::LoadRecordsAndOptions() {
  Extras.Options.Load();
  ShowLetterValuesMenu->setChecked(Extras.Options.ShowLetterValues());
  Extras.Records.Load();
}

void TGridloreForm::RecordsMenuClick() { InformUser(Extras.Records.RecordsText()); }

void TGridloreForm::ShuffleStockLettersMenuClick() {
  // Before the first game there is no stock.
  if (!NewStockLettersButton->isEnabled()) return;
  Session.ShuffleStock(Extras.ShuffleRandom);
  ShowStock();
}

void TGridloreForm::ShowLetterValuesMenuClick() {
  Extras.Options.SetShowLetterValues(ShowLetterValuesMenu->isChecked());
  ShowLetterValuesMenu->setChecked(Extras.Options.ShowLetterValues());
  RepaintTiles();
}

void TGridloreForm::RepaintTiles() {
  BoardPaintBox->update();
  for (TStockLetterPanel* panel : StockLetterPanels) panel->update();
}

void TGridloreForm::NoteRecords(const TPutWordOutcome& outcome) {
  const std::string dictionary = RemoveExtension(Session.Dictionary().DictionaryFileName);
  const int columns = Board().ColumnsCount;
  const int rows = Board().RowsCount;
  TRecordsChange change;
  const TNewRecords improved = Extras.Records.NoteMove(
      dictionary, columns, rows, Session.Game().Score(), outcome.Word, outcome.Gained, &change);
  // A record stands only while its move does.
  if (change.Made) {
    Session.AlsoUndoNewestMove([this, change] { Extras.Records.TakeBack(change); });
  }
  const std::string mark = TRecords::NewRecordText(
      dictionary, columns, rows, improved, Extras.Records.Record(dictionary, columns, rows));
  // Words are letter bytes in the dictionary's code page.
  SetLabelText(RecordLabel, LettersText(mark));
}

void TGridloreForm::PaintCellValue(QPainter& painter, const QRect& cell, char letter) {
  if (!ShowsValueOf(Extras.Options, Session.Dictionary().Tables, letter)) return;
  PaintValue(painter, cell, BoardLetterInk(painter.fontMetrics(), cell, letter), painter.font(),
             palette().color(QPalette::WindowText), Session.Dictionary().Tables.LetterScore(letter));
}

int TGridloreForm::CellValueMark(char letter) const {
  if (!ShowsValueOf(Extras.Options, Session.Dictionary().Tables, letter)) return -1;
  return Session.Dictionary().Tables.LetterScore(letter);
}

void TGridloreForm::PaintStockLetterValue(TStockLetterPanel& panel) {
  const char letter = StockLetter(panel.Slot());
  if (!ShowsValueOf(Extras.Options, Session.Dictionary().Tables, letter)) return;
  QPainter painter(&panel);
  const QFontMetrics metrics(panel.font());
  const QRect box = metrics.boundingRect(panel.contentsRect(), Qt::AlignCenter, panel.text());
  PaintValue(painter, panel.contentsRect(), LetterInk(metrics, box, panel.text()), panel.font(),
             panel.palette().color(QPalette::WindowText), Session.Dictionary().Tables.LetterScore(letter));
}
