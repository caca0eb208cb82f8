// The computer's par of a challenge (the deal played whole by the move finder, its index
// built first) on 15 x 15 and 30 x 30, with the shipped English list and the largest shipped
// list (Polish), beside one best-move search on the positions of that same game and the
// index build alone. Today's deal of 26 December 2026.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/challenge/ChallengePar.h"
#include "engine/challenge/TChallenge.h"
#include "engine/files/TDictionary.h"
#include "engine/rules/TGame.h"
#include "engine/rules/TMoveFinder.h"
#include "platform/Program.h"

namespace {

const std::string ProgramFolder = GRIDLORE_PROGRAM_DIR;
constexpr std::int32_t Deal = 20261226;

struct TPosition {
  TBoard Board;
  TStock Stock;
};

// A deal on a language and a size: the par's input and the positions the par meets.
struct TDealSetup {
  TParInput Input;
  // The same with a copy of the game's move finder, its index built.
  TParInput WithFinder;
  std::vector<TPosition> Positions;
  // The game as the challenge started, for the snapshot's cost.
  std::unique_ptr<TGame> Game;
  TChallenge Challenge;
  std::unique_ptr<TMoveFinder> Finder;
  TDictionary* Dictionary = nullptr;
};

const TDealSetup& Setup(const char* language, int size) {
  static std::map<std::pair<std::string, int>, std::unique_ptr<TDealSetup>> setups;
  auto& setup = setups[{language, size}];
  if (setup) return *setup;
  SetCommandLine({ProgramFolder + "/Gridlore"});
  static std::map<std::string, std::unique_ptr<TDictionary>> dictionaries;
  auto& dictionary = dictionaries[language];
  if (!dictionary) {
    dictionary = std::make_unique<TDictionary>();
    dictionary->LoadDictionary(std::string(language) + ".gld");
  }
  TGame game;
  game.SetTables(&dictionary->Tables);
  game.SetWordsList(&dictionary->WordsList);
  TMoveFinder finder;
  finder.SetWordsList(&dictionary->WordsList);
  TChallenge challenge;
  challenge.Start(game, TDeal{Deal, language, size, size}, finder);
  setup = std::make_unique<TDealSetup>();
  setup->Input = MakeParInput(challenge, game);
  setup->WithFinder = MakeParInput(challenge, game, &finder);
  setup->Game = std::make_unique<TGame>(game);
  setup->Challenge = challenge;
  setup->Finder = std::make_unique<TMoveFinder>(finder);
  setup->Dictionary = dictionary.get();
  // The par's own game, position by position.
  while (challenge.Running()) {
    setup->Positions.push_back({game.Board(), game.Stock()});
    const std::optional<TMove> best = BestMoveNow(game, finder);
    if (!best) {
      challenge.Exchange(game, finder);
      continue;
    }
    for (const TLaidLetter& laid : best->Letters) {
      for (int slot = 1; slot <= StockSize; ++slot) {
        if (game.Stock().Letter(slot) == laid.Letter) {
          game.Stock().SetLetter(slot, 0);
          break;
        }
      }
      game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
      game.Board().AddLooseLetter(laid.Column, laid.Row);
    }
    challenge.PutWord(game, best->Flipped, finder);
  }
  return *setup;
}

// The whole par, its finder's index built inside. Counters: the par's score, its turns
// (one search each, the last one ending the game when it finds nothing).
void BM_Par(benchmark::State& state, const char* language, int size) {
  const TDealSetup& setup = Setup(language, size);
  TPar par;
  for (auto _ : state) {
    par = ComputePar(setup.Input);
    benchmark::DoNotOptimize(par.Score);
  }
  state.counters["par"] = par.Score;
  state.counters["turns"] = static_cast<double>(par.Turns.size());
  state.counters["letters"] = static_cast<double>(setup.Input.Letters.size());
}

// The par taking a copy of the game's move finder, whose index the challenge's start built.
void BM_ParWithGamesFinder(benchmark::State& state, const char* language, int size) {
  const TDealSetup& setup = Setup(language, size);
  TPar par;
  for (auto _ : state) {
    par = ComputePar(setup.WithFinder);
    benchmark::DoNotOptimize(par.Score);
  }
  if (par.Score != ComputePar(setup.Input).Score) state.SkipWithError("the two pars differ");
  state.counters["par"] = par.Score;
  state.counters["turns"] = static_cast<double>(par.Turns.size());
}

// What the window's thread pays to hand the par its input: the copies of the words list and
// of the move finder.
void BM_ParSnapshot(benchmark::State& state, const char* language) {
  const TDealSetup& setup = Setup(language, 15);
  for (auto _ : state) {
    TParInput input = MakeParInput(setup.Challenge, *setup.Game, setup.Finder.get());
    benchmark::DoNotOptimize(input.Finder.get());
  }
  state.counters["index_bytes"] = static_cast<double>(setup.Finder->IndexMemoryBytes());
}

// One best-move search with the index built before, over the positions of the par's game.
void BM_BestMoveSearch(benchmark::State& state, const char* language, int size) {
  const TDealSetup& setup = Setup(language, size);
  TMoveFinder finder;
  finder.SetWordsList(setup.Input.WordsList.get());
  finder.PrepareIndex();
  std::size_t next = 0;
  for (auto _ : state) {
    const TPosition& position = setup.Positions[next++ % setup.Positions.size()];
    benchmark::DoNotOptimize(
        finder.FindBestMove(position.Board, position.Stock, &setup.Input.Tables));
  }
  state.counters["positions"] = static_cast<double>(setup.Positions.size());
}

// The move finder's index alone, as the par builds it first.
void BM_IndexBuild(benchmark::State& state, const char* language) {
  const TDealSetup& setup = Setup(language, 15);
  for (auto _ : state) {
    TMoveFinder finder;
    finder.SetWordsList(setup.Input.WordsList.get());
    finder.PrepareIndex();
    benchmark::DoNotOptimize(finder.IndexMemoryBytes());
  }
  state.counters["words"] = static_cast<double>(setup.Input.WordsList->Count());
}

BENCHMARK_CAPTURE(BM_Par, English_15x15, "English", 15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParWithGamesFinder, English_15x15, "English", 15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BestMoveSearch, English_15x15, "English", 15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Par, English_30x30, "English", 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParWithGamesFinder, English_30x30, "English", 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BestMoveSearch, English_30x30, "English", 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexBuild, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParSnapshot, English, "English")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Par, Polish_15x15, "Polish", 15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParWithGamesFinder, Polish_15x15, "Polish", 15)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BestMoveSearch, Polish_15x15, "Polish", 15)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Par, Polish_30x30, "Polish", 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParWithGamesFinder, Polish_30x30, "Polish", 30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BestMoveSearch, Polish_30x30, "Polish", 30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IndexBuild, Polish, "Polish")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParSnapshot, Polish, "Polish")->Unit(benchmark::kMillisecond);

}  // namespace
