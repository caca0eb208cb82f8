// The search of the move finder along the lines of a board, included by TMoveFinder.cpp
// once for the popcount instruction and once for any x86-64 machine; not a header.

inline int Rank(std::uint64_t mask, int letter) {
  return __builtin_popcountll(mask & ((std::uint64_t{1} << letter) - 1));
}

// For every distance from a start to its first fixed letter, the codes of the fixed letters
// that some start reaches at that distance.
using TNeeded = std::array<std::uint64_t, StockSize + 1>;

// The starts of a line as bits, told apart without a branch per cell: a word begins at the
// line's start or after an empty cell, and reaches a fixed letter with the stock's letters.
inline std::uint32_t LineStarts(const TSearch& search, const TLine& line) {
  std::uint32_t starts = 0;
  for (int start = 0; start < line.Length; ++start) {
    const bool after = start == 0 || line.Code[static_cast<std::size_t>(start - 1)] == Empty;
    const bool near = search.BoardEmpty || line.ToFixed[static_cast<std::size_t>(start)] <= search.StockCount;
    starts |= static_cast<std::uint32_t>(after && near) << start;
  }
  return starts;
}

inline void NoteStarts(const TSearch& search, const TLine& line, TNeeded& needed) {
  for (std::uint32_t starts = LineStarts(search, line); starts != 0; starts &= starts - 1) {
    const int start = std::countr_zero(starts);
    const int distance = line.ToFixed[static_cast<std::size_t>(start)];
    const int fixed = line.Code[static_cast<std::size_t>(start + distance)];
    if (distance > 0 && fixed != Other) needed[static_cast<std::size_t>(distance)] |= std::uint64_t{1} << fixed;
  }
}

// The learned words' tree as the search reads it.
class TGrowingView {
 public:
  explicit TGrowingView(const TGrowingLetterTree& tree) : Tree(&tree) {}
  std::uint64_t Mask(std::uint32_t node) const { return Tree->Mask(node); }
  std::uint32_t ChildAt(std::uint32_t node, int rank) const { return Tree->ChildAt(node, rank); }
  bool EndsWord(std::uint32_t node) const { return Tree->EndsWord(node); }
  void Prefetch(std::uint32_t) const {}

 private:
  const TGrowingLetterTree* Tree;
};

// The letters a word may begin with before it reaches the first fixed letter on the board:
// for a distance and the fixed letter there, every way of laying that many stock letters
// that some word goes on from with the fixed letter. They depend on nothing else, so every
// start of every line at that distance from that letter shares them. Found in one walk of
// the tree, when they are first asked for, for every distance and fixed letter that some
// start asks for, together with what the tree holds after the fixed letter, so that a
// start can pass over a prefix that the next cell rules out without reading the tree.
template <class Tree>
class TPrefixes {
 public:
  struct TPrefix {
    std::uint64_t After = 0;  // the letters that may follow the fixed letter
    std::uint32_t Node = 0;   // reached by the letters laid and the fixed letter
    std::array<std::uint8_t, StockSize> Codes{};
    std::uint8_t Left = 0;    // the stock's slots not laid
    std::int32_t Most = 0;    // the most a move that begins so can score
    bool Ends = false;        // a word ends with the fixed letter
  };
  struct TRange {
    const TPrefix* Begin;
    const TPrefix* End;
    const TPrefix* begin() const { return Begin; }
    const TPrefix* end() const { return End; }
  };

  // Prefixes that cannot beat the best move found so far are left out: the best only gets
  // better.
  TPrefixes(Tree tree, const TSearch& search, const std::optional<TMove>& best,
            const TNeeded& needed)
      : Words(tree), Search(search), Best(best), Needed(needed) {
    for (int distance = 1; distance <= StockSize; ++distance) {
      if (needed[static_cast<std::size_t>(distance)] != 0) Deepest = distance;
    }
    Stock = search.Counts;
    StockMask = search.StockMask;
  }

