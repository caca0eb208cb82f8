#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "engine/files/TStoredTextList.h"

inline constexpr const char* RecordsFileName = "GridloreRecords.ini";

// The best score and the best single move reached with one dictionary on one board size.
struct TRecord {
  std::int32_t BestScore = 0;
  std::string BestMoveWord;
  std::int32_t BestMovePoints = 0;
};

// What one move improved.
struct TNewRecords {
  bool BestScore = false;
  bool BestMove = false;
  bool Any() const { return BestScore || BestMove; }
};

// What one NoteMove changed, so that it can be taken back when its move is.
struct TRecordsChange {
  bool Made = false;
  std::string Dictionary;
  int Columns = 0;
  int Rows = 0;
  TRecord Before;
  bool SectionExisted = false;
  // The stored texts of BestScore, BestMoveWord and BestMovePoints, as they were.
  std::array<std::optional<std::string>, 3> StoredBefore;
};

// The records file, GridloreRecords.ini beside the program: one section per dictionary and
// board size ("English 15x15"), with the keys "BestScore", "BestMoveWord" and
// "BestMovePoints". It is read once, and written whenever a move sets a record.
//
// A bad stored value is reported in place by the typed read ("Invalid limits.", "Invalid
// length.") and reads as no record; the error flag is cleared again afterwards, so the game
// goes on. A file that exists but cannot be read is reported by the list ("Failed to load
// file.") and is never written over: the records of that session stay in memory.
class TRecords {
 public:
  explicit TRecords(std::string fileName);

  // Reads the file; the other operations read it first when it was not read yet.
  void Load();
  // The record of a dictionary (its name without extension) and a board size; read from the
  // file the first time it is asked for, then kept.
  TRecord Record(const std::string& dictionary, int columns, int rows);
  // After an accepted move: the game's score now, the word and what the move earned. Stores
  // what it improves and writes the file. A dictionary name that cannot be a section name
  // (empty, or holding control characters) keeps no records.
  // What it changed goes to change, when given.
  TNewRecords NoteMove(const std::string& dictionary, int columns, int rows, std::int32_t score,
                       const std::string& word, std::int32_t points,
                       TRecordsChange* change = nullptr);
  // Takes back what a NoteMove changed, its move being undone: the record is what it was,
  // and the file holds again what it held before (a section the move added is gone).
  void TakeBack(const TRecordsChange& change);

  // What the "Records" command shows: every record in the file's order, or a sentence that
  // there are none.
  std::string RecordsText();
  // The mark of a move that set a record, or empty when it set none.
  static std::string NewRecordText(const std::string& dictionary, int columns, int rows,
                                   const TNewRecords& improved, const TRecord& record);

  static std::string SectionName(const std::string& dictionary, int columns, int rows);
  const TStoredTextList& List() const { return RecordsList; }
  // The file's list, read first when it was not read yet, for other records kept in the same
  // file (the challenges'); SaveList writes it, unless the file could not be read.
  TStoredTextList& SharedList();
  void SaveList();

 private:
  using TKey = std::tuple<std::string, int, int>;
  TRecord ReadRecord(const std::string& section);
  void EnsureLoaded();

  TStoredTextList RecordsList;
  bool Loaded = false;
  bool Writable = true;
  std::map<TKey, TRecord> Known;
};
