// The move finder: the same moves as the plain search through every entry at every place,
// on random boards and on cases made by hand; the index built once and kept in step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "base/CodePage.h"
#include "base/Text.h"
#include "MoveReference.h"
#include "engine/rules/TMoveFinder.h"

namespace {

const TLetterTables ScoreTables =
    MakeTables({}, {{'A', 1}, {'C', 3}, {'D', 2}, {'E', 1}, {'O', 1}, {'R', 2}, {'S', 1}, {'T', 1}},
               {0, 2, 4, 6, 8, 10, 50});

// Catches a finder that misses a move, suggests one that the put-word commands refuse,
// scores a move otherwise than the game does, or breaks ties otherwise than documented.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchOnRandomBoards) {
  std::mt19937 random(20261225);
  const std::string alphabet = "AEOSTRCD";
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto letter = [&] {
    return alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
  };
  int withMove = 0;
  const int boards = 240;
  for (int round = 0; round < boards; ++round) {
    const int columns = MinBoardSize + round % (MaxBoardSize - MinBoardSize + 1);
    const int rows = MinBoardSize + (round * 7) % (MaxBoardSize - MinBoardSize + 1);
    TWordsList list;
    std::string text;
    for (int i = 0; i < 25; ++i) {
      std::string word;
      const int length = 2 + pick(5);
      for (int j = 0; j < length; ++j) word += letter();
      const int kind = pick(20);
      if (kind == 0) word[0] = static_cast<char>(word[0] - 'A' + 'a');  // lower case
      if (kind == 1) word += "-";                                       // not A to Z
      if (kind == 2) word[1] = static_cast<char>(0xC9);                 // a letter with accent
      text += word + "\r\n";
    }
    list.SetFromText(text);

    TBoard board;
    board.ClearBoard(MaxBoardSize, MaxBoardSize);
    board.ColumnsCount = columns;
    board.RowsCount = rows;
    // Some boards stay empty: the first move of a game.
    const int density = round % 6 == 0 ? 0 : 2 + pick(30);
    for (int row = 0; row < rows; ++row) {
      for (int column = 0; column < columns; ++column) {
        if (pick(100) >= density) continue;
        char fixed = letter();
        if (pick(40) == 0) fixed = static_cast<char>(fixed - 'A' + 'a');
        if (pick(60) == 0) fixed = '@';
        board.SetCell(column, row, fixed, false);
      }
    }
    // Letters beyond the extent, left by a larger game, never take part.
    if (columns < MaxBoardSize) board.SetCell(columns, 0, 'A', false);

    std::string hand;
    for (int slot = 0; slot < StockSize; ++slot) {
      const int kind = pick(20);
      hand += kind == 0 ? '.' : kind == 1 ? '@' : letter();
    }
    const TStock stock = MakeStock(hand);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    const auto expected = FindBestMoveByBruteForce(board, stock, &ScoreTables, list);
    SCOPED_TRACE("board " + std::to_string(round) + " (" + std::to_string(columns) + " x " +
                 std::to_string(rows) + "), stock " + hand);
    EXPECT_EQ(DescribeMove(found), DescribeMove(expected));
    EXPECT_EQ(found, expected);
    if (expected) ++withMove;
  }
  // The random boards must exercise moves, not only the case of none.
  EXPECT_GT(withMove, boards / 2);
}

