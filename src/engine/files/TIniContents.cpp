#include "TIniContents.h"

#include <algorithm>
#include <vector>

#include "base/Text.h"

namespace {

// A table at most half full, so that a probe meets a free slot soon.
std::size_t IndexSizeFor(std::size_t entries) {
  std::size_t size = 16;
  while (size < entries * 2) size *= 2;
  return size;
}

}  // namespace

std::size_t TIniContents::KeyHash(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : key) {
    hash ^= AnsiFoldTable[static_cast<unsigned char>(c)];
    hash *= 1099511628211ULL;
  }
  return static_cast<std::size_t>(hash ^ (hash >> 29));
}

bool TIniContents::SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AnsiFoldTable[static_cast<unsigned char>(a[i])] !=
        AnsiFoldTable[static_cast<unsigned char>(b[i])]) {
      return false;
    }
  }
  return true;
}

std::size_t TIniContents::FindEntry(const TSection& section, std::string_view key) {
  if (section.Index.empty()) return NoEntry;
  const std::size_t mask = section.Index.size() - 1;
  for (std::size_t slot = KeyHash(key) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t number = section.Index[slot];
    if (number == 0) return NoEntry;
    if (SameKey(section.Entries[number - 1].Key, key)) return number - 1;
  }
}

void TIniContents::InsertIndex(TSection& section, std::size_t entry) {
  const std::string_view key = section.Entries[entry].Key;
  const std::size_t mask = section.Index.size() - 1;
  for (std::size_t slot = KeyHash(key) & mask;; slot = (slot + 1) & mask) {
    std::uint32_t& number = section.Index[slot];
    if (number == 0) {
      number = static_cast<std::uint32_t>(entry + 1);
      ++section.Indexed;
      return;
    }
    if (SameKey(section.Entries[number - 1].Key, key)) return;
  }
}

void TIniContents::BuildIndex(TSection& section) {
  section.Index.assign(IndexSizeFor(section.Entries.size() + 1), 0);
  section.Indexed = 0;
  for (std::size_t entry = 0; entry < section.Entries.size(); ++entry) {
    if (section.Entries[entry].HasValue) InsertIndex(section, entry);
  }
}

void TIniContents::AddLine(TSection& section, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    section.Entries.push_back(TEntry{std::string(line), {}, false});
    return;
  }
  TEntry& entry = section.Entries.emplace_back();
  entry.Key.assign(line.data(), equals);
  entry.Value.assign(line.data() + equals + 1, line.size() - equals - 1);
  entry.HasValue = true;
}

void TIniContents::SetText(const std::string& text) {
  Sections.clear();
  ForEachTextLine(text, [this, &text](std::string_view line) {
    if (line.empty() || line[0] == ';') return;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      Sections.push_back(TSection{std::string(line.substr(1, line.size() - 2)), {}, {}, 0});
      // Room for the lines up to the next line that opens a section, so that a section
      // takes its room once (a guess only, where lines end in a lone CR).
      const std::size_t start = static_cast<std::size_t>(line.data() - text.data());
      const std::size_t next = std::min(text.find("\n[", start), text.size());
      Sections.back().Entries.reserve(static_cast<std::size_t>(
          std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                     text.begin() + static_cast<std::ptrdiff_t>(next), '\n')));
    } else if (!Sections.empty()) {
      AddLine(Sections.back(), line);
    }
  });
  for (TSection& section : Sections) BuildIndex(section);
}

std::string TIniContents::GetText() const {
  std::size_t size = 0;
  for (const TSection& section : Sections) {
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
    if (SameKey(section.Name, name)) return &section;
  }
  return nullptr;
}

const TIniContents::TSection* TIniContents::FindSection(const std::string& name) const {
  for (const TSection& section : Sections) {
    if (SameKey(section.Name, name)) return &section;
  }
  return nullptr;
}

const std::string* TIniContents::FindValue(const std::string& section,
                                           const std::string& key) const {
  const TSection* found = FindSection(section);
  if (found == nullptr) return nullptr;
  const std::size_t entry = FindEntry(*found, key);
  return entry == NoEntry ? nullptr : &found->Entries[entry].Value;
}

void TIniContents::WriteValue(const std::string& section, const std::string& key,
                              const std::string& value) {
  TSection* found = FindSection(section);
  if (found == nullptr) {
    Sections.push_back(TSection{section, {}, {}, 0});
    found = &Sections.back();
  }
  if (const std::size_t entry = FindEntry(*found, key); entry != NoEntry) {
    found->Entries[entry].Key = key;
    found->Entries[entry].Value = value;
    return;
  }
  found->Entries.push_back(TEntry{key, value, true});
  if ((found->Indexed + 1) * 2 > found->Index.size()) {
    BuildIndex(*found);
  } else {
    InsertIndex(*found, found->Entries.size() - 1);
  }
}

void TIniContents::EraseSection(const std::string& section) {
  std::erase_if(Sections, [&](const TSection& s) { return SameKey(s.Name, section); });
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