  // distance from 1 to the stock's count; fixed the code of a letter on the board.
  TRange Of(int distance, int fixed) {
    if (!Done) {
      Done = true;
      Current.Left = Search.AllSlots;
      Collect(0, 0);
      // Read apart from the walk, in a loop of its own, so that the reads of the nodes
      // overlap.
      for (TFound& found : Found) {
        found.Prefix.After = Words.Mask(found.Prefix.Node);
        found.Prefix.Ends = Words.EndsWord(found.Prefix.Node);
      }
      // Dealt out by the distance and the fixed letter; within them the most promising
      // first, so that the search of a start may stop at the first that cannot beat the
      // best move. Two passes of a counting sort: by the rank of the slots left (in the
      // order of the most a move can score with them), then by the distance and the letter.
      std::array<std::uint8_t, 1u << StockSize> order{};
      for (unsigned left = 0; left < order.size(); ++left) order[left] = static_cast<std::uint8_t>(left);
      std::stable_sort(order.begin(), order.end(), [&](std::uint8_t a, std::uint8_t b) {
        return Search.MostScore(a, StockSize) > Search.MostScore(b, StockSize);
      });
      std::array<std::uint8_t, 1u << StockSize> leftRank;
      for (std::size_t rank = 0; rank < order.size(); ++rank) leftRank[order[rank]] = static_cast<std::uint8_t>(rank);
      std::array<std::uint32_t, (1u << StockSize) + 1> byLeft{};
      for (const TFound& found : Found) ++byLeft[leftRank[found.Prefix.Left] + 1u];
      for (std::size_t i = 1; i < byLeft.size(); ++i) byLeft[i] += byLeft[i - 1];
      std::vector<TFound> sorted(Found.size());
      for (const TFound& found : Found) sorted[byLeft[leftRank[found.Prefix.Left]]++] = found;
      Found.clear();
      Found.shrink_to_fit();
      Starts.fill(0);
      for (const TFound& found : sorted) ++Starts[found.Key + 1u];
      for (std::size_t i = 1; i < Starts.size(); ++i) Starts[i] += Starts[i - 1];
      Prefixes.resize(sorted.size());
      std::array<std::uint32_t, Keys + 1> next = Starts;
      for (const TFound& found : sorted) Prefixes[next[found.Key]++] = found.Prefix;
    }
    const std::size_t key = KeyOf(distance, fixed);
    return {Prefixes.data() + Starts[key], Prefixes.data() + Starts[key + 1]};
  }

 private:
  static constexpr std::size_t Keys = StockSize * TLetterAlphabet::MaxLetters;
  static std::size_t KeyOf(int distance, int fixed) {
    return static_cast<std::size_t>(distance - 1) * TLetterAlphabet::MaxLetters +
           static_cast<std::size_t>(fixed);
  }
  struct TFound {
    std::uint16_t Key;  // of the distance and the fixed letter
    TPrefix Prefix;
  };

  // As the line search lays letters on empty cells before the fixed letter: every letter
  // laid is a prefix of its count for each fixed letter that may follow.
  void Collect(std::uint32_t node, int laid) {
    if (Best && Search.MostScore(Current.Left, StockSize) < Best->Score) return;
    const std::uint64_t mask = Words.Mask(node);
    for (std::uint64_t letters = mask & StockMask; letters != 0; letters &= letters - 1) {
      const int letter = std::countr_zero(letters);
      const std::uint32_t child = Words.ChildAt(node, Rank(mask, letter));
      const auto code = static_cast<std::size_t>(letter);
      const std::uint8_t slots = Search.SlotsOf[code] & Current.Left;
      const auto slot = static_cast<std::uint8_t>(slots & (0u - slots));
      const std::uint64_t childMask = Words.Mask(child);
      if (std::uint64_t fixed = childMask & Needed[static_cast<std::size_t>(laid + 1)]; fixed != 0) {
        TFound found{0, Current};
        found.Prefix.Codes[static_cast<std::size_t>(laid)] = static_cast<std::uint8_t>(letter);
        found.Prefix.Left = static_cast<std::uint8_t>(Current.Left & ~slot);
        found.Prefix.Most = Search.MostScore(found.Prefix.Left, StockSize);
        if (!Best || found.Prefix.Most >= Best->Score) {
          for (; fixed != 0; fixed &= fixed - 1) {
            const int through = std::countr_zero(fixed);
            found.Key = static_cast<std::uint16_t>(KeyOf(laid + 1, through));
            found.Prefix.Node = Words.ChildAt(child, Rank(childMask, through));
            Found.push_back(found);
          }
        }
      }
      if (laid + 1 >= Deepest) continue;
      const std::uint64_t left =
          Stock[code] == 1 ? StockMask & ~(std::uint64_t{1} << letter) : StockMask;
      if ((childMask & left) == 0) continue;
      if (--Stock[code] == 0) StockMask &= ~(std::uint64_t{1} << letter);
      Current.Codes[static_cast<std::size_t>(laid)] = static_cast<std::uint8_t>(letter);
      Current.Left &= static_cast<std::uint8_t>(~slot);
      Collect(child, laid + 1);
      Current.Left |= slot;
      if (Stock[code]++ == 0) StockMask |= std::uint64_t{1} << letter;
    }
  }

