#pragma once

#include <string>

#include "engine/files/TStoredTextList.h"

inline constexpr const char* OptionsFileName = "GridloreOptions.ini";

// The options of the "&Move" menu, kept in GridloreOptions.ini beside the program (section
// "Options"), never in the settings file. Every option is off until the player turns it on.
// A file that cannot be read is reported by the list ("Failed to load file.") and leaves the
// options off; it is then not written over.
class TOptions {
 public:
  explicit TOptions(std::string fileName);

  // Reads the file. Until then the options are off.
  void Load();
  // Sets the option and writes the file (read first when it was not read yet).
  void SetShowLetterValues(bool show);

  bool ShowLetterValues() const { return LetterValues; }
  const TStoredTextList& List() const { return OptionsList; }

 private:
  TStoredTextList OptionsList;
  bool Loaded = false;
  bool Writable = true;
  bool LetterValues = false;
};
