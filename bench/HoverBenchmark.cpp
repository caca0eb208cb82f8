// The mouse moving over the board: the paint box's mouse-move event, which shows the score
// of the letter under the mouse, against the floor of the same event going to a plain
// widget that sets a label to the same text. For comparison, moves between two cells whose
// letters have different scores, so that the text changes every time, against the floor of a
// plain widget whose label changes between the same two texts.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "BenchProgramFolder.h"
#include "engine/rules/TBoard.h"
#include "ui/GridloreDialog.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TGridloreApplication.h"

namespace {

TGridloreForm* Window = nullptr;

// A widget whose mouse-move event sets a label to one text.
class TPlainHoverWidget : public QWidget {
 public:
  explicit TPlainHoverWidget(const QString& text) : Label(this), Text(text) {
    setMouseTracking(true);
    resize(871, 873);
    Label.setText(Text);
  }

 protected:
  void mouseMoveEvent(QMouseEvent*) override { Label.setText(Text); }

 private:
  QLabel Label;
  QString Text;
};

// A mouse move as the window system delivers it to the widget; where it is on the screen
// does not matter here.
void SendMove(QWidget* widget, QPoint at) {
  QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

QPoint CellMiddle(TGridloreForm& form, int column, int row) {
  return {column * TestView(form).CellWidth() + TestView(form).CellWidth() / 2,
          row * TestView(form).CellHeight() + TestView(form).CellHeight() / 2};
}

void BM_HoverSameLetter(benchmark::State& state) {
  TGridloreForm& form = *Window;
  const QPoint a = CellMiddle(form, 4, 7);
  const QPoint b = a + QPoint(1, 1);
  SendMove(TestView(form).BoardPaintBox(), a);
  for (auto _ : state) {
    SendMove(TestView(form).BoardPaintBox(), b);
    SendMove(TestView(form).BoardPaintBox(), a);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverSameLetter)->Unit(benchmark::kMicrosecond);

void BM_HoverFloor(benchmark::State& state) {
  TPlainHoverWidget widget(TestView(*Window).LetterScoreLabel()->text());
  for (auto _ : state) {
    SendMove(&widget, QPoint(120, 211));
    SendMove(&widget, QPoint(121, 212));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverFloor)->Unit(benchmark::kMicrosecond);

// A widget whose mouse-move event sets a label to the other of two texts.
class TPlainChangingHoverWidget : public QWidget {
 public:
  TPlainChangingHoverWidget(const QString& a, const QString& b) : Label(this), Texts{a, b} {
    setMouseTracking(true);
    resize(871, 873);
    Label.setText(a);
  }
  QLabel& ChangingLabel() { return Label; }

 protected:
  void mouseMoveEvent(QMouseEvent*) override {
    Next = 1 - Next;
    Label.setText(Texts[Next]);
  }

 private:
  QLabel Label;
  QString Texts[2];
  int Next = 0;
};

void BM_HoverOtherLetterFloor(benchmark::State& state) {
  // The two texts the window's letter-score label shows over the E and Q cells.
  TGridloreForm& form = *Window;
  QLabel* label = TestView(form).LetterScoreLabel();
  SendMove(TestView(form).BoardPaintBox(), CellMiddle(form, 5, 7));
  const QString b = label->text();
  SendMove(TestView(form).BoardPaintBox(), CellMiddle(form, 4, 7));
  const QString a = label->text();
  if (a == b) state.SkipWithError("the two cells show the same text");
  TPlainChangingHoverWidget widget(a, b);
  widget.ChangingLabel().setFont(label->font());
  widget.ChangingLabel().setGeometry(label->geometry());
  for (auto _ : state) {
    SendMove(&widget, QPoint(120, 211));
    SendMove(&widget, QPoint(121, 212));
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverOtherLetterFloor)->Unit(benchmark::kMicrosecond);

void BM_HoverOtherLetter(benchmark::State& state) {
  TGridloreForm& form = *Window;
  const QPoint a = CellMiddle(form, 4, 7);
  const QPoint b = CellMiddle(form, 5, 7);
  for (auto _ : state) {
    SendMove(TestView(form).BoardPaintBox(), b);
    SendMove(TestView(form).BoardPaintBox(), a);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_HoverOtherLetter)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TGridloreApplication application(argc, argv);
  TBenchProgramFolder program;
  TGridloreForm form;
  form.SetGridEdits(30, 30);
  TestView(form).BoardPaintBox()->resize(871, 873);
  form.NewGame();
  // Letters of different scores side by side: E and Q.
  TBoard& board = TestView(form).Board();
  for (int row = 0; row < MaxBoardSize; ++row) {
    for (int column = 0; column < MaxBoardSize; ++column) {
      board.SetCell(column, row, column % 2 == 0 ? 'E' : 'Q', false);
    }
  }
  Window = &form;
  SendMove(TestView(form).BoardPaintBox(), CellMiddle(form, 4, 7));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