// Catches a search of the learned words' tree that differs from that of the big tree: the
// word beginnings before a fixed letter and what follows the fixed letter are kept for
// each tree on its own, and a move may run through words of either.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchWithLearnedWords) {
  std::mt19937 random(20261226);
  const std::string alphabet = "AEOSTRCD";
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto word = [&] {
    std::string text;
    const int length = 2 + pick(5);
    for (int j = 0; j < length; ++j) text += alphabet[static_cast<std::size_t>(pick(8))];
    return text;
  };
  const int boards = 120;
  int withLearned = 0;
  for (int round = 0; round < boards; ++round) {
    TWordsList list;
    std::string text;
    for (int i = 0; i < 20; ++i) text += word() + "\r\n";
    list.SetFromText(text);
    TBoard board;
    board.ClearBoard(MaxBoardSize, MaxBoardSize);
    board.ColumnsCount = 12 + round % 19;
    board.RowsCount = 10 + round % 21;
    const int density = round % 8 == 0 ? 0 : 5 + pick(40);
    for (int row = 0; row < board.RowsCount; ++row) {
      for (int column = 0; column < board.ColumnsCount; ++column) {
        if (pick(100) < density) {
          board.SetCell(column, row, alphabet[static_cast<std::size_t>(pick(8))], false);
        }
      }
    }
    std::string hand;
    for (int slot = 0; slot < StockSize; ++slot) hand += alphabet[static_cast<std::size_t>(pick(8))];
    const TStock stock = MakeStock(hand);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    finder.PrepareIndex();
    const std::size_t indexed = list.Count();
    for (int i = 0; i < 1 + pick(12); ++i) list.AddNewWord(word());
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    const auto expected = FindBestMoveByBruteForce(board, stock, &ScoreTables, list);
    SCOPED_TRACE("board " + std::to_string(round) + ", stock " + hand);
    EXPECT_EQ(DescribeMove(found), DescribeMove(expected));
    EXPECT_EQ(finder.IndexBuilds(), 1);
    if (expected) {
      for (std::size_t i = indexed; i < list.Count(); ++i) withLearned += list.Entry(i) == expected->Word;
    }
  }
  // Learned words must make some of the best moves.
  EXPECT_GT(withLearned, 0);
}

// The search leaves out what cannot beat the best move found so far; that must hold for
// any tables: letters worth nothing or less than nothing, bonuses that fall with the
// length, ties everywhere, no tables at all. Dense boards and hands with repeated letters
// make many starts share the letters before their first fixed letter.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchWhateverTheScores) {
  struct TScoreCase {
    const char* Name;
    std::optional<TLetterTables> Tables;
  };
  const std::vector<TScoreCase> cases = {
      {"no tables", std::nullopt},
      {"all zero", MakeTables({}, {}, {0, 0, 0, 0, 0, 0, 0})},
      {"negative letters",
       MakeTables({}, {{'A', -5}, {'E', -1}, {'O', 7}, {'S', -3}, {'T', 2}, {'R', 0}, {'C', 9}},
                  {0, 3, 1, 4, 1, 5, 9})},
      {"falling bonus",
       MakeTables({}, {{'A', 1}, {'C', 2}, {'D', 2}, {'E', 1}, {'O', 1}, {'R', 1}, {'S', 1}, {'T', 1}},
                  {0, 40, 30, 20, 10, 0, -10})},
      {"only length", MakeTables({}, {}, {0, 1, 1, 1, 1, 1, 100})},
  };
  std::mt19937 random(77001);
  const std::string alphabet = "AEOSTRCD";
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto letter = [&] {
    return alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
  };
  for (const TScoreCase& scores : cases) {
    const TLetterTables* tables = scores.Tables ? &*scores.Tables : nullptr;
    int withMove = 0;
    const int boards = 60;
    for (int round = 0; round < boards; ++round) {
      TWordsList list;
      std::string text;
      for (int i = 0; i < 60; ++i) {
        std::string word;
        const int length = 2 + pick(7);
        for (int j = 0; j < length; ++j) word += letter();
        text += word + "\r\n";
      }
      list.SetFromText(text);
      const int size = MinBoardSize + pick(MaxBoardSize - MinBoardSize + 1);
      TBoard board;
      board.ClearBoard(MaxBoardSize, MaxBoardSize);
      board.ColumnsCount = size;
      board.RowsCount = size;
      const int density = 3 + pick(25);
      for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
          if (pick(100) < density) board.SetCell(column, row, letter(), false);
        }
      }
      std::string hand;
      const std::string few = alphabet.substr(0, 3 + static_cast<std::size_t>(pick(5)));
      for (int slot = 0; slot < StockSize; ++slot) {
        hand += few[static_cast<std::size_t>(pick(static_cast<int>(few.size())))];
      }
      const TStock stock = MakeStock(hand);
      TMoveFinder finder;
      finder.SetWordsList(&list);
      const auto found = finder.FindBestMove(board, stock, tables);
      const auto expected = FindBestMoveByBruteForce(board, stock, tables, list);
      SCOPED_TRACE(std::string(scores.Name) + ", board " + std::to_string(round) + ", stock " + hand);
      EXPECT_EQ(DescribeMove(found), DescribeMove(expected));
      if (expected) ++withMove;
    }
    EXPECT_GT(withMove, boards / 2) << scores.Name;
  }
}

