#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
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
    // Folded key -> index of its first entry.
    std::unordered_map<std::string, std::size_t> Index;
  };

  static std::string Fold(const std::string& text);
  static void AddLine(TSection& section, const std::string& line);
  TSection* FindSection(const std::string& name);
  const TSection* FindSection(const std::string& name) const;

  std::vector<TSection> Sections;
};
