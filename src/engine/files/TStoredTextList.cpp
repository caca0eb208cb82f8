/*
 * Holds one ini file in memory between a guarded load and a guarded save, with typed reads and
 * writes in between. The reads fetch their text through StoredValue and the writes pass through
 * Store, and both put up with contents that do not exist yet. OnLoad and OnSave run inside the
 * guards, so an exception thrown by the owner's callback ends as a failed load or save with its
 * message, not as an exception for the caller.
 */
#include "TStoredTextList.h"

#include "base/Guard.h"
#include "base/Text.h"
#include "base/UserDialogs.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"

TStoredTextList::TStoredTextList(std::string fileName) : Name(std::move(fileName)) {}

TStoredTextList::~TStoredTextList() = default;

std::unique_ptr<TIniContents> TStoredTextList::ReadContents(const std::string& fileName) {
  auto contents = std::make_unique<TIniContents>();
  // Whatever is at the path is read; the reader refuses a folder, a FIFO or a device.
  if (PathExists(fileName)) contents->SetText(ReadFileBytes(fileName, MaxIniFileSize));
  return contents;
}

bool TStoredTextList::Load() {
  const bool failed = RunGuardedUntilException(TSite("TStoredTextList::Load"), [this] {
    // Dropped before the read, so a failed read leaves no contents instead of those of an earlier
    // load. Save then refuses to run and cannot put stale data over the file.
    Contents.reset();
    Contents = ReadContents(Name);
    if (OnLoad) OnLoad(*this);
    // Comes after OnLoad, so writes made by the callback do not count as modifications, and an
    // exception before this point leaves the flag as it was.
    ModifiedFlag = false;
  });
  if (!failed) return true;
  Err.ErrorFlag = false;
  Err.ShowError("Failed to load file.");
  return false;
}

bool TStoredTextList::LoadFrom(const std::string& fileName) {
  Name = fileName;
  return Load();
}

bool TStoredTextList::Save(bool askOverwrite) {
  bool written = false;
  const bool failed = RunGuardedUntilException(TSite("TStoredTextList::Save"), [&] {
    // Thrown inside the guard, so the caller sees only the usual save message and false.
    if (!Contents) RaiseAndThrow(TSite("TStoredTextList::Save"), "The list has no contents.", Name);
    if (askOverwrite && PathExists(Name) &&
        !AskUser("File \"" + Name + "\"already exists.\nOverwrite it?")) {
      // Leaves the lambda only. No exception occurred and written is still false, so Save gives
      // false without an error message.
      return;
    }
    // Must run before GetText, or the owner's latest values would be missing from the written
    // file.
    if (OnSave) OnSave(*this);
    ClearReadOnly(Name);
    WriteFileReplacing(Name, Contents->GetText());
    // Reached only after the write succeeded, so a failed save leaves the list marked as modified.
    ModifiedFlag = false;
    written = true;
  });
  if (!failed) return written;
  Err.ErrorFlag = false;
  Err.ShowError("Failed to save file.");
  return false;
}

bool TStoredTextList::SaveAs(const std::string& fileName, bool askOverwrite) {
  Name = fileName;
  // This runs outside Save's guard, so a read error goes straight to the caller, and by then Name
  // is already the new file's.
  if (!Contents) Contents = ReadContents(Name);
  return Save(askOverwrite);
}

void TStoredTextList::EraseSection(const std::string& section) {
  ModifiedFlag = true;
  if (Contents) Contents->EraseSection(section);
}

std::optional<std::string_view> TStoredTextList::StoredValue(const std::string& section,
                                                            const std::string& key) const {
  if (!Contents) return std::nullopt;
  return Contents->FindValue(section, key);
}

void TStoredTextList::Store(const std::string& section, const std::string& key,
                            const std::string& text) {
  ModifiedFlag = true;
  if (Contents) Contents->WriteValue(section, key, text);
}

void TStoredTextList::ReadText(const std::string& section, const std::string& key,
                               int maxLength, std::string& value, bool allowEmpty) {
  const std::optional<std::string_view> stored = StoredValue(section, key);
  const std::string text = stored ? std::string(*stored) : value;
  if (!allowEmpty && text.empty()) return;
  // The length is counted in bytes. The negative test has to come first, because the cast would
  // turn -1 into a huge limit that every text passes.
  if (maxLength < 0 || text.size() > static_cast<std::size_t>(maxLength)) {
    ReportInPlace(TSite("TStoredTextList::ReadText"), "Invalid length.", section, key);
    return;
  }
  value = text;
}

void TStoredTextList::WriteText(const std::string& section, const std::string& key,
                                const std::string& value) {
  Store(section, key, value);
}

void TStoredTextList::ReadChar(const std::string& section, const std::string& key,
                               char& letter) {
  const std::optional<std::string_view> stored = StoredValue(section, key);
  if (!stored) return;  // the default, the letter itself, passes every check
  // Taken before the report, whose dialog may outlive the stored text.
  const bool tooLong = stored->size() >= 2;
  // A stored "AB" is reported and still gives 'A', while an empty text gives back the letter
  // passed in.
  const char first = stored->empty() ? letter : (*stored)[0];
  if (tooLong) ReportInPlace(TSite("TStoredTextList::ReadChar"), "Invalid length.", section, key);
  letter = first;
}

void TStoredTextList::WriteChar(const std::string& section, const std::string& key,
                                char letter) {
  // Reading the empty text back leaves the target letter alone, so an owner that wants "none"
  // restored must set its letter to 0 before ReadChar.
  Store(section, key, letter == '\0' ? std::string() : std::string(1, letter));
}

void TStoredTextList::ReadBool(const std::string& section, const std::string& key, bool& flag) {
  // A missing key reads as the flag's own text, which gives the flag back.
  if (const auto stored = StoredValue(section, key)) flag = TextToBool(std::string(*stored));
}

void TStoredTextList::WriteBool(const std::string& section, const std::string& key, bool flag) {
  Store(section, key, BoolToText(flag));
}

void TStoredTextList::ReadInt(const std::string& section, const std::string& key,
                              std::int32_t minimum, std::int32_t maximum, std::int32_t& value) {
  std::int32_t number = value;
  if (const auto text = StoredValue(section, key)) {
    // Text that is no number falls back to the current value, whatever the failed conversion did
    // to number.
    if (!TryStrToInt(std::string(*text), number)) number = value;
  }
  // The current value is checked too when the key is missing: a value of 0 with limits 1 to 10 is
  // reported and stays 0. Callers should start from a value inside the limits.
  if (number < minimum || number > maximum) {
    ReportInPlace(TSite("TStoredTextList::ReadInt"), "Invalid limits.", section, key);
    return;
  }
  value = number;
}

void TStoredTextList::WriteInt(const std::string& section, const std::string& key,
                               std::int32_t value) {
  Store(section, key, std::to_string(value));
}
