/*
 * Saves a challenge as one section of a stored text list and rebuilds it from there. Each move
 * becomes a numbered key holding seven comma-separated fields, which MoveText writes and ParseMove
 * checks, so the two must change together. Reading tolerates damaged moves by skipping them and
 * marking the challenge as practice.
 */
#include "ChallengeFileSection.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/challenge/TDeal.h"
#include "engine/files/TIniContents.h"
#include "engine/rules/Scoring.h"
#include "engine/rules/TBoard.h"

namespace {

// More letters than any deal holds, and more turns than any deal allows.
constexpr int MaxDrawnLength = 1000;
constexpr int MaxMoves = 1000;
constexpr int MaxMoveLength = 2 * MaxBoardSize + 64;

std::string MoveKey(int n) { return "Move" + std::to_string(n); }

std::string MoveText(const TChallengeMove& move) {
  // The empty fields keep an exchange at seven fields, so the best score is last for both kinds of
  // move.
  if (move.Exchange) return "X,,,,,0," + std::to_string(move.BestScore);
  // A word gives for instance "W,CAT,7,4,DF,10,24": column 7, row 4, vertical, flipped, score 10,
  // best score 24.
  return "W," + move.Word + "," + std::to_string(move.Column) + "," + std::to_string(move.Row) +
         "," + (move.Vertical ? "D" : "A") + (move.Flipped ? "F" : "") + "," +
         std::to_string(move.Score) + "," + std::to_string(move.BestScore);
}

// Keeps empty fields, so "a,,b" gives three and an empty text gives one. The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (;;) {
    const auto comma = text.find(',');
    fields.push_back(text.substr(0, comma));
    if (comma == std::string_view::npos) return fields;
    text.remove_prefix(comma + 1);
  }
}

bool ParseInt(std::string_view text, std::int32_t minimum, std::int32_t maximum,
              std::int32_t& value) {
  std::int32_t parsed = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The number must fill the whole field: "12x", an empty field and a leading space or "+" all
  // fail, and value is then left unchanged.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (parsed < minimum || parsed > maximum) return false;
  value = parsed;
  return true;
}

// May leave move partly filled when it returns false, so the caller has to discard it then.
bool ParseMove(const std::string& text, TChallengeMove& move) {
  const std::vector<std::string_view> fields = SplitFields(text);
  if (fields.size() != 7) return false;
  if (!ParseInt(fields[6], 0, MaxScore, move.BestScore)) return false;
  if (fields[0] == "X") {
    // The other fields of an exchange are not examined.
    move.Exchange = true;
    return true;
  }
  if (fields[0] != "W" || fields[1].empty()) return false;
  move.Word = std::string(fields[1]);
  std::int32_t column = 0;
  std::int32_t row = 0;
  if (!ParseInt(fields[2], 0, MaxBoardSize - 1, column) ||
      !ParseInt(fields[3], 0, MaxBoardSize - 1, row)) {
    return false;
  }
  move.Column = column;
  move.Row = row;
  const std::string_view direction = fields[4];
  if (direction == "A" || direction == "AF") {
    move.Vertical = false;
  } else if (direction == "D" || direction == "DF") {
    move.Vertical = true;
  } else {
    return false;
  }
  // Only four directions get this far, and the two-letter ones are those ending in "F".
  move.Flipped = direction.size() == 2;
  return ParseInt(fields[5], 0, MaxScore, move.Score);
}

}  // namespace

void WriteChallengeSection(TStoredTextList& list, const TSavedChallenge* challenge) {
  // Erasing first removes old move keys beyond the new count, and makes a null challenge delete
  // the section.
  list.EraseSection(ChallengeSection);
  if (challenge == nullptr) return;
  list.WriteInt(ChallengeSection, "Deal", challenge->Deal);
  list.WriteText(ChallengeSection, "Drawn", challenge->Drawn);
  list.WriteBool(ChallengeSection, "Practice", challenge->Practice);
  list.WriteInt(ChallengeSection, "End", static_cast<std::int32_t>(challenge->End));
  list.WriteInt(ChallengeSection, "Moves", static_cast<std::int32_t>(challenge->Moves.size()));
  int n = 0;
  for (const TChallengeMove& move : challenge->Moves) {
    // The increment comes first, so keys start at "Move1", as the reading loop expects.
    list.WriteText(ChallengeSection, MoveKey(++n), MoveText(move));
  }
}

std::optional<TSavedChallenge> ReadChallengeSection(TStoredTextList& list) {
  // A classic game file has no deal: nothing to read, and nothing to report.
  const TIniContents* contents = list.GetContents();
  if (contents == nullptr || !contents->FindValue(ChallengeSection, "Deal").has_value()) {
    return std::nullopt;
  }
  std::int32_t deal = 0;
  list.ReadInt(ChallengeSection, "Deal", MinDealNumber, MaxDealNumber, deal);
  if (!IsDealNumber(deal)) return std::nullopt;
  TSavedChallenge saved;
  saved.Deal = deal;
  list.ReadText(ChallengeSection, "Drawn", MaxDrawnLength, saved.Drawn, true);
  list.ReadBool(ChallengeSection, "Practice", saved.Practice);
  std::int32_t end = 0;
  // The upper bound is EndedByPlayer, so an enumerator placed after it needs this bound raised as
  // well.
  list.ReadInt(ChallengeSection, "End", 0, static_cast<std::int32_t>(TChallengeEnd::EndedByPlayer),
               end);
  saved.End = static_cast<TChallengeEnd>(end);
  std::int32_t count = 0;
  list.ReadInt(ChallengeSection, "Moves", 0, MaxMoves, count);
  for (int n = 1; n <= count; ++n) {
    std::string text;
    list.ReadText(ChallengeSection, MoveKey(n), MaxMoveLength, text, true);
    TChallengeMove move;
    if (!ParseMove(text, move)) {
      // One unreadable move doesn't lose the rest, but the result no longer counts as a full
      // record.
      saved.Practice = true;
      continue;
    }
    // Turns are not stored but numbered from the moves kept: if "Move2" of three is unreadable,
    // "Move3" becomes turn 2.
    move.Turn = static_cast<int>(saved.Moves.size()) + 1;
    saved.Moves.push_back(std::move(move));
  }
  return saved;
}
