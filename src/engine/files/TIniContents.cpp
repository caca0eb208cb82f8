/*
 * Splits INI text into sections and entries that hold positions in one byte buffer, and serves
 * lookups, changes and the written text from them. A lookup finds the section by name, then the
 * entry by key, through a hash table or, in a small section, in order. Replacing and erasing leave
 * dead bytes behind and count them, and a compaction later copies the live ones together.
 * Positions stay right when the buffer grows, but views into it do not outlive a change.
 */
#include "TIniContents.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "base/Text.h"

namespace {

// Sections of up to this many entries are searched in order, without a table.
constexpr std::size_t LinearEntries = 8;

// A table at most half full, so that a probe meets a free slot soon.
std::size_t IndexSizeFor(std::size_t entries) {
  // The size must be a power of two, because the probes use size - 1 as a bit mask. 8 entries give
  // 16 slots, 9 give 32.
  std::size_t size = 16;
  while (size < entries * 2) size *= 2;
  return size;
}

std::uint32_t LengthOf(std::string_view text) { return static_cast<std::uint32_t>(text.size()); }

}  // namespace

// 64-bit FNV-1a over the folded bytes. It must fold with the same table as SameKey, or keys that
// match could hash apart and not be found.
std::uint32_t TIniContents::KeyHash(std::string_view key) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : key) {
    hash ^= AnsiFoldTable[static_cast<unsigned char>(c)];
    hash *= 1099511628211ULL;
  }
  // Mixes the high bits into the low ones, since a table picks its slot by the low bits alone.
  return static_cast<std::uint32_t>(hash ^ (hash >> 29) ^ (hash >> 32));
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

std::uint32_t TIniContents::Keep(std::string_view key, std::string_view value) {
  constexpr std::size_t Most = static_cast<std::uint32_t>(-1);
  // Positions are 32 bits wide. Comparing with the room left is done before anything is appended,
  // so a throw leaves the buffer unchanged.
  if (key.size() + value.size() > Most - Bytes.size()) throw std::length_error("TIniContents");
  const auto start = static_cast<std::uint32_t>(Bytes.size());
  Bytes.append(key);
  // The value must not be a view into this buffer, as appending the key may have moved it.
  Bytes.append(value);
  return start;
}

TIniContents::TEntry TIniContents::MakeEntry(std::string_view key, std::string_view value) {
  return TEntry{Keep(key, value), LengthOf(key), LengthOf(value), KeyHash(key)};
}

std::size_t TIniContents::FindEntry(const TSection& section, std::string_view key) const {
  if (section.Index.empty()) {
    for (std::size_t entry = 0; entry < section.Entries.size(); ++entry) {
      const TEntry& found = section.Entries[entry];
      // A line without "=" has its whole text as key bytes, so without this test the line "abc"
      // would answer a search for the key "abc". Such lines are never put in a table, so the
      // search below needs no such test.
      if (found.ValueLength != NoValue && SameKey(KeyOf(found), key)) return entry;
    }
    return NoEntry;
  }
  const std::uint32_t hash = KeyHash(key);
  const std::size_t mask = section.Index.size() - 1;
  // Ends at the key or at a free slot; there is always a free one, as at most half the table is in
  // use.
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t number = section.Index[slot];
    if (number == 0) return NoEntry;
    const TEntry& found = section.Entries[number - 1];
    if (found.Hash == hash && SameKey(KeyOf(found), key)) return number - 1;
  }
}

void TIniContents::InsertIndex(TSection& section, std::size_t entry) const {
  const TEntry& inserted = section.Entries[entry];
  const std::size_t mask = section.Index.size() - 1;
  for (std::size_t slot = inserted.Hash & mask;; slot = (slot + 1) & mask) {
    std::uint32_t& number = section.Index[slot];
    if (number == 0) {
      number = static_cast<std::uint32_t>(entry + 1);
      ++section.Indexed;
      return;
    }
    const TEntry& found = section.Entries[number - 1];
    // The key is listed already and the earlier entry stays. Entries must therefore be inserted in
    // their order in the section, so that the first of two equal keys wins.
    if (found.Hash == inserted.Hash && SameKey(KeyOf(found), KeyOf(inserted))) return;
  }
}

