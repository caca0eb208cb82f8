/*
 * Supplies the words lists the benchmarks read. The big list is built on the first call of
 * BigWordsListPath and kept until the process exits. An empty path is the one sign that it could
 * not be made, and OnWordsList turns that into a skipped benchmark.
 */
#include "BenchWordsLists.h"

#include <malloc.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "base/Text.h"

namespace {

constexpr std::size_t BigListSize = 430000;

// The system's English lists, the largest first; a second and third add their words after
// the first's, as a list may hold duplicates.
const char* const SystemLists[] = {
    "/usr/share/dict/american-english-insane", "/usr/share/dict/american-english-huge",
    "/usr/share/dict/american-english-large",  "/usr/share/dict/british-english-large",
    "/usr/share/dict/canadian-english-large",  "/usr/share/dict/american-english"};

class TBigList {
 public:
  TBigList() {
    std::string text;
    std::size_t lines = 0;
    for (const char* source : SystemLists) {
      std::ifstream in(source, std::ios::binary);
      std::string line;
      // A source that is not installed fails its first getline and adds nothing. The count is
      // tested before each read, so the text stops at exactly 430000 lines, even midway through a
      // source.
      while (lines < BigListSize && std::getline(in, line)) {
        if (line.empty()) continue;
        for (char& c : line) {
          // Only the bytes of a to z change; those of accented letters stay as read.
          if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        text += line;
        text += "\r\n";
        ++lines;
      }
    }
    if (lines < BigListSize) return;
    std::string folder =
        (std::filesystem::temp_directory_path() / "gridlore-bench-words-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) return;
    // Set before the file is written, so the destructor removes the folder even when the write
    // fails and Path stays empty.
    Folder = folder;
    const std::string path = Folder + "/Big.txt";
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (out.good()) Path = path;
  }
  ~TBigList() {
    std::error_code ignored;
    if (!Folder.empty()) std::filesystem::remove_all(Folder, ignored);
  }
  std::string Folder;
  std::string Path;
};

}  // namespace

std::string ShippedWordsListPath(const char* name) {
  return std::string(GRIDLORE_DATA_DIR "/GridloreDictionaries/") + name + ".txt";
}

const std::string& BigWordsListPath() {
  static const TBigList list;
  return list.Path;
}

std::string BigWordsListMissing() {
  return "fewer than 430000 words in /usr/share/dict (tools/install-deps.sh --bench installs "
         "wamerican-insane)";
}

void OnWordsList(benchmark::State& state, const char* name,
                 void (*run)(benchmark::State&, const std::string&)) {
  if (name != nullptr) {
    run(state, ShippedWordsListPath(name));
  } else if (BigWordsListPath().empty()) {
    state.SkipWithError(BigWordsListMissing().c_str());
  } else {
    run(state, BigWordsListPath());
  }
}

std::vector<std::string_view> SplitIntoViews(const std::string& text) {
  std::vector<std::string_view> lines;
  // The views point into text, which must outlive them unchanged.
  ForEachTextLine(text, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

bool FixAllocatorPolicy() {
  // mallopt returns 1 on success; if the first call is refused, the second is not tried.
  return mallopt(M_MMAP_THRESHOLD, 512 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 1 << 30) == 1;
}
