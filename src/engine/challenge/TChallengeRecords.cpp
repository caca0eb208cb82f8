/*
 * Keeps the best results in the list shared with the classic records, one section per dictionary
 * and board size and one per deal. NoteResult reads both old records, compares shares, writes what
 * improved and saves the file once; NewRecordText then turns its answer into a message. A record
 * counts as present by its date alone.
 */
#include "TChallengeRecords.h"

#include "base/Err.h"
#include "engine/rules/Scoring.h"

namespace {

// Refuses an empty name and control characters such as a line break, which do not fit into a
// section's heading.
bool CanNameSection(const std::string& dictionary) {
  if (dictionary.empty()) return false;
  for (const char c : dictionary) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and names with
    // accented letters would be refused.
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// score / par as a fraction; a par of 0 is a share of one.
bool BetterShare(std::int32_t score, std::int32_t par, const TChallengeRecord& record) {
  if (!record.Exists()) return true;
  const std::int64_t num = par > 0 ? score : 1;
  const std::int64_t den = par > 0 ? par : 1;
  const std::int64_t oldNum = record.Par > 0 ? record.Score : 1;
  const std::int64_t oldDen = record.Par > 0 ? record.Par : 1;
  // Multiplying crosswise compares the fractions without rounding, and 64 bits hold the products.
  // 413 of 456 beats 412 of 455, since 413 * 455 = 187915 exceeds 412 * 456 = 187872, though both
  // show as 91 %.
  return num * oldDen > oldNum * den;
}

std::string SizeText(const std::string& dictionary, int columns, int rows) {
  return dictionary + ", " + std::to_string(columns) + " x " + std::to_string(rows);
}

}  // namespace

std::string TChallengeRecords::BoardSizeSection(const std::string& dictionary, int columns,
                                                int rows) {
  // The suffix keeps these sections apart from the classic ones. DealSection builds on this name,
  // so a change here would lose sight of both kinds of stored records.
  return TRecords::SectionName(dictionary, columns, rows) + " challenge";
}

std::string TChallengeRecords::DealSection(const std::string& dictionary, int columns, int rows,
                                           std::int32_t deal) {
  return BoardSizeSection(dictionary, columns, rows) + " " + std::to_string(deal);
}

TChallengeRecord TChallengeRecords::ReadRecord(const std::string& section) {
  TStoredTextList& list = Records.SharedList();
  TChallengeRecord record;
  list.ReadInt(section, "Share", 0, MaxScore, record.Share);
  list.ReadInt(section, "Score", 0, MaxScore, record.Score);
  list.ReadInt(section, "Par", 0, MaxScore, record.Par);
  list.ReadInt(section, "Deal", 0, MaxDealNumber, record.Deal);
  // The largest deal number has eight digits, so it also serves as the limit for a date written
  // YYYYMMDD.
  list.ReadInt(section, "Date", 0, MaxDealNumber, record.Date);
  // Reported in place already; the records are no reason for the game to fail.
  Err.ErrorFlag = false;
  return record;
}

// Changes the list in memory; the caller has to save it.
void TChallengeRecords::WriteRecord(const std::string& section, const TChallengeRecord& record) {
  TStoredTextList& list = Records.SharedList();
  list.WriteInt(section, "Share", record.Share);
  list.WriteInt(section, "Score", record.Score);
  list.WriteInt(section, "Par", record.Par);
  list.WriteInt(section, "Deal", record.Deal);
  list.WriteInt(section, "Date", record.Date);
}

TChallengeRecord TChallengeRecords::BoardSizeRecord(const std::string& dictionary, int columns,
                                                    int rows) {
  if (!CanNameSection(dictionary)) return {};
  return ReadRecord(BoardSizeSection(dictionary, columns, rows));
}

TChallengeRecord TChallengeRecords::DealRecord(const std::string& dictionary, int columns,
                                               int rows, std::int32_t deal) {
  if (!CanNameSection(dictionary)) return {};
  return ReadRecord(DealSection(dictionary, columns, rows, deal));
}

TNewChallengeRecords TChallengeRecords::NoteResult(const TChallengeResult& result,
                                                   std::int32_t today) {
  TNewChallengeRecords improved;
  const TDeal& deal = result.Deal;
  // A cancelled par stops here, so its partial score never becomes a record.
  if (!result.CountsForRecords() || !CanNameSection(deal.Dictionary)) return improved;
  // The values follow the field order of TChallengeRecord; all are 32-bit integers, so a swapped
  // pair would still compile. The day must not be 0, or the stored record would read as none.
  const TChallengeRecord record{result.SharePercent, result.Score, result.Par, deal.Number, today};
  if (BetterShare(result.Score, result.Par,
                  BoardSizeRecord(deal.Dictionary, deal.Columns, deal.Rows))) {
    improved.BoardSize = true;
    WriteRecord(BoardSizeSection(deal.Dictionary, deal.Columns, deal.Rows), record);
  }
  // Judged apart from the board size: a result can be the best on its deal and still fall short of
  // the best on that size.
  if (BetterShare(result.Score, result.Par,
                  DealRecord(deal.Dictionary, deal.Columns, deal.Rows, deal.Number))) {
    improved.Deal = true;
    WriteRecord(DealSection(deal.Dictionary, deal.Columns, deal.Rows, deal.Number), record);
  }
  if (improved.Any()) Records.SaveList();
  return improved;
}

std::string TChallengeRecords::NewRecordText(const TChallengeResult& result,
                                             const TNewChallengeRecords& improved) {
  const std::string share = std::to_string(result.SharePercent) + " % of par.";
  std::string text;
  if (improved.BoardSize) {
    text = "New challenge record for " +
           SizeText(result.Deal.Dictionary, result.Deal.Columns, result.Deal.Rows) + ": " + share;
  }
  if (improved.Deal) {
    // The space parts the two sentences when both records are new.
    if (!text.empty()) text += " ";
    text += "New record for deal " + std::to_string(result.Deal.Number) + ": " + share;
  }
  return text;
}
