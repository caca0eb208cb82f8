#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "engine/rules/TLetterTables.h"

class TStock;

inline constexpr std::int32_t MinDealNumber = 1;
inline constexpr std::int32_t MaxDealNumber = 99999999;

// One challenge: the deal number, the dictionary (its name without extension, as the records
// name it) and the board size. The same three give the same letters in the same order.
struct TDeal {
  std::int32_t Number = MinDealNumber;
  std::string Dictionary;
  int Columns = 15;
  int Rows = 15;
  friend bool operator==(const TDeal&, const TDeal&) = default;
};

bool IsDealNumber(std::int64_t number);
// The deal of a calendar day: the date as YYYYMMDD (26 December 2026 is 20261226).
std::int32_t DealNumberOfDate(int year, int month, int day);
std::int32_t DealNumberOfDate(TDateTime date);

// How many letters a deal holds in all, the first seven stock letters included: 50 on
// 10 x 10, 100 on 15 x 15, 200 on 30 x 30, and in between by the number of cells along the
// two straight lines through those points, rounded to the nearest letter.
int ChallengeBagSize(int columns, int rows);

// The deal's letters in drawing order: ChallengeBagSize letters, drawn by the tables' letter
// probabilities from the program's generator seeded with the deal number (and nothing else
// drawing from it in between). With all probabilities 0 every letter is the character below
// "A", as a classic draw gives then.
std::string DealLetters(const TDeal& deal, const TLetterTables* tables);
// Fills the empty stock slots, lowest first, with the bag's letters from drawn on, moving
// drawn past them; stops when the bag runs out.
void DrawFromBag(TStock& stock, const std::string& bag, std::size_t& drawn);
// True when no slot of the stock holds a letter.
bool StockSlotsEmpty(const TStock& stock);

// "Challenge 20261226": what the title says while the challenge runs.
std::string ChallengeCaption(std::int32_t dealNumber);