// A list out of order is sorted before its index is built; words of two letters only, 8
// to 12 long, share long beginnings, and some come twice in either case.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchWithLongWordsOutOfOrder) {
  std::mt19937 random(4711);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int withMove = 0;
  const int boards = 40;
  for (int round = 0; round < boards; ++round) {
    std::string text;
    for (int i = 0; i < 120; ++i) {
      std::string word;
      const int length = 8 + pick(5);
      for (int j = 0; j < length; ++j) word += pick(4) == 0 ? 'B' : 'A';
      text += word + "\r\n";
      if (pick(8) == 0) {
        for (char& c : word) c = static_cast<char>(c - 'A' + 'a');
        text += word + "\r\n";
      }
    }
    TWordsList list;
    list.SetFromText(text);
    TBoard board;
    board.ClearBoard(MaxBoardSize, MaxBoardSize);
    for (int n = 0; n < 40; ++n) {
      board.SetCell(pick(MaxBoardSize), pick(MaxBoardSize), pick(3) == 0 ? 'B' : 'A', false);
    }
    std::string hand;
    for (int slot = 0; slot < StockSize; ++slot) hand += pick(3) == 0 ? 'B' : 'A';
    const TStock stock = MakeStock(hand);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    const auto expected = FindBestMoveByBruteForce(board, stock, &ScoreTables, list);
    SCOPED_TRACE("board " + std::to_string(round) + ", stock " + hand);
    EXPECT_EQ(DescribeMove(found), DescribeMove(expected));
    if (expected) ++withMove;
  }
  EXPECT_GT(withMove, boards / 2);
}

