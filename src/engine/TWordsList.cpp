#include "TWordsList.h"

#include <algorithm>
#include <cstring>

#include "base/Text.h"

void TWordsList::Clear() {
  Words.clear();
  WordsListModified = false;
}

void TWordsList::SetFromText(const std::string& text) {
  Words.clear();
  WordsListModified = false;
  const std::size_t end = std::min(text.size(), std::strlen(text.c_str()));
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < end) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      Words.emplace_back(text, start, i - start);
      i += (c == '\r' && i + 1 < end && text[i + 1] == '\n') ? 2 : 1;
      start = i;
    } else {
      ++i;
    }
  }
  if (start < end) Words.emplace_back(text, start, end - start);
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
  for (const auto& entry : Words) {
    if (SameTextAnsi(entry, word)) return true;
  }
  return false;
}

void TWordsList::AddNewWord(const std::string& word) {
  Words.push_back(word);
  WordsListModified = true;
}

std::string TWordsList::WordsCountText() const {
  return "There are " + std::to_string(Words.size()) + " words in the word list" +
         (WordsListModified ? "; new words." : ".");
}