  const Tree Words;
  const TSearch& Search;
  const std::optional<TMove>& Best;
  const TNeeded Needed;
  int Deepest = 0;  // the farthest distance asked for
  std::array<int, TLetterAlphabet::MaxLetters> Stock{};
  std::uint64_t StockMask = 0;
  TPrefix Current;
  std::vector<TFound> Found;
  std::vector<TPrefix> Prefixes;
  bool Done = false;
  // Per distance and fixed letter, the first of its prefixes; the last entry, past them all.
  std::array<std::uint32_t, Keys + 1> Starts{};
};

// Tree: a view of a tree's nodes, kept by value.
template <class Tree>
class TLineSearch {
 public:
  // How many prefixes ahead of the one searched the node of one is asked for.
  static constexpr std::ptrdiff_t PrefetchAhead = 4;

  TLineSearch(Tree tree, const TSearch& search, const TLine& line,
              std::optional<TMove>& best, TPrefixes<Tree>* prefixes)
      : Words(tree), Search(search), Line(line), Best(best), Prefixes(prefixes) {
    Stock = search.Counts;
    StockMask = search.StockMask;
    Left = search.AllSlots;
  }

  // From every start, or only from the first cell.
  void Run(bool firstCellOnly) {
    for (std::uint32_t starts = LineStarts(Search, Line); starts != 0; starts &= starts - 1) {
      const int start = std::countr_zero(starts);
      Start = start;
      const int distance = Line.ToFixed[start];
      if (Prefixes != nullptr && !Search.BoardEmpty && distance > 0) {
        const int fixedAt = start + distance;
        const int fixed = Line.Code[fixedAt];
        // No word goes through a letter the tree does not know.
        if (fixed == Other) continue;
        const int room = Line.Room[static_cast<std::size_t>(fixedAt)];
        // After the fixed letter: another fixed letter that the word must take in, or an
        // empty cell (or the line's end) where it may end and perhaps go on.
        const int after = fixedAt + 1;
        const int afterCode = after < Line.Length ? Line.Code[after] : Empty;
        if (afterCode == Other) continue;
        const bool mayEnd = distance >= 2;
        const bool mayGoOn = afterCode == Empty && after < Line.Length && !Line.Blocked[after] &&
                             distance < Search.StockCount;
        const auto range = Prefixes->Of(distance, fixed);
        for (const auto* prefix = range.begin(); prefix != range.end(); ++prefix) {
          if (Best && prefix->Most < Best->Score) break;
          if (Best && Search.MostScore(prefix->Left, room) < Best->Score) continue;
          if (afterCode != Empty) {
            if (((prefix->After >> afterCode) & 1u) == 0) continue;
          } else if (!(mayEnd && prefix->Ends) && !(mayGoOn && (prefix->After & StockMask) != 0)) {
            continue;
          }
          if (prefix + PrefetchAhead < range.end()) Words.Prefetch(prefix[PrefetchAhead].Node);
          for (int i = 0; i < distance; ++i) {
            const int letter = prefix->Codes[static_cast<std::size_t>(i)];
            const auto at = static_cast<std::size_t>(start + i);
            Laid[at] = true;
            LaidCode[at] = letter;
            Score += Search.LetterScore[static_cast<std::size_t>(letter)];
            if (--Stock[static_cast<std::size_t>(letter)] == 0) {
              StockMask &= ~(std::uint64_t{1} << letter);
            }
          }
          Left = prefix->Left;
          Laid[static_cast<std::size_t>(fixedAt)] = false;
          Extend(after, prefix->Node, distance, true);
          Left = Search.AllSlots;
          for (int i = 0; i < distance; ++i) {
            const int letter = prefix->Codes[static_cast<std::size_t>(i)];
            Score -= Search.LetterScore[static_cast<std::size_t>(letter)];
            if (Stock[static_cast<std::size_t>(letter)]++ == 0) {
              StockMask |= std::uint64_t{1} << letter;
            }
          }
        }
        continue;
      }
      Extend(start, 0, 0, false);
      if (firstCellOnly) return;
    }
  }

