#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/files/TDictionary.h"
#include "engine/files/TStoredTextList.h"
#include "engine/rules/TGame.h"

inline constexpr const char* GameFileExtension = ".glg";
inline constexpr const char* GameFilePattern = "*.glg";
inline constexpr const char* GameFilterCaption = "Grid lore game (*.glg)";
inline constexpr const char* GameHeaderSection = "GridloreGame";
inline constexpr const char* StockLettersSection = "StockLetters";
inline constexpr const char* MapSection = "Map";
inline constexpr int MaxDictionaryNameLength = 255;

// True when the extension (dot included) is ".glg" in any letter case.
bool IsGameFileExtension(const std::string& extension);

// What the game file (".glg") and the settings file ("Gridlore.ini") hold, both kept in
// stored text lists, and the values of them that belong to no other engine object: the two word options, the
// desktop-link option, the game file name and the file names the game dialogs start at.
//
// The board size, the score, the stock and the cells are the game's; the dictionary name
// is the dictionary's. The callbacks have no guarded block of their own: an exception goes
// to the list's Load or Save, and a bad value is reported by the typed read, which leaves
// Err.ErrorFlag set and goes on.
class TGameAndSettingsFiles {
 public:
  // What the window shows of the records; told at the points where a read changed it.
  class TView {
   public:
    virtual ~TView() = default;
    // The board's ColumnsCount and RowsCount were read: the grid edits show them.
    virtual void ShowBoardSize() = 0;
    // The cell size follows the board size.
    virtual void ShowCellSize() = 0;
    // The word options or the desktop-link option were read.
    virtual void ShowOptions() = 0;
    // The board size takes the numbers in the grid edits (with their warnings).
    virtual void TakeGridEdits() = 0;
  };

  // GameList points at the program's folder; it is only ever loaded and saved under other
  // names. Neither object is owned; both outlive these files.
  TGameAndSettingsFiles(TGame& game, TDictionary& dictionary);
  TGameAndSettingsFiles(const TGameAndSettingsFiles&) = delete;
  TGameAndSettingsFiles& operator=(const TGameAndSettingsFiles&) = delete;

  // Null: nothing is shown.
  void SetView(TView* view) { View = view; }

  bool AddToWordsList = true;
  bool AllowUnknownWords = true;
  bool DesktopLink = true;
  // The current or last game file; at first the games folder followed by "*.glg".
  std::string GameFileName;
  std::string OpenDialogFileName;
  std::string SaveDialogFileName;

  TStoredTextList GameList;
  // Made by MakeSettingsList; null before.
  std::unique_ptr<TStoredTextList> SettingsList;

  // Makes SettingsList for "Gridlore.ini" in the program's folder and loads it.
  void MakeSettingsList();
  // Puts or removes the desktop link to the program; replaceable for tests.
  std::function<void(bool put)> UpdateDesktopLink;
  // Sections of the game file beyond the classic game (a challenge's), read and written
  // after the cells.
  TStoredTextList::TCallback ReadMoreSections;
  TStoredTextList::TCallback WriteMoreSections;

  void ReadGameHeader(TStoredTextList& list);
  void WriteGameHeader(TStoredTextList& list);
  // Throws TRaisedErr ("Too many loose letters.") at an eighth loose cell; that cell stays
  // empty and the cells after it are not read.
  void ReadGame(TStoredTextList& list);
  void WriteGame(TStoredTextList& list);
  void ReadSettings(TStoredTextList& list);
  void WriteSettings(TStoredTextList& list);

 private:
  void ShowBoardSize();

  TGame& Game;
  TDictionary& Dictionary;
  TView* View = nullptr;
};
