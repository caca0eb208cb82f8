/*
 * Keeps the best score and the best single move for each pairing of dictionary and board size,
 * with the map Known in front of the stored list. A lookup is answered from the map and goes to
 * the list only the first time a key is asked for. NoteMove changes the map, then the list, then
 * the file, and can fill a TRecordsChange from which TakeBack restores all three. Known and
 * RecordsList must therefore change together. When the file could not be read, the map alone
 * carries the records and SaveList does nothing.
 */
#include "TRecords.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Err.h"
#include "base/Text.h"
#include "engine/rules/Scoring.h"
#include "engine/rules/TBoard.h"

namespace {

// A word on the board is at most as long as the board.
constexpr int MaxRecordWordLength = MaxBoardSize;

// A control character such as a line break would split the section's header line in the file. The
// cast matters where char is signed: a byte from 0x80 up would otherwise be negative and count as
// below 0x20.
bool CanNameSection(const std::string& dictionary) {
  if (dictionary.empty()) return false;
  for (const char c : dictionary) {
    if (static_cast<unsigned char>(c) < 0x20) return false;
  }
  return true;
}

// "English 15x15" -> ("English", 15, 15); false for other section names.
bool ParseSectionName(const std::string& name, std::string& dictionary, int& columns, int& rows) {
  // The last space is the separator, so a dictionary name may hold spaces itself: "My Words 15x15"
  // gives "My Words". A space at position 0 would leave an empty name.
  const auto space = name.rfind(' ');
  if (space == std::string::npos || space == 0) return false;
  const std::string size = name.substr(space + 1);
  const auto x = size.find('x');
  if (x == std::string::npos) return false;
  // std::stoi throws on text without a number and on one too large for int. It also stops quietly
  // at the first foreign character, which the checks of used catch: in "15x15b" it uses 2 of 3
  // characters, so the name is refused. On a false result columns and rows may already be
  // overwritten.
  try {
    std::size_t used = 0;
    columns = std::stoi(size.substr(0, x), &used);
    if (used != x) return false;
    rows = std::stoi(size.substr(x + 1), &used);
    if (used != size.size() - x - 1) return false;
  } catch (const std::exception&) {
    return false;
  }
  dictionary = name.substr(0, space);
  return columns >= MinBoardSize && columns <= MaxBoardSize && rows >= MinBoardSize &&
         rows <= MaxBoardSize;
}

constexpr const char* BestScoreKey = "BestScore";
constexpr const char* BestMoveWordKey = "BestMoveWord";
constexpr const char* BestMovePointsKey = "BestMovePoints";
// The order is shared with StoredBefore in TRecordsChange and with asRead in TakeBack, which are
// matched to these keys by index. Reordering one means reordering all three.
constexpr std::array<const char*, 3> RecordKeys{BestScoreKey, BestMoveWordKey, BestMovePointsKey};

std::string MoveText(const TRecord& record) {
  return "best move \"" + record.BestMoveWord + "\", " + std::to_string(record.BestMovePoints) +
         " points";
}

std::string SizeText(const std::string& dictionary, int columns, int rows) {
  return dictionary + ", " + std::to_string(columns) + " x " + std::to_string(rows);
}

}  // namespace

TRecords::TRecords(std::string fileName) : RecordsList(std::move(fileName)) {}

std::string TRecords::SectionName(const std::string& dictionary, int columns, int rows) {
  return dictionary + " " + std::to_string(columns) + "x" + std::to_string(rows);
}

void TRecords::Load() {
  Known.clear();
  // Set even when the read fails, so that a bad file is reported once and not again by each later
  // operation.
  Loaded = true;
  Writable = RecordsList.Load();
}

void TRecords::EnsureLoaded() {
  if (!Loaded) Load();
}

TStoredTextList& TRecords::SharedList() {
  EnsureLoaded();
  return RecordsList;
}

void TRecords::SaveList() {
  if (Writable) RecordsList.Save(false);
}

TRecord TRecords::ReadRecord(const std::string& section) {
  TRecord record;
  // The record starts out as zeros and an empty word, and a refused or missing value leaves its
  // field so. The three reads are independent: a bad word does not cost the best score.
  RecordsList.ReadInt(section, BestScoreKey, 0, MaxScore, record.BestScore);
  RecordsList.ReadText(section, BestMoveWordKey, MaxRecordWordLength, record.BestMoveWord, true);
  RecordsList.ReadInt(section, BestMovePointsKey, 0, MaxScore, record.BestMovePoints);
  // Reported in place already; the records are no reason for the game to fail.
  Err.ErrorFlag = false;
  return record;
}

TRecord TRecords::Record(const std::string& dictionary, int columns, int rows) {
  EnsureLoaded();
  const TKey key{dictionary, columns, rows};
  const auto known = Known.find(key);
  if (known != Known.end()) return known->second;
  TRecord record;
  // A dictionary that cannot name a section gets the empty record without a look at the list.
  if (CanNameSection(dictionary)) record = ReadRecord(SectionName(dictionary, columns, rows));
  // Empty records are kept too, so a bad stored value is reported on the first request only.
  Known[key] = record;
  return record;
}

