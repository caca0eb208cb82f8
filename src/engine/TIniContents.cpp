/*
 * Parses INI text into sections held in a vector, edits them in place and writes them back in the
 * same order. Each section pairs its entry list with an index from folded key to position, so key
 * lookup needs no scan while the original spelling and order stay. Entries are only appended or
 * changed, never removed singly, which keeps the stored positions right.
 */
#include "TIniContents.h"

#include <vector>

#include "base/Text.h"

std::string TIniContents::Fold(const std::string& text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(FoldAnsiChar(static_cast<unsigned char>(c)));
  return folded;
}

void TIniContents::AddLine(TSection& section, const std::string& line) {
  const std::size_t equals = line.find('=');
  // Kept for writing back but left out of the index, so FindValue can't find it.
  if (equals == std::string::npos) {
    section.Entries.push_back(TEntry{line, {}, false});
    return;
  }
  // Splits at the first "=" only: "a=b=c" has the key "a" and the value "b=c".
  TEntry entry{line.substr(0, equals), line.substr(equals + 1), true};
  // emplace leaves an existing key alone, so the first of two equal keys stays the one found. The
  // position is the size before the entry is added, so this must precede the push_back.
  section.Index.emplace(Fold(entry.Key), section.Entries.size());
  section.Entries.push_back(std::move(entry));
}

void TIniContents::SetText(const std::string& text) {
  Sections.clear();
  for (const std::string& line : SplitTextLines(text)) {
    if (line.empty() || line[0] == ';') continue;
    // The brackets must be the first and last characters; "[a] " with a trailing space is taken as
    // an entry line. "[]" opens a section with an empty name.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      Sections.push_back(TSection{line.substr(1, line.size() - 2), {}, {}});
    } else if (!Sections.empty()) {
      AddLine(Sections.back(), line);
    }
  }
}

std::string TIniContents::GetText() const {
  std::size_t size = 0;
  for (const TSection& section : Sections) {
    // Six covers the two brackets, the CR LF after the name and the empty line's CR LF; the three
    // per entry below cover "=" and CR LF.
    size += section.Name.size() + 6;
    for (const TEntry& entry : section.Entries) size += entry.Key.size() + entry.Value.size() + 3;
  }
  std::string text;
  text.reserve(size);
  for (const TSection& section : Sections) {
    text += '[';
    text += section.Name;
    text += "]\r\n";
    for (const TEntry& entry : section.Entries) {
      text += entry.Key;
      if (entry.HasValue) {
        text += '=';
        text += entry.Value;
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

TIniContents::TSection* TIniContents::FindSection(const std::string& name) {
  for (TSection& section : Sections) {
    if (SameTextAnsi(section.Name, name)) return &section;
  }
  return nullptr;
}

const TIniContents::TSection* TIniContents::FindSection(const std::string& name) const {
  for (const TSection& section : Sections) {
    if (SameTextAnsi(section.Name, name)) return &section;
  }
  return nullptr;
}

const std::string* TIniContents::FindValue(const std::string& section,
                                           const std::string& key) const {
  const TSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  const auto entry = found->Index.find(Fold(key));
  return entry == found->Index.end() ? nullptr : &found->Entries[entry->second].Value;
}

void TIniContents::WriteValue(const std::string& section, const std::string& key,
                              const std::string& value) {
  TSection* found = FindSection(section);
  if (found == nullptr) {
    Sections.push_back(TSection{section, {}, {}});
    // Taken after the push_back, which may move all sections and make earlier pointers into them
    // invalid.
    found = &Sections.back();
  }
  const std::string folded = Fold(key);
  const auto entry = found->Index.find(folded);
  if (entry != found->Index.end()) {
    TEntry& existing = found->Entries[entry->second];
    // The new spelling folds to the same text, so the index entry remains correct.
    existing.Key = key;
    existing.Value = value;
    return;
  }
  found->Index.emplace(folded, found->Entries.size());
  found->Entries.push_back(TEntry{key, value, true});
}

void TIniContents::EraseSection(const std::string& section) {
  std::erase_if(Sections, [&](const TSection& s) { return SameTextAnsi(s.Name, section); });
}

std::vector<std::string> TIniContents::SectionLines(const std::string& section) const {
  std::vector<std::string> lines;
  if (const TSection* found = FindSection(section)) {
    for (const TEntry& entry : found->Entries) {
      lines.push_back(entry.HasValue ? entry.Key + "=" + entry.Value : entry.Key);
    }
  }
  return lines;
}
