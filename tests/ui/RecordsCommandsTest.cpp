// The records, "Show letter values" and "Shuffle stock letters" as the player sees them: the
// items of the "&Move" menu, the record mark after a move, the Records box, a bad records
// file, and the letter values on the board and the stock panels, pixel by pixel.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/DisplayText.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TQtUserSeam.h"
#include "ui/TStockLetterPanel.h"

namespace {

class RecordsCommandsTest : public TFormTest {
 protected:
  void SetUp() override { InstallSmallDictionary(); }

  // Lays the letters of the stock slots on cells of row 7 from column 5, and puts the word.
  void PlayWord(const std::string& stock, const std::vector<int>& fromSlots) {
    SetStock(stock);
    int column = 5;
    for (const int slot : fromSlots) {
      ASSERT_EQ(Drag(Slot(slot), Cell(column++, 7)), TDragResult::Dropped);
    }
    TestView(Form()).PutWordButton()->click();
  }
  std::string BesideProgram(const std::string& name) const {
    return Sandbox.ProgramDirectory + name;
  }
  std::string RecordMark() { return TestView(Form()).RecordLabel()->text().toStdString(); }
};

// Catches the items missing, in another order or place, or the option on at first.
TEST_F(RecordsCommandsTest, ItemsFollowTheMoveItems) {
  TGridloreForm& form = Form();
  const QList<QAction*> items = TestView(form).MoveMenu()->actions();
  ASSERT_EQ(items.size(), 8);
  EXPECT_EQ(items[2], TestView(form).TakeBackLooseLettersMenu());
  EXPECT_EQ(items[3], TestView(form).TypeOnBoardMenu());
  EXPECT_TRUE(items[4]->isSeparator());
  EXPECT_EQ(items[5], TestView(form).RecordsMenu());
  EXPECT_EQ(items[6], TestView(form).ShuffleStockLettersMenu());
  EXPECT_EQ(items[7], TestView(form).ShowLetterValuesMenu());
  EXPECT_EQ(TestView(form).RecordsMenu()->text(), "Records");
  EXPECT_EQ(TestView(form).ShuffleStockLettersMenu()->text(), "Shuffle stock letters");
  EXPECT_EQ(TestView(form).ShowLetterValuesMenu()->text(), "Show letter values");
  EXPECT_TRUE(TestView(form).ShowLetterValuesMenu()->isCheckable());
  EXPECT_FALSE(TestView(form).ShowLetterValuesMenu()->isChecked());
  EXPECT_TRUE(TestView(form).RecordLabel()->text().isEmpty());
}

// Catches a record not marked where the player sees it, a mark that stays on a move that set
// none, records not written beside the program as the game goes, their keys put into
// Gridlore.ini, and a Records box that does not show them.
TEST_F(RecordsCommandsTest, MovesSetRecordsThatTheRecordsBoxShows) {
  TGridloreForm& form = Form();
  StartGame();
  PlayWord("CAT....", {1, 2, 3});  // C 3 + A 1 + T 1 + 4 for three letters
  EXPECT_EQ(TestView(form).Game().Score(), 9);
  EXPECT_EQ(RecordMark(),
            "New records for English, 15 x 15: best score 9; best move \"CAT\", 9 points.");
  EXPECT_EQ(ReadWholeFile(BesideProgram("GridloreRecords.ini")),
            "[English 15x15]\r\nBestScore=9\r\nBestMoveWord=CAT\r\nBestMovePoints=9\r\n\r\n");

  // A new game with the record to beat: a worse move marks nothing. (The new game asked to
  // save the modified one first.)
  StartGame();
  User.Boxes.clear();
  EXPECT_TRUE(RecordMark().empty());
  PlayWord("TO.....", {1, 2});
  EXPECT_EQ(TestView(form).Game().Score(), 4);
  EXPECT_TRUE(RecordMark().empty());

  TestView(form).RecordsMenu()->trigger();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{
                                "Message: Records:\n\n* English, 15 x 15: best score 9; best move "
                                "\"CAT\", 9 points."});
  EXPECT_TRUE(Errors.Shown.empty());
  form.close();
  EXPECT_EQ(ReadWholeFile(BesideProgram("Gridlore.ini")).find("Best"), std::string::npos);
}

