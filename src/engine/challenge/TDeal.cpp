/*
 * Turns a deal number and a board size into a repeatable run of letters and hands them out to the
 * stock. DealLetters builds the whole bag in advance from a generator of its own, so later refills
 * draw nothing at random. DrawFromBag only moves a cursor that the caller keeps from one refill to
 * the next.
 */
#include "TDeal.h"

#include "engine/rules/TMath.h"
#include "engine/rules/TStock.h"

bool IsDealNumber(std::int64_t number) {
  return number >= MinDealNumber && number <= MaxDealNumber;
}

std::int32_t DealNumberOfDate(int year, int month, int day) {
  return year * 10000 + month * 100 + day;
}

std::int32_t DealNumberOfDate(TDateTime date) {
  const TCalendarTime calendar = DecodeDateTime(date);
  return DealNumberOfDate(calendar.Year, calendar.Month, calendar.Day);
}

int ChallengeBagSize(int columns, int rows) {
  const long cells = static_cast<long>(columns) * rows;
  // (100 cells, 50 letters) - (225, 100) - (900, 200); rounded halves up.
  if (cells <= 225) return static_cast<int>(50 + ((cells - 100) * 50 * 2 + 125) / (125 * 2));
  // Doubling both sides and adding the divisor does the rounding: 20 x 20 has 400 cells, (35000 +
  // 675) / 1350 = 26, so 126 letters.
  return static_cast<int>(100 + ((cells - 225) * 100 * 2 + 675) / (675 * 2));
}

std::string DealLetters(const TDeal& deal, const TLetterTables* tables) {
  TMath generator(static_cast<std::uint32_t>(deal.Number));
  const int count = ChallengeBagSize(deal.Columns, deal.Rows);
  std::string letters;
  letters.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) letters += DrawLetter(tables, generator);
  return letters;
}

void DrawFromBag(TStock& stock, const std::string& bag, std::size_t& drawn) {
  for (int slot = 1; slot <= StockSize && drawn < bag.size(); ++slot) {
    if (stock.IsEmpty(slot)) stock.SetLetter(slot, bag[drawn++]);
  }
}

bool StockSlotsEmpty(const TStock& stock) {
  for (int slot = 1; slot <= StockSize; ++slot) {
    if (!stock.IsEmpty(slot)) return false;
  }
  return true;
}

std::string ChallengeCaption(std::int32_t dealNumber) {
  return "Challenge " + std::to_string(dealNumber);
}
