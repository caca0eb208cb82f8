#include "TMoveFinder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <deque>
#include <string_view>
#include <tuple>

namespace {

// Learned words beyond this many have the big tree built anew.
constexpr std::size_t MaxLearnedWords = 2000;
constexpr int Unreachable = 1000;
// How many entries the index build reads between two looks at a stop request.
constexpr std::size_t StopCheckEvery = 1u << 16;

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  hash ^= value;
  hash *= 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 29);
}

std::uint64_t Load8(const char* at) {
  std::uint64_t bytes;
  std::memcpy(&bytes, at, 8);
  return bytes;
}

std::uint64_t Load4(const char* at) {
  std::uint32_t bytes;
  std::memcpy(&bytes, at, 4);
  return bytes;
}

// The entry is hashed on its own and then taken in: the hashes of entries one after the
// other do not wait for one another. The bytes are read eight at a time, the last read
// overlapping the one before it rather than going past the end; the length tells apart
// entries read alike that way.
std::uint64_t MixEntry(std::uint64_t hash, std::string_view entry) {
  const char* const bytes = entry.data();
  const std::size_t size = entry.size();
  std::uint64_t own = 0x2545F4914F6CDD1Dull;
  if (size >= 8) {
    for (std::size_t i = 0; i + 8 < size; i += 8) own = Mix(own, Load8(bytes + i));
    own = Mix(own, Load8(bytes + size - 8));
  } else if (size >= 4) {
    own = Mix(own, Load4(bytes) | Load4(bytes + size - 4) << 32);
  } else if (size > 0) {
    own = Mix(own, std::uint64_t{static_cast<unsigned char>(bytes[0])} |
                       std::uint64_t{static_cast<unsigned char>(bytes[size / 2])} << 8 |
                       std::uint64_t{static_cast<unsigned char>(bytes[size - 1])} << 16);
  }
  return Mix(hash, Mix(own, std::uint64_t{size} << 56));
}

constexpr std::uint64_t FingerprintSeed = 1469598103934665603ull;

// What the index build asks of every byte under the words list's fold table, looked up.
struct TByteTables {
  static constexpr std::uint8_t Letter = 1;
  static constexpr std::uint8_t High = 4;
  std::array<std::uint8_t, 256> Class{};
  std::array<unsigned char, 256> Folded{};
  // No byte below 0x80 folds to one from 0x80 up: the classes follow from the bytes alone.
  bool PlainLow = true;
  // Every letter below 0x80 folds to itself without the bit of lower case.
  bool PlainAscii = true;
  explicit TByteTables(const std::array<unsigned char, 256>& fold) : Folded(fold) {
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const char letter = static_cast<char>(byte);
      // A byte that folds to one from 0x80 up ("i" to "İ" in Turkish) is one of those.
      Class[byte] = static_cast<std::uint8_t>(
          (TLetterAlphabet::IsLetterByte(letter) ? Letter : 0) |
          (byte >= 0x80 || fold[byte] >= 0x80 ? High : 0));
      if (byte < 0x80 && fold[byte] >= 0x80) PlainLow = false;
      if (TLetterAlphabet::IsLetterByte(letter) && byte < 0x80 && fold[byte] != (byte & 0xDF)) {
        PlainAscii = false;
      }
    }
  }

  // What Class tells of every byte of an entry: whether all are letter bytes (Letter) and
  // whether any is High.
  std::uint8_t ClassOf(std::string_view entry) const {
    if (!PlainLow) {
      std::uint8_t all = Letter;
      std::uint8_t any = 0;
      for (const char letter : entry) {
        const std::uint8_t kind = Class[static_cast<unsigned char>(letter)];
        all &= kind;
        any |= kind;
      }
      return static_cast<std::uint8_t>((all & Letter) | (any & High));
    }
    // Eight bytes at a time: a byte is a letter byte when it is from 0x80 up or, with the
    // bit of lower case set, from "a" to "z".
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t Tops = 0x80 * Ones;
    std::uint64_t notLetter = 0;
    std::uint64_t high = 0;
    auto take = [&](std::uint64_t bytes) {
      const std::uint64_t top = bytes & Tops;
      const std::uint64_t low = (bytes | 0x20 * Ones) & ~Tops;
      const std::uint64_t fromA = (low + (0x80 - 'a') * Ones) & Tops;
      const std::uint64_t pastZ = (low + (0x80 - 'z' - 1) * Ones) & Tops;
      notLetter |= ~(top | (fromA & ~pastZ)) & Tops;
      high |= top;
    };
    const char* const bytes = entry.data();
    const std::size_t size = entry.size();
    if (size >= 8) {
      for (std::size_t i = 0; i + 8 < size; i += 8) take(Load8(bytes + i));
      take(Load8(bytes + size - 8));
    } else if (size >= 4) {
      take(Load4(bytes) | Load4(bytes + size - 4) << 32);
    } else {
      // "A" in the bytes left over.
      std::uint64_t word = 0x41 * Ones;
      for (std::size_t i = 0; i < size; ++i) {
        word = (word & ~(std::uint64_t{0xFF} << 8 * i)) |
               std::uint64_t{static_cast<unsigned char>(bytes[i])} << 8 * i;
      }
      take(word);
    }
    return static_cast<std::uint8_t>((notLetter == 0 ? Letter : 0) | (high != 0 ? High : 0));
  }

  // Sets seen[byte] for the bytes of an entry that are High, and maybe for some others.
  void MarkHigh(std::string_view entry, std::array<std::uint8_t, 256>& seen) const {
    if (!PlainLow || entry.size() < 8) {
      for (const char letter : entry) seen[static_cast<unsigned char>(letter)] = 1;
      return;
    }
    // Eight at a time, only the bytes from 0x80 up; the last eight overlap the ones before.
    auto take = [&](std::uint64_t bytes) {
      for (std::uint64_t top = bytes & 0x8080808080808080ull; top != 0; top &= top - 1) {
        seen[(bytes >> (std::countr_zero(top) & ~7)) & 0xFF] = 1;
      }
    };
    const std::size_t size = entry.size();
    for (std::size_t i = 0; i + 8 < size; i += 8) take(Load8(entry.data() + i));
    take(Load8(entry.data() + size - 8));
  }
};