TNewRecords TRecords::NoteMove(const std::string& dictionary, int columns, int rows,
                               std::int32_t score, const std::string& word, std::int32_t points,
                               TRecordsChange* change) {
  EnsureLoaded();
  // Cleared before any early return, so a change object used for an earlier move cannot make
  // TakeBack act on that move again.
  if (change != nullptr) *change = {};
  TNewRecords improved;
  if (!CanNameSection(dictionary)) return improved;
  TRecord record = Record(dictionary, columns, rows);
  const TRecord before = record;
  const std::string section = SectionName(dictionary, columns, rows);
  // Only a strictly higher value counts, so equalling a record keeps the older one, and 0 never
  // sets one. With a record of 120 and "CAT" for 30, a move that brings the score to 125 and earns
  // 18 improves the best score alone.
  if (score > record.BestScore) {
    improved.BestScore = true;
    record.BestScore = score;
  }
  if (points > record.BestMovePoints) {
    improved.BestMove = true;
    record.BestMoveWord = word;
    record.BestMovePoints = points;
  }
  // Without an improvement the file is not written, and change still says that nothing was made.
  if (!improved.Any()) return improved;
  if (change != nullptr) {
    change->Made = true;
    change->Dictionary = dictionary;
    change->Columns = columns;
    change->Rows = rows;
    change->Before = before;
    // The stored texts must be taken before the writes below replace them, and copied, because
    // FindValue gives only a view into the contents. A key that is missing stays nullopt.
    if (const TIniContents* contents = RecordsList.GetContents()) {
      change->SectionExisted = contents->HasSection(section);
      for (std::size_t i = 0; i < RecordKeys.size(); ++i) {
        if (const auto stored = contents->FindValue(section, RecordKeys[i])) {
          change->StoredBefore[i] = std::string(*stored);
        }
      }
    }
  }
  Known[{dictionary, columns, rows}] = record;
  // All three keys are written, also the ones that did not improve, so the section ends up
  // complete: 125, "CAT" and 30 in the example above.
  RecordsList.WriteInt(section, BestScoreKey, record.BestScore);
  RecordsList.WriteText(section, BestMoveWordKey, record.BestMoveWord);
  RecordsList.WriteInt(section, BestMovePointsKey, record.BestMovePoints);
  SaveList();
  return improved;
}

void TRecords::TakeBack(const TRecordsChange& change) {
  if (!change.Made) return;
  EnsureLoaded();
  // Before is the whole earlier record, so several changes to one key must be taken back newest
  // first. After 100, 120, 150, undoing the older change first would give 100 and then 120.
  Known[{change.Dictionary, change.Columns, change.Rows}] = change.Before;
  const std::string section = SectionName(change.Dictionary, change.Columns, change.Rows);
  if (!change.SectionExisted) {
    RecordsList.EraseSection(section);
  } else {
    // A key the section lacked is written as it read.
    const std::array<std::string, 3> asRead{std::to_string(change.Before.BestScore),
                                            change.Before.BestMoveWord,
                                            std::to_string(change.Before.BestMovePoints)};
    // The raw texts go back, not the values read from them, so a stored "abc" that had read as 0
    // is "abc" again.
    for (std::size_t i = 0; i < RecordKeys.size(); ++i) {
      RecordsList.WriteText(section, RecordKeys[i], change.StoredBefore[i].value_or(asRead[i]));
    }
  }
  SaveList();
}

std::string TRecords::RecordsText() {
  EnsureLoaded();
  // The file's sections in order, then what this session keeps only in memory.
  std::vector<TKey> keys;
  const TIniContents* contents = RecordsList.GetContents();
  const std::size_t count = contents != nullptr ? contents->SectionsCount() : 0;
  for (std::size_t i = 0; i < count; ++i) {
    TKey key;
    if (!ParseSectionName(contents->SectionName(i), std::get<0>(key), std::get<1>(key),
                          std::get<2>(key))) {
      continue;
    }
    // Different section names can parse to the same key, as "English 15x15" and "English 015x15"
    // do. The key is listed once, and Record then reads the section spelled the way SectionName
    // spells it.
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  }
  for (const auto& known : Known) {
    if (std::find(keys.begin(), keys.end(), known.first) == keys.end()) {
      keys.push_back(known.first);
    }
  }
  std::string text;
  // Record may add entries to Known, which is why the keys were first gathered in a vector of
  // their own.
  for (const auto& [dictionary, columns, rows] : keys) {
    const TRecord record = Record(dictionary, columns, rows);
    // Known also holds empty records, from lookups that found nothing or from moves taken back;
    // they are no records to show.
    if (record.BestScore == 0 && record.BestMovePoints == 0) continue;
    text += "\n* " + SizeText(dictionary, columns, rows) + ": best score " +
            std::to_string(record.BestScore) + "; " + MoveText(record) + ".";
  }
  if (text.empty()) return "There are no records yet.";
  return "Records:\n" + text;
}

std::string TRecords::NewRecordText(const std::string& dictionary, int columns, int rows,
                                    const TNewRecords& improved, const TRecord& record) {
  // The record passed in must be the one after the move, since its values are printed. With both
  // improved the text reads: New records for English, 15 x 15: best score 125; best move "CAT", 30
  // points.
  if (!improved.Any()) return {};
  std::string text =
      (improved.BestScore && improved.BestMove ? "New records for " : "New record for ") +
      SizeText(dictionary, columns, rows) + ": ";
  if (improved.BestScore) text += "best score " + std::to_string(record.BestScore);
  if (improved.BestScore && improved.BestMove) text += "; ";
  if (improved.BestMove) text += MoveText(record);
  return text + ".";
}
