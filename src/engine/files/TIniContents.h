#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The contents of an INI-style file in memory, keeping its text form: sections in the order
// first read or written, each with its entry lines in order.
//
// Reading splits the text at CR LF, lone CR and lone LF, and stops at a NUL. Empty lines and
// lines beginning with ";" are skipped; "[name]" opens a section; every other line is an
// entry of the last section opened (lines before the first section are dropped). An entry's
// key is the text before its first "=", its value everything after; a line without "=" is
// kept as it is but has no key. Nothing is trimmed.
//
// Section names and keys match ignoring the case of ANSI letters. Where a name occurs twice,
// reads and writes use the first.
//
// The bytes of every name, key and value lie in one buffer; sections and entries hold only
// where theirs are, so that the contents take little more memory than the text they hold.
class TIniContents {
 public:
  TIniContents() = default;
  explicit TIniContents(const std::string& text) { SetText(text); }

  void SetText(const std::string& text);
  // For each section: "[name]", its entry lines, an empty line; every line ends with CR LF.
  std::string GetText() const;

  // The value stored under the key, or nothing when the section or key is missing. The view
  // is valid until the next change.
  std::optional<std::string_view> FindValue(std::string_view section, std::string_view key) const;
  // Replaces the value of an existing key in its line (the line then takes the key as
  // written here); otherwise appends the entry to its section, appending the section first
  // when it is missing.
  void WriteValue(const std::string& section, const std::string& key, const std::string& value);
  // Removes every section of that name with all its entries.
  void EraseSection(const std::string& section);

  bool HasSection(std::string_view section) const { return FindSection(section) != nullptr; }
  std::size_t SectionsCount() const { return Sections.size(); }
  std::string SectionName(std::size_t index) const { return std::string(NameOf(Sections[index])); }
  // The entry lines of a section as they would be written; empty when it is missing.
  std::vector<std::string> SectionLines(const std::string& section) const;

 private:
  // A line "key=value" is kept as its key and value bytes, one after the other, from Start;
  // a line without "=" as its whole text in the key, with ValueLength NoValue. Hash is the
  // key's, so that a search looks at the bytes of only the keys that may match.
  struct TEntry {
    std::uint32_t Start;
    std::uint32_t KeyLength;
    std::uint32_t ValueLength;
    std::uint32_t Hash;
  };
  struct TSection {
    std::uint32_t NameStart;
    std::uint32_t NameLength;
    // How many entry numbers Index holds.
    std::uint32_t Indexed;
    std::vector<TEntry> Entries;
    // The first entry of each key, found by the hash of its folded key: an open-addressing
    // table of entry numbers plus one (0 for a free slot), its size a power of two, at most
    // half of it in use. Empty while the section is small enough to be searched in order.
    std::vector<std::uint32_t> Index;
  };

  static constexpr std::size_t NoEntry = static_cast<std::size_t>(-1);
  static constexpr std::uint32_t NoValue = static_cast<std::uint32_t>(-1);

  // Names and keys compared and hashed with the ANSI letter case folded.
  static std::uint32_t KeyHash(std::string_view key);
  static bool SameKey(std::string_view a, std::string_view b);

  std::string_view NameOf(const TSection& section) const {
    return std::string_view(Bytes).substr(section.NameStart, section.NameLength);
  }
  std::string_view KeyOf(const TEntry& entry) const {
    return std::string_view(Bytes).substr(entry.Start, entry.KeyLength);
  }
  std::string_view ValueOf(const TEntry& entry) const {
    return entry.ValueLength == NoValue
               ? std::string_view{}
               : std::string_view(Bytes).substr(entry.Start + entry.KeyLength, entry.ValueLength);
  }
  // Appends the bytes to the buffer; where they start. The buffer holds at most 4 GiB
  // (std::length_error beyond), far more than the largest file read.
  std::uint32_t Keep(std::string_view key, std::string_view value = {});
  TEntry MakeEntry(std::string_view key, std::string_view value);

  // The number of the key's first entry, or NoEntry.
  std::size_t FindEntry(const TSection& section, std::string_view key) const;
  // Lists the entry under its key unless the key is listed already; the table has room.
  void InsertIndex(TSection& section, std::size_t entry) const;
  // Makes the table anew for every entry of the section, with room for one more, when the
  // section is too large to be searched in order.
  void BuildIndex(TSection& section) const;
  // Appends the line as an entry, not yet listed.
  void AddLine(TSection& section, std::string_view line);
  TSection* FindSection(std::string_view name);
  const TSection* FindSection(std::string_view name) const;
  // Makes the buffer anew from what the sections still use, once replaced and erased bytes
  // outweigh them.
  void CompactWhenWasteful();

  std::string Bytes;
  // Bytes of the buffer that nothing uses any more.
  std::size_t Unused = 0;
  std::vector<TSection> Sections;
};
