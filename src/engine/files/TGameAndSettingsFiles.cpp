/*
 * Moves the running game and the player's settings between the engine objects and two stored text
 * lists. Each list calls back into a read or write method here when it loads or saves, and both
 * kinds of file share one header step for the board size, dictionary name and word options. Order
 * matters when a game is read: the header fixes the board size first, and the cells are then
 * numbered by that size. The view, when there is one, is told as the values come in.
 */
#include "TGameAndSettingsFiles.h"

#include <array>
#include <limits>

#include "base/PathText.h"
#include "base/Text.h"
#include "engine/files/DesktopLinkSetting.h"
#include "engine/files/ProgramInfo.h"
#include "platform/Paths.h"
#include "platform/Program.h"

namespace {

constexpr std::int32_t MaxStoredScore = std::numeric_limits<std::int32_t>::max();
// A path as long as the platform allows, its terminator not counted.
constexpr int MaxGameTitleLength = static_cast<int>(MaxPathLength) - 1;

// "L0" .. "L899" and "S0" .. "S899", made once.
struct TCellKeys {
  std::array<std::string, MaxBoardSize * MaxBoardSize> Letter;
  std::array<std::string, MaxBoardSize * MaxBoardSize> Loose;
  TCellKeys() {
    for (std::size_t n = 0; n < Letter.size(); ++n) {
      Letter[n] = "L" + std::to_string(n);
      Loose[n] = "S" + std::to_string(n);
    }
  }
};

// Built on the first call and kept, so that reading or writing a board makes no new key strings.
const TCellKeys& CellKeys() {
  static const TCellKeys keys;
  return keys;
}

const char* const StockKeys[StockSize] = {"1", "2", "3", "4", "5", "6", "7"};

}  // namespace

bool IsGameFileExtension(const std::string& extension) {
  return SameTextAnsi(extension, GameFileExtension);
}

TGameAndSettingsFiles::TGameAndSettingsFiles(TGame& game, TDictionary& dictionary)
    : GameList(GetProgramDirectory()),
      UpdateDesktopLink(PutDesktopLink),
      Game(game),
      Dictionary(dictionary) {
  // The callbacks hold this object's address, so it must stay where it was made.
  GameList.OnLoad = [this](TStoredTextList& list) { ReadGame(list); };
  GameList.OnSave = [this](TStoredTextList& list) { WriteGame(list); };
}

void TGameAndSettingsFiles::MakeSettingsList() {
  SettingsList =
      std::make_unique<TStoredTextList>(AddPathDelimiter(GetProgramDirectory()) + SettingsFileName);
  // Both callbacks are set before Load, because the settings reach ReadSettings only through
  // OnLoad.
  SettingsList->OnLoad = [this](TStoredTextList& list) { ReadSettings(list); };
  SettingsList->OnSave = [this](TStoredTextList& list) { WriteSettings(list); };
  SettingsList->Load();
}

void TGameAndSettingsFiles::ShowBoardSize() {
  if (View != nullptr) View->ShowBoardSize();
}

// Both files write to the same fields here, so loading a game also changes what the next save of
// the settings stores.
void TGameAndSettingsFiles::ReadGameHeader(TStoredTextList& list) {
  TBoard& board = Game.Board();
  list.ReadInt(GameHeaderSection, "ColumnsCount", MinBoardSize, MaxBoardSize, board.ColumnsCount);
  // The view is told after each number, so at this call it can see the new column count beside the
  // old row count.
  ShowBoardSize();
  list.ReadInt(GameHeaderSection, "RowsCount", MinBoardSize, MaxBoardSize, board.RowsCount);
  ShowBoardSize();
  if (View != nullptr) View->ShowCellSize();
  list.ReadText(GameHeaderSection, "LastDictionaryName", MaxDictionaryNameLength,
                Dictionary.DictionaryFileName, false);
  Dictionary.ShowDictionary();
  list.ReadBool(GameHeaderSection, "AddToWordsList", AddToWordsList);
  list.ReadBool(GameHeaderSection, "AllowUnknownWords", AllowUnknownWords);
  if (View != nullptr) View->ShowOptions();
}

