/*
 * Feeds arbitrary bytes to the INI, words list, dictionary and game readers and returns the first
 * broken property as text. The INI check and the first words list check work in memory; the others
 * write the bytes under fixed names into the program's dictionaries or games folder and load them
 * from there. Those folders must exist and the command line must be set beforehand, and two runs
 * sharing a folder would overwrite each other's input. The file checks also read the global Err,
 * so they depend on the state a load leaves in it.
 */
#include "ReaderChecks.h"

#include <fstream>

#include "base/Err.h"
#include "engine/files/ProgramInfo.h"
#include "engine/files/TDictionary.h"
#include "engine/files/TGameAndSettingsFiles.h"
#include "engine/files/TIniContents.h"
#include "engine/rules/TWordsList.h"

namespace {

// The fixed names are used again for each input, so the old contents must be truncated away.
// Binary mode keeps CR, LF and NUL bytes as given.
bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// Both ends are allowed: 0 and MaxTableValue pass, -1 and MaxTableValue + 1 do not. The lambda is
// generic so that it takes each table whatever its type.
bool InTableRange(const TLetterTables& tables) {
  auto inRange = [](const auto& values) {
    for (const auto value : values) {
      if (value < 0 || value > MaxTableValue) return false;
    }
    return true;
  };
  return inRange(tables.LetterProbabilities) && inRange(tables.LetterScores) &&
         inRange(tables.LengthScores);
}

// Compares with a default-constructed TLetterTables, so the test relies on a new one starting out
// with zeros.
bool AllZero(const TLetterTables& tables) {
  const TLetterTables empty;
  return tables.LetterProbabilities == empty.LetterProbabilities &&
         tables.LetterScores == empty.LetterScores && tables.LengthScores == empty.LengthScores;
}

// What a game holds after a read, for comparing two reads.
std::string GameState(const TGame& game, const TGameAndSettingsFiles& records,
                      const TDictionary& dictionary) {
  const TBoard& board = game.Board();
  std::string state = std::to_string(board.ColumnsCount) + "x" + std::to_string(board.RowsCount) +
                      " " + std::to_string(game.Score()) + " " + dictionary.DictionaryFileName +
                      (records.AddToWordsList ? " add" : "") +
                      (records.AllowUnknownWords ? " allow" : "") + " stock ";
  // Stock slots count from 1, unlike the board's columns, rows and loose letters, which count from
  // 0.
  for (int slot = 1; slot <= StockSize; ++slot) state += game.Stock().Letter(slot);
  state += " loose";
  // Positions go in as listed, so a reread that only reorders the loose letters counts as a
  // difference.
  for (int i = 0; i < board.LooseLettersCount(); ++i) {
    state += " " + std::to_string(board.LooseLetter(i).Column) + "," +
             std::to_string(board.LooseLetter(i).Row);
  }
  state += " cells ";
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column) {
      state += board.Cell(column, row).Letter;
      state += board.Cell(column, row).Loose ? '+' : '-';
    }
  }
  return state;
}

// A game's rules that no file can break.
std::string GameFault(const TGame& game, const TDictionary& dictionary) {
  const TBoard& board = game.Board();
  if (board.ColumnsCount < MinBoardSize || board.ColumnsCount > MaxBoardSize ||
      board.RowsCount < MinBoardSize || board.RowsCount > MaxBoardSize) {
    return "a board size outside 10 to 30";
  }
  if (game.Score() < 0) return "a negative score";
  if (dictionary.DictionaryFileName.size() > MaxDictionaryNameLength) {
    return "a dictionary name over 255 characters";
  }
  if (board.LooseLettersCount() > MaxLooseLetters) return "more than seven loose letters";
  int looseCells = 0;
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column) {
      if (board.Cell(column, row).Loose) ++looseCells;
    }
  }
  // Finds loose cells that the list omits: three loose cells with two listed letters fail here.
  // The loop below tests the other direction, from the list to the board.
  if (looseCells != board.LooseLettersCount()) return "a loose cell outside the list";
  for (int i = 0; i < board.LooseLettersCount(); ++i) {
    const TCellPosition at = board.LooseLetter(i);
    // IsOnBoard comes first so that Cell is asked only for positions on the board.
    if (!board.IsOnBoard(at.Column, at.Row) || !board.Cell(at.Column, at.Row).Loose) {
      return "a listed loose letter that is not a loose cell of the board";
    }
  }
  return {};
}

}  // namespace

std::string CheckIniReader(const std::string& bytes) {
  const TIniContents contents(bytes);
  const std::string text = contents.GetText();
  if (text.find('\0') != std::string::npos) return "a NUL in the written text";
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The index tests come before the neighbour lookups, so a LF at the very start or a CR at the
    // very end is a fault and not a read outside the text.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return "a lone LF in the text";
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
      return "a lone CR in the text";
    }
  }
  // Contents that write nothing at all are accepted; other text must close with two CR LF pairs.
  if (!text.empty() && text.compare(text.size() - 4, 4, "\r\n\r\n") != 0) {
    return "the text does not end with an empty line";
  }
  if (TIniContents(text).GetText() != text) return "the written text reads back differently";
  for (std::size_t i = 0; i < contents.SectionsCount(); ++i) {
    const std::string& name = contents.SectionName(i);
    for (const std::string& line : contents.SectionLines(name)) {
      const std::size_t equals = line.find('=');
      // A line without an equals sign has no key to look up.
      if (equals == std::string::npos) continue;
      // Only the presence of the key is tested, not its value, so a key that stands twice in a
      // section passes. The key is everything before the first equals sign, which for "=x" is an
      // empty key.
      if (!contents.FindValue(name, line.substr(0, equals))) return "a key of the contents is not found";
    }
  }
  return {};
}