// Catches a record that outlives its move: after "Undo last move" the records file holds
// what it held before the move, the Records box says so, and playing the move again marks
// the record again.
TEST_F(RecordsCommandsTest, UndoLastMoveTakesBackTheRecordItSet) {
  const std::string before =
      "[English 15x15]\r\nBestScore=4\r\nBestMoveWord=TO\r\nBestMovePoints=4\r\n\r\n";
  WriteWholeFile(BesideProgram("GridloreRecords.ini"), before);
  TGridloreForm& form = Form();
  StartGame();
  PlayWord("CAT....", {1, 2, 3});
  ASSERT_EQ(RecordMark(),
            "New records for English, 15 x 15: best score 9; best move \"CAT\", 9 points.");
  ASSERT_NE(ReadWholeFile(BesideProgram("GridloreRecords.ini")), before);

  TestView(form).UndoLastMoveMenu()->trigger();
  EXPECT_EQ(ReadWholeFile(BesideProgram("GridloreRecords.ini")), before);
  EXPECT_TRUE(RecordMark().empty());
  User.Boxes.clear();
  TestView(form).RecordsMenu()->trigger();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{
                                "Message: Records:\n\n* English, 15 x 15: best score 4; best move "
                                "\"TO\", 4 points."});

  // The letters are back on the board: put again, the move is a record again.
  TestView(form).PutWordButton()->click();
  EXPECT_EQ(RecordMark(),
            "New records for English, 15 x 15: best score 9; best move \"CAT\", 9 points.");
  EXPECT_EQ(ReadWholeFile(BesideProgram("GridloreRecords.ini")),
            "[English 15x15]\r\nBestScore=9\r\nBestMoveWord=CAT\r\nBestMovePoints=9\r\n\r\n");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a Records box that grows with the records past the screen (2,000 records made it
// 28,086 pixels tall, its OK button out of reach): the box fits the screen's work area, its
// text scrolls and is the whole list, and OK closes it.
TEST_F(RecordsCommandsTest, RecordsBoxOfManyRecordsFitsTheScreenAndScrolls) {
  std::string file;
  for (int dictionary = 0; dictionary < 5; ++dictionary) {
    for (int columns = 10; columns < 30; ++columns) {
      for (int rows = 10; rows < 30; ++rows) {
        file += "[Words" + std::to_string(dictionary) + " " + std::to_string(columns) + "x" +
                std::to_string(rows) + "]\r\nBestScore=" + std::to_string(columns * rows) +
                "\r\nBestMoveWord=QUIZ\r\nBestMovePoints=" + std::to_string(rows) + "\r\n";
      }
    }
  }
  WriteWholeFile(BesideProgram("GridloreRecords.ini"), file);
  TGridloreForm& form = Form();
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  const std::string expected = TestView(form).Extras().Records.RecordsText();
  ASSERT_EQ(std::count(expected.begin(), expected.end(), '\n'), 2001);

  struct TSeen {
    bool Shown = false;
    QString Title;
    QRect Frame;
    QString Text;
    bool Scrolls = false;
  };
  auto seen = std::make_shared<TSeen>();
  QTimer::singleShot(0, [seen] {
    QWidget* box = QApplication::activeModalWidget();
    if (box == nullptr) return;
    seen->Shown = true;
    seen->Title = box->windowTitle();
    seen->Frame = box->frameGeometry();
    if (auto* pane = box->findChild<QScrollArea*>()) {
      seen->Scrolls = pane->widget()->height() > pane->viewport()->height();
    }
    if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
      seen->Text = label->text();
    }
    for (auto* button : box->findChildren<QPushButton*>()) {
      if (button->text().remove(u'&') == "OK") button->click();
    }
  });
  TQtUserSeam seam;
  SetUserSeam(&seam);
  TestView(form).RecordsMenu()->trigger();
  SetUserSeam(&User);
  ASSERT_TRUE(seen->Shown);
  EXPECT_EQ(seen->Title, "Message");
  EXPECT_EQ(seen->Text, DisplayText(expected));
  EXPECT_TRUE(seen->Scrolls);
  const QRect work = form.screen()->availableGeometry();
  EXPECT_LE(seen->Frame.height(), work.height());
  EXPECT_LE(seen->Frame.width(), work.width());
  EXPECT_TRUE(work.contains(seen->Frame.center()));
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Catches a hand-edited records file that stops the move or the game, a report that is not
// the stored text list's own in place, or one shown again on every move.
TEST_F(RecordsCommandsTest, BadRecordsFileIsReportedOnceAndTheGameGoesOn) {
  WriteWholeFile(BesideProgram("GridloreRecords.ini"),
                 "[English 15x15]\r\nBestScore=-7\r\nBestMoveWord=CAT\r\nBestMovePoints=2\r\n");
  TGridloreForm& form = Form();
  StartGame();
  PlayWord("TO.....", {1, 2});
  EXPECT_EQ(Errors.Summaries(), std::vector<std::string>{"Invalid limits."});
  EXPECT_EQ(TestView(form).Game().Score(), 4);
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), "Score 4");
  EXPECT_EQ(RecordMark(),
            "New records for English, 15 x 15: best score 4; best move \"TO\", 4 points.");
  StartGame();
  PlayWord("CAT....", {1, 2, 3});
  EXPECT_EQ(Errors.Shown.size(), 1U);
  EXPECT_EQ(TestView(form).Game().Score(), 9);
  EXPECT_EQ(RecordMark(),
            "New records for English, 15 x 15: best score 9; best move \"CAT\", 9 points.");
}

