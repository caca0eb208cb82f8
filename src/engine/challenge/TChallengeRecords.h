#pragma once

#include <cstdint>
#include <string>

#include "engine/challenge/ChallengeResult.h"
#include "engine/files/TRecords.h"

// The best share of par reached on one board size with one dictionary, or on one deal.
struct TChallengeRecord {
  std::int32_t Share = 0;
  std::int32_t Score = 0;
  std::int32_t Par = 0;
  std::int32_t Deal = 0;
  // The day the record was set, as YYYYMMDD; 0: there is no record.
  std::int32_t Date = 0;
  bool Exists() const { return Date != 0; }
};

// What one result improved.
struct TNewChallengeRecords {
  bool BoardSize = false;
  bool Deal = false;
  bool Any() const { return BoardSize || Deal; }
};

// The challenges' records, kept in the records file beside the classic records, in sections
// of their own that the classic records never read: "English 15x15 challenge" for a
// dictionary and board size and "English 15x15 challenge 20261226" for one deal, each with
// the keys "Share" (whole percent), "Score", "Par", "Deal" and "Date" (YYYYMMDD).
//
// Shares are compared exactly (score against par), not by their rounded percent; an equal
// share is no new record. Bad stored values are reported in place and read as no record,
// as the classic records do.
class TChallengeRecords {
 public:
  // The classic records own the file; they outlive this object.
  explicit TChallengeRecords(TRecords& records) : Records(records) {}

  TChallengeRecord BoardSizeRecord(const std::string& dictionary, int columns, int rows);
  TChallengeRecord DealRecord(const std::string& dictionary, int columns, int rows,
                              std::int32_t deal);
  // Stores what the result improves, marked with the given day (YYYYMMDD), and writes the
  // file. A result that does not count for records (practice, not ended, par unknown) and a
  // dictionary name that cannot be a section name change nothing.
  TNewChallengeRecords NoteResult(const TChallengeResult& result, std::int32_t today);

  // "New challenge record for English, 15 x 15: 91 % of par." and/or "New record for deal
  // 20261226: 91 % of par." (both in one line when both are new); empty when none is new.
  static std::string NewRecordText(const TChallengeResult& result,
                                   const TNewChallengeRecords& improved);

  static std::string BoardSizeSection(const std::string& dictionary, int columns, int rows);
  static std::string DealSection(const std::string& dictionary, int columns, int rows,
                                 std::int32_t deal);

 private:
  TChallengeRecord ReadRecord(const std::string& section);
  void WriteRecord(const std::string& section, const TChallengeRecord& record);

  TRecords& Records;
};