 private:
  void Extend(int position, std::uint32_t node, int laid, bool throughFixed) {
    // The fixed letters from here on are followed without a call each.
    while (position < Line.Length) {
      const int code = Line.Code[position];
      if (code == Empty) break;
      if (code == Other) return;
      const std::uint64_t mask = Words.Mask(node);
      if (((mask >> code) & 1u) == 0) return;
      node = Words.ChildAt(node, Rank(mask, code));
      Laid[static_cast<std::size_t>(position)] = false;
      throughFixed = true;
      ++position;
    }
    // The word may end before an empty cell or the line's end.
    if (laid >= 2 && (throughFixed || Search.BoardEmpty) && Words.EndsWord(node)) {
      Offer(position, laid);
    }
    if (position >= Line.Length || Line.Blocked[position] || laid == Search.StockCount) return;
    if (!throughFixed && !Search.BoardEmpty &&
        laid + Line.ToFixed[position] > Search.StockCount) {
      return;
    }
    const std::uint64_t mask = Words.Mask(node);
    std::uint64_t letters = mask & StockMask;
    const int next = position + 1;
    const bool canEnd = (throughFixed || Search.BoardEmpty) && laid + 1 >= 2;
    // What may follow a letter laid here, told before the call for it: a fixed letter that
    // the word must take in, or an empty cell where it may end or go on.
    int fixedNext = Empty;
    bool goOn = false;
    if (next < Line.Length) {
      fixedNext = Line.Code[next];
      if (fixedNext == Other) return;
      goOn = fixedNext == Empty && !Line.Blocked[next] && laid + 1 < Search.StockCount &&
             (throughFixed || Search.BoardEmpty || laid + 1 + Line.ToFixed[next] <= Search.StockCount);
    }
    if (fixedNext == Empty && !goOn && !canEnd) return;
    if (CannotBeat(position)) return;
    const auto at = static_cast<std::size_t>(position);
    for (; letters != 0; letters &= letters - 1) {
      const int letter = std::countr_zero(letters);
      const std::uint32_t child = Words.ChildAt(node, Rank(mask, letter));
      if (fixedNext != Empty) {
        if (((Words.Mask(child) >> fixedNext) & 1u) == 0) continue;
      } else if (!goOn) {
        if (canEnd && Words.EndsWord(child)) {
          Laid[at] = true;
          LaidCode[at] = letter;
          Score += Search.LetterScore[static_cast<std::size_t>(letter)];
          Offer(next, laid + 1);
          Score -= Search.LetterScore[static_cast<std::size_t>(letter)];
        }
        continue;
      }
      const auto code = static_cast<std::size_t>(letter);
      // A word that can neither end after this letter nor go on with the letters left.
      if (fixedNext == Empty && !(canEnd && Words.EndsWord(child))) {
        const std::uint64_t left =
            Stock[code] == 1 ? StockMask & ~(std::uint64_t{1} << letter) : StockMask;
        if ((Words.Mask(child) & left) == 0) continue;
      }
      if (--Stock[code] == 0) StockMask &= ~(std::uint64_t{1} << letter);
      Laid[at] = true;
      LaidCode[at] = letter;
      Score += Search.LetterScore[code];
      const std::uint8_t slots = Search.SlotsOf[code] & Left;
      const auto slot = static_cast<std::uint8_t>(slots & (0u - slots));
      Left &= static_cast<std::uint8_t>(~slot);
      Extend(next, child, laid + 1, throughFixed);
      Left |= slot;
      Score -= Search.LetterScore[code];
      if (Stock[code]++ == 0) StockMask |= std::uint64_t{1} << letter;
    }
  }

  // True when no word that goes on from here can score as much as the best move found.
  bool CannotBeat(int position) const {
    return Best && Search.MostScore(Left, Line.Room[static_cast<std::size_t>(position)]) < Best->Score;
  }

  // The word from Start to end - 1 is a move.
  void Offer(int end, int laid) {
    const TLetterAlphabet& alphabet = *Search.Alphabet;
    const std::int64_t score = Score + Search.LengthScore[static_cast<std::size_t>(laid)];
    const auto clamped =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(score, INT32_MIN, INT32_MAX));
    if (Best && clamped < Best->Score) return;

    std::array<char, MaxBoardSize> letters;
    const auto length = static_cast<std::size_t>(end - Start);
    for (int position = Start; position < end; ++position) {
      const auto at = static_cast<std::size_t>(position);
      letters[at - static_cast<std::size_t>(Start)] =
          Laid[at] ? alphabet.Letter(LaidCode[at]) : Line.Letter[at];
    }
    const std::string_view word(letters.data(), length);
    const int first = Line.Backward ? Line.Along(end - 1) : Start;
    const int column = Line.Vertical ? Line.Index : first;
    const int row = Line.Vertical ? first : Line.Index;
    // Only a move that ranks before the best so far is made.
    if (Best && clamped == Best->Score &&
        std::make_tuple(Line.Backward, word, Line.Vertical, row, column) >=
            std::make_tuple(Best->Flipped, std::string_view(Best->Word), Best->Vertical,
                            static_cast<int>(Best->Row), static_cast<int>(Best->Column))) {
      return;
    }