// A list out of order makes the same index as the same words given in their letters' order,
// repeats dropped: code-page letters whose lower case lies apart from their upper case (one
// folding to a byte far below its own), words of up to 30 letters sharing up to 29, the same
// word again in other cases.
TEST(MoveFinderTest, BuildsTheSameIndexFromAListOutOfOrderAsFromTheSortedList) {
  std::array<unsigned char, 256> fold{};
  for (std::size_t byte = 0; byte < 256; ++byte) fold[byte] = static_cast<unsigned char>(byte);
  for (unsigned char c = 'a'; c <= 'z'; ++c) fold[c] = static_cast<unsigned char>(c - 'a' + 'A');
  fold[0xB9] = 0xA5;
  fold[0x9C] = 0x8C;
  fold[0xE6] = 0xC6;
  fold[0xF0] = 0x81;
  const std::string ownLetters = "ABab\xA5\xB9\x8C\x9C\xC6\xE6\x81\xF0";
  // Turkish: "i" folds to "\xDD" and "\xFD" to "I", across 0x80.
  const std::array<unsigned char, 256>& turkish = TCodePage::Named("1254")->FoldTable();
  const std::string turkishLetters = "AIiI\xDD\xFDz\xFE\xDE";
  const std::array<unsigned char, 256>* caseFold = &fold;
  std::string letters;
  auto folded = [&](const std::string& word) {
    std::string out = word;
    for (char& c : out) c = static_cast<char>((*caseFold)[static_cast<unsigned char>(c)]);
    return out;
  };
  std::mt19937 random(8128);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  struct TCase {
    const char* Name;
    std::size_t Stems;
    std::size_t Words;
    // 0: shuffled; else so many stretches of the sorted words turned round, as a list in
    // another alphabet's order has its blocks of words out of place.
    std::size_t Turns;
    bool Turkish = false;
  };
  for (const TCase& test : {TCase{"few stems, many words", 3, 3000, 0},
                            TCase{"many stems", 200, 3000, 0}, TCase{"two words", 1, 2, 0},
                            TCase{"blocks out of place", 200, 3000, 40},
                            TCase{"many blocks out of place", 60, 4000, 900},
                            TCase{"Turkish", 50, 3000, 0, true},
                            TCase{"Turkish, blocks out of place", 50, 3000, 40, true}}) {
    SCOPED_TRACE(test.Name);
    caseFold = test.Turkish ? &turkish : &fold;
    letters = test.Turkish ? turkishLetters : ownLetters;
    std::vector<std::string> stems;
    for (std::size_t i = 0; i < test.Stems; ++i) {
      std::string stem;
      const std::size_t length = 1 + pick(29);
      for (std::size_t j = 0; j < length; ++j) stem += letters[pick(letters.size())];
      stems.push_back(stem);
    }
    std::vector<std::string> words;
    for (std::size_t i = 0; i < test.Words; ++i) {
      std::string word = stems[pick(stems.size())];
      word.resize(std::min<std::size_t>(word.size(), 2 + pick(29)));
      const std::size_t tail = pick(4) == 0 ? 0 : pick(31 - word.size() + 1);
      for (std::size_t j = 0; j < tail && word.size() < 30; ++j) word += letters[pick(letters.size())];
      if (word.size() < 2) word += "AB";
      words.push_back(word);
      if (pick(6) == 0) {
        // The same word in other cases.
        for (char& c : word) {
          const auto byte = static_cast<unsigned char>(c);
          if ((*caseFold)[byte] != byte && pick(2) == 0) c = static_cast<char>((*caseFold)[byte]);
        }
        words.push_back(word);
      }
    }
    if (test.Turns == 0) {
      std::shuffle(words.begin(), words.end(), random);
    } else {
      std::stable_sort(words.begin(), words.end(), [&](const std::string& a, const std::string& b) {
        return folded(a) < folded(b);
      });
      for (std::size_t turn = 0; turn < test.Turns; ++turn) {
        const std::size_t first = pick(words.size());
        const std::size_t last = std::min(words.size(), first + 2 + pick(300));
        const std::size_t middle = first + 1 + pick(last - first - 1);
        std::rotate(words.begin() + static_cast<long>(first), words.begin() + static_cast<long>(middle),
                    words.begin() + static_cast<long>(last));
      }
    }
    // The plain order: by the folded bytes, the first of words that read alike kept.
    std::vector<std::string> sorted = words;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const std::string& a, const std::string& b) {
      return folded(a) < folded(b);
    });
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [&](const std::string& a, const std::string& b) { return folded(a) == folded(b); }),
                 sorted.end());
    auto build = [&](const std::vector<std::string>& entries) {
      std::string text;
      for (const std::string& word : entries) text += word + "\r\n";
      TWordsList list;
      list.SetFoldTable(*caseFold);
      list.SetFromText(text);
      return BuildMoveIndex(list);
    };
    const auto shuffled = build(words);
    const auto reference = build(sorted);
    ASSERT_NE(shuffled, nullptr);
    ASSERT_NE(reference, nullptr);
    const TLetterTree& tree = shuffled->Tree;
    const TLetterTree& expected = reference->Tree;
    ASSERT_EQ(tree.NodesCount(), expected.NodesCount());
    EXPECT_EQ(tree.Narrow(), expected.Narrow());
    for (std::uint32_t node = 0; node < tree.NodesCount(); ++node) {
      SCOPED_TRACE("node " + std::to_string(node));
      ASSERT_EQ(tree.Mask(node), expected.Mask(node));
      ASSERT_EQ(tree.EndsWord(node), expected.EndsWord(node));
      if (tree.Mask(node) != 0) {
        ASSERT_EQ(tree.ChildAt(node, 0), expected.ChildAt(node, 0));
      }
    }
  }
}

// A code-page letter that only one word has, wherever in the word it stands, is a letter of
// the index; one only in an entry that cannot be laid (a byte next to the letters' in it,
// wherever it stands, or too long) is not.
TEST(MoveFinderTest, TakesEveryCodePageLetterOfTheWordsIntoItsAlphabet) {
  const std::string others = "@[`{-0 \x7F";
  for (std::size_t length = 2; length <= 30; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string word(length, 'a');
      word[at] = '\xC9';
      std::string refused(length, 'z');
      refused[at] = others[(length + at) % others.size()];
      refused[(at + 1) % length] = '\xD5';
      TWordsList list;
      list.SetFromText("AB\r\n" + word + "\r\n" + refused + "\r\n" + std::string(31, '\xD6') +
                       "\r\n");
      const auto index = BuildMoveIndex(list);
      ASSERT_NE(index, nullptr);
      SCOPED_TRACE("length " + std::to_string(length) + ", at " + std::to_string(at));
      EXPECT_EQ(index->Alphabet.Count(), 27);
      EXPECT_EQ(index->Alphabet.Code('\xC9'), 26);
      EXPECT_EQ(index->Alphabet.Code('\xD5'), TLetterAlphabet::NoLetter);
      EXPECT_EQ(index->Alphabet.Code('\xD6'), TLetterAlphabet::NoLetter);
    }
  }
}