// Compares two entries made of letter bytes as their letter codes order them; common, how
// many letters they share from the start.
int CompareFolded(const TByteTables& Bytes, std::string_view a, std::string_view b,
                  std::size_t& common) {
  const std::size_t length = std::min(a.size(), b.size());
  std::size_t i = 0;
  for (;;) {
    // The bytes alike, eight at a time while eight are left.
    while (i + 8 <= length) {
      if (const std::uint64_t differ = Load8(a.data() + i) ^ Load8(b.data() + i); differ != 0) {
        i += static_cast<std::size_t>(std::endian::native == std::endian::little
                                          ? std::countr_zero(differ)
                                          : std::countl_zero(differ)) / 8;
        break;
      }
      i += 8;
    }
    while (i < length && a[i] == b[i]) ++i;
    if (i == length || Bytes.Folded[static_cast<unsigned char>(a[i])] !=
                           Bytes.Folded[static_cast<unsigned char>(b[i])]) {
      break;
    }
    ++i;
  }
  common = i;
  if (i < length) {
    return Bytes.Folded[static_cast<unsigned char>(a[i])] <
                   Bytes.Folded[static_cast<unsigned char>(b[i])]
               ? -1
               : 1;
  }
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// For the sorted entries, how many letters each shares from the start with the one before;
// returns how many nodes they make in a letter tree, the root included.
std::size_t CountCommon(const TByteTables& Bytes, const TWordsList& list,
                        const std::vector<std::uint32_t>& entries,
                        std::vector<std::uint8_t>& common, std::vector<char>& after) {
  common.resize(entries.size());
  after.resize(entries.size());
  std::size_t nodes = 1;
  std::string_view previous;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string_view word = list.Entry(entries[i]);
    std::size_t shared = 0;
    if (i > 0) CompareFolded(Bytes, previous, word, shared);
    common[i] = static_cast<std::uint8_t>(shared);
    after[i] = word[shared];
    nodes += word.size() - shared;
    previous = word;
  }
  return nodes;
}

// Eight letters of an entry from at on, folded, one byte each from the highest, 0 past its end.
std::uint64_t FoldedPrefix(const TByteTables& Bytes, std::string_view word, std::size_t at) {
  const std::size_t size = word.size();
  const std::size_t left = size > at ? std::min<std::size_t>(8, size - at) : 0;
  if (left == 0) return 0;
  const char* const bytes = word.data();
  // The bytes in memory order, the first lowest, 0 past the end; read without going past it.
  constexpr bool Little = std::endian::native == std::endian::little;
  std::uint64_t read = 0;
  if (Little && size >= 8) {
    read = left == 8 ? Load8(bytes + at) : Load8(bytes + size - 8) >> (8 * (8 - left));
  } else if (Little && size >= 4 && at == 0) {
    read = Load4(bytes) | (Load4(bytes + size - 4) >> (8 * (8 - size))) << 32;
  } else {
    for (std::size_t i = 0; i < left; ++i) {
      read |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << 8 * i;
    }
  }
  if (Bytes.PlainAscii) {
    // Letters of "A" to "Z" fold by dropping the bit of lower case; the few bytes from 0x80
    // up are looked up.
    constexpr std::uint64_t Tops = 0x8080808080808080ull;
    std::uint64_t high = read & Tops;
    std::uint64_t folded = read & ~((~read & Tops) >> 2);
    for (; high != 0; high &= high - 1) {
      const int shift = std::countr_zero(high) & ~7;
      folded = (folded & ~(std::uint64_t{0xFF} << shift)) |
               std::uint64_t{Bytes.Folded[(read >> shift) & 0xFF]} << shift;
    }
    return __builtin_bswap64(folded);
  }
  std::uint64_t prefix = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    prefix = prefix << 8 | Bytes.Folded[(read >> 8 * i) & 0xFF];
  }
  // The bytes past the end, whatever the fold table makes of 0.
  return prefix & ~std::uint64_t{0} << (8 * (8 - left));
}

struct TKeyed {
  std::uint64_t Prefix;
  std::uint32_t Entry;
};

// The entries are dealt out in the list's order, so that sorting on (letters, entry) keeps
// words that read alike in the list's order, as a stable sort on the letters would.
// A function object, so that the sort takes the comparison in.
struct TKeyedBefore {
  bool operator()(const TKeyed& a, const TKeyed& b) const {
    return a.Prefix != b.Prefix ? a.Prefix < b.Prefix : a.Entry < b.Entry;
  }
};