void TIniContents::BuildIndex(TSection& section) const {
  section.Indexed = 0;
  // Seven entries are searched in order; the eighth brings a table. The swap gives the old table's
  // memory back, which clear() would not.
  if (section.Entries.size() < LinearEntries) {
    std::vector<std::uint32_t>().swap(section.Index);
    return;
  }
  const auto keyed = static_cast<std::size_t>(std::count_if(
      section.Entries.begin(), section.Entries.end(),
      [](const TEntry& entry) { return entry.ValueLength != NoValue; }));
  // Sized for one key more than there are: 8 keys count as 9 and get 32 slots.
  section.Index.assign(IndexSizeFor(keyed + 1), 0);
  for (std::size_t entry = 0; entry < section.Entries.size(); ++entry) {
    if (section.Entries[entry].ValueLength != NoValue) InsertIndex(section, entry);
  }
}

void TIniContents::AddLine(TSection& section, std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) {
    section.Entries.push_back(TEntry{Keep(line), LengthOf(line), NoValue, 0});
    return;
  }
  // Only the first "=" splits: "a=b=c" has the key "a" and the value "b=c". "a=" has an empty
  // value, which is not the same as NoValue.
  const std::string_view key = line.substr(0, equals);
  const std::string_view value = line.substr(equals + 1);
  section.Entries.push_back(MakeEntry(key, value));
}

void TIniContents::SetText(const std::string& text) {
  Sections.clear();
  Bytes.clear();
  Unused = 0;
  // What is kept of the text is never more than the text, so the buffer takes its room once.
  Bytes.reserve(text.size());
  // Room for a section at every line that may open one (a guess only, where lines end in a
  // lone CR).
  std::size_t opening = text.starts_with('[') ? 1 : 0;
  for (std::size_t at = text.find("\n[");; at = text.find("\n[", at + 2)) {
    if (at == std::string::npos) break;
    ++opening;
  }
  Sections.reserve(opening);
  ForEachTextLine(text, [this, &text](std::string_view line) {
    if (line.empty() || line[0] == ';') return;
    // "[]" opens a section with an empty name, while "[" alone or "[name" without its end bracket
    // is an ordinary entry line.
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      const std::string_view name = line.substr(1, line.size() - 2);
      Sections.push_back(TSection{Keep(name), LengthOf(name), 0, {}, {}});
      // Room for the lines up to the next line that opens a section, so that a section
      // takes its room once (a guess only, where lines end in a lone CR).
      const std::size_t start = static_cast<std::size_t>(line.data() + line.size() - text.data());
      const std::size_t next = std::min(text.find("\n[", start), text.size());
      // Counts from the end of the header line up to, but not including, the break before the next
      // "[". "[A]", "x=1", "y=2", "[B]" on lines of their own give 2 for A.
      const auto lines = static_cast<std::size_t>(
          std::count(text.begin() + static_cast<std::ptrdiff_t>(start),
                     text.begin() + static_cast<std::ptrdiff_t>(next), '\n'));
      if (lines > 0) Sections.back().Entries.reserve(lines);
    } else if (!Sections.empty()) {
      AddLine(Sections.back(), line);
    }
  });
  // Copied into a buffer of its size only when much of its room is left over.
  if (Bytes.capacity() - Bytes.size() > Bytes.size() / 4) Bytes.shrink_to_fit();
  if (Sections.capacity() > Sections.size() + Sections.size() / 8 + 8) Sections.shrink_to_fit();
  for (TSection& section : Sections) {
    // A guess that ran over (lone CRs, a section named twice) gives its room back.
    if (section.Entries.capacity() > section.Entries.size() + section.Entries.size() / 8 + 8) {
      section.Entries.shrink_to_fit();
    }
    // The tables are made once all lines are in, so each is sized for the final number of keys.
    BuildIndex(section);
  }
}

std::string TIniContents::GetText() const {
  std::size_t size = 0;
  for (const TSection& section : Sections) {
    // Two brackets and two CR LF pairs make the 6; an "=" and one CR LF make the 3 below, one too
    // many for a line without "=".
    size += section.NameLength + 6;
    for (const TEntry& entry : section.Entries) size += KeyOf(entry).size() + ValueOf(entry).size() + 3;
  }
  std::string text;
  text.reserve(size);
  for (const TSection& section : Sections) {
    text += '[';
    text += NameOf(section);
    text += "]\r\n";
    for (const TEntry& entry : section.Entries) {
      text += KeyOf(entry);
      if (entry.ValueLength != NoValue) {
        text += '=';
        text += ValueOf(entry);
      }
      text += "\r\n";
    }
    text += "\r\n";
  }
  return text;
}

TIniContents::TSection* TIniContents::FindSection(std::string_view name) {
  for (TSection& section : Sections) {
    if (SameKey(NameOf(section), name)) return &section;
  }
  return nullptr;
}

