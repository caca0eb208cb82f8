// The board view as the player sees it: the drop rules between stock and board, the
// possible score after each drop, the letter score and cursor under the mouse, and the
// painted board.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QLabel>
#include <QPushButton>
#include <sstream>

#include "FormFixture.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

class BoardViewTest : public TFormTest {
 protected:
  void SetUp() override {
    InstallSmallDictionary();
    StartGame();
    ASSERT_TRUE(User.Boxes.empty());
  }

  std::string LooseList() {
    std::ostringstream text;
    for (int i = 0; i < TestView(Form()).Board().LooseLettersCount(); ++i) {
      if (i > 0) text << ' ';
      text << TestView(Form()).Board().LooseLetter(i).Column << ','
           << TestView(Form()).Board().LooseLetter(i).Row;
    }
    return text.str();
  }

  Qt::CursorShape TargetCursor(const TEnd& to) {
    if (to.Kind == TEnd::Slot) return Form().StockLetterPanel(to.A)->cursor().shape();
    return TestView(Form()).BoardPaintBox()->cursor().shape();
  }
};

// Catches a drop rule that accepts a refused target, refuses an allowed one, or whose
// effect on the board, the stock, the loose-letter list, the score label, the put-word
// commands, "Load dictionary" or the modified flag is wrong.
TEST_F(BoardViewTest, EveryDropRuleHasItsEffect) {
  TGridloreForm& form = Form();
  const int width = TestView(form).CellWidth();
  const int height = TestView(form).CellHeight();
  ASSERT_GT(TestView(form).BoardPaintBox()->width(), 15 * width) << "no strip right of the cells";
  const TEnd rightStrip = Pixel(15 * width + 1, height / 2);
  const TEnd belowStrip = Pixel(width / 2, 15 * height);
  using R = TDragResult;
  const struct {
    const char* Name;
    std::vector<std::string> Board;
    const char* Stock;
    TEnd From;
    TEnd To;
    Qt::MouseButton Button;
    R Result;
    const char* BoardAfter;
    const char* StockAfter;
    const char* LooseAfter;
    const char* ScoreAfter;
    bool ModifiedAfter;
    bool PutWordAfter;
    bool LoadDictionaryAfter;
  } cases[] = {
      {"stock letter onto an empty cell", {}, "CATDOGS", Slot(1), Cell(1, 0), Qt::LeftButton,
       R::Dropped, ".c../....", ".ATDOGS", "1,0", "Score 0; possible score now 3", true, false,
       false},
      {"second stock letter enables the put-word commands", {"c"}, ".ATDOGS", Slot(2),
       Cell(1, 0), Qt::LeftButton, R::Dropped, "ca../....", "..TDOGS", "0,0 1,0",
       "Score 0; possible score now 6", true, true, false},
      {"stock letter onto the last cell", {}, "CATDOGS", Slot(7), Cell(14, 14), Qt::LeftButton,
       R::Dropped, "..../....", "CATDOG.", "14,14", "Score 0; possible score now 1", true, false,
       false},
      {"stock letter onto a loose letter", {"c"}, ".ATDOGS", Slot(2), Cell(0, 0), Qt::LeftButton,
       R::Refused, "c.../....", ".ATDOGS", "0,0", "Score 0; possible score now 3", false, false,
       true},
      {"stock letter onto a fixed letter", {"D"}, "CATDOGS", Slot(1), Cell(0, 0), Qt::LeftButton,
       R::Refused, "D.../....", "CATDOGS", "", "Score 0", false, false, true},
      {"stock letter onto the strip right of the cells", {}, "CATDOGS", Slot(1), rightStrip,
       Qt::LeftButton, R::Refused, "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"stock letter onto the strip below the cells", {}, "CATDOGS", Slot(1), belowStrip,
       Qt::LeftButton, R::Refused, "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"stock letter outside the paint box", {}, "CATDOGS", Slot(1), Pixel(-1, 5),
       Qt::LeftButton, R::Refused, "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"loose letter onto the cell it came from", {"c"}, ".ATDOGS", Cell(0, 0), Cell(0, 0),
       Qt::LeftButton, R::Refused, "c.../....", ".ATDOGS", "0,0", "Score 0; possible score now 3",
       false, false, true},
      {"loose letter onto another empty cell", {"ca"}, "..TDOGS", Cell(0, 0), Cell(2, 1),
       Qt::LeftButton, R::Dropped, ".a../..c.", "..TDOGS", "2,1 1,0",
       "Score 0; possible score now 6", true, true, true},
      {"loose letter onto a loose letter", {"caD"}, "..TDOGS", Cell(0, 0), Cell(1, 0),
       Qt::LeftButton, R::Refused, "caD./....", "..TDOGS", "0,0 1,0",
       "Score 0; possible score now 6", false, true, true},
      {"loose letter onto a fixed letter", {"caD"}, "..TDOGS", Cell(0, 0), Cell(2, 0),
       Qt::LeftButton, R::Refused, "caD./....", "..TDOGS", "0,0 1,0",
       "Score 0; possible score now 6", false, true, true},
      {"loose letter onto the strip", {"c"}, ".ATDOGS", Cell(0, 0), rightStrip, Qt::LeftButton,
       R::Refused, "c.../....", ".ATDOGS", "0,0", "Score 0; possible score now 3", false, false,
       true},
      {"loose letter back onto an empty stock slot", {"ca"}, "..TDOGS", Cell(1, 0), Slot(2),
       Qt::LeftButton, R::Dropped, "c.../....", ".ATDOGS", "0,0", "Score 0; possible score now 3",
       false, false, true},
      {"loose letter onto another empty slot", {"ca"}, "..TDOGS", Cell(0, 0), Slot(2),
       Qt::LeftButton, R::Dropped, ".a../....", ".CTDOGS", "1,0", "Score 0; possible score now 1",
       false, false, true},
      {"last loose letter back to the stock", {"c"}, ".ATDOGS", Cell(0, 0), Slot(1),
       Qt::LeftButton, R::Dropped, "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"loose letter onto a stock letter", {"c"}, ".ATDOGS", Cell(0, 0), Slot(2), Qt::LeftButton,
       R::Refused, "c.../....", ".ATDOGS", "0,0", "Score 0; possible score now 3", false, false,
       true},
      {"stock letter onto another stock letter", {}, "CATDOGS", Slot(2), Slot(5), Qt::LeftButton,
       R::Dropped, "..../....", "COTDAGS", "", "Score 0", false, false, true},
      {"stock letter onto an empty slot", {"c"}, ".ATDOGS", Slot(4), Slot(1), Qt::LeftButton,
       R::Dropped, "c.../....", "DAT.OGS", "0,0", "Score 0; possible score now 3", false, false,
       true},
      {"stock letter onto itself", {}, "CATDOGS", Slot(3), Slot(3), Qt::LeftButton, R::Refused,
       "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"empty stock slot", {"c"}, ".ATDOGS", Slot(1), Cell(1, 1), Qt::LeftButton, R::NotStarted,
       "c.../....", ".ATDOGS", "0,0", "Score 0; possible score now 3", false, false, true},
      {"right button on a stock letter", {}, "CATDOGS", Slot(1), Cell(1, 1), Qt::RightButton,
       R::NotStarted, "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"right button on a loose letter", {"c"}, ".ATDOGS", Cell(0, 0), Cell(1, 1),
       Qt::RightButton, R::Dropped, "..../.c..", ".ATDOGS", "1,1",
       "Score 0; possible score now 3", true, false, true},
      {"middle button on a loose letter", {"c"}, ".ATDOGS", Cell(0, 0), Slot(1), Qt::MiddleButton,
       R::Dropped, "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"fixed letter", {"D"}, "CATDOGS", Cell(0, 0), Cell(1, 1), Qt::LeftButton, R::NotStarted,
       "D.../....", "CATDOGS", "", "Score 0", false, false, true},
      {"empty cell", {}, "CATDOGS", Cell(1, 1), Cell(2, 2), Qt::LeftButton, R::NotStarted,
       "..../....", "CATDOGS", "", "Score 0", false, false, true},
      {"the strip", {}, "CATDOGS", rightStrip, Cell(2, 2), Qt::LeftButton, R::NotStarted,
       "..../....", "CATDOGS", "", "Score 0", false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayBoard(c.Board);
    SetStock(c.Stock);
    form.ShowScore(TestView(form).Game().LooseLettersScore());
    TestView(form).Game().SetGameModified(false);
    TestView(form).LoadDictionaryMenu()->setEnabled(true);
    TestView(form).DragColumn() = 3;
    TestView(form).DragRow() = 3;
    for (int slot = 1; slot <= 7; ++slot) form.SetStockLetterCursor(form.StockLetterPanel(slot));
    TestView(form).BoardPaintBox()->setCursor(Qt::ArrowCursor);

    const TDragResult result = Drag(c.From, c.To, c.Button);
    EXPECT_EQ(result, c.Result);
    EXPECT_EQ(BoardPicture(4, 2), c.BoardAfter);
    if (c.Board.empty() && c.Result == R::Dropped && c.To.Kind == TEnd::Cell) {
      EXPECT_EQ(TestView(form).Board().Cell(c.To.A, c.To.B).Letter, c.Stock[c.From.A - 1]);
      EXPECT_TRUE(TestView(form).Board().Cell(c.To.A, c.To.B).Loose);
    }
    EXPECT_EQ(StockText(), c.StockAfter);
    EXPECT_EQ(PanelsText(), c.StockAfter);
    EXPECT_EQ(LooseList(), c.LooseAfter);
    EXPECT_EQ(TestView(form).ScoreLabel()->text().toStdString(), c.ScoreAfter);
    EXPECT_EQ(TestView(form).Game().GameModified(), c.ModifiedAfter);
    EXPECT_EQ(TestView(form).PutWordButton()->isEnabled(), c.PutWordAfter);
    EXPECT_EQ(TestView(form).PutFlippedWordButton()->isEnabled(), c.PutWordAfter);
    EXPECT_EQ(TestView(form).LoadDictionaryMenu()->isEnabled(), c.LoadDictionaryAfter);
    if (result == R::Dropped) {
      EXPECT_EQ(TargetCursor(c.To), Qt::PointingHandCursor);
    }
    if (result == R::NotStarted && c.From.Kind != TEnd::Slot) {
      EXPECT_EQ(TestView(form).DragColumn(), -1);
      EXPECT_EQ(TestView(form).DragRow(), -1);
    }
  }
}

// Catches a target that accepts a drag from another program or from another control.
TEST_F(BoardViewTest, DragsFromElsewhereAreRefusedEverywhere) {
  LayBoard({"c"});
  SetStock(".ATDOGS");
  EXPECT_FALSE(ForeignDragAccepted(Cell(3, 3)));
  EXPECT_FALSE(ForeignDragAccepted(Slot(1)));
  EXPECT_FALSE(ForeignDragAccepted(Slot(2)));
}

// Catches a score label that misses a drop, shows the possible score of the wrong letters,
// or changes when a loose letter only moves.
TEST_F(BoardViewTest, PossibleScoreFollowsEveryDrop) {
  TGridloreForm& form = Form();
  TestView(form).Game().SetScore(7);
  SetStock("CATDOGS");
  const struct {
    TEnd From;
    TEnd To;
    const char* Label;
  } steps[] = {
      {Slot(1), Cell(4, 4), "Score 7; possible score now 3"},   // C 3
      {Slot(2), Cell(5, 4), "Score 7; possible score now 6"},   // C A + 2
      {Slot(3), Cell(6, 4), "Score 7; possible score now 9"},   // C A T + 4
      {Cell(6, 4), Cell(6, 5), "Score 7; possible score now 9"},  // moved, same letters
      {Cell(5, 4), Slot(2), "Score 7; possible score now 6"},   // C T + 2
      {Cell(4, 4), Slot(1), "Score 7; possible score now 1"},   // T
      {Slot(4), Cell(6, 6), "Score 7; possible score now 5"},   // T D + 2
      {Cell(6, 5), Slot(3), "Score 7; possible score now 2"},   // D
      {Cell(6, 6), Slot(4), "Score 7"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Label);
    ASSERT_EQ(Drag(step.From, step.To), TDragResult::Dropped);
    EXPECT_EQ(TestView(form).ScoreLabel()->text().toStdString(), step.Label);
  }
  EXPECT_EQ(StockText(), "CATDOGS");
}

// Catches a letter score label or cursor that does not follow the mouse, or keeps a value
// over an empty slot, an empty cell or the strip.
TEST_F(BoardViewTest, LetterScoreAndCursorFollowTheMouse) {
  TGridloreForm& form = Form();
  SetStock("C.TDOGS");
  LayBoard({"cD"});
  form.StockLetterPanelMouseMove(form.StockLetterPanel(1));
  EXPECT_EQ(TestView(form).LetterScoreLabel()->text(), "Letter score 3");
  EXPECT_EQ(form.StockLetterPanel(1)->cursor().shape(), Qt::PointingHandCursor);
  form.StockLetterPanelMouseMove(form.StockLetterPanel(2));
  EXPECT_EQ(TestView(form).LetterScoreLabel()->text(), "");
  EXPECT_EQ(form.StockLetterPanel(2)->cursor().shape(), Qt::ArrowCursor);
  const struct {
    QPoint At;
    const char* Label;
    Qt::CursorShape Cursor;
  } board[] = {
      {CellCentre(0, 0), "Letter score 3", Qt::PointingHandCursor},
      {CellCentre(1, 0), "Letter score 2", Qt::ArrowCursor},
      {CellCentre(2, 0), "", Qt::ArrowCursor},
      {CellCentre(0, 0), "Letter score 3", Qt::PointingHandCursor},
      {QPoint(15 * TestView(form).CellWidth() + 1, 1), "", Qt::ArrowCursor},
      {CellCentre(1, 0), "Letter score 2", Qt::ArrowCursor},
      {QPoint(-1, -1), "", Qt::ArrowCursor},
  };
  for (const auto& point : board) {
    SCOPED_TRACE(point.At.x());
    form.BoardPaintBoxMouseMove(point.At.x(), point.At.y());
    EXPECT_EQ(TestView(form).LetterScoreLabel()->text().toStdString(), point.Label);
    EXPECT_EQ(TestView(form).BoardPaintBox()->cursor().shape(), point.Cursor);
  }
}

// What the platform's drag machinery sends a control while a drag passes over it: a
// drag-enter at the first point, a drag-move at each point, and a drop at the last one, or
// a drag-leave when the drag goes on elsewhere. Whether the last event was accepted.
bool PassOver(QWidget* target, const std::vector<QPoint>& path, const QMimeData& data,
              bool drop) {
  QDragEnterEvent enter(path.front(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  bool accepted = enter.isAccepted();
  for (const QPoint& at : path) {
    QDragMoveEvent move(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    move.setAccepted(accepted);
    QApplication::sendEvent(target, &move);
    accepted = move.isAccepted();
  }
  if (drop) {
    QDropEvent event(path.back(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
  }
  QDragLeaveEvent leave;
  QApplication::sendEvent(target, &leave);
  return accepted;
}

// Catches Qt drag events that do not reach the drop rules: a drag that enters the board
// over a cell that refuses it and can then be dropped nowhere on the board (a loose letter
// always starts over its own cell), a refused target that takes the drop, another
// program's data that is accepted, or a failing drop that crosses the event loop instead
// of reaching the unhandled-error report.
TEST_F(BoardViewTest, QtDragEventsGoThroughTheDropRules) {
  TGridloreForm& form = Form();
  form.show();
  LayBoard({"D"});
  SetStock("CATDOGS");
  QMimeData ours;
  ours.setData("application/x-gridlore-letter", QByteArray());
  QMimeData foreign;
  foreign.setText("C");
  TBoardPaintBox* board = TestView(form).BoardPaintBox();

  // Stock letter 1: in over the fixed D, refused there, then dropped on an empty cell.
  ASSERT_EQ(Drag(Slot(1), Cell(0, 0)), TDragResult::Refused);  // the drag runs on
  EXPECT_FALSE(PassOver(board, {CellCentre(0, 0)}, ours, false));
  EXPECT_FALSE(PassOver(board, {CellCentre(1, 0), CellCentre(0, 0)}, ours, true));
  EXPECT_EQ(BoardRow(0, 3), "D..");
  EXPECT_TRUE(PassOver(board, {CellCentre(0, 0), CellCentre(1, 1), CellCentre(2, 2)}, ours, false));
  EXPECT_FALSE(PassOver(board, {CellCentre(2, 2)}, foreign, false));
  EXPECT_FALSE(PassOver(board, {CellCentre(2, 2)}, foreign, true));
  EXPECT_FALSE(PassOver(form.StockLetterPanel(1), {QPoint(5, 5)}, ours, false));
  EXPECT_TRUE(PassOver(form.StockLetterPanel(2), {QPoint(5, 5)}, ours, false));
  EXPECT_TRUE(PassOver(board, {CellCentre(0, 0), CellCentre(2, 2)}, ours, true));
  EXPECT_EQ(BoardRow(2, 3), "..c");
  EXPECT_EQ(StockText(), ".ATDOGS");

  // The loose C, dragged from its own cell to another one.
  ASSERT_EQ(Drag(Cell(2, 2), Cell(2, 2)), TDragResult::Refused);  // the drag runs on
  EXPECT_FALSE(PassOver(board, {CellCentre(2, 2)}, ours, false));
  EXPECT_FALSE(PassOver(form.StockLetterPanel(2), {QPoint(5, 5)}, ours, false));
  EXPECT_TRUE(PassOver(form.StockLetterPanel(1), {QPoint(5, 5)}, ours, false));
  EXPECT_TRUE(PassOver(board, {CellCentre(2, 2), CellCentre(3, 2), CellCentre(3, 3)}, ours, true));
  EXPECT_EQ(BoardPicture(4, 4), "D.../..../..../...c");
  EXPECT_EQ(LooseList(), "3,3");
  EXPECT_TRUE(Errors.Shown.empty());

  // Seven letters loose already (only a game file can hold that many besides a stock):
  // the eighth fails before anything changes, and the failure is reported.
  LayBoard({"catdogs"});
  SetStock("C......");
  form.ShowScore(TestView(form).Game().LooseLettersScore());
  TestView(form).LoadDictionaryMenu()->setEnabled(true);
  const QString score = TestView(form).ScoreLabel()->text();
  ASSERT_EQ(Drag(Slot(1), Cell(0, 0)), TDragResult::Refused);
  PassOver(board, {CellCentre(3, 3)}, ours, true);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary.rfind("Unhandled error.\r\n", 0), 0u);
  EXPECT_NE(Errors.Shown[0].Report.find("Too many loose letters."), std::string::npos);
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 7);
  EXPECT_EQ(BoardRow(3, 4), "....");
  EXPECT_EQ(StockText(), "C......");
  EXPECT_EQ(TestView(form).ScoreLabel()->text(), score);
  EXPECT_TRUE(TestView(form).LoadDictionaryMenu()->isEnabled());
}

bool IsDark(QRgb pixel) { return qGray(pixel) < 128; }

// Catches a cell painted in the wrong colour, a letter that is not drawn or not centred,
// an outline that is shared between neighbours, or paint outside the cells.
TEST_F(BoardViewTest, PaintedBoardShowsLooseAndFixedCellsWithOwnOutlines) {
  TGridloreForm& form = Form();
  LayBoard({"cD"});
  const QImage image = RenderBoard();
  const int w = TestView(form).CellWidth();
  const int h = TestView(form).CellHeight();
  const QRgb loose = form.palette().color(QPalette::Base).rgb();
  const QRgb fixed = form.palette().color(QPalette::Button).rgb();
  ASSERT_NE(loose, fixed);
  const QRgb black = qRgb(0, 0, 0);
  const struct {
    int Column;
    QRgb Background;
    bool Letter;
  } cells[] = {{0, loose, true}, {1, fixed, true}, {2, fixed, false}};
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.Column);
    const int left = cell.Column * w;
    EXPECT_EQ(image.pixel(left, 0), black);
    EXPECT_EQ(image.pixel(left + w - 1, 0), black);
    EXPECT_EQ(image.pixel(left, h - 1), black);
    EXPECT_EQ(image.pixel(left + w - 1, h - 1), black);
    EXPECT_EQ(image.pixel(left + w / 2, 0), black);
    EXPECT_EQ(image.pixel(left, h / 2), black);
    EXPECT_EQ(image.pixel(left + 1, 1), cell.Background);
    EXPECT_EQ(image.pixel(left + w - 2, h - 2), cell.Background);
    // The letter's dark pixels, inside the outline.
    int minX = w, maxX = -1, minY = h, maxY = -1;
    for (int y = 1; y < h - 1; ++y) {
      for (int x = 1; x < w - 1; ++x) {
        if (!IsDark(image.pixel(left + x, y))) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    if (!cell.Letter) {
      EXPECT_EQ(maxX, -1);
      continue;
    }
    ASSERT_GE(maxX, 0);
    EXPECT_NEAR((minX + maxX) / 2.0, (w - 1) / 2.0, 2.0);
    EXPECT_GT(maxY - minY, h / 4);
    EXPECT_NEAR((minY + maxY) / 2.0, (h - 1) / 2.0, h / 6.0);
  }
  // Two neighbours' outlines make a line two pixels wide; the board's edge is one pixel.
  EXPECT_EQ(image.pixel(w - 1, h + h / 2), black);
  EXPECT_EQ(image.pixel(w, h + h / 2), black);
  EXPECT_NE(image.pixel(w - 2, h + h / 2), black);
  EXPECT_NE(image.pixel(1, h + h / 2), black);
  // Nothing is painted beyond the cells.
  EXPECT_EQ(image.pixel(15 * w, 0), qRgb(255, 0, 255));
  EXPECT_EQ(image.pixel(0, 15 * h), qRgb(255, 0, 255));
  EXPECT_EQ(image.pixel(15 * w - 1, 15 * h - 1), black);
}

}  // namespace
