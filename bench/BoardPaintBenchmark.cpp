// One full repaint of a 30 x 30 board full of letters, offscreen: the board's own paint
// routine into an image, and the paint box rendered as a widget (its paint event), whole
// and for one cell. Beside each, its floor: the same cells drawn by a plain QPainter loop
// (fill, letter, outline). And a resize: the board painted at another cell size each time.
// And the board's group box at its size on a 1280 x 1024 screen, in the game's style and,
// as its before-figure, in the base style the game's style stands on.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <memory>

#include "engine/rules/TBoard.h"
#include "ui/GridloreDialog.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"
#include "ui/Fonts.h"

namespace {

// The paint box's size on a 1280 x 1024 screen.
constexpr int PaintBoxWidth = 871;
constexpr int PaintBoxHeight = 873;

// The window the benchmarks paint, made in main once the application exists.
TGridloreForm* Window = nullptr;

// The plainest paint of the same board: per cell a fill, the letter centred in the cell,
// and the outline as a rectangle.
class TPlainBoardPainter {
 public:
  explicit TPlainBoardPainter(TGridloreForm& form)
      : Form(form),
        Loose(form.palette().color(QPalette::Base)),
        Fixed(form.palette().color(QPalette::Button)),
        Text(form.palette().color(QPalette::WindowText)) {
    for (std::size_t c = 0; c < Letters.size(); ++c) {
      Letters[c] = QString(QChar(static_cast<char16_t>(c)));
    }
  }

  void Paint(QPainter& painter, const QRect& dirty) const {
    const TBoard& board = TestView(Form).Board();
    const int w = TestView(Form).CellWidth();
    const int h = TestView(Form).CellHeight();
    painter.setFont(TestView(Form).BoardPaintBox()->font());
    for (int row = 0; row < board.RowsCount; ++row) {
      for (int column = 0; column < board.ColumnsCount; ++column) {
        const QRect rect(column * w, row * h, w, h);
        if (!dirty.intersects(rect)) continue;
        const TBoardCell& cell = board.Cell(column, row);
        painter.fillRect(rect, cell.Loose ? Loose : Fixed);
        if (cell.Letter != 0) {
          painter.setPen(Text);
          painter.drawText(rect, Qt::AlignCenter,
                           Letters[static_cast<unsigned char>(cell.Letter)]);
        }
        painter.setPen(Qt::black);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
      }
    }
  }

 private:
  TGridloreForm& Form;
  QColor Loose;
  QColor Fixed;
  QColor Text;
  std::array<QString, 256> Letters;
};

// A widget of the paint box's size that paints the board the plain way.
class TPlainBoardWidget : public QWidget {
 public:
  explicit TPlainBoardWidget(TGridloreForm& form) : Painter(form) {
    resize(TestView(form).BoardPaintBox()->size());
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    Painter.Paint(painter, event->rect());
  }

 private:
  TPlainBoardPainter Painter;
};

QRect WholeBoard(TGridloreForm& form) {
  return QRect(0, 0, TestView(form).Board().ColumnsCount * TestView(form).CellWidth(),
               TestView(form).Board().RowsCount * TestView(form).CellHeight());
}

TGridloreForm& FullBoardForm() { return *Window; }

// A 30 x 30 board with a letter in every cell, one in five of them loose.
void FillBoard(TGridloreForm& form) {
  TBoard& board = TestView(form).Board();
  board.ColumnsCount = MaxBoardSize;
  board.RowsCount = MaxBoardSize;
  for (int row = 0; row < MaxBoardSize; ++row) {
    for (int column = 0; column < MaxBoardSize; ++column) {
      board.SetCell(column, row, static_cast<char>('A' + (7 * column + 3 * row) % 26),
                    (column + row) % 5 == 0);
    }
  }
  TestView(form).BoardPaintBox()->resize(PaintBoxWidth, PaintBoxHeight);
  form.UpdateCellSize();
}

void BM_BoardPaint30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  QImage image(TestView(form).BoardPaintBox()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    form.BoardPaintBoxPaint(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * MaxBoardSize * MaxBoardSize);
  state.counters["cell_width"] = TestView(form).CellWidth();
  state.counters["cell_height"] = TestView(form).CellHeight();
}
BENCHMARK(BM_BoardPaint30x30)->Unit(benchmark::kMicrosecond);

void BM_BoardPaintFloor30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  const TPlainBoardPainter plain(form);
  QImage image(TestView(form).BoardPaintBox()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    plain.Paint(painter, WholeBoard(form));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * MaxBoardSize * MaxBoardSize);
}
BENCHMARK(BM_BoardPaintFloor30x30)->Unit(benchmark::kMicrosecond);

