#include "TMoveFinder.h"

#include <algorithm>
#include <array>

namespace {

// Learned words beyond this many have the big tree built anew.
constexpr std::size_t MaxLearnedWords = 2000;
constexpr int Unreachable = 1000;

// The entry as a word of "A" to "Z", or empty when it holds anything else or cannot lie on
// any board (shorter than two letters, longer than the largest board).
std::string WordOfEntry(std::string_view entry) {
  if (entry.size() < 2 || entry.size() > static_cast<std::size_t>(MaxBoardSize)) return {};
  std::string word(entry);
  for (char& letter : word) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return {};
  }
  return word;
}

std::uint64_t Fingerprint(const TWordsList& list, std::size_t count) {
  std::uint64_t hash = 1469598103934665603ull;
  for (std::size_t i = 0; i < count; ++i) {
    for (const char letter : list.Entry(i)) {
      hash = (hash ^ static_cast<unsigned char>(letter)) * 1099511628211ull;
    }
    hash = (hash ^ 0x100u) * 1099511628211ull;
  }
  return hash;
}

// The letter of a cell as the tree knows it: 0 to 25 for "A" to "Z" in either case, Other
// for any other letter, Empty for none.
constexpr int Empty = -1;
constexpr int Other = 26;
int LetterCode(char letter) {
  if (letter == 0) return Empty;
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a';
  return Other;
}

// One line of the board read in one direction: positions along the reading, their cells.
struct TLine {
  int Length = 0;
  bool Vertical = false;
  bool Backward = false;  // read right to left or bottom to top
  int Index = 0;          // the column of a vertical line, the row of a horizontal one
  std::array<int, MaxBoardSize> Code{};
  std::array<char, MaxBoardSize> Letter{};
  // An empty cell with a letter beside it, across the line: no letter may be laid there.
  std::array<bool, MaxBoardSize> Blocked{};
  // Letters to lay from a position on before the reading reaches a fixed letter;
  // Unreachable when a blocked cell or the line's end comes first.
  std::array<int, MaxBoardSize + 1> ToFixed{};

  int Along(int position) const { return Backward ? Length - 1 - position : position; }
};

void ReadLine(const TBoard& board, bool vertical, int index, bool backward, TLine& line) {
  line.Vertical = vertical;
  line.Backward = backward;
  line.Index = index;
  line.Length = vertical ? board.RowsCount : board.ColumnsCount;
  for (int position = 0; position < line.Length; ++position) {
    const int along = line.Along(position);
    const int column = vertical ? index : along;
    const int row = vertical ? along : index;
    const char letter = board.LetterOnBoard(column, row);
    line.Letter[position] = letter;
    line.Code[position] = LetterCode(letter);
    line.Blocked[position] =
        letter == 0 &&
        (vertical ? board.HoldsLetter(column - 1, row) || board.HoldsLetter(column + 1, row)
                  : board.HoldsLetter(column, row - 1) || board.HoldsLetter(column, row + 1));
  }
  line.ToFixed[line.Length] = Unreachable;
  for (int position = line.Length - 1; position >= 0; --position) {
    if (line.Code[position] != Empty) {
      line.ToFixed[position] = 0;
    } else if (line.Blocked[position]) {
      line.ToFixed[position] = Unreachable;
    } else {
      line.ToFixed[position] = std::min(Unreachable, line.ToFixed[position + 1] + 1);
    }
  }
}

// The search along one line with one tree.
template <class Tree>
class TLineSearch {
 public:
  TLineSearch(const Tree& tree, const TLine& line, std::array<int, 26>& stock, int stockCount,
              bool boardEmpty, const TLetterTables* tables, std::optional<TMove>& best)
      : Words(tree),
        Line(line),
        Stock(stock),
        StockCount(stockCount),
        BoardEmpty(boardEmpty),
        Tables(tables),
        Best(best) {}

  void Run() {
    for (int start = 0; start < Line.Length; ++start) {
      if (start > 0 && Line.Code[start - 1] != Empty) continue;
      if (!BoardEmpty && Line.ToFixed[start] > StockCount) continue;
      Start = start;
      Extend(start, 0, 0, false);
    }
  }

