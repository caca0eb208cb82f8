// One full repaint of a 30 x 30 board full of letters, offscreen: the board's own paint
// routine into an image, and the paint box rendered as a widget (its paint event).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include "engine/TBoard.h"
#include "ui/GridloreDialog.h"
#include "ui/TBoardPaintBox.h"

namespace {

// The paint box's size on a 1280 x 1024 screen.
constexpr int PaintBoxWidth = 871;
constexpr int PaintBoxHeight = 873;

// The window the benchmarks paint, made in main once the application exists.
TGridloreForm* Window = nullptr;

TGridloreForm& FullBoardForm() { return *Window; }

// A 30 x 30 board with a letter in every cell, one in five of them loose.
void FillBoard(TGridloreForm& form) {
  TBoard& board = form.Board();
  board.ColumnsCount = MaxBoardSize;
  board.RowsCount = MaxBoardSize;
  for (int row = 0; row < MaxBoardSize; ++row) {
    for (int column = 0; column < MaxBoardSize; ++column) {
      board.SetCell(column, row, static_cast<char>('A' + (7 * column + 3 * row) % 26),
                    (column + row) % 5 == 0);
    }
  }
  form.BoardPaintBox->resize(PaintBoxWidth, PaintBoxHeight);
  form.UpdateCellSize();
}

void BM_BoardPaint30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  QImage image(form.BoardPaintBox->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    form.BoardPaintBoxPaint(painter);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetItemsProcessed(state.iterations() * MaxBoardSize * MaxBoardSize);
  state.counters["cell_width"] = form.CellWidth;
  state.counters["cell_height"] = form.CellHeight;
}
BENCHMARK(BM_BoardPaint30x30)->Unit(benchmark::kMicrosecond);

// The whole paint event of the paint box, as the window system asks for it.
void BM_BoardPaintBoxRender30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  QPixmap pixmap(form.BoardPaintBox->size());
  for (auto _ : state) {
    form.BoardPaintBox->render(&pixmap);
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
  state.SetItemsProcessed(state.iterations() * MaxBoardSize * MaxBoardSize);
}
BENCHMARK(BM_BoardPaintBoxRender30x30)->Unit(benchmark::kMicrosecond);

// What a drop repaints: the paint event for the one cell that changed.
void BM_BoardPaintBoxRenderOneCell30x30(benchmark::State& state) {
  TGridloreForm& form = FullBoardForm();
  QPixmap pixmap(form.BoardPaintBox->size());
  const QRegion cell(form.CellRect(12, 17));
  for (auto _ : state) {
    form.BoardPaintBox->render(&pixmap, QPoint(), cell);
    benchmark::DoNotOptimize(pixmap.cacheKey());
  }
}
BENCHMARK(BM_BoardPaintBoxRenderOneCell30x30)->Unit(benchmark::kMicrosecond);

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
