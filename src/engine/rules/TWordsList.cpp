#include "TWordsList.h"

#include <atomic>
#include <limits>
#include <stdexcept>

#include "base/Text.h"

namespace {

std::atomic<std::uint64_t> LastVersion{0};

// The bytes of an entry against a word already folded, both of the same length.
inline bool SameFolded(const char* entry, const unsigned char* folded, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (AnsiFoldTable[static_cast<unsigned char>(entry[i])] != folded[i]) return false;
  }
  return true;
}

std::uint32_t EntryLength(std::size_t length) {
  if (length > std::numeric_limits<std::uint32_t>::max()) {
    throw std::length_error("A line of the words list is longer than 4 GiB.");
  }
  return static_cast<std::uint32_t>(length);
}

}  // namespace

void TWordsList::Changed() { ListVersion = ++LastVersion; }

std::vector<std::string> TWordsList::Entries() const {
  std::vector<std::string> entries;
  entries.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) entries.emplace_back(Entry(i));
  return entries;
}

void TWordsList::Clear() {
  std::string().swap(Text);
  std::vector<std::size_t>().swap(Starts);
  std::vector<std::uint32_t>().swap(Lengths);
  WordsListModified = false;
  Changed();
}

void TWordsList::SetFromText(const std::string& text) { SetFromText(std::string(text)); }

void TWordsList::SetFromText(std::string&& text) {
  Text = std::move(text);
  try {
    SplitText();
  } catch (...) {
    Clear();
    throw;
  }
  WordsListModified = false;
  Changed();
}

void TWordsList::SplitText() {
  Starts.clear();
  Lengths.clear();
  ForEachTextLine(Text, [this](std::string_view line) {
    Starts.push_back(static_cast<std::size_t>(line.data() - Text.data()));
    Lengths.push_back(EntryLength(line.size()));
  });
}

std::string TWordsList::ToText() const {
  std::string text;
  std::size_t size = 0;
  for (const std::uint32_t length : Lengths) size += length + 2;
  text.reserve(size);
  for (std::size_t i = 0; i < Count(); ++i) {
    text += Entry(i);
    text += "\r\n";
  }
  return text;
}

bool TWordsList::IsInWordsList(const std::string& word) const {
  if (word.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  const auto length = static_cast<std::uint32_t>(word.size());
  std::string folded(word);
  for (char& c : folded) c = static_cast<char>(AnsiFoldTable[static_cast<unsigned char>(c)]);
  const auto* wanted = reinterpret_cast<const unsigned char*>(folded.data());
  const char* const text = Text.data();
  const std::uint32_t* const lengths = Lengths.data();
  const std::size_t count = Lengths.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (lengths[i] == length && SameFolded(text + Starts[i], wanted, length)) return true;
  }
  return false;
}

void TWordsList::AddNewWord(const std::string& word) {
  const std::uint32_t length = EntryLength(word.size());
  const std::size_t start = Text.size();
  Text += word;
  Starts.push_back(start);
  Lengths.push_back(length);
  WordsListModified = true;
  Changed();
}

bool TWordsList::TakeBackAddedWords(const TMark& mark, std::uint64_t versionAfter) {
  if (ListVersion != versionAfter || mark.Count > Count() || mark.TextSize > Text.size()) {
    return false;
  }
  Starts.resize(mark.Count);
  Lengths.resize(mark.Count);
  Text.resize(mark.TextSize);
  if (Writes == mark.Writes || mark.Modified) {
    // The entries and the flag are those of the mark again, and so is the version.
    WordsListModified = mark.Modified;
    ListVersion = mark.Version;
  } else {
    WordsListModified = true;
    Changed();
  }
  return true;
}

std::string TWordsList::WordsCountText() const {
  return "There are " + std::to_string(Count()) + " words in the word list" +
         (WordsListModified ? "; new words." : ".");
}
