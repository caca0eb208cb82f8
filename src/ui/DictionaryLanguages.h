#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A dictionary of the dictionaries folder as the "Language" submenu lists it.
struct TDictionaryChoice {
  std::string FileName;  // with extension, no folder
  std::string Name;      // UTF-8: the "Language" key of "Main", or the file's base name
};

// Dictionary files are a few hundred bytes; a bigger one is listed by its file name.
inline constexpr std::uint64_t MaxDictionaryHeadBytes = 64 * 1024;

// The "Language" key of the text's "Main" section, trimmed; "" when it has none. Only the
// lines up to the next section are looked at.
std::string DictionaryLanguageKey(const std::string& text);
// The ".gld" regular files of the folder (links followed), sorted by name without diacritics
// (then by file name); reads of each only its first MaxDictionaryHeadBytes. Empty when the
// folder cannot be listed.
std::vector<TDictionaryChoice> ListDictionaryChoices(const std::string& folder);