// Catches a shuffle that loses letters, marks the game modified, or takes numbers from the
// game's own generator (which would change the letters the game deals).
TEST_F(RecordsCommandsTest, ShuffleKeepsTheLettersAndTheDraws) {
  TGridloreForm& form = Form();
  TestView(form).ShuffleStockLettersMenu()->trigger();  // no game yet: nothing to shuffle
  EXPECT_EQ(StockText(), ".......");
  StartGame();
  SetStock("CATDOGS");
  const std::uint32_t low = Random.LowWord();
  const std::uint32_t high = Random.HighWord();
  std::set<std::string> orders;
  for (int round = 0; round < 20; ++round) {
    TestView(form).ShuffleStockLettersMenu()->trigger();
    std::string letters = StockText();
    EXPECT_EQ(PanelsText(), letters);
    orders.insert(letters);
    std::sort(letters.begin(), letters.end());
    EXPECT_EQ(letters, "ACDGOST");
  }
  EXPECT_GT(orders.size(), 10U);
  EXPECT_EQ(Random.LowWord(), low);
  EXPECT_EQ(Random.HighWord(), high);
  EXPECT_FALSE(TestView(form).Game().GameModified());
}

// The board as the window paints it without letter values: each cell filled, its letter
// centred in the paint box's font, its own black outline.
QImage ReferenceBoard(TGridloreForm& form) {
  QImage image(TestView(form).BoardPaintBox()->size(), QImage::Format_RGB32);
  image.fill(Qt::magenta);
  QPainter painter(&image);
  painter.setFont(TestView(form).BoardPaintBox()->font());
  const int w = TestView(form).CellWidth();
  const int h = TestView(form).CellHeight();
  for (int row = 0; row < TestView(form).Board().RowsCount; ++row) {
    for (int column = 0; column < TestView(form).Board().ColumnsCount; ++column) {
      const TBoardCell& cell = TestView(form).Board().Cell(column, row);
      const QRect rect(column * w, row * h, w, h);
      painter.fillRect(rect, form.palette().color(cell.Loose ? QPalette::Base : QPalette::Button));
      if (cell.Letter != 0) {
        const QString text = LetterText(cell.Letter);
        const int tw = painter.fontMetrics().horizontalAdvance(text);
        const int th = painter.fontMetrics().height();
        painter.setClipRect(rect);
        painter.setPen(form.palette().color(QPalette::WindowText));
        painter.drawText(QRect(rect.left() + (w - tw) / 2, rect.top() + (h - th) / 2, tw, th),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
        painter.setClipping(false);
      }
      painter.setPen(QPen(Qt::black, 0));
      const QPoint outline[] = {{rect.left(), rect.top()},
                                {rect.left() + w - 1, rect.top()},
                                {rect.left() + w - 1, rect.top() + h - 1},
                                {rect.left(), rect.top() + h - 1},
                                {rect.left(), rect.top()}};
      painter.drawPolyline(outline, 5);
    }
  }
  return image;
}

// The pixels of a rectangle in which two images differ, and whether all of them lie in the
// rectangle's bottom-right quarter.
struct TDifference {
  int Count = 0;
  bool InCorner = true;
};
TDifference Compare(const QImage& a, const QImage& b, const QRect& rect) {
  TDifference difference;
  for (int y = rect.top(); y <= rect.bottom(); ++y) {
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      ++difference.Count;
      if (x < rect.left() + rect.width() / 2 || y < rect.top() + rect.height() / 2) {
        difference.InCorner = false;
      }
    }
  }
  return difference;
}

