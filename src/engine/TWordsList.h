#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The words of the current dictionary's language, in file order, followed by the words
// added since the load. Not sorted; may hold duplicates and empty entries.
class TWordsList {
 public:
  const std::vector<std::string>& Entries() const { return Words; }
  std::size_t Count() const { return Words.size(); }
  // The entry at an index below Count(); valid until the list changes.
  std::string_view Entry(std::size_t index) const { return Words[index]; }
  bool Modified() const { return WordsListModified; }

  // Empties the list and clears the modified flag.
  void Clear();
  // Replaces the entries by the lines of a text: split at CR LF, lone CR and lone LF; a NUL
  // ends the text; every line (an empty one too) is an entry; a final line break adds none.
  // Clears the modified flag.
  void SetFromText(const std::string& text);
  // Every entry followed by CR LF.
  std::string ToText() const;

  // True when some entry equals the word as a whole, ignoring the case of ANSI letters.
  bool IsInWordsList(const std::string& word) const;
  // Appends the word unchanged and sets the modified flag.
  void AddNewWord(const std::string& word);

  // "There are N words in the word list." or, once words were added, "...; new words."
  std::string WordsCountText() const;

 private:
  std::vector<std::string> Words;
  bool WordsListModified = false;
};
