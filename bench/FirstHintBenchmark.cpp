// "Show best move" after a dictionary was loaded: the time from the menu item to the move
// laid, and the longest the window went without handling its events meanwhile, with the hint
// coming a second after the load and at once; and the same when the index is not built on
// the worker (the program before the index moved there). A dictionary other than the one
// measured is loaded between the iterations, so that each one reads the list anew.
//
// Counters: stall_ms, the longest gap between two ticks of a 5 ms timer from the menu item
// to the move; peak_growth_MB and resident_growth_MB, how far the resident size peaked and
// ended above what it was once the list was read (the worker just started); index_MB, the
// index's own size.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "BenchProgramFolder.h"
#include "ui/GridloreDialog.h"
#include "ui/TGridloreApplication.h"
#include "ui/TGridloreFormTestView.h"

namespace {

TGridloreForm* Window = nullptr;
std::string ProgramPath;

// VmRSS or VmHWM of this process in kB.
long StatusKilobytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  }
  return 0;
}

void ResetPeakResidentSize() { std::ofstream("/proc/self/clear_refs") << "5"; }

void RunEventsFor(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

void SetStock(TGridloreForm& form, const std::string& letters) {
  for (int slot = 1; slot <= 7; ++slot) {
    TestView(form).Game().Stock().SetLetter(slot, letters[static_cast<std::size_t>(slot - 1)]);
  }
  form.ShowStock();
}

enum TIndexBuild { OnTheWorker, OnTheWindowsThread };

void BM_FirstHintAfterLoad(benchmark::State& state, const char* dictionary, int delay,
                           TIndexBuild build) {
  TGridloreForm& form = *Window;
  double stall = 0;
  double peak = 0;
  double resident = 0;
  for (auto _ : state) {
    TestView(form).TakeBackLooseLettersMenu()->trigger();
    TestView(form).Game().SetGameModified(false);
    form.LoadDictionary("English.gld");
    TestView(form).Session().FindBestMove();
    RunEventsFor(50);
    form.LoadDictionary(std::string(dictionary) + ".gld");
    const long before = StatusKilobytes("VmRSS:");
    ResetPeakResidentSize();
    if (build == OnTheWindowsThread) {
      TMoveFinder& finder = TestView(form).MoveFinder();
      finder.SetWordsList(nullptr);
      finder.SetWordsList(&TestView(form).Dictionary().WordsList);
    }
    SetStock(form, "AEIKNOR");
    RunEventsFor(delay);

    QElapsedTimer ticks;
    double longest = 0;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      longest = std::max(longest, static_cast<double>(ticks.nsecsElapsed()) / 1e6);
      ticks.restart();
    });
    timer.start();
    QElapsedTimer clock;
    clock.start();
    ticks.start();
    TestView(form).ShowBestMoveMenu()->trigger();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    longest = std::max(longest, static_cast<double>(ticks.nsecsElapsed()) / 1e6);
    timer.stop();
    state.SetIterationTime(seconds);
    stall = std::max(stall, longest);
    peak = std::max(peak, (StatusKilobytes("VmHWM:") - before) / 1024.0);
    resident = std::max(resident, (StatusKilobytes("VmRSS:") - before) / 1024.0);
    if (TestView(form).Board().LooseLettersCount() == 0) state.SkipWithError("no move laid");
  }
  state.counters["stall_ms"] = stall;
  state.counters["peak_growth_MB"] = peak;
  state.counters["resident_growth_MB"] = resident;
  state.counters["index_MB"] = TestView(form).MoveFinder().IndexMemoryBytes() / 1048576.0;
}

void Register(const char* dictionary) {
  for (const auto& [name, delay, build] :
       {std::tuple{"after_1s", 1000, OnTheWorker}, std::tuple{"at_once", 0, OnTheWorker},
        std::tuple{"at_once_no_worker", 0, OnTheWindowsThread}}) {
    benchmark::RegisterBenchmark(
        (std::string("BM_FirstHintAfterLoad/") + dictionary + "/" + name).c_str(),
        [dictionary, delay, build](benchmark::State& state) {
          BM_FirstHintAfterLoad(state, dictionary, delay, build);
        })
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  TGridloreApplication application(argc, argv);
  TBenchProgramFolder program;
  const std::filesystem::path shipped =
      std::filesystem::path(GRIDLORE_PROGRAM_DIR) / "GridloreDictionaries";
  for (const char* dictionary : {"Polish", "German"}) {
    for (const char* extension : {".gld", ".txt"}) {
      const std::string name = std::string(dictionary) + extension;
      const std::string copy = program.Path + "GridloreDictionaries/" + name;
      std::filesystem::copy_file(shipped / name, copy);
      std::filesystem::last_write_time(
          copy, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    }
    Register(dictionary);
  }
  TGridloreForm form;
  form.NewGame();
  Window = &form;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
