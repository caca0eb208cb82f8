#pragma once

#include <cstddef>
#include <cstdint>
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
class TIniContents {
 public:
  TIniContents() = default;
  explicit TIniContents(const std::string& text) { SetText(text); }

  void SetText(const std::string& text);
  // For each section: "[name]", its entry lines, an empty line; every line ends with CR LF.
  std::string GetText() const;

  // The value stored under the key, or nullptr when the section or key is missing. The
  // pointer is valid until the next change.
  const std::string* FindValue(const std::string& section, const std::string& key) const;
  // Replaces the value of an existing key in its line (the line then takes the key as
  // written here); otherwise appends the entry to its section, appending the section first
  // when it is missing.
  void WriteValue(const std::string& section, const std::string& key, const std::string& value);
  // Removes every section of that name with all its entries.
  void EraseSection(const std::string& section);

  std::size_t SectionsCount() const { return Sections.size(); }
  const std::string& SectionName(std::size_t index) const { return Sections[index].Name; }
  // The entry lines of a section as they would be written; empty when it is missing.
  std::vector<std::string> SectionLines(const std::string& section) const;

 private:
  struct TEntry {
    // For a line without "=", the whole line, and no value.
    std::string Key;
    std::string Value;
    bool HasValue;
  };
  struct TSection {
    std::string Name;
    std::vector<TEntry> Entries;
    // The first entry of each key, found by the hash of its folded key: an open-addressing
    // table of entry numbers plus one (0 for a free slot), its size a power of two, at most
    // half of it in use.
    std::vector<std::uint32_t> Index;
    std::size_t Indexed = 0;
  };

  static constexpr std::size_t NoEntry = static_cast<std::size_t>(-1);

  // Names and keys compared and hashed with the ANSI letter case folded.
  static std::size_t KeyHash(std::string_view key);
  static bool SameKey(std::string_view a, std::string_view b);
  // The number of the key's first entry, or NoEntry.
  static std::size_t FindEntry(const TSection& section, std::string_view key);
  // Lists the entry under its key unless the key is listed already; the table has room.
  static void InsertIndex(TSection& section, std::size_t entry);
  // Makes the table anew for every entry of the section, with room for one more.
  static void BuildIndex(TSection& section);
  // Appends the line as an entry, not yet listed.
  static void AddLine(TSection& section, std::string_view line);
  TSection* FindSection(const std::string& name);
  const TSection* FindSection(const std::string& name) const;

  std::vector<TSection> Sections;
};
