/*
 * Keeps a word list in load order and converts it from and to line-based text. Loading and
 * clearing reset the modified flag, adding sets it, and writing the text out leaves it unchanged.
 */
#include "TWordsList.h"

#include "base/Text.h"

void TWordsList::Clear() {
  Words.clear();
  WordsListModified = false;
}

void TWordsList::SetFromText(const std::string& text) {
  Words = SplitTextLines(text);
  WordsListModified = false;
}

std::string TWordsList::ToText() const {
  std::string text;
  std::size_t size = 0;
  for (const auto& word : Words) size += word.size() + 2;
  text.reserve(size);
  for (const auto& word : Words) {
    text += word;
    text += "\r\n";
  }
  return text;
}

bool TWordsList::IsInWordsList(const std::string& word) const {
  // Scans the whole list in the worst case, since the entries are unsorted.
  for (const auto& entry : Words) {
    if (SameTextAnsi(entry, word)) return true;
  }
  return false;
}

void TWordsList::AddNewWord(const std::string& word) {
  // Duplicates are not checked for; callers that want none ask IsInWordsList first.
  Words.push_back(word);
  WordsListModified = true;
}

std::string TWordsList::WordsCountText() const {
  return "There are " + std::to_string(Words.size()) + " words in the word list" +
         (WordsListModified ? "; new words." : ".");
}
