#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

// Words lists for the benchmarks, outside the source tree.

// The shipped words list of that name ("English", "British").
std::string ShippedWordsListPath(const char* name);

// A words list of 430,000 entries, made once per process in a temporary folder (removed at
// the end) from the system's word lists, upper case with CR LF. Empty when the machine has
// too few words: tools/install-deps.sh --bench installs them.
const std::string& BigWordsListPath();
// Why BigWordsListPath is empty.
std::string BigWordsListMissing();

// Runs the benchmark body on the shipped words list of that name, or on the big list when the
// name is null; without the big list the benchmark is skipped with the reason.
void OnWordsList(benchmark::State& state, const char* name,
                 void (*run)(benchmark::State&, const std::string&));

// Makes the C library keep freed memory for the next allocation and never hand large blocks
// back to the system. Without this its thresholds move with what ran before, so that a
// benchmark's time would depend on the one before it; with it, the benchmarks of the words
// list and their floors measure the work, not the page faults of fresh memory.
bool FixAllocatorPolicy();

// The plainest reading of a words list: the lines of the text as views into it, split as
// ForEachTextLine splits them.
std::vector<std::string_view> SplitIntoViews(const std::string& text);