const TIniContents::TSection* TIniContents::FindSection(std::string_view name) const {
  for (const TSection& section : Sections) {
    if (SameKey(NameOf(section), name)) return &section;
  }
  return nullptr;
}

std::optional<std::string_view> TIniContents::FindValue(std::string_view section,
                                                        std::string_view key) const {
  const TSection* found = FindSection(section);
  if (found == nullptr) return std::nullopt;
  const std::size_t entry = FindEntry(*found, key);
  if (entry == NoEntry) return std::nullopt;
  // A key stored with nothing after its "=" gives an empty view, not nullopt.
  return ValueOf(found->Entries[entry]);
}

void TIniContents::WriteValue(const std::string& section, const std::string& key,
                              const std::string& value) {
  TSection* found = FindSection(section);
  if (found == nullptr) {
    // Kept before the section is added, so that a throw here adds no section.
    const std::uint32_t start = Keep(section);
    Sections.push_back(TSection{start, LengthOf(section), 0, {}, {}});
    found = &Sections.back();
  }
  if (const std::size_t number = FindEntry(*found, key); number != NoEntry) {
    TEntry& entry = found->Entries[number];
    // FindEntry returns only entries that have a value, so ValueLength is a real length here,
    // never NoValue.
    const std::size_t old = entry.KeyLength + entry.ValueLength;
    if (key.size() + value.size() <= old) {
      // Fits where the old line was.
      Bytes.replace(entry.Start, key.size(), key);
      // Each replace puts in as many bytes as it takes out, so nothing behind it shifts and all
      // other positions hold. Turning "a=12345" into "a=1" uses 2 of the 6 bytes and adds 4 to
      // Unused.
      Bytes.replace(entry.Start + key.size(), value.size(), value);
      Unused += old - key.size() - value.size();
    } else {
      entry.Start = Keep(key, value);
      Unused += old;
    }
    entry.KeyLength = LengthOf(key);
    entry.ValueLength = LengthOf(value);
    // Comes out as before, since the two keys match when folded, so the entry's place in the table
    // stays right.
    entry.Hash = KeyHash(key);
    CompactWhenWasteful();
    return;
  }
  found->Entries.push_back(MakeEntry(key, value));
  // With 32 slots, keys 9 to 16 are simply inserted; the 17th would pass half, so the table is
  // built anew with 64. An empty table also goes to BuildIndex, which decides whether the section
  // is now large enough for one.
  if (found->Index.empty() || (found->Indexed + 1) * 2 > found->Index.size()) {
    BuildIndex(*found);
  } else {
    InsertIndex(*found, found->Entries.size() - 1);
  }
}

void TIniContents::EraseSection(const std::string& section) {
  std::erase_if(Sections, [&](const TSection& s) {
    if (!SameKey(NameOf(s), section)) return false;
    Unused += s.NameLength;
    for (const TEntry& entry : s.Entries) {
      // NoValue is a mark, not a length, and must not be added to the count.
      Unused += entry.KeyLength + (entry.ValueLength == NoValue ? 0 : entry.ValueLength);
    }
    return true;
  });
  CompactWhenWasteful();
}

void TIniContents::CompactWhenWasteful() {
  // Waits for at least 4096 dead bytes that make up half the buffer or more: 5000 of 10000 start a
  // compaction, 4999 do not. This spares small contents and keeps the copying rare.
  if (Unused < 4096 || Unused * 2 < Bytes.size()) return;
  std::string bytes;
  bytes.reserve(Bytes.size() - Unused);
  auto move = [&](std::uint32_t& start, std::size_t length) {
    const auto moved = static_cast<std::uint32_t>(bytes.size());
    bytes.append(Bytes, start, length);
    start = moved;
  };
  for (TSection& section : Sections) {
    move(section.NameStart, section.NameLength);
    for (TEntry& entry : section.Entries) {
      // Key and value move as one run, because ValueOf looks for the value right behind the key.
      // Only Start changes, so the hashes and tables stay valid.
      move(entry.Start, entry.KeyLength + (entry.ValueLength == NoValue ? 0 : entry.ValueLength));
    }
  }
  Bytes = std::move(bytes);
  Unused = 0;
}

std::vector<std::string> TIniContents::SectionLines(const std::string& section) const {
  std::vector<std::string> lines;
  if (const TSection* found = FindSection(section)) {
    for (const TEntry& entry : found->Entries) {
      // Copied out of the buffer, so the lines stay good after later changes.
      std::string line(KeyOf(entry));
      if (entry.ValueLength != NoValue) {
        line += '=';
        line += ValueOf(entry);
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}