// Merges the runs in order [first, middle) and [middle, last), without the keys already in
// place at either end, the fewer of the others kept in scratch; false, and nothing done,
// when that would take more room than most.
bool MergeRuns(TKeyed* first, TKeyed* middle, TKeyed* last, std::vector<TKeyed>& scratch,
               std::size_t most) {
  first = std::upper_bound(first, middle, *middle, TKeyedBefore());
  last = std::lower_bound(middle, last, *(middle - 1), TKeyedBefore());
  if (first == middle || middle == last) return true;
  const auto left = static_cast<std::size_t>(middle - first);
  const auto right = static_cast<std::size_t>(last - middle);
  if (std::min(left, right) > most) return false;
  if (left <= right) {
    scratch.assign(first, middle);
    std::merge(scratch.begin(), scratch.end(), middle, last, first, TKeyedBefore());
  } else {
    scratch.assign(middle, last);
    // From the end, the greater first.
    std::merge(std::make_reverse_iterator(middle), std::make_reverse_iterator(first),
               scratch.rbegin(), scratch.rend(), std::make_reverse_iterator(last),
               [](const TKeyed& a, const TKeyed& b) { return TKeyedBefore()(b, a); });
  }
  return true;
}

// Sorts keys dealt out in the list's order. A list nearly in order leaves runs in order,
// merged two by two rather than sorted anew; scratch holds what a merge moves.
void SortKeys(TKeyed* first, TKeyed* last, std::vector<TKeyed>& scratch) {
  // So much room for a merge at most, lest the build's memory grow by much.
  constexpr std::size_t MostMerged = std::size_t{1} << 16;
  const auto size = static_cast<std::size_t>(last - first);
  TKeyed* const inOrder = std::is_sorted_until(first, last, TKeyedBefore());
  if (inOrder == last) return;
  if (size <= 32) {
    std::sort(first, last, TKeyedBefore());
    return;
  }
  std::vector<TKeyed*> ends{inOrder};
  for (TKeyed* at = inOrder; at != last;) {
    at = std::is_sorted_until(at, last, TKeyedBefore());
    ends.push_back(at);
    if (ends.size() > 1 + size / 8) {
      std::sort(first, last, TKeyedBefore());
      return;
    }
  }
  while (ends.size() > 1) {
    std::size_t kept = 0;
    TKeyed* begin = first;
    for (std::size_t run = 0; run < ends.size(); run += 2) {
      if (run + 1 < ends.size()) {
        if (!MergeRuns(begin, ends[run], ends[run + 1], scratch, MostMerged)) {
          std::sort(first, last, TKeyedBefore());
          return;
        }
        ends[kept++] = ends[run + 1];
      } else {
        ends[kept++] = ends[run];
      }
      begin = ends[kept - 1];
    }
    ends.resize(kept);
  }
}

// Marks an entry that reads as the one before it, in shares.
constexpr std::uint8_t Repeat = 0xFF;

// Orders entries that share their first depth letters (depth a multiple of eight) by the
// next eight, then the runs that share those too and go on by the eight after. Sets in
// shares, beside first, how many letters every entry but the first shares with the one
// before it, or Repeat for one that reads alike. keys, one scratch array for every depth (a
// deque, so that a deeper one added leaves this one put).
void SortRun(const TByteTables& Bytes, const TWordsList& list, TKeyed* first, TKeyed* last,
             std::uint8_t* shares, std::size_t depth, std::deque<std::vector<TKeyed>>& keys,
             std::vector<TKeyed>& scratch);

// For count keys sorted on their eight letters from depth on, whose entries are also kept
// from first on (which may be the keys themselves): sets shares as SortRun does, and every
// run of keys alike in those letters is sorted on the letters after them, or, where its
// words end within them, all but its first are marked Repeat.
void SortAlikeRuns(const TByteTables& Bytes, const TWordsList& list, const TKeyed* sorted,
                   std::size_t count, TKeyed* first, std::uint8_t* shares, std::size_t depth,
                   std::deque<std::vector<TKeyed>>& keys, std::vector<TKeyed>& scratch) {
  for (std::size_t begin = 0; begin < count;) {
    if (begin > 0) {
      shares[begin] = static_cast<std::uint8_t>(
          depth + static_cast<std::size_t>(std::countl_zero(sorted[begin - 1].Prefix ^ sorted[begin].Prefix)) / 8);
    }
    std::size_t end = begin + 1;
    while (end < count && sorted[end].Prefix == sorted[begin].Prefix) ++end;
    if (end - begin > 1) {
      if ((sorted[begin].Prefix & 0xFF) != 0) {
        SortRun(Bytes, list, first + begin, first + end, shares + begin, depth + 8, keys, scratch);
      } else {
        std::fill(shares + begin + 1, shares + end, Repeat);
      }
    }
    begin = end;
  }
}

void SortRun(const TByteTables& Bytes, const TWordsList& list, TKeyed* first, TKeyed* last,
             std::uint8_t* shares, std::size_t depth, std::deque<std::vector<TKeyed>>& keys,
             std::vector<TKeyed>& scratch) {
  const std::size_t level = depth / 8;
  if (keys.size() <= level) keys.resize(level + 1);
  std::vector<TKeyed>& run = keys[level];
  run.clear();
  for (const TKeyed* at = first; at != last; ++at) {
    run.push_back({FoldedPrefix(Bytes, list.Entry(at->Entry), depth), at->Entry});
  }
  SortKeys(run.data(), run.data() + run.size(), scratch);
  for (std::size_t i = 0; i < run.size(); ++i) first[i].Entry = run[i].Entry;
  SortAlikeRuns(Bytes, list, run.data(), run.size(), first, shares, depth, keys, scratch);
}