 private:
  void Extend(int position, std::uint32_t node, int laid, bool throughFixed) {
    if (position < Line.Length) {
      const int code = Line.Code[position];
      if (code != Empty) {
        if (code == Other) return;
        const std::uint32_t child = Words.Child(node, code);
        if (child == Tree::NoNode) return;
        Laid[static_cast<std::size_t>(position)] = false;
        Extend(position + 1, child, laid, true);
        return;
      }
    }
    // The word may end before an empty cell or the line's end.
    if (laid >= 2 && (throughFixed || BoardEmpty) && Words.EndsWord(node)) Offer(position, laid);
    if (position >= Line.Length || Line.Blocked[position] || laid == StockCount) return;
    if (!throughFixed && !BoardEmpty && laid + Line.ToFixed[position] > StockCount) return;
    for (int letter = 0; letter < 26; ++letter) {
      if (Stock[static_cast<std::size_t>(letter)] == 0) continue;
      const std::uint32_t child = Words.Child(node, letter);
      if (child == Tree::NoNode) continue;
      --Stock[static_cast<std::size_t>(letter)];
      Laid[static_cast<std::size_t>(position)] = true;
      LaidCode[static_cast<std::size_t>(position)] = letter;
      Extend(position + 1, child, laid + 1, throughFixed);
      ++Stock[static_cast<std::size_t>(letter)];
    }
  }

  // The word from Start to end - 1 is a move.
  void Offer(int end, int laid) {
    std::int64_t score = 0;
    for (int position = Start; position < end; ++position) {
      if (Laid[static_cast<std::size_t>(position)] && Tables != nullptr) {
        score += Tables->LetterScore(
            static_cast<char>('A' + LaidCode[static_cast<std::size_t>(position)]));
      }
    }
    if (Tables != nullptr) score += Tables->LengthScore(laid);
    const auto clamped =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(score, INT32_MIN, INT32_MAX));
    if (Best && clamped < Best->Score) return;

    TMove move;
    move.Score = clamped;
    move.Flipped = Line.Backward;
    move.Vertical = Line.Vertical;
    for (int position = Start; position < end; ++position) {
      const auto at = static_cast<std::size_t>(position);
      move.Word += Laid[at] ? static_cast<char>('A' + LaidCode[at]) : Line.Letter[at];
    }
    const int first = Line.Backward ? Line.Along(end - 1) : Start;
    move.Column = Line.Vertical ? Line.Index : first;
    move.Row = Line.Vertical ? first : Line.Index;
    for (int position = Start; position < end; ++position) {
      const int reading = Line.Backward ? end - 1 - (position - Start) : position;
      const auto at = static_cast<std::size_t>(reading);
      if (!Laid[at]) continue;
      const int along = Line.Along(reading);
      move.Letters.push_back({Line.Vertical ? Line.Index : along,
                              Line.Vertical ? along : Line.Index,
                              static_cast<char>('A' + LaidCode[at])});
    }
    if (!Best || MoveRanksBefore(move, *Best)) Best = std::move(move);
  }

  const Tree& Words;
  const TLine& Line;
  std::array<int, 26>& Stock;
  int StockCount;
  bool BoardEmpty;
  const TLetterTables* Tables;
  std::optional<TMove>& Best;
  int Start = 0;
  std::array<bool, MaxBoardSize> Laid{};
  std::array<int, MaxBoardSize> LaidCode{};
};

}  // namespace

void TMoveFinder::SetWordsList(const TWordsList* wordsList) {
  WordsList = wordsList;
  Built = false;
}

void TMoveFinder::SetIndexedWordsList(const TWordsList* wordsList) {
  const bool same = Built && wordsList != nullptr && wordsList->Version() == IndexedVersion;
  WordsList = wordsList;
  Built = same;
}

void TMoveFinder::BuildIndex() {
  std::vector<std::string> words;
  const std::size_t count = WordsList != nullptr ? WordsList->Count() : 0;
  words.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::string word = WordOfEntry(WordsList->Entry(i));
    if (!word.empty()) words.push_back(std::move(word));
  }
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
  Tree.Build(words);
  IndexedCount = count;
  IndexedFingerprint = WordsList != nullptr ? Fingerprint(*WordsList, count) : 0;
  LastIndexedEntry = count > 0 ? std::string(WordsList->Entry(count - 1)) : std::string();
  Learned.Clear();
  LearnedEntries.clear();
  Built = true;
  CheckWholeList = false;
  IndexedVersion = WordsList != nullptr ? WordsList->Version() : 0;
  ++Builds;
}