// The fingerprint that tells a list read again from the one indexed: any one byte of any
// entry changed, an entry's bytes moved to the next, or an entry dropped, changes it.
TEST(MoveFinderTest, FingerprintChangesWithAnyEntryChanged) {
  auto fingerprint = [](const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += entry + "\r\n";
    TWordsList list;
    list.SetFromText(text);
    return WordsListFingerprint(list, list.Count());
  };
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (std::size_t length = 0; length <= letters.size(); ++length) {
    const std::vector<std::string> entries = {"FIRST", letters.substr(0, length), "LAST"};
    const std::uint64_t original = fingerprint(entries);
    SCOPED_TRACE("length " + std::to_string(length));
    EXPECT_EQ(fingerprint(entries), original);
    for (std::size_t at = 0; at < length; ++at) {
      for (const char other : {'a', '\xC4', '\x7F'}) {
        std::vector<std::string> changed = entries;
        changed[1][at] = other;
        EXPECT_NE(fingerprint(changed), original) << "byte " << at << " made " << int(other);
      }
    }
    std::vector<std::string> longer = entries;
    longer[1] += "Z";
    EXPECT_NE(fingerprint(longer), original);
    if (length > 0) {
      std::vector<std::string> moved = entries;
      moved[0] += moved[1].substr(0, 1);
      moved[1].erase(0, 1);
      EXPECT_NE(fingerprint(moved), original);
    }
    std::vector<std::string> dropped = entries;
    dropped.erase(dropped.begin() + 1);
    EXPECT_NE(fingerprint(dropped), original);
  }
}

// More than 32 letters: the nodes keep the letters from the 33rd on apart.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchWithMoreThanThirtyTwoLetters) {
  std::mt19937 random(3232);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // "A", "E" and ten code-page letters, the last four of them codes 32 to 35; every word
  // list below holds all 36 letters "A" to "Z" and these, so that its tree is wide.
  std::string alphabet = "AE";
  for (int byte = 0xC0; byte < 0xCA; ++byte) alphabet += static_cast<char>(byte);
  std::string all;
  for (char c = 'B'; c <= 'Z'; ++c) all += c;
  for (int byte = 0xC0; byte < 0xCA; ++byte) all += static_cast<char>(byte);
  auto letter = [&] {
    return alphabet[static_cast<std::size_t>(pick(static_cast<int>(alphabet.size())))];
  };
  int withMove = 0;
  const int boards = 60;
  for (int round = 0; round < boards; ++round) {
    std::string text = "A" + all + "\r\n";
    for (int i = 0; i < 80; ++i) {
      std::string word;
      const int length = 2 + pick(5);
      for (int j = 0; j < length; ++j) word += letter();
      text += word + "\r\n";
    }
    TWordsList list;
    list.SetFromText(text);
    TBoard board;
    board.ClearBoard(MaxBoardSize, MaxBoardSize);
    const int density = 3 + pick(20);
    for (int row = 0; row < MaxBoardSize; ++row) {
      for (int column = 0; column < MaxBoardSize; ++column) {
        if (pick(100) < density) board.SetCell(column, row, letter(), false);
      }
    }
    std::string hand;
    for (int slot = 0; slot < StockSize; ++slot) hand += letter();
    const TStock stock = MakeStock(hand);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    const auto expected = FindBestMoveByBruteForce(board, stock, &ScoreTables, list);
    SCOPED_TRACE("board " + std::to_string(round));
    EXPECT_EQ(DescribeMove(found), DescribeMove(expected));
    if (expected) ++withMove;
  }
  EXPECT_GT(withMove, boards / 2);
}