// Sorts the entries by their letters and drops repeated words. The first eight letters,
// folded, decide most comparisons as one number; the entries are first dealt out by their
// first two letters, so that each share is sorted on its own, in the cache. Sets common[i]
// for the entries that share their first eight letters with the one before.
void SortEntries(const TByteTables& Bytes, const TWordsList& list, std::vector<std::uint32_t>& entries,
                 std::vector<std::uint64_t>& prefixes, std::vector<std::uint8_t>& common) {
  constexpr int BucketShift = 48;
  constexpr std::size_t Buckets = std::size_t{1} << (64 - BucketShift);
  std::vector<std::uint32_t> ends(Buckets + 1, 0);
  // Every entry has two letters at least.
  for (const std::uint32_t entry : entries) {
    const std::string_view word = list.Entry(entry);
    ++ends[(std::size_t{Bytes.Folded[static_cast<unsigned char>(word[0])]} << 8 |
             Bytes.Folded[static_cast<unsigned char>(word[1])]) + 1];
  }
  for (std::size_t bucket = 1; bucket <= Buckets; ++bucket) ends[bucket] += ends[bucket - 1];
  std::vector<TKeyed> dealt(entries.size());
  for (const std::uint32_t entry : entries) {
    const std::uint64_t prefix = FoldedPrefix(Bytes, list.Entry(entry), 0);
    dealt[ends[prefix >> BucketShift]++] = {prefix, entry};
  }
  std::vector<std::uint8_t> shares(dealt.size(), 0);
  // Words that share their first eight letters are told apart by the rest; two of at most
  // eight letters with the same prefix are the same word.
  std::deque<std::vector<TKeyed>> keys;
  std::vector<TKeyed> scratch;
  std::size_t begin = 0;
  for (std::size_t bucket = 0; bucket < Buckets; ++bucket) {
    const std::size_t end = ends[bucket];
    if (end - begin > 1) {
      SortKeys(dealt.data() + begin, dealt.data() + end, scratch);
      SortAlikeRuns(Bytes, list, dealt.data() + begin, end - begin, dealt.data() + begin,
                    shares.data() + begin, 0, keys, scratch);
    }
    begin = end;
  }
  std::vector<TKeyed>().swap(scratch);
  entries.clear();
  prefixes.clear();
  prefixes.reserve(dealt.size());
  common.clear();
  common.reserve(dealt.size());
  for (std::size_t i = 0; i < dealt.size(); ++i) {
    if (shares[i] == Repeat) continue;
    entries.push_back(dealt[i].Entry);
    prefixes.push_back(dealt[i].Prefix);
    common.push_back(shares[i]);
  }
}

// As CountCommon, for entries sorted with their prefixes: two that part within their first
// eight letters are told apart without reading them; for the others common holds already
// what SortEntries found.
std::size_t CountCommonOfSorted(const TWordsList& list,
                                const std::vector<std::uint32_t>& entries,
                                const std::vector<std::uint64_t>& prefixes,
                                std::vector<std::uint8_t>& common, std::vector<char>& after) {
  common.resize(entries.size());
  after.resize(entries.size());
  std::size_t nodes = 1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::size_t length = list.Entry(entries[i]).size();
    const std::uint64_t differ = i > 0 ? prefixes[i - 1] ^ prefixes[i] : ~std::uint64_t{0};
    std::size_t shared = 0;
    if (differ != 0) {
      // The later entry has a letter where they part: it sorts after the other.
      shared = static_cast<std::size_t>(std::countl_zero(differ)) / 8;
      after[i] = static_cast<char>(prefixes[i] >> (56 - 8 * shared));
    } else {
      // Told by the sort.
      shared = common[i];
      after[i] = list.Entry(entries[i])[shared];
    }
    common[i] = static_cast<std::uint8_t>(shared);
    nodes += length - shared;
  }
  return nodes;
}

// The letter of a cell as the tree knows it: its code, Other for any other letter, Empty for
// none.
constexpr int Empty = -1;
constexpr int Other = 64;

// One line of the board read in one direction: positions along the reading, their cells.
// The search keeps a line's starts as the bits of a 32-bit word.
static_assert(MaxBoardSize <= 32);
struct TLine {
  int Length = 0;
  bool Vertical = false;
  bool Backward = false;  // read right to left or bottom to top
  bool AnyFixed = false;
  int Index = 0;          // the column of a vertical line, the row of a horizontal one
  std::array<int, MaxBoardSize> Code{};
  std::array<char, MaxBoardSize> Letter{};
  // An empty cell with a letter beside it, across the line: no letter may be laid there.
  std::array<bool, MaxBoardSize> Blocked{};
  // Letters to lay from a position on before the reading reaches a fixed letter;
  // Unreachable when a blocked cell or the line's end comes first.
  std::array<int, MaxBoardSize + 1> ToFixed{};
  // How many letters may be laid from a position on before a blocked cell or the line's end.
  std::array<int, MaxBoardSize + 1> Room{};

  int Along(int position) const { return Backward ? Length - 1 - position : position; }
};

// One cell of a line, read from its end: without a branch, as the cells of a board follow
// no pattern a processor could guess.
inline void CountCell(TLine& line, std::size_t at, int& toFixed, int& room) {
  const int empty = line.Code[at] == Empty ? 1 : 0;
  const int open = line.Blocked[at] ? 0 : 1;
  room = (room + empty) * open;
  // A fixed letter here: 0; a blocked cell: Unreachable; else one more than the next.
  const int further = std::min(Unreachable, toFixed + 1);
  toFixed = empty * (open * further + (1 - open) * Unreachable);
  line.Room[at] = room;
  line.ToFixed[at] = toFixed;
}

