/*
 * Keeps the words as two texts, each with the start and length of its entries: the read one,
 * shared as const and replaced as a whole, and the added one, which grows at its end. A lookup
 * folds the wanted word once, then scans both texts from the front. Loading, clearing and adding
 * each end in a fresh version number, and TakeBackAddedWords compares versions to tell whether
 * anything else changed since the words it is to drop.
 */
#include "TWordsList.h"

#include <atomic>
#include <limits>
#include <stdexcept>

#include "base/Text.h"

namespace {

// Shared by all lists and atomic, so lists changed on different threads still get different
// numbers. The first number given out is 1; 0 is left to lists that are new and empty.
std::atomic<std::uint64_t> LastVersion{0};

// The bytes of an entry against a word already folded, both of the same length.
inline bool SameFolded(const std::array<unsigned char, 256>& fold, const char* entry,
                       const unsigned char* folded, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (fold[static_cast<unsigned char>(entry[i])] != folded[i]) return false;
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

TWordsList::TWordsList() : Read(NoEntries()) {}

// All empty lists share this one object, which lets Read be followed without a null check.
std::shared_ptr<const TWordsList::TEntries> TWordsList::NoEntries() {
  static const auto none = std::make_shared<const TEntries>();
  return none;
}

void TWordsList::Changed() { ListVersion = ++LastVersion; }

const std::array<unsigned char, 256>& TWordsList::DefaultFoldTable() { return AnsiFoldTable; }

std::vector<std::string> TWordsList::Entries() const {
  std::vector<std::string> entries;
  entries.reserve(Count());
  for (std::size_t i = 0; i < Count(); ++i) entries.emplace_back(Entry(i));
  return entries;
}

void TWordsList::Clear() {
  Read = NoEntries();
  Added = TEntries();
  WordsListModified = false;
  Changed();
}

void TWordsList::SetFromText(const std::string& text) { SetFromText(std::string(text)); }

void TWordsList::SetFromText(std::string&& text) {
  try {
    auto entries = std::make_shared<TEntries>();
    // The text moves before the lines are split, because the starts are offsets into the kept
    // string and moving a short string can put its bytes elsewhere.
    entries->Text = std::move(text);
    const std::string& kept = entries->Text;
    ForEachTextLine(kept, [&](std::string_view line) {
      entries->Starts.push_back(static_cast<std::size_t>(line.data() - kept.data()));
      entries->Lengths.push_back(EntryLength(line.size()));
    });
    Read = std::move(entries);
    Added = TEntries();
  } catch (...) {
    // The old text may already be gone or half replaced, so a failed read leaves an empty list
    // rather than a mixed one.
    Clear();
    throw;
  }
  WordsListModified = false;
  Changed();
}

std::string TWordsList::ToText() const {
  std::string text;
  std::size_t size = 0;
  // The 2 is for CR LF: entries of 3 and 5 bytes reserve 5 + 7 = 12.
  for (const std::uint32_t length : Read->Lengths) size += length + 2;
  for (const std::uint32_t length : Added.Lengths) size += length + 2;
  text.reserve(size);
  for (std::size_t i = 0; i < Count(); ++i) {
    text += Entry(i);
    text += "\r\n";
  }
  return text;
}

bool TWordsList::IsInWordsList(const std::string& word) const {
  // EntryLength refuses entries this long, so no entry can match, and the cast below loses
  // nothing.
  if (word.size() > std::numeric_limits<std::uint32_t>::max()) return false;
  const auto length = static_cast<std::uint32_t>(word.size());
  const std::array<unsigned char, 256>& fold = *FoldTable;
  std::string folded(word);
  for (char& c : folded) c = static_cast<char>(fold[static_cast<unsigned char>(c)]);
  const auto* wanted = reinterpret_cast<const unsigned char*>(folded.data());
  return Read->Holds(fold, wanted, length) || Added.Holds(fold, wanted, length);
}

bool TWordsList::TEntries::Holds(const std::array<unsigned char, 256>& fold,
                                 const unsigned char* folded, std::uint32_t length) const {
  const char* const text = Text.data();
  const std::uint32_t* const lengths = Lengths.data();
  const std::size_t count = Lengths.size();
  for (std::size_t i = 0; i < count; ++i) {
    // The length is compared first, so most entries are passed over without touching their text;
    // SameFolded also relies on equal lengths.
    if (lengths[i] == length && SameFolded(fold, text + Starts[i], folded, length)) return true;
  }
  return false;
}

void TWordsList::AddNewWord(const std::string& word) {
  // Comes first because it can throw, and then the list is still unchanged.
  const std::uint32_t length = EntryLength(word.size());
  const std::size_t start = Added.Text.size();
  Added.Text += word;
  Added.Starts.push_back(start);
  Added.Lengths.push_back(length);
  WordsListModified = true;
  Changed();
}

bool TWordsList::TakeBackAddedWords(const TMark& mark, std::uint64_t versionAfter) {
  const std::size_t read = Read->Lengths.size();
  // A mark below the read count was made before another text was loaded. The bounds also keep the
  // resizes below from growing anything.
  if (ListVersion != versionAfter || mark.Count > Count() || mark.Count < read ||
      mark.TextSize > Added.Text.size()) {
    return false;
  }
  // Mark.Count covers read and added words alike: with 100 read, 3 added and a mark at 102, the
  // added part keeps 102 - 100 = 2.
  Added.Starts.resize(mark.Count - read);
  Added.Lengths.resize(mark.Count - read);
  Added.Text.resize(mark.TextSize);
  if (Writes == mark.Writes || mark.Modified) {
    // The entries and the flag are those of the mark again, and so is the version.
    WordsListModified = mark.Modified;
    ListVersion = mark.Version;
  } else {
    // The flag now differs from the mark's, so the old version number would stand for two
    // different states.
    WordsListModified = true;
    Changed();
  }
  return true;
}

std::string TWordsList::WordsCountText() const {
  return "There are " + std::to_string(Count()) + " words in the word list" +
         (WordsListModified ? "; new words." : ".");
}