void TGameAndSettingsFiles::WriteGameHeader(TStoredTextList& list) {
  const TBoard& board = Game.Board();
  list.WriteInt(GameHeaderSection, "ColumnsCount", board.ColumnsCount);
  list.WriteInt(GameHeaderSection, "RowsCount", board.RowsCount);
  list.WriteText(GameHeaderSection, "LastDictionaryName", Dictionary.DictionaryFileName);
  list.WriteBool(GameHeaderSection, "AddToWordsList", AddToWordsList);
  list.WriteBool(GameHeaderSection, "AllowUnknownWords", AllowUnknownWords);
}

void TGameAndSettingsFiles::ReadGame(TStoredTextList& list) {
  ReadGameHeader(list);
  // Starts as the current score, so a read that stores nothing leaves the score as it was.
  std::int32_t score = Game.Score();
  list.ReadInt(GameHeaderSection, "Score", 0, MaxStoredScore, score);
  Game.SetScore(score);
  for (int slot = 1; slot <= StockSize; ++slot) {
    // Starts at 0, so a slot for which nothing is read is set to 0 and keeps no letter of the game
    // before. Slots count from 1, the key array from 0.
    char letter = 0;
    list.ReadChar(StockLettersSection, StockKeys[slot - 1], letter);
    Game.Stock().SetLetter(slot, letter);
  }
  TBoard& board = Game.Board();
  // Must follow the header, which sets both counts, and come before the first cell is placed.
  board.ClearBoard(board.ColumnsCount, board.RowsCount);
  const TCellKeys& keys = CellKeys();
  // Cells are numbered row by row at the current width: with 10 columns, column 3 of row 2 is
  // number 23, kept under "L23" and "S23". WriteGame must count the same way.
  std::size_t n = 0;
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column, ++n) {
      char letter = 0;
      bool loose = false;
      list.ReadChar(MapSection, keys.Letter[n], letter);
      list.ReadBool(MapSection, keys.Loose[n], loose);
      // A cell that cannot be listed as loose is not taken, so that no loose letter lies
      // on the board outside the list.
      if (loose) board.AddLooseLetter(column, row);
      board.Cell(column, row) = TBoardCell{letter, loose};
    }
  }
  if (ReadMoreSections) ReadMoreSections(list);
}

void TGameAndSettingsFiles::WriteGame(TStoredTextList& list) {
  WriteGameHeader(list);
  list.WriteInt(GameHeaderSection, "Score", Game.Score());
  for (int slot = 1; slot <= StockSize; ++slot) {
    list.WriteChar(StockLettersSection, StockKeys[slot - 1], Game.Stock().Letter(slot));
  }
  // Drops the cells of an earlier, larger board. After a 15 by 15 board, a 10 by 10 one writes
  // only numbers 0 to 99 and would leave 100 to 224 behind.
  list.EraseSection(MapSection);
  const TBoard& board = Game.Board();
  const TCellKeys& keys = CellKeys();
  std::size_t n = 0;
  for (int row = 0; row < board.RowsCount; ++row) {
    for (int column = 0; column < board.ColumnsCount; ++column, ++n) {
      const TBoardCell& cell = board.Cell(column, row);
      list.WriteChar(MapSection, keys.Letter[n], cell.Letter);
      list.WriteBool(MapSection, keys.Loose[n], cell.Loose);
    }
  }
  if (WriteMoreSections) WriteMoreSections(list);
}

void TGameAndSettingsFiles::ReadSettings(TStoredTextList& list) {
  list.ReadBool(GameHeaderSection, "DesktopLink", DesktopLink);
  if (View != nullptr) View->ShowOptions();
  ReadGameHeader(list);
  if (View != nullptr) View->ShowCellSize();
  list.ReadText(GameHeaderSection, "LastGameTitle", MaxGameTitleLength, GameFileName, false);
  OpenDialogFileName = GameFileName;
  SaveDialogFileName = GameFileName;
}

void TGameAndSettingsFiles::WriteSettings(TStoredTextList& list) {
  list.WriteBool(GameHeaderSection, "DesktopLink", DesktopLink);
  // Runs at every save of the settings, whether or not the option changed.
  if (UpdateDesktopLink) UpdateDesktopLink(DesktopLink);
  // Comes before the header is written, so that the numbers in the grid edits are the ones stored.
  if (View != nullptr) View->TakeGridEdits();
  WriteGameHeader(list);
  list.WriteText(GameHeaderSection, "LastGameTitle", GameFileName);
}