// The counts of a line and of the line read the other way, in one pass: the two chains of
// sums go on side by side.
void CountToFixed(TLine& forward, TLine& backward) {
  int forwardToFixed = Unreachable;
  int forwardRoom = 0;
  int backwardToFixed = Unreachable;
  int backwardRoom = 0;
  const auto length = static_cast<std::size_t>(forward.Length);
  forward.ToFixed[length] = backward.ToFixed[length] = Unreachable;
  forward.Room[length] = backward.Room[length] = 0;
  for (std::size_t at = length; at-- > 0;) {
    CountCell(forward, at, forwardToFixed, forwardRoom);
    CountCell(backward, at, backwardToFixed, backwardRoom);
  }
}

// The line read the other way, and the counts of both.
void Reverse(TLine& forward, TLine& backward) {
  backward.Length = forward.Length;
  backward.Vertical = forward.Vertical;
  backward.Backward = true;
  backward.AnyFixed = forward.AnyFixed;
  backward.Index = forward.Index;
  const auto length = static_cast<std::size_t>(forward.Length);
  for (std::size_t i = 0; i < length; ++i) {
    backward.Code[i] = forward.Code[length - 1 - i];
    backward.Letter[i] = forward.Letter[length - 1 - i];
    backward.Blocked[i] = forward.Blocked[length - 1 - i];
  }
  CountToFixed(forward, backward);
}

// The cells of the board's extent copied once, with a border of empty cells, so that lines
// are read without a bounds check per cell.
struct TLines {
  static constexpr int Stride = MaxBoardSize + 2;
  int Columns = 0;
  int Rows = 0;
  std::array<char, Stride * Stride> Letters{};
  std::array<int, 256> Codes{};

  TLines(const TBoard& board, const TLetterAlphabet& alphabet)
      : Columns(std::clamp(board.ColumnsCount, 0, MaxBoardSize)),
        Rows(std::clamp(board.RowsCount, 0, MaxBoardSize)) {
    for (int row = 0; row < Rows; ++row) {
      for (int column = 0; column < Columns; ++column) {
        Letters[static_cast<std::size_t>((row + 1) * Stride + column + 1)] =
            board.Cell(column, row).Letter;
      }
    }
    for (std::size_t byte = 0; byte < 256; ++byte) {
      const int code = alphabet.Code(static_cast<char>(byte));
      Codes[byte] = byte == 0 ? Empty : code == TLetterAlphabet::NoLetter ? Other : code;
    }
  }

  char At(int column, int row) const {
    return Letters[static_cast<std::size_t>((row + 1) * Stride + column + 1)];
  }

  // The cells of a line; Reverse counts what the search asks of them.
  void Read(bool vertical, int index, TLine& line) const {
    line.Vertical = vertical;
    line.Backward = false;
    line.Index = index;
    line.Length = vertical ? Rows : Columns;
    line.AnyFixed = false;
    for (int position = 0; position < line.Length; ++position) {
      const auto at = static_cast<std::size_t>(position);
      const int column = vertical ? index : position;
      const int row = vertical ? position : index;
      const char letter = At(column, row);
      line.Letter[at] = letter;
      line.Code[at] = Codes[static_cast<unsigned char>(letter)];
      line.AnyFixed = line.AnyFixed || letter != 0;
      line.Blocked[at] = letter == 0 && (vertical ? At(column - 1, row) != 0 || At(column + 1, row) != 0
                                                  : At(column, row - 1) != 0 || At(column, row + 1) != 0);
    }
  }
};

// What every line's search shares.
struct TSearch {
  const TLetterAlphabet* Alphabet = nullptr;
  const TLines* Lines = nullptr;
  const TLetterTables* Tables = nullptr;
  std::array<int, TLetterAlphabet::MaxLetters> Counts{};
  std::uint64_t StockMask = 0;
  int StockCount = 0;
  bool BoardEmpty = false;
  // The points of every letter code and the bonus for every count of letters laid (all 0
  // without tables).
  std::array<std::int32_t, TLetterAlphabet::MaxLetters> LetterScore{};
  std::array<std::int32_t, StockSize + 1> LengthScore{};
  // The stock's letters as slots, the highest points first: the slots of every code, and
  // all of them. A letter laid takes the first slot of its code that is left.
  std::array<std::uint8_t, TLetterAlphabet::MaxLetters> SlotsOf{};
  std::uint8_t AllSlots = 0;
  // For the slots left and the room for letters on the line from here on (up to the
  // stock's size): the most a move can score that lays the letters of the other slots and
  // goes on.
  std::array<std::int32_t, (1u << StockSize) * (StockSize + 1)> Bound{};

  std::int32_t MostScore(std::uint8_t left, int room) const {
    return Bound[static_cast<std::size_t>(left) * (StockSize + 1) +
                 static_cast<std::size_t>(std::min(room, StockSize))];
  }
  void CountBounds(const std::array<int, StockSize>& slots) {
    for (unsigned left = 0; left <= AllSlots; ++left) {
      if ((left & ~unsigned{AllSlots}) != 0) continue;
      std::int32_t sum = 0;
      int laid = 0;
      for (int slot = 0; slot < StockCount; ++slot) {
        if ((AllSlots & ~left) >> slot & 1u) {
          sum += LetterScore[static_cast<std::size_t>(slots[static_cast<std::size_t>(slot)])];
          ++laid;
        }
      }
      std::int32_t most = sum + LengthScore[static_cast<std::size_t>(laid)];
      int room = 0;
      Bound[left * (StockSize + 1)] = most;
      for (int slot = 0; slot < StockCount; ++slot) {
        if ((left >> slot & 1u) == 0) continue;
        sum += LetterScore[static_cast<std::size_t>(slots[static_cast<std::size_t>(slot)])];
        ++room;
        most = std::max(most, sum + LengthScore[static_cast<std::size_t>(laid + room)]);
        Bound[left * (StockSize + 1) + static_cast<std::size_t>(room)] = most;
      }
      for (int more = room + 1; more <= StockSize; ++more) {
        Bound[left * (StockSize + 1) + static_cast<std::size_t>(more)] = most;
      }
    }
  }
};

}  // namespace