// Catches the option changing the board or the stock while it is off, painting anywhere but
// a lettered tile's corner when on, missing a tile, or being kept anywhere but its own file
// (and so not coming back on at the next start).
TEST_F(RecordsCommandsTest, LetterValuesPaintOnlyWhenOnAndOnlyInTheCorner) {
  TGridloreForm& form = Form();
  StartGame();
  SetStock("CAT.DOG");
  LayBoard({"..", ".cA", "..T", "..C"});
  const QImage off = RenderBoard();
  EXPECT_EQ(off, ReferenceBoard(form));
  std::vector<QImage> panelsOff;
  for (int slot = 1; slot <= StockSize; ++slot) {
    panelsOff.push_back(form.StockLetterPanel(slot)->grab().toImage());
  }

  TestView(form).ShowLetterValuesMenu()->trigger();
  EXPECT_TRUE(TestView(form).ShowLetterValuesMenu()->isChecked());
  const QImage on = RenderBoard();
  for (int row = 0; row < 15; ++row) {
    for (int column = 0; column < 15; ++column) {
      SCOPED_TRACE(std::to_string(column) + ", " + std::to_string(row));
      const TDifference difference = Compare(off, on, form.CellRect(column, row));
      if (TestView(form).Board().Cell(column, row).Letter == 0) {
        EXPECT_EQ(difference.Count, 0);
      } else {
        EXPECT_GT(difference.Count, 3);
        EXPECT_TRUE(difference.InCorner);
      }
    }
  }
  // C is worth 3, A and T 1: where the letters leave the background alone, the tiles of A
  // and T show the same value and that of C another.
  const auto sameValue = [&](const QRect& x, const QRect& y) {
    const QRgb background = off.pixel(x.left() + 1, x.top() + 1);
    for (int dy = 0; dy < x.height(); ++dy) {
      for (int dx = 0; dx < x.width(); ++dx) {
        const QPoint p = x.topLeft() + QPoint(dx, dy);
        const QPoint q = y.topLeft() + QPoint(dx, dy);
        if (off.pixel(p) != background || off.pixel(q) != background) continue;
        if (on.pixel(p) != on.pixel(q)) return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(sameValue(form.CellRect(2, 1), form.CellRect(2, 2)));
  EXPECT_FALSE(sameValue(form.CellRect(2, 3), form.CellRect(2, 2)));
  for (int slot = 1; slot <= StockSize; ++slot) {
    SCOPED_TRACE(slot);
    const QImage panelOn = form.StockLetterPanel(slot)->grab().toImage();
    const TDifference difference =
        Compare(panelsOff[static_cast<std::size_t>(slot - 1)], panelOn, panelOn.rect());
    if (slot == 4) {
      EXPECT_EQ(difference.Count, 0);
    } else {
      EXPECT_GT(difference.Count, 3);
      EXPECT_TRUE(difference.InCorner);
    }
  }
  EXPECT_EQ(ReadWholeFile(BesideProgram("GridloreOptions.ini")),
            "[Options]\r\nShowLetterValues=TRUE\r\n\r\n");

  // Off again: the board and the panels exactly as before.
  TestView(form).ShowLetterValuesMenu()->trigger();
  EXPECT_EQ(RenderBoard(), off);
  for (int slot = 1; slot <= StockSize; ++slot) {
    EXPECT_EQ(form.StockLetterPanel(slot)->grab().toImage(),
              panelsOff[static_cast<std::size_t>(slot - 1)])
        << slot;
  }
  TestView(form).ShowLetterValuesMenu()->trigger();
  form.close();
  EXPECT_EQ(ReadWholeFile(BesideProgram("Gridlore.ini")).find("LetterValues"), std::string::npos);

  TGridloreForm again;
  again.BeforeRun();
  EXPECT_TRUE(TestView(again).ShowLetterValuesMenu()->isChecked());
  TestView(again).ShowLetterValuesMenu()->trigger();
  EXPECT_EQ(ReadWholeFile(BesideProgram("GridloreOptions.ini")),
            "[Options]\r\nShowLetterValues=FALSE\r\n\r\n");
}

// Catches tiles that keep showing the old dictionary's letter values after another
// dictionary is loaded: the tiles must be painted again.
TEST_F(RecordsCommandsTest, LetterValuesFollowALoadedDictionary) {
  TGridloreForm& form = Form();
  StartGame();
  SetStock("CAT.DOG");
  TestView(form).ShowLetterValuesMenu()->trigger();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QCoreApplication::processEvents();

  struct TPaintCounter : QObject {
    int Paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++Paints;
      return false;
    }
  };
  std::vector<std::unique_ptr<TPaintCounter>> counters;
  for (int slot = 1; slot <= StockSize; ++slot) {
    counters.push_back(std::make_unique<TPaintCounter>());
    form.StockLetterPanel(slot)->installEventFilter(counters.back().get());
  }
  // Paints still due from showing the window come first.
  QTest::qWait(50);
  for (auto& counter : counters) counter->Paints = 0;
  WriteDictionaryFile("Dear.gld",
                      "[Main]\r\nWordsListName=Small\r\n[LetterScores]\r\nA=9\r\nC=9\r\n"
                      "D=9\r\nG=9\r\nO=9\r\nT=9\r\n");
  form.LoadDictionary("Dear.gld");
  QCoreApplication::processEvents();
  for (int slot = 1; slot <= StockSize; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_GT(counters[static_cast<std::size_t>(slot - 1)]->Paints, 0);
    form.StockLetterPanel(slot)->removeEventFilter(
        counters[static_cast<std::size_t>(slot - 1)].get());
  }
  TestView(form).ShowLetterValuesMenu()->trigger();
}

// Catches the mark of a record that an undone move set staying on the screen.
TEST_F(RecordsCommandsTest, UndoClearsTheRecordMark) {
  TGridloreForm& form = Form();
  StartGame();
  PlayWord("CAT....", {1, 2, 3});
  ASSERT_FALSE(RecordMark().empty());
  TestView(form).UndoLastMoveMenu()->trigger();
  EXPECT_EQ(TestView(form).Game().Score(), 0);
  EXPECT_TRUE(RecordMark().empty());
}

}  // namespace