std::string CheckWordsListReader(const std::string& bytes) {
  TWordsList list;
  list.SetFromText(bytes);
  if (list.Modified()) return "a freshly read list is marked modified";
  // Separators split text into at most one more piece than there are separators, so two bytes can
  // give three entries at the most.
  if (list.Count() > bytes.size() + 1) return "more entries than bytes";
  for (const std::string& entry : list.Entries()) {
    // The explicit length 3 keeps the NUL in the search set; without it the string would end
    // before the NUL.
    if (entry.find_first_of(std::string("\r\n\0", 3)) != std::string::npos) {
      return "an entry holds a line break or NUL";
    }
  }
  TWordsList again;
  again.SetFromText(list.ToText());
  if (again.Entries() != list.Entries()) return "the written list reads back differently";
  return {};
}

std::string CheckWordsListFile(const std::string& bytes) {
  const std::string folder = GetDictionariesDirectory();
  // The dictionary text is fixed and names the list written below, so a failure of the load points
  // to the words list bytes.
  const std::string dictionaryText = "[Main]\r\nWordsListName=Words\r\n[LetterProbabilities]\r\nA=1\r\n";
  if (!WriteFile(folder + "Words.gld", dictionaryText) ||
      !WriteFile(folder + "Words.txt", bytes)) {
    return "cannot write the words list file";
  }
  TDictionary dictionary;
  try {
    dictionary.LoadDictionary("Words.gld");
  } catch (...) {
    return "a words list failed the dictionary's load";
  }
  if (Err.ErrorFlag) return "the error flag is left set";
  TWordsList inMemory;
  inMemory.SetFromText(bytes);
  // The in-memory read of the same bytes is the reference, for the entries here and for the count
  // shown below.
  if (dictionary.WordsList.Entries() != inMemory.Entries()) {
    return "the file gives other entries than its bytes";
  }
  if (dictionary.WordsInDictionaryLabelText() != inMemory.WordsCountText()) {
    return "the words count shows another number";
  }
  return {};
}

std::string CheckDictionaryReader(const std::string& bytes) {
  const std::string folder = GetDictionariesDirectory();
  if (!WriteFile(folder + "Fuzz.gld", bytes) || !WriteFile(folder + "Fuzz.txt", bytes)) {
    return "cannot write the dictionary file";
  }
  TDictionary dictionary;
  bool failed = false;
  try {
    dictionary.LoadDictionary("Fuzz.gld");
  } catch (const TRaisedErr&) {
    // A refusal by TRaisedErr is a normal outcome for arbitrary bytes. It is remembered because a
    // failed load has to meet further conditions.
    failed = true;
  } catch (...) {
    return "an exception other than TRaisedErr left LoadDictionary";
  }
  // These three conditions hold after a failed load as well as after a successful one, so they
  // come before the split.
  if (Err.ErrorFlag) return "the error flag is left set";
  if (!InTableRange(dictionary.Tables)) return "a table value outside 0 to 1000";
  if (dictionary.DictionaryFileName != "Fuzz.gld") return "the dictionary name was lost";
  if (failed) {
    if (!AllZero(dictionary.Tables)) return "a failed load left table values";
    if (dictionary.WordsList.Count() != 0) return "a failed load left words";
    return {};
  }
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (dictionary.WordsListPath().rfind(folder, 0) != 0) {
    return "the words list path leaves the dictionaries folder";
  }
  if (dictionary.WordsListName.size() > 255) return "a words list name over 255 characters";
  return {};
}

std::string CheckGameReader(const std::string& bytes) {
  const std::string folder = GetGamesDirectory();
  if (!WriteFile(folder + "Fuzz.glg", bytes)) return "cannot write the game file";
  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  // The result is ignored on purpose: the bytes may be refused, but whatever the game holds
  // afterwards must still keep its rules.
  records.GameList.LoadFrom(folder + "Fuzz.glg");
  // A bad value in arbitrary input is no fault, so the flag is cleared here. That lets the check
  // after the second load see only what the written game caused.
  Err.ErrorFlag = false;
  if (std::string fault = GameFault(game, dictionary); !fault.empty()) return fault;
  // Taken before the write, so that a write that changed the game itself would also show up as a
  // difference.
  const std::string state = GameState(game, records, dictionary);
  // What a save writes, without its flush to the disk.
  if (!records.GameList.HasContents()) return "the game list has no contents";
  records.WriteGame(records.GameList);
  if (!WriteFile(folder + "Again.glg", records.GameList.GetContents()->GetText())) {
    return "cannot write the game file again";
  }
  TGame again;
  TDictionary againDictionary;
  TGameAndSettingsFiles againRecords(again, againDictionary);
  // The second load is strict where the first was lenient, since its input is the program's own
  // output: a refusal or a raised flag is now a fault.
  if (!againRecords.GameList.LoadFrom(folder + "Again.glg")) return "the written game fails";
  if (Err.ErrorFlag) return "the written game holds a bad value";
  if (GameState(again, againRecords, againDictionary) != state) {
    return "the written game reads back differently";
  }
  return {};
}