// The search once with the popcount instruction, taken where the processor has it, and once
// for any x86-64 machine.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define GRIDLORE_POPCNT_SEARCH 1
#pragma GCC push_options
#pragma GCC target("popcnt")
namespace {
namespace popcnt_search {
#include "TMoveSearch.inl"
}  // namespace popcnt_search
}  // namespace
#pragma GCC pop_options
#elif defined(__x86_64__) && defined(__clang__)
#define GRIDLORE_POPCNT_SEARCH 1
#pragma clang attribute push(__attribute__((target("popcnt"))), apply_to = function)
namespace {
namespace popcnt_search {
#include "TMoveSearch.inl"
}  // namespace popcnt_search
}  // namespace
#pragma clang attribute pop
#endif
namespace {
namespace plain_search {
#include "TMoveSearch.inl"
}  // namespace plain_search

void SearchLines(const TSearch& search, const TLetterTree& tree,
                 const TGrowingLetterTree* learned, std::optional<TMove>& best) {
#ifdef GRIDLORE_POPCNT_SEARCH
  static const bool hasPopcount = __builtin_cpu_supports("popcnt");
  if (hasPopcount) {
    popcnt_search::SearchLines(search, tree, learned, best);
    return;
  }
#endif
  plain_search::SearchLines(search, tree, learned, best);
}

// The list set, or an empty one for none.
const TWordsList& ListOrEmpty(const TWordsList* list) {
  static const TWordsList empty;
  return list != nullptr ? *list : empty;
}

}  // namespace

std::uint64_t WordsListFingerprint(const TWordsList& list, std::size_t count) {
  std::uint64_t hash = FingerprintSeed;
  for (std::size_t i = 0; i < count; ++i) hash = MixEntry(hash, list.Entry(i));
  return hash;
}

std::shared_ptr<const TMoveIndex> BuildMoveIndex(const TWordsList& list, std::stop_token stop) {
  auto index = std::make_shared<TMoveIndex>();
  const TByteTables Bytes(list.Fold());
  const std::size_t count = list.Count();
  // One pass: the entries made of letter bytes that fit on a board, the bytes from 0x80 up
  // among them, whether they are in order already, and the fingerprint.
  std::array<bool, 256> high{};
  // The bytes from 0x80 up of the entries (or all their bytes where one below folds to one
  // of those).
  std::array<std::uint8_t, 256> seen{};
  std::vector<std::uint32_t> entries;
  std::vector<std::uint8_t> common;
  std::vector<char> after;
  entries.reserve(count);
  common.reserve(count);
  after.reserve(count);
  bool sorted = true;
  std::size_t nodes = 1;
  std::string_view previous;
  std::uint64_t hash = FingerprintSeed;
  for (std::size_t i = 0; i < count; ++i) {
    if (i % StopCheckEvery == 0 && stop.stop_requested()) return nullptr;
    const std::string_view entry = list.Entry(i);
    hash = MixEntry(hash, entry);
    if (entry.size() < 2 || entry.size() > static_cast<std::size_t>(MaxBoardSize)) continue;
    const std::uint8_t kind = Bytes.ClassOf(entry);
    if ((kind & TByteTables::Letter) == 0) continue;
    if ((kind & TByteTables::High) != 0) {
      Bytes.MarkHigh(entry, seen);
    }
    if (sorted) {
      std::size_t shared = 0;
      const int order = entries.empty() ? -1 : CompareFolded(Bytes, previous, entry, shared);
      if (order == 0) continue;  // the same word again
      if (order > 0) {
        sorted = false;
      } else {
        nodes += entry.size() - shared;
        common.push_back(static_cast<std::uint8_t>(shared));
        after.push_back(entry[shared]);
      }
    }
    entries.push_back(static_cast<std::uint32_t>(i));
    previous = entry;
  }
  for (std::size_t byte = 0; byte < 256; ++byte) {
    if (seen[byte] != 0 && Bytes.Folded[byte] >= 0x80) high[Bytes.Folded[byte]] = true;
  }
  index->Alphabet = TLetterAlphabet(high, list.Fold());
  const TLetterAlphabet& alphabet = index->Alphabet;
  // Words with a letter beyond the 64th cannot be searched for.
  const std::size_t highBytes = static_cast<std::size_t>(std::count(high.begin(), high.end(), true));
  if (highBytes > static_cast<std::size_t>(alphabet.Count() - 26)) {
    std::erase_if(entries, [&](std::uint32_t entry) {
      for (const char letter : list.Entry(entry)) {
        if (alphabet.Code(letter) == TLetterAlphabet::NoLetter) return true;
      }
      return false;
    });
    nodes = CountCommon(Bytes, list, entries, common, after);
  }
  if (stop.stop_requested()) return nullptr;
  std::vector<std::uint64_t> prefixes;
  if (!sorted) {
    SortEntries(Bytes, list, entries, prefixes, common);
    if (stop.stop_requested()) return nullptr;
    nodes = CountCommonOfSorted(list, entries, prefixes, common, after);
  }
  if (stop.stop_requested()) return nullptr;
  index->Tree.Build(alphabet, list, entries, common, after, nodes,
                    prefixes.empty() ? nullptr : &prefixes);
  index->Version = list.Version();
  index->Count = count;
  index->Fingerprint = hash;
  index->LastEntry = count > 0 ? std::string(list.Entry(count - 1)) : std::string();
  return index;
}