struct TMoveCase {
  const char* Name;
  int Columns;
  int Rows;
  std::vector<std::string> Picture;
  const char* Stock;
  const char* WordsList;
  const char* Expected;  // DescribeMove() of the best move
};

// Catches faults in the rules that the random boards reach only seldom.
TEST(MoveFinderTest, FindsTheBestMoveOfHandMadeCases) {
  const TMoveCase cases[] = {
      {"the first move of a game lies anywhere; ties go to the top-left, across",
       10,
       10,
       {},
       "CATQQQQ",
       "AT\r\nCAT\r\n",
       "CAT across from (0, 0) score 9 laying C(0,0) A(1,0) T(2,0)"},
      {"a move through two fixed letters",
       12,
       12,
       {"", "", "", "", "", "....A.T"},
       "CRSQQQQ",
       "CARTS\r\n",
       "CARTS across from (3, 5) score 10 laying C(3,5) R(5,5) S(7,5)"},
      {"a move that works only flipped",
       10,
       10,
       {"", "", "", "", "", "", "", "", "", ".........A"},
       "CTQQQQQ",
       "ACT\r\n",
       "ACT flipped across from (7, 9) score 6 laying T(7,9) C(8,9)"},
      {"a side neighbour blocks the only place",
       10,
       10,
       {"", "", "", "", ".....X", "...CA"},
       "TSQQQQQ",
       "CAT\r\nCATS\r\n",
       "no move"},
      {"without the side neighbour the move is there",
       10,
       10,
       {"", "", "", "", "", "...CA"},
       "TSQQQQQ",
       "CAT\r\nCATS\r\n",
       "CATS across from (3, 5) score 4 laying T(5,5) S(6,5)"},
      {"a stock that makes nothing",
       10,
       10,
       {"", "", "", "", "", "...CAT"},
       "QQXZJVW",
       "CAT\r\nCATS\r\nACT\r\n",
       "no move"},
      {"an entry in lower case",
       10,
       10,
       {},
       "DOGQQQQ",
       "dog\r\n",
       "DOG across from (0, 0) score 7 laying D(0,0) O(1,0) G(2,0)"},
      {"entries with letters outside A to Z",
       10,
       10,
       {},
       "CAT@ QQ",
       "CA@T\r\nC-AT\r\nCAT \r\nC\xC4T\r\n",
       "no move"},
      {"a plain move beats a flipped one of the same score",
       10,
       10,
       {},
       "TOQQQQQ",
       "TO\r\n",
       "TO across from (0, 0) score 4 laying T(0,0) O(1,0)"},
  };
  for (const TMoveCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoard board;
    LayPicture(board, c.Columns, c.Rows, c.Picture);
    TWordsList list;
    list.SetFromText(c.WordsList);
    const TStock stock = MakeStock(c.Stock);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    EXPECT_EQ(DescribeMove(found), c.Expected);
    EXPECT_EQ(found, FindBestMoveByBruteForce(board, stock, &ScoreTables, list));
  }
}

// Catches an index built when the list is set (slowing down every dictionary load), built
// again for every learned word, or left behind by a learned word or a reloaded list.
TEST(MoveFinderTest, BuildsItsIndexOnceAtFirstUseAndFollowsTheList) {
  TWordsList list;
  list.SetFromText("CAT\r\n");
  TMoveFinder finder;
  finder.SetWordsList(&list);
  EXPECT_EQ(finder.IndexBuilds(), 0);
  TBoard board;
  LayPicture(board, 10, 10, {});
  const TStock stock = MakeStock("CATDOGQ");
  EXPECT_EQ(DescribeMove(finder.FindBestMove(board, stock, &ScoreTables)),
            "CAT across from (0, 0) score 9 laying C(0,0) A(1,0) T(2,0)");
  EXPECT_EQ(finder.IndexBuilds(), 1);

  list.AddNewWord("DOGCAT");
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "DOGCAT");
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // The list read again from its file: the learned word is gone, and so is its move.
  list.SetFromText("CAT\r\n");
  finder.WordsListReloaded();
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // Another list altogether.
  list.SetFromText("DOG\r\n");
  finder.WordsListReloaded();
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "DOG");
  EXPECT_EQ(finder.IndexBuilds(), 2);

  // Even unannounced, a list that no longer ends as it did is indexed anew.
  list.SetFromText("TAG\r\nGOAT\r\n");
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "GOAT");
}