    TMove move;
    move.Score = clamped;
    move.Flipped = Line.Backward;
    move.Vertical = Line.Vertical;
    move.Word = word;
    move.Column = column;
    move.Row = row;
    for (int position = Start; position < end; ++position) {
      const int reading = Line.Backward ? end - 1 - (position - Start) : position;
      const auto at = static_cast<std::size_t>(reading);
      if (!Laid[at]) continue;
      const int along = Line.Along(reading);
      move.Letters.push_back({Line.Vertical ? Line.Index : along,
                              Line.Vertical ? along : Line.Index, alphabet.Letter(LaidCode[at])});
    }
    if (!Best || MoveRanksBefore(move, *Best)) Best = std::move(move);
  }

  const Tree Words;
  const TSearch& Search;
  const TLine& Line;
  std::optional<TMove>& Best;
  TPrefixes<Tree>* Prefixes;
  std::array<int, TLetterAlphabet::MaxLetters> Stock{};
  std::uint64_t StockMask = 0;
  int Start = 0;
  std::int64_t Score = 0;  // the points of the letters laid
  std::uint8_t Left = 0;   // the stock's slots not laid
  std::array<bool, MaxBoardSize> Laid{};
  std::array<int, MaxBoardSize> LaidCode{};
};

// Every line of the board in both directions, or on an empty board only the first row
// read forward from its first cell: there every placement of a word scores alike, and the
// tie order puts the move across from the top-left cell, not flipped, first.
//
// A board with letters has its lines read first, so that the word beginnings are found
// only for the distances and fixed letters that some start of a line asks for.
template <class View>
void SearchLines(const TSearch& search, View tree, const TGrowingLetterTree* learned,
                 std::optional<TMove>& best) {
  const TLines& lines = *search.Lines;
  auto searchLine = [&](const TLine& line, auto& prefixes, auto* learnedPrefixes, bool firstOnly) {
    TLineSearch<View>(tree, search, line, best, &prefixes).Run(firstOnly);
    if (learned != nullptr) {
      TLineSearch<TGrowingView>(TGrowingView(*learned), search, line, best, learnedPrefixes)
          .Run(firstOnly);
    }
  };
  if (search.BoardEmpty) {
    // No start asks for a word beginning.
    TPrefixes<View> prefixes(tree, search, best, TNeeded{});
    TPrefixes<TGrowingView>* none = nullptr;
    TLine forward;
    TLine backward;
    for (const bool vertical : {false, true}) {
      const int count = vertical ? lines.Columns : lines.Rows;
      for (int index = 0; index < count; ++index) {
        lines.Read(vertical, index, forward);
        Reverse(forward, backward);
        const bool firstOnly = search.StockCount <= forward.Length;
        searchLine(forward, prefixes, none, firstOnly);
        if (firstOnly) return;
        searchLine(backward, prefixes, none, false);
      }
    }
    return;
  }
  std::vector<TLine> read(2 * static_cast<std::size_t>(lines.Rows + lines.Columns));
  std::size_t count = 0;
  TNeeded needed{};
  for (const bool vertical : {false, true}) {
    const int lineCount = vertical ? lines.Columns : lines.Rows;
    for (int index = 0; index < lineCount; ++index) {
      TLine& forward = read[count];
      lines.Read(vertical, index, forward);
      if (!forward.AnyFixed) continue;
      Reverse(forward, read[count + 1]);
      NoteStarts(search, forward, needed);
      NoteStarts(search, read[count + 1], needed);
      count += 2;
    }
  }
  TPrefixes<View> prefixes(tree, search, best, needed);
  std::optional<TPrefixes<TGrowingView>> learnedPrefixes;
  if (learned != nullptr) learnedPrefixes.emplace(TGrowingView(*learned), search, best, needed);
  for (std::size_t at = 0; at < count; ++at) {
    searchLine(read[at], prefixes, learnedPrefixes ? &*learnedPrefixes : nullptr, false);
  }
}

inline void SearchLines(const TSearch& search, const TLetterTree& tree,
                        const TGrowingLetterTree* learned, std::optional<TMove>& best) {
  if (tree.Narrow()) {
    SearchLines(search, tree.NarrowView(), learned, best);
  } else {
    SearchLines(search, tree.WideView(), learned, best);
  }
}