// A build on the worker thread. The worker owns the snapshot and hands back the index.
struct TMoveFinder::TIndexJob {
  const TWordsList* List = nullptr;
  std::uint64_t Version = 0;
  bool ReloadedSince = false;
  std::future<std::shared_ptr<const TMoveIndex>> Result;
  // Last, so that it is stopped and joined before the rest goes.
  std::jthread Worker;
};

TMoveFinder::TMoveFinder() = default;
TMoveFinder::~TMoveFinder() = default;

TMoveFinder::TMoveFinder(const TMoveFinder& other)
    : WordsList(other.WordsList),
      Index(other.Index),
      Learned(other.Learned),
      Built(other.Built),
      CheckWholeList(other.CheckWholeList),
      Builds(other.Builds),
      Checks(other.Checks),
      IndexedVersion(other.IndexedVersion),
      LearnedEntries(other.LearnedEntries) {}

TMoveFinder& TMoveFinder::operator=(const TMoveFinder& other) {
  if (this != &other) {
    DropIndexBuild();
    WordsList = other.WordsList;
    Index = other.Index;
    Learned = other.Learned;
    Built = other.Built;
    CheckWholeList = other.CheckWholeList;
    Builds = other.Builds;
    Checks = other.Checks;
    IndexedVersion = other.IndexedVersion;
    LearnedEntries = other.LearnedEntries;
  }
  return *this;
}

void TMoveFinder::SetWordsList(const TWordsList* wordsList) {
  if (Job && Job->List != wordsList) DropIndexBuild();
  WordsList = wordsList;
  Built = false;
}

void TMoveFinder::SetIndexedWordsList(const TWordsList* wordsList) {
  const bool same = Built && wordsList != nullptr && wordsList->Version() == IndexedVersion;
  DropIndexBuild();
  WordsList = wordsList;
  Built = same;
}

void TMoveFinder::WordsListReloaded() {
  CheckWholeList = true;
  if (Job) Job->ReloadedSince = true;
}

void TMoveFinder::DropIndexBuild() {
  if (!Job) return;
  Job->Worker.request_stop();
  Job.reset();
}

void TMoveFinder::StartIndexBuild() {
  StartIndexBuild(std::make_shared<const TWordsList>(ListOrEmpty(WordsList)));
}

bool TMoveFinder::StartIndexBuild(std::shared_ptr<const TWordsList> snapshot) {
  const std::uint64_t version = ListOrEmpty(WordsList).Version();
  if (!snapshot || snapshot->Version() != version) return false;
  DropIndexBuild();
  auto job = std::make_unique<TIndexJob>();
  job->List = WordsList;
  job->Version = snapshot->Version();
  std::promise<std::shared_ptr<const TMoveIndex>> promise;
  job->Result = promise.get_future();
  job->Worker = std::jthread(
      [snapshot = std::move(snapshot), promise = std::move(promise)](std::stop_token stop) mutable {
        try {
          promise.set_value(BuildMoveIndex(*snapshot, stop));
        } catch (...) {
          promise.set_exception(std::current_exception());
        }
      });
  Job = std::move(job);
  return true;
}

