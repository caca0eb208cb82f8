#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "EngineFixtures.h"
#include "engine/rules/MyMath.h"
#include "engine/rules/TMath.h"
#include "engine/rules/TStock.h"

namespace {

// Catches a wrong multiplier, a seed step skipped or applied to the whole state, a missing
// increment, or the top bit left in. Expected numbers were worked out by hand-written
// big-integer arithmetic from the generator's definition.
TEST(TMathTest, SeededSequencesFollowTheGenerator) {
  struct Row {
    std::uint32_t Seed;
    std::uint32_t SeededLow;
    std::vector<std::int32_t> Numbers;
  };
  const Row rows[] = {
      {0u, 0x1u, {346, 13854878, 1621890440, 816282396}},
      {1u, 0x15a4e36u, {1410184549, 672584604, 1915668986, 576821944}},
      {1700000000u, 0x47cee501u, {228694345, 396287962, 1659082375, 1269136315}},
      {4294967295u, 0xfea5b1ccu, {737319811, 1903449241, 1408188579, 100768176}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Seed);
    TMath math(row.Seed);
    EXPECT_EQ(math.LowWord(), row.SeededLow);
    EXPECT_EQ(math.HighWord(), 0u);
    std::vector<std::int32_t> numbers;
    for (std::size_t i = 0; i < row.Numbers.size(); ++i) numbers.push_back(math.NextRandom());
    EXPECT_EQ(numbers, row.Numbers);
  }
  TMath reseeded(5u);
  reseeded.NextRandom();
  reseeded.SetSeed(1700000000u);
  EXPECT_EQ(reseeded.NextRandom(), 228694345);
}

// Catches a choice that compares with >= instead of >, chooses zero weights, uses a random
// number when the sum is 0, or answers 0 instead of -1 for no weights.
TEST(RandomIndexByWeightsTest, ChosenNumbersAgainstWeights) {
  struct Row {
    const char* Name;
    std::vector<std::int32_t> Weights;
    std::vector<std::int32_t> Numbers;
    std::vector<int> Indexes;
  };
  const Row rows[] = {
      {"A 1, B 3", {1, 3}, {0, 1, 2, 3, 4, 5, 8, 2147483647}, {0, 1, 1, 1, 0, 1, 0, 1}},
      {"zero weights skipped", {0, 2, 0, 0, 5, 0}, {0, 1, 2, 6, 7}, {1, 1, 4, 4, 1}},
      {"one weight", {0, 0, 0, 9}, {0, 8, 12345}, {3, 3, 3}},
      {"all zero", {0, 0, 0}, {}, {-1, -1}},
      {"none", {}, {}, {-1}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TChosenNumbers numbers(row.Numbers);
    std::vector<int> indexes;
    for (std::size_t i = 0; i < row.Indexes.size(); ++i) {
      indexes.push_back(RandomIndexByWeights(static_cast<int>(row.Weights.size()),
                                             row.Weights.data(), numbers));
    }
    EXPECT_EQ(indexes, row.Indexes);
    EXPECT_EQ(numbers.Left(), 0u);
  }
}

// Catches letters drawn off by one from "A", draws that ignore the weights, and a draw
// with no weights that takes a random number or gives anything but the character below "A".
TEST(DrawLetterTest, LettersFollowTheProbabilities) {
  const TLetterTables ab = MakeTables({{'A', 1}, {'B', 3}}, {}, {});
  const TLetterTables onlyE = MakeTables({{'E', 7}}, {}, {});
  const TLetterTables zeros{};
  struct Row {
    const char* Name;
    const TLetterTables* Tables;
    std::vector<std::int32_t> Numbers;
    std::string Letters;
  };
  const Row rows[] = {
      {"A 1, B 3", &ab, {0, 1, 2, 3, 4, 2147483647}, "ABBBAB"},
      {"only E", &onlyE, {0, 1, 6, 7, 1000, 2147483647}, "EEEEEE"},
      {"all 0", &zeros, {}, "@@@"},
      {"no tables", nullptr, {}, "@@"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    TChosenNumbers numbers(row.Numbers);
    std::string letters;
    for (std::size_t i = 0; i < row.Letters.size(); ++i) letters += DrawLetter(row.Tables, numbers);
    EXPECT_EQ(letters, row.Letters);
    EXPECT_EQ(numbers.Left(), 0u);
  }
}

// Catches a refill that draws for filled slots, fills from the right, or draws more letters
// than there are empty slots.
TEST(TStockTest, FillEmptySlotsDrawsOnlyForEmptySlotsInOrder) {
  std::array<std::pair<char, std::int32_t>, 26> even{};
  for (int i = 0; i < 26; ++i) even[static_cast<std::size_t>(i)] = {static_cast<char>('A' + i), 1};
  const TLetterTables tables = MakeTables({even.begin(), even.end()}, {}, {});
  TStock stock;
  for (int slot = 1; slot <= StockSize; ++slot) stock.SetLetter(slot, "QWERTYU"[slot - 1]);
  stock.SetLetter(2, 0);
  stock.SetLetter(5, 0);
  TChosenNumbers numbers({2, 26 + 7});

  EXPECT_EQ(stock.FillEmptySlots(&tables, numbers), 2);

  EXPECT_EQ(numbers.Used(), 2);
  std::string slots;
  for (int slot = 1; slot <= StockSize; ++slot) slots += stock.SlotText(slot);
  EXPECT_EQ(slots, "QCERHYU");
}

// Catches slot numbering from 0, a swap that loses emptiness, and a caption for an empty
// slot.
TEST(TStockTest, SlotsAreNumberedOneToSeven) {
  TStock stock;
  stock.SetLetter(1, 'K');
  stock.SetLetter(7, 'Z');
  EXPECT_EQ(stock.SlotText(1), "K");
  EXPECT_EQ(stock.SlotText(7), "Z");
  EXPECT_EQ(stock.SlotText(4), "");
  stock.SwapSlots(1, 4);
  EXPECT_TRUE(stock.IsEmpty(1));
  EXPECT_EQ(stock.Letter(4), 'K');
  EXPECT_THROW(stock.Letter(0), std::out_of_range);
  EXPECT_THROW(stock.SetLetter(8, 'A'), std::out_of_range);
  stock.Clear();
  for (int slot = 1; slot <= StockSize; ++slot) EXPECT_TRUE(stock.IsEmpty(slot));
}

}  // namespace