// Catches a whole-list comparison after every announced reload, also of a list that was
// kept as it was (each new game announces one, and a big list takes long to compare), and
// an index left behind by a list written anew that ends as the old one did.
TEST(MoveFinderTest, ComparesTheWholeListOnlyWhenItsVersionChanged) {
  TWordsList list;
  list.SetFromText("CAT\r\nDOG\r\n");
  TMoveFinder finder;
  finder.SetWordsList(&list);
  TBoard board;
  LayPicture(board, 10, 10, {});
  const TStock stock = MakeStock("CATOQQQ");
  EXPECT_TRUE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_FALSE(finder.SearchMayTakeLong());

  finder.WordsListReloaded();
  EXPECT_FALSE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_EQ(finder.WholeListChecks(), 0);
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // A learned word is taken in at once.
  list.AddNewWord("TACO");
  EXPECT_FALSE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "TACO");

  // The same words read again: compared once, not rebuilt.
  list.SetFromText("CAT\r\nDOG\r\n");
  finder.WordsListReloaded();
  EXPECT_TRUE(finder.SearchMayTakeLong());
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "CAT");
  EXPECT_EQ(finder.WholeListChecks(), 1);
  EXPECT_EQ(finder.IndexBuilds(), 1);

  // Unannounced, of the same length and with the same last entry.
  list.SetFromText("COT\r\nDOG\r\n");
  EXPECT_EQ(finder.FindBestMove(board, stock, &ScoreTables)->Word, "COT");
  EXPECT_EQ(finder.IndexBuilds(), 2);
}

}  // namespace

namespace {

// Letters of code pages: Windows-1252 "Ä" "Ö" "Ü" and their lower case, Windows-1250 "Ł" "Ą"
// "ą" (bytes the lookup does not fold into each other), and "Ÿ" with its lower case 0xFF.
const std::string ByteLetters = "AEOST\xC4\xD6\xDC\xA3\xA5\xB9\x9F";

// Catches a finder that loses the words of letters beyond "A" to "Z", lays a lower-case
// stock letter, folds case otherwise than the lookup, or mixes up letters by their bit.
TEST(MoveFinderTest, FindsTheSameMoveAsThePlainSearchWithCodePageLetters) {
  std::mt19937 random(19190);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  auto letter = [&] { return ByteLetters[static_cast<std::size_t>(pick(static_cast<int>(ByteLetters.size())))]; };
  auto lower = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<char>(byte + 0x20);
    if (byte == 0x9F) return static_cast<char>(0xFF);
    return c;
  };
  int withMove = 0;
  int withByteLetter = 0;
  const int boards = 160;
  for (int round = 0; round < boards; ++round) {
    TWordsList list;
    std::string text;
    for (int i = 0; i < 30; ++i) {
      std::string word;
      const int length = 2 + pick(5);
      for (int j = 0; j < length; ++j) word += letter();
      if (pick(6) == 0) word[static_cast<std::size_t>(pick(length))] = lower(word[0]);
      text += word + "\r\n";
    }
    list.SetFromText(text);
    TBoard board;
    LayPicture(board, 10 + round % 21, 10 + (round * 3) % 21, {});
    const int density = round % 5 == 0 ? 0 : 3 + pick(25);
    for (int row = 0; row < board.RowsCount; ++row) {
      for (int column = 0; column < board.ColumnsCount; ++column) {
        if (pick(100) < density) board.SetCell(column, row, pick(30) == 0 ? lower(letter()) : letter(), false);
      }
    }
    std::string hand;
    for (int slot = 0; slot < StockSize; ++slot) hand += pick(15) == 0 ? lower(letter()) : letter();
    const TStock stock = MakeStock(hand);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    const auto expected = FindBestMoveByBruteForce(board, stock, &ScoreTables, list);
    SCOPED_TRACE("board " + std::to_string(round));
    EXPECT_EQ(DescribeMove(found), DescribeMove(expected));
    EXPECT_EQ(found, expected);
    if (expected) {
      ++withMove;
      for (const char c : expected->Word) withByteLetter += static_cast<unsigned char>(c) >= 0x80;
    }
  }
  EXPECT_GT(withMove, boards / 2);
  EXPECT_GT(withByteLetter, boards / 2);
}