bool TMoveFinder::IndexBuildDone() const {
  return Job && Job->Result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool TMoveFinder::AdoptIndexBuild() {
  if (!Job) return false;
  std::unique_ptr<TIndexJob> job = std::move(Job);
  if (job->List != WordsList) return false;
  std::shared_ptr<const TMoveIndex> index;
  try {
    index = job->Result.get();
  } catch (const std::bad_alloc&) {
    return false;  // the search builds it then, or reports the lack of memory itself
  }
  if (!index || index->Version != job->Version) return false;
  UseIndex(std::move(index));
  // The index is of the list at the snapshot's version; what happened to the list since is
  // taken in at the next check.
  CheckWholeList = job->ReloadedSince;
  return true;
}

bool TMoveFinder::AdoptIndex(std::shared_ptr<const TMoveIndex> index) {
  const std::uint64_t version = ListOrEmpty(WordsList).Version();
  if (!index || index->Version != version) return false;
  DropIndexBuild();
  UseIndex(std::move(index));
  CheckWholeList = false;
  return true;
}

void TMoveFinder::UseIndex(std::shared_ptr<const TMoveIndex> index) {
  Index = std::move(index);
  Learned.Clear();
  LearnedEntries.clear();
  Built = true;
  IndexedVersion = Index->Version;
  ++Builds;
}

void TMoveFinder::BuildIndex() {
  DropIndexBuild();
  UseIndex(BuildMoveIndex(ListOrEmpty(WordsList)));
  CheckWholeList = false;
}

bool TMoveFinder::TakeInLearnedWord(std::string_view entry) {
  if (entry.size() < 2 || entry.size() > static_cast<std::size_t>(MaxBoardSize)) return true;
  std::vector<int> codes;
  for (const char letter : entry) {
    if (!TLetterAlphabet::IsLetterByte(letter)) return true;
    const int code = Index->Alphabet.Code(letter);
    // A letter the index has no room for yet: the index must be built anew.
    if (code == TLetterAlphabet::NoLetter) return Index->Alphabet.Full();
    codes.push_back(code);
  }
  Learned.Add(codes);
  return true;
}

void TMoveFinder::AddLearnedWords() {
  const std::size_t count = WordsList->Count();
  for (std::size_t i = Index->Count + LearnedEntries.size(); i < count; ++i) {
    const std::string_view entry = WordsList->Entry(i);
    if (!TakeInLearnedWord(entry)) {
      BuildIndex();
      return;
    }
    LearnedEntries.emplace_back(entry);
  }
}

void TMoveFinder::PrepareIndex() {
  if (Job) AdoptIndexBuild();
  if (!Built) {
    BuildIndex();
    return;
  }
  const std::uint64_t version = ListOrEmpty(WordsList).Version();
  if (version == IndexedVersion) {
    CheckWholeList = false;
    return;
  }
  const std::size_t count = WordsList != nullptr ? WordsList->Count() : 0;
  const std::size_t indexed = Index->Count;
  // Learned words only ever lengthen the list; a list changed without growing was written
  // anew.
  if (count <= indexed + LearnedEntries.size()) CheckWholeList = true;
  // The same words under another code page's case are another index.
  bool same = WordsList != nullptr && &WordsList->Fold() == &Index->Alphabet.FoldTable() &&
              count >= indexed &&
              (indexed == 0 || WordsList->Entry(indexed - 1) == Index->LastEntry);
  if (same && CheckWholeList) {
    same = WordsListFingerprint(*WordsList, indexed) == Index->Fingerprint;
    ++Checks;
    // Learned words that a reload dropped must not stay in the index.
    Learned.Clear();
    LearnedEntries.clear();
    CheckWholeList = false;
  }
  if (same) {
    const std::size_t learned = std::min(LearnedEntries.size(), count - indexed);
    for (std::size_t i = 0; same && i < LearnedEntries.size(); ++i) {
      same = i < learned && WordsList->Entry(indexed + i) == LearnedEntries[i];
    }
  }
  if (!same || count - indexed > MaxLearnedWords) {
    BuildIndex();
    return;
  }
  IndexedVersion = version;
  AddLearnedWords();
}

bool TMoveFinder::SearchMayTakeLong() const {
  if (Job && Job->List == WordsList) {
    if (!IndexBuildDone()) return true;
    // Taken in at once; only a list changed since may have to be compared or built anew.
    const std::uint64_t version = ListOrEmpty(WordsList).Version();
    return version != Job->Version;
  }
  if (!Built) return true;
  if (WordsList == nullptr) return false;
  if (WordsList->Version() == IndexedVersion) return false;
  const std::size_t count = WordsList->Count();
  return CheckWholeList || count <= Index->Count + LearnedEntries.size() ||
         count - Index->Count > MaxLearnedWords ||
         (Index->Count > 0 && WordsList->Entry(Index->Count - 1) != Index->LastEntry);
}

std::size_t TMoveFinder::IndexMemoryBytes() const {
  std::size_t bytes = (Index ? Index->MemoryBytes() : 0) + Learned.MemoryBytes();
  for (const std::string& entry : LearnedEntries) bytes += sizeof(std::string) + entry.capacity();
  return bytes;
}

std::optional<TMove> TMoveFinder::FindBestMove(const TBoard& board, const TStock& stock,
                                               const TLetterTables* tables) {
  PrepareIndex();
  std::optional<TMove> best;
  TSearch search;
  search.Alphabet = &Index->Alphabet;
  search.Tables = tables;
  for (int slot = 1; slot <= StockSize; ++slot) {
    const char letter = stock.Letter(slot);
    // Lower-case stock letters are never laid.
    if (Index->Alphabet.Folded(letter) != letter) continue;
    const int code = Index->Alphabet.Code(letter);
    if (code == TLetterAlphabet::NoLetter) continue;
    ++search.Counts[static_cast<std::size_t>(code)];
    search.StockMask |= std::uint64_t{1} << code;
    ++search.StockCount;
  }
  if (search.StockCount < 2) return best;
  if (tables != nullptr) {
    for (int code = 0; code < Index->Alphabet.Count(); ++code) {
      search.LetterScore[static_cast<std::size_t>(code)] =
          tables->LetterScore(Index->Alphabet.Letter(code));
    }
    for (int laid = 0; laid <= StockSize; ++laid) {
      search.LengthScore[static_cast<std::size_t>(laid)] = tables->LengthScore(laid);
    }
  }
  std::array<int, StockSize> slots{};
  int filled = 0;
  for (int code = 0; code < TLetterAlphabet::MaxLetters; ++code) {
    for (int n = 0; n < search.Counts[static_cast<std::size_t>(code)]; ++n) {
      slots[static_cast<std::size_t>(filled++)] = code;
    }
  }
  std::stable_sort(slots.begin(), slots.begin() + filled, [&](int a, int b) {
    return search.LetterScore[static_cast<std::size_t>(a)] >
           search.LetterScore[static_cast<std::size_t>(b)];
  });
  for (int i = 0; i < filled; ++i) {
    search.SlotsOf[static_cast<std::size_t>(slots[static_cast<std::size_t>(i)])] |=
        static_cast<std::uint8_t>(1u << i);
  }
  search.AllSlots = static_cast<std::uint8_t>((1u << filled) - 1);
  search.CountBounds(slots);
  search.BoardEmpty = board.BoardHasNoFixedLetters(board.ColumnsCount, board.RowsCount);
  const TLines lines(board, Index->Alphabet);
  search.Lines = &lines;
  SearchLines(search, Index->Tree, Learned.Empty() ? nullptr : &Learned, best);
  return best;
}