// The whole paint event of the paint box, as the window system asks for it.
void BM_BoardPaintBoxRender30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  QPixmap pixmap(TestView(form).BoardPaintBox()->size());
  for (auto _ : state) {
    TestView(form).BoardPaintBox()->render(&pixmap);
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
  state.SetItemsProcessed(state.iterations() * MaxBoardSize * MaxBoardSize);
}
BENCHMARK(BM_BoardPaintBoxRender30x30)->Unit(benchmark::kMicrosecond);

void BM_BoardPaintBoxRenderFloor30x30(benchmark::State& state) {
  TPlainBoardWidget widget(FullBoardForm());
  QPixmap pixmap(widget.size());
  for (auto _ : state) {
    widget.render(&pixmap);
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
  state.SetItemsProcessed(state.iterations() * MaxBoardSize * MaxBoardSize);
}
BENCHMARK(BM_BoardPaintBoxRenderFloor30x30)->Unit(benchmark::kMicrosecond);

// What a drop repaints: the paint event for the one cell that changed.
void BM_BoardPaintBoxRenderOneCell30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  QPixmap pixmap(TestView(form).BoardPaintBox()->size());
  const QRegion cell(form.CellRect(12, 17));
  for (auto _ : state) {
    TestView(form).BoardPaintBox()->render(&pixmap, QPoint(), cell);
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
}
BENCHMARK(BM_BoardPaintBoxRenderOneCell30x30)->Unit(benchmark::kMicrosecond);

void BM_BoardPaintBoxRenderOneCellFloor30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  TPlainBoardWidget widget(form);
  QPixmap pixmap(widget.size());
  const QRegion cell(form.CellRect(12, 17));
  for (auto _ : state) {
    widget.render(&pixmap, QPoint(), cell);
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
}
BENCHMARK(BM_BoardPaintBoxRenderOneCellFloor30x30)->Unit(benchmark::kMicrosecond);

// The paint box made a little smaller or larger each time, and the board painted whole at
// the new cell size; the floor paints the plain way at the same sizes.
template <bool Plain>
void BoardResize(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  const TPlainBoardPainter plain(form);
  QImage image(PaintBoxWidth, PaintBoxHeight, QImage::Format_ARGB32_Premultiplied);
  bool smaller = false;
  for (auto _ : state) {
    smaller = !smaller;
    const int less = smaller ? 30 : 0;
    TestView(form).BoardPaintBox()->resize(PaintBoxWidth - less, PaintBoxHeight - less);
    form.UpdateCellSize();
    QPainter painter(&image);
    if (Plain) {
      plain.Paint(painter, WholeBoard(form));
    } else {
      form.BoardPaintBoxPaint(painter);
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  TestView(form).BoardPaintBox()->resize(PaintBoxWidth, PaintBoxHeight);
  form.UpdateCellSize();
}
BENCHMARK(BoardResize<false>)->Name("BM_BoardResize30x30")->Unit(benchmark::kMicrosecond);
BENCHMARK(BoardResize<true>)->Name("BM_BoardResizeFloor30x30")->Unit(benchmark::kMicrosecond);

// The board's group box drawn whole into an image, by the given style (the application's
// when none). The time is the whole process's: the base style hands the inside to other
// threads.
void GroupBoxRender(benchmark::State& state, QStyle* style) {
  QGroupBox box(QStringLiteral("Board"));
  box.setFont(DesignFont(11));
  if (style != nullptr) box.setStyle(style);
  box.resize(881, 898);
  const QColor background = box.palette().color(QPalette::Button);
  QImage image(box.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    state.PauseTiming();
    image.fill(background);
    state.ResumeTiming();
    box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_BoardGroupBoxRender(benchmark::State& state) { GroupBoxRender(state, nullptr); }
BENCHMARK(BM_BoardGroupBoxRender)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_BoardGroupBoxRenderBaseStyle(benchmark::State& state) {
  // The game's style is the application's by now; the style it stands on is the base.
  const auto* game = qobject_cast<const QProxyStyle*>(QApplication::style());
  const std::unique_ptr<QStyle> base(
      QStyleFactory::create((game != nullptr ? game->baseStyle() : QApplication::style())->name()));
  GroupBoxRender(state, base.get());
}
BENCHMARK(BM_BoardGroupBoxRenderBaseStyle)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // No display is needed: the board is painted into memory.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  TGridloreForm form;
  FillBoard(form);
  Window = &form;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