// Catches a letter-to-bit mapping that overflows past 64 letters, and a learned word whose
// letter the index lacks left out instead of having the index built anew.
TEST(MoveFinderTest, KeepsToSixtyFourLettersAndTakesInNewLettersOfLearnedWords) {
  std::string text;
  std::vector<char> bytes;
  for (int byte = 0x80; byte <= 0xDE; ++byte) {
    if (FoldAnsiChar(static_cast<unsigned char>(byte)) != byte) continue;
    bytes.push_back(static_cast<char>(byte));
    text += std::string("Q") + static_cast<char>(byte) + "\r\n";
  }
  ASSERT_GT(bytes.size(), 38u);
  TWordsList list;
  list.SetFromText(text);
  TMoveFinder finder;
  finder.SetWordsList(&list);
  TBoard board;
  LayPicture(board, 10, 10, {});
  const auto best = [&](char byte) {
    return DescribeMove(finder.FindBestMove(board, MakeStock(std::string("Q") + byte), &ScoreTables));
  };
  // The 38 lowest take the bits after "A" to "Z"; words of the others cannot be suggested.
  EXPECT_EQ(best(bytes[0]), std::string("Q") + bytes[0] + " across from (0, 0) score 2 laying Q(0,0) " + bytes[0] + "(1,0)");
  EXPECT_EQ(best(bytes[37]), std::string("Q") + bytes[37] + " across from (0, 0) score 2 laying Q(0,0) " + bytes[37] + "(1,0)");
  EXPECT_EQ(best(bytes[38]), "no move");
  EXPECT_EQ(best(bytes.back()), "no move");

  TWordsList small;
  small.SetFromText("CAT\r\n");
  finder.SetWordsList(&small);
  EXPECT_EQ(best('\xC4'), "no move");
  small.AddNewWord("Q\xC4");
  EXPECT_EQ(best('\xC4'), "Q\xC4 across from (0, 0) score 2 laying Q(0,0) \xC4(1,0)");
}

// Catches faults of the case folding of code-page letters, cases made by hand.
TEST(MoveFinderTest, FindsTheBestMoveOfHandMadeCasesWithCodePageLetters) {
  struct TByteCase {
    const char* Name;
    char FixedLetter;  // laid at (0, 0) when not 0
    const char* Stock;
    const char* WordsList;
    const char* Expected;
  };
  const TByteCase cases[] = {
      {"an entry in lower case is laid in upper case", 0, "\xC4PFELQ", "\xE4pfel\r\n",
       "\xC4PFEL across from (0, 0) score 9 laying \xC4(0,0) P(1,0) F(2,0) E(3,0) L(4,0)"},
      {"a lower-case stock letter is never laid", 0, "\xE4PFELQ", "\xC4PFEL\r\n", "no move"},
      {"Windows-1250 letters that the lookup does not fold into each other", 0,
       "\xA3\xD3" "D\x9FQQQ", "\xB3\xF3" "d\xBF\r\n\xA3\xF3" "d\xFF\r\n",
       "\xA3\xD3" "D\x9F across from (0, 0) score 8 laying \xA3(0,0) \xD3(1,0) D(2,0) \x9F(3,0)"},
      {"a fixed letter in lower case matches", '\xE4', "PFELQQQ", "\xC4PFEL\r\n",
       "\xE4PFEL across from (0, 0) score 7 laying P(1,0) F(2,0) E(3,0) L(4,0)"},
  };
  for (const TByteCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBoard board;
    LayPicture(board, 10, 10, {});
    if (c.FixedLetter != 0) board.SetCell(0, 0, c.FixedLetter, false);
    TWordsList list;
    list.SetFromText(c.WordsList);
    const TStock stock = MakeStock(c.Stock);
    TMoveFinder finder;
    finder.SetWordsList(&list);
    const auto found = finder.FindBestMove(board, stock, &ScoreTables);
    EXPECT_EQ(DescribeMove(found), c.Expected);
    EXPECT_EQ(found, FindBestMoveByBruteForce(board, stock, &ScoreTables, list));
  }
}

}  // namespace