void TMoveFinder::AddLearnedWords() {
  const std::size_t count = WordsList->Count();
  for (std::size_t i = IndexedCount + LearnedEntries.size(); i < count; ++i) {
    const std::string_view entry = WordsList->Entry(i);
    LearnedEntries.emplace_back(entry);
    const std::string word = WordOfEntry(entry);
    if (!word.empty()) Learned.Add(word);
  }
}

void TMoveFinder::PrepareIndex() {
  if (!Built) {
    BuildIndex();
    return;
  }
  const std::uint64_t version = WordsList != nullptr ? WordsList->Version() : 0;
  if (version == IndexedVersion) {
    CheckWholeList = false;
    return;
  }
  const std::size_t count = WordsList != nullptr ? WordsList->Count() : 0;
  // Learned words only ever lengthen the list; a list changed without growing was written
  // anew.
  if (count <= IndexedCount + LearnedEntries.size()) CheckWholeList = true;
  bool same = count >= IndexedCount &&
              (IndexedCount == 0 || WordsList->Entry(IndexedCount - 1) == LastIndexedEntry);
  if (same && CheckWholeList) {
    same = Fingerprint(*WordsList, IndexedCount) == IndexedFingerprint;
    ++Checks;
    // Learned words that a reload dropped must not stay in the index.
    Learned.Clear();
    LearnedEntries.clear();
    CheckWholeList = false;
  }
  if (same) {
    const std::size_t learned = std::min(LearnedEntries.size(), count - IndexedCount);
    for (std::size_t i = 0; same && i < LearnedEntries.size(); ++i) {
      same = i < learned && WordsList->Entry(IndexedCount + i) == LearnedEntries[i];
    }
  }
  if (!same || count - IndexedCount > MaxLearnedWords) {
    BuildIndex();
    return;
  }
  AddLearnedWords();
  IndexedVersion = version;
}

bool TMoveFinder::SearchMayTakeLong() const {
  if (!Built) return true;
  if (WordsList == nullptr) return false;
  if (WordsList->Version() == IndexedVersion) return false;
  const std::size_t count = WordsList->Count();
  return CheckWholeList || count <= IndexedCount + LearnedEntries.size() ||
         count - IndexedCount > MaxLearnedWords ||
         (IndexedCount > 0 && WordsList->Entry(IndexedCount - 1) != LastIndexedEntry);
}

std::size_t TMoveFinder::IndexMemoryBytes() const {
  std::size_t bytes = Tree.MemoryBytes() + Learned.MemoryBytes() + LastIndexedEntry.capacity();
  for (const std::string& entry : LearnedEntries) bytes += sizeof(std::string) + entry.capacity();
  return bytes;
}

std::optional<TMove> TMoveFinder::FindBestMove(const TBoard& board, const TStock& stock,
                                               const TLetterTables* tables) {
  PrepareIndex();
  std::optional<TMove> best;
  std::array<int, 26> counts{};
  int stockCount = 0;
  for (int slot = 1; slot <= StockSize; ++slot) {
    const char letter = stock.Letter(slot);
    if (letter >= 'A' && letter <= 'Z') {
      ++counts[static_cast<std::size_t>(letter - 'A')];
      ++stockCount;
    }
  }
  if (stockCount < 2) return best;
  const bool boardEmpty = board.BoardHasNoFixedLetters(board.ColumnsCount, board.RowsCount);

  TLine line;
  for (const bool vertical : {false, true}) {
    const int lines = vertical ? board.ColumnsCount : board.RowsCount;
    for (int index = 0; index < lines; ++index) {
      for (const bool backward : {false, true}) {
        ReadLine(board, vertical, index, backward, line);
        if (!boardEmpty && line.ToFixed[0] == Unreachable) {
          bool anyFixed = false;
          for (int position = 0; position < line.Length; ++position) {
            if (line.Code[position] != Empty) anyFixed = true;
          }
          if (!anyFixed) break;
        }
        TLineSearch<TLetterTree>(Tree, line, counts, stockCount, boardEmpty, tables, best).Run();
        if (!Learned.Empty()) {
          TLineSearch<TGrowingLetterTree>(Learned, line, counts, stockCount, boardEmpty, tables,
                                          best)
              .Run();
        }
      }
    }
  }
  return best;
}
