/*
 * Lists a folder's dictionary files under the language names they give themselves.
 * ListDictionaryChoices reads the head of each file, DictionaryLanguageKey scans it line by line
 * as INI text, and SortKey orders the result. A file that cannot be opened, has no such key or
 * gives a name that is not UTF-8 stays in the list under its base name.
 */
#include "DictionaryLanguages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string_view>

#include "base/CodePage.h"

namespace {

// The result points into the caller's text, so it must be copied if it is to outlive that.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only A to Z, whatever the locale; bytes of other letters must match exactly.
bool SameAscii(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
         });
}

// The name as it sorts: letters without their diacritics, in lower case ("Čeština" by C).
QString SortKey(const std::string& name) {
  std::u32string characters;
  if (!DecodeUtf8(name, characters)) return QString::fromStdString(name).toCaseFolded();
  QString folded;
  for (const char32_t character : characters) {
    const char32_t base = BaseLetter(character);
    folded += QString::fromUcs4(&base, 1);
  }
  // The original name after the NUL settles names that fold alike, such as "Čeština" and
  // "Cestina". NUL sorts before other characters, so a name comes before longer ones that begin
  // with it.
  return folded.toCaseFolded() + QLatin1Char('\0') + QString::fromStdString(name);
}

}  // namespace

std::string DictionaryLanguageKey(const std::string& text) {
  std::string_view rest(text);
  // With the byte order mark left on, a section header in the first line would not start with '['.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  bool inMain = false;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = Trimmed(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.starts_with('[')) {
      // Any header after "Main" ends the search, even a second "Main".
      if (inMain) break;
      const std::size_t close = line.find(']');
      // Text after the ']' is ignored, and a header without one opens no section.
      inMain = close != std::string_view::npos && SameAscii(Trimmed(line.substr(1, close - 1)), "Main");
      continue;
    }
    if (!inMain) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    if (SameAscii(Trimmed(line.substr(0, equals)), "Language")) {
      // The first such key decides, even when empty, and only the first '=' splits: "Language =
      // A=B" gives "A=B".
      return std::string(Trimmed(line.substr(equals + 1)));
    }
  }
  return {};
}

std::vector<TDictionaryChoice> ListDictionaryChoices(const std::string& folder) {
  std::vector<TDictionaryChoice> choices;
  const QDir dir(QString::fromStdString(folder));
  const QStringList names =
      dir.entryList({QStringLiteral("*.gld")}, QDir::Files | QDir::Readable, QDir::Name);
  for (const QString& name : names) {
    // Only regular files are read: a FIFO or a device named so (or a link to one) must not
    // hang the menu.
    const QFileInfo info(dir.filePath(name));
    if (!info.isFile()) continue;
    TDictionaryChoice choice;
    choice.FileName = name.toStdString();
    QFile file(info.filePath());
    if (file.open(QIODevice::ReadOnly)) {
      choice.Name = DictionaryLanguageKey(
          file.read(static_cast<qint64>(MaxDictionaryHeadBytes)).toStdString());
    }
    // A name that is not UTF-8 would show as garbage: the file name stands in.
    std::u32string characters;
    if (!DecodeUtf8(choice.Name, characters)) choice.Name.clear();
    // Only the last extension goes: "en.us.gld" is shown as "en.us".
    if (choice.Name.empty()) choice.Name = QFileInfo(name).completeBaseName().toStdString();
    choices.push_back(std::move(choice));
  }
  std::stable_sort(choices.begin(), choices.end(),
                   [](const TDictionaryChoice& a, const TDictionaryChoice& b) {
                     const int order = SortKey(a.Name).compare(SortKey(b.Name));
                     return order != 0 ? order < 0 : a.FileName < b.FileName;
                   });
  return choices;
}
