#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The words of the current dictionary's language, in file order, followed by the words
// added since the load. Not sorted; may hold duplicates and empty entries.
//
// A read text is kept as it came (its line breaks stay between the entries), never changed
// after the read and shared by every copy of the list, so that a copy costs only the words
// added since; added words are appended to a buffer of their own. A copy may therefore be
// handed to another thread and read there while the original changes.
class TWordsList {
 public:
  TWordsList();
  // Copies share the read entries. (Moving is copying: a list is never left without them.)
  TWordsList(const TWordsList&) = default;
  TWordsList& operator=(const TWordsList&) = default;

  std::size_t Count() const { return Read->Lengths.size() + Added.Lengths.size(); }
  // The entry at an index below Count(); valid until the list changes.
  std::string_view Entry(std::size_t index) const {
    const std::size_t read = Read->Lengths.size();
    if (index < read) return Read->Entry(index);
    return Added.Entry(index - read);
  }
  // A copy of every entry, in list order.
  std::vector<std::string> Entries() const;
  bool Modified() const { return WordsListModified; }
  // Changes whenever the entries or the modified flag may have changed; no two contents of
  // any lists in the process share a version (a copy keeps its original's).
  std::uint64_t Version() const { return ListVersion; }

  // Empties the list and clears the modified flag.
  void Clear();
  // Replaces the entries by the lines of a text: split at CR LF, lone CR and lone LF; a NUL
  // ends the text; every line (an empty one too) is an entry; a final line break adds none.
  // Clears the modified flag.
  void SetFromText(const std::string& text);
  void SetFromText(std::string&& text);
  // Every entry followed by CR LF.
  std::string ToText() const;

  // True when some entry equals the word as a whole, ignoring the case of the letters of
  // the list's code page (its fold table, Windows-1252's unless set).
  bool IsInWordsList(const std::string& word) const;
  // Bytes that are the same letter but for case map to the same byte; the table must live
  // as long as the list uses it.
  void SetFoldTable(const std::array<unsigned char, 256>& table) { FoldTable = &table; }
  const std::array<unsigned char, 256>& Fold() const { return *FoldTable; }
  // Appends the word unchanged and sets the modified flag.
  void AddNewWord(const std::string& word);

  // Where the list stands, so that the words appended after it can be taken back.
  struct TMark {
    std::size_t Count = 0;
    std::size_t TextSize = 0;
    bool Modified = false;
    std::uint64_t Version = 0;
    std::uint64_t Writes = 0;
  };
  TMark Mark() const {
    return {Count(), Added.Text.size(), WordsListModified, ListVersion, Writes};
  }
  // Takes back the words appended since the mark, when nothing else changed the list since:
  // its version must still be versionAfter, the one right after those words were added.
  // False, and nothing changes, otherwise. The modified flag and the version return to the
  // mark's, unless the list was written since the mark (NoteWritten): then the file holds
  // those words, and the flag stays set so that the next save writes the list without them.
  bool TakeBackAddedWords(const TMark& mark, std::uint64_t versionAfter);
  // The list was written to its file.
  void NoteWritten() { ++Writes; }

  // "There are N words in the word list." or, once words were added, "...; new words."
  std::string WordsCountText() const;

 private:
  // Entry i is Lengths[i] bytes of Text from Starts[i]. The lengths stand apart, so that a
  // lookup runs through them alone until one fits.
  struct TEntries {
    std::string Text;
    std::vector<std::size_t> Starts;
    std::vector<std::uint32_t> Lengths;
    std::string_view Entry(std::size_t index) const {
      return {Text.data() + Starts[index], Lengths[index]};
    }
    bool Holds(const std::array<unsigned char, 256>& fold, const unsigned char* folded,
               std::uint32_t length) const;
  };
  static std::shared_ptr<const TEntries> NoEntries();
  void Changed();

  // Never null.
  std::shared_ptr<const TEntries> Read;
  TEntries Added;
  bool WordsListModified = false;
  std::uint64_t ListVersion = 0;
  const std::array<unsigned char, 256>* FoldTable = &DefaultFoldTable();
  static const std::array<unsigned char, 256>& DefaultFoldTable();
  std::uint64_t Writes = 0;
};
