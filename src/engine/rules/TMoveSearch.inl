// The search of the move finder along the lines of a board, included by TMoveFinder.cpp
// once for the popcount instruction and once for any x86-64 machine; not a header.

inline int Rank(std::uint64_t mask, int letter) {
  return __builtin_popcountll(mask & ((std::uint64_t{1} << letter) - 1));
}

template <class Tree>
class TLineSearch {
 public:
  TLineSearch(const Tree& tree, const TSearch& search, const TLine& line,
              std::optional<TMove>& best)
      : Words(tree), Search(search), Line(line), Best(best) {
    Stock = search.Counts;
    StockMask = search.StockMask;
  }

  // From every start, or only from the first cell.
  void Run(bool firstCellOnly) {
    for (int start = 0; start < Line.Length; ++start) {
      if (start > 0 && Line.Code[start - 1] != Empty) continue;
      if (!Search.BoardEmpty && Line.ToFixed[start] > Search.StockCount) continue;
      Start = start;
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
          Offer(next, laid + 1);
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
      Extend(next, child, laid + 1, throughFixed);
      if (Stock[code]++ == 0) StockMask |= std::uint64_t{1} << letter;
    }
  }

  // The word from Start to end - 1 is a move.
  void Offer(int end, int laid) {
    const TLetterAlphabet& alphabet = *Search.Alphabet;
    const TLetterTables* tables = Search.Tables;
    std::int64_t score = 0;
    if (tables != nullptr) {
      for (int position = Start; position < end; ++position) {
        const auto at = static_cast<std::size_t>(position);
        if (Laid[at]) score += tables->LetterScore(alphabet.Letter(LaidCode[at]));
      }
      score += tables->LengthScore(laid);
    }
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

  const Tree& Words;
  const TSearch& Search;
  const TLine& Line;
  std::optional<TMove>& Best;
  std::array<int, TLetterAlphabet::MaxLetters> Stock{};
  std::uint64_t StockMask = 0;
  int Start = 0;
  std::array<bool, MaxBoardSize> Laid{};
  std::array<int, MaxBoardSize> LaidCode{};
};

// Every line of the board in both directions, or on an empty board only the first row
// read forward from its first cell: there every placement of a word scores alike, and the
// tie order puts the move across from the top-left cell, not flipped, first.
inline void SearchLines(const TSearch& search, const TLetterTree& tree,
                        const TGrowingLetterTree* learned, std::optional<TMove>& best) {
  TLine forward;
  TLine backward;
  const TLines& lines = *search.Lines;
  for (const bool vertical : {false, true}) {
    const int count = vertical ? lines.Columns : lines.Rows;
    for (int index = 0; index < count; ++index) {
      lines.Read(vertical, index, forward);
      if (!search.BoardEmpty && !forward.AnyFixed) continue;
      const bool firstOnly = search.BoardEmpty && search.StockCount <= forward.Length;
      for (const bool flipped : {false, true}) {
        const TLine* line = &forward;
        if (flipped) {
          Reverse(forward, backward);
          line = &backward;
        }
        TLineSearch<TLetterTree>(tree, search, *line, best).Run(firstOnly);
        if (learned != nullptr) TLineSearch<TGrowingLetterTree>(*learned, search, *line, best).Run(firstOnly);
        if (firstOnly) return;
      }
    }
  }
}
