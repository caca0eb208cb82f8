#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/files/TIniContents.h"

// A data file of named sections of key and value lines, read whole into memory, read and
// changed there through typed operations, and written back whole on demand.
//
// Load, LoadFrom and Save are guarded: they never throw; a failure shows "Failed to load
// file." or "Failed to save file." and gives false. The typed reads never throw either: a
// bad value is shown at once ("Invalid length.", "Invalid limits."), the target keeps its
// value, and Err.ErrorFlag is left set so that the enclosing operation fails too.
//
// Until Load or SaveAs has created the contents, reads see every key as missing, writes and
// EraseSection only set Modified, and Save fails without writing anything.
class TStoredTextList {
 public:
  using TCallback = std::function<void(TStoredTextList&)>;

  // Touches no disk; the contents are created by Load (or SaveAs).
  explicit TStoredTextList(std::string fileName);
  // Drops the contents without writing the file.
  ~TStoredTextList();
  TStoredTextList(const TStoredTextList&) = delete;
  TStoredTextList& operator=(const TStoredTextList&) = delete;

  // Reads the owner's record right after the file has been read.
  TCallback OnLoad;
  // Writes the owner's record right before the file is written.
  TCallback OnSave;

  const std::string& FileName() const { return Name; }
  bool Modified() const { return ModifiedFlag; }
  bool HasContents() const { return Contents != nullptr; }
  // The contents, or nullptr before they were created.
  const TIniContents* GetContents() const { return Contents.get(); }

  // Replaces the contents by what the file holds (empty when there is nothing at the path,
  // which is no error; a folder, FIFO or device there cannot be read), then runs OnLoad.
  // True when the block ended without an exception, also when a typed read reported a bad
  // value. A failure leaves the contents created so far (none
  // when the file could not be read), the record as far as OnLoad got, and Modified.
  bool Load();
  bool LoadFrom(const std::string& fileName);
  // With askOverwrite and an existing file, asks whether to overwrite; a refusal gives
  // false and does nothing more. Then OnSave, and the contents replace the file safely.
  // True when the file was written. A failure leaves the old file whole.
  bool Save(bool askOverwrite);
  // Points the list at another file and saves it there. A list without contents first
  // reads the target, without OnLoad, so its entries that OnSave does not rewrite stay.
  // Throws TRaisedErr when the target exists but cannot be read.
  bool SaveAs(const std::string& fileName, bool askOverwrite);

  void EraseSection(const std::string& section);

  // A missing key reads as the current value, which then passes the same checks.
  // An empty text keeps the value unless allowEmpty; a text longer than maxLength is
  // reported and keeps the value.
  void ReadText(const std::string& section, const std::string& key, int maxLength,
                std::string& value, bool allowEmpty);
  void WriteText(const std::string& section, const std::string& key, const std::string& value);
  // The letter 0 means none and is stored as the empty text; an empty text leaves the
  // letter unchanged; a longer text is reported and gives its first character.
  void ReadChar(const std::string& section, const std::string& key, char& letter);
  void WriteChar(const std::string& section, const std::string& key, char letter);
  // True only for exactly "TRUE".
  void ReadBool(const std::string& section, const std::string& key, bool& flag);
  void WriteBool(const std::string& section, const std::string& key, bool flag);
  // A text that is not a decimal integer keeps the value; one outside the inclusive limits
  // is reported and keeps the value.
  void ReadInt(const std::string& section, const std::string& key, std::int32_t minimum,
               std::int32_t maximum, std::int32_t& value);
  void WriteInt(const std::string& section, const std::string& key, std::int32_t value);

 private:
  // The stored text, or null when the contents, the section or the key are missing.
  std::optional<std::string_view> StoredValue(const std::string& section,
                                              const std::string& key) const;
  void Store(const std::string& section, const std::string& key, const std::string& text);
  static std::unique_ptr<TIniContents> ReadContents(const std::string& fileName);

  std::string Name;
  bool ModifiedFlag = false;
  std::unique_ptr<TIniContents> Contents;
};
