// "New game" with the English dictionary on a 30 x 30 board, against the floor of reading
// the words list and splitting it into views once. For comparison, a new game after a word
// was added, which must read the list again.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "BenchProgramFolder.h"
#include "BenchWordsLists.h"
#include "platform/FileContents.h"
#include "ui/GridloreDialog.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TBoardPaintBox.h"

namespace {

// Initialised before main runs, so the call comes ahead of the application, the form and every
// timed loop.
const bool AllocatorFixed = FixAllocatorPolicy();

// The registered benchmark functions receive only the state, so main hands them its local objects
// through these pointers, which must be set before the benchmarks run.
TGridloreForm* Window = nullptr;
TBenchProgramFolder* Program = nullptr;

void BM_NewGame_English30x30(benchmark::State& state) {
  TGridloreForm& form = *Window;
  // Set before the loop, so the edits are not part of the measured time.
  form.SetGridEdits(30, 30);
  for (auto _ : state) {
    form.NewGame();
    benchmark::DoNotOptimize(TestView(form).Dictionary().WordsList.Count());
  }
  state.counters["words"] = static_cast<double>(TestView(form).Dictionary().WordsList.Count());
}
BENCHMARK(BM_NewGame_English30x30)->Unit(benchmark::kMillisecond);

void BM_NewGameFloor_English(benchmark::State& state) {
  // The folder and the relative name are joined as they stand, so Path must end with a separator.
  const std::string path = Program->Path + "GridloreDictionaries/English.txt";
  for (auto _ : state) {
    // The views point into this text, so it must outlive them; declared inside the loop, both are
    // also freed within the measured time.
    const std::string text = ReadFileBytes(path);
    const std::vector<std::string_view> lines = SplitIntoViews(text);
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_NewGameFloor_English)->Unit(benchmark::kMillisecond);

void BM_NewGameAfterAddedWord_English30x30(benchmark::State& state) {
  TGridloreForm& form = *Window;
  form.SetGridEdits(30, 30);
  for (auto _ : state) {
    // Adding the word is kept off the clock, leaving the new game that follows it as the measured
    // work.
    state.PauseTiming();
    TestView(form).Dictionary().AddNewWord("QZXJVQ");
    state.ResumeTiming();
    form.NewGame();
    benchmark::DoNotOptimize(TestView(form).Dictionary().WordsList.Count());
  }
}
BENCHMARK(BM_NewGameAfterAddedWord_English30x30)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt reads this while the application object is constructed, so it must be set first; no display
  // is then needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  // Declared after the application and before the form, so the form is destroyed first and the
  // application last.
  TBenchProgramFolder program;
  Program = &program;
  TGridloreForm form;
  TestView(form).BoardPaintBox()->resize(871, 873);
  Window = &form;
  // Takes the flags it knows out of argv; whatever is left is reported below and ends the run with
  // 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
