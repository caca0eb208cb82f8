/*
 * Loads a dictionary file with its words list and writes the list back once words were added.
 * LoadDictionary drives the path: DictionaryList reads the file and calls ReadDictionary, which
 * fills the tables and picks the code page and encoding; only then can LoadWordsList find and
 * decode the list. The previous list is set aside during a load and taken back if its file proves
 * unchanged. WordsListOwnFile and WordsListFileAbsent, set while loading, later decide whether
 * SaveDictionary may write.
 */
#include "TDictionary.h"

#include "base/Err.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "base/Text.h"
#include "base/UserDialogs.h"
#include "engine/files/ProgramInfo.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"

namespace {

constexpr int MaxWordsListNameLength = 255;
constexpr int MaxMainTextLength = 255;

const char* const LetterKeys[LettersCount] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                              "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                              "S", "T", "U", "V", "W", "X", "Y", "Z"};

}  // namespace

// CurrentDictionaryPath runs during construction and reads DictionaryFileName, so that member must
// stay declared before DictionaryList.
TDictionary::TDictionary() : DictionaryList(CurrentDictionaryPath()) {
  DictionaryList.OnLoad = [this](TStoredTextList& list) { ReadDictionary(list); };
}

std::string TDictionary::DictionaryPath(const std::string& name) const {
  return GetDictionariesDirectory() + ExtractName(name);
}

std::string TDictionary::CurrentDictionaryPath() const {
  return DictionaryPath(DictionaryFileName);
}

void TDictionary::ClearDictionary() {
  Tables.Clear();
  WordsList.Clear();
  WordsListSource = {};
  WordsListOwnFile.clear();
  WordsListFileAbsent = false;
  LanguageName.clear();
  CodePage = &TCodePage::Windows1252();
  WordsListInUtf8 = false;
  // The fold table belongs to the code page, so the two are changed together here and in
  // ReadDictionary.
  WordsList.SetFoldTable(CodePage->FoldTable());
  Utf8Layout = {};
}

std::int32_t TDictionary::DefaultLetterScore(char letter, std::int32_t runningSum) const {
  const int index = Tables.IndexOf(letter);
  if (index < 0) return 0;
  const std::int32_t probability = Tables.LetterProbabilities[static_cast<std::size_t>(index)];
  // With probabilities A 50 and B 25, the sum at B is 75 and its default score 75 / 25 = 3.
  return probability == 0 ? 0 : runningSum / probability;
}

namespace {

// The letters of "Letters": each once, upper case in the code page, none of A to Z, all
// within the tables; false for anything else.
bool OwnLettersOf(const TCodePage& page, const std::string& utf8, std::string& letters) {
  std::string bytes;
  if (!page.FromUtf8(utf8, bytes)) return false;
  letters.clear();
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes below 0x80 are refused because A to Z already have their places in the tables; a
    // repeated letter would get two.
    if (byte < 0x80 || page.Upper(byte) != byte || letters.find(c) != std::string::npos) {
      return false;
    }
    letters += c;
  }
  return LettersCount + static_cast<int>(letters.size()) <= MaxLettersCount;
}

}  // namespace

void TDictionary::ReadDictionary(TStoredTextList& list) {
  ClearDictionary();
  std::int32_t runningSum = 0;
  list.ReadText("Main", "WordsListName", MaxWordsListNameLength, WordsListName, true);
  list.ReadText("Main", "Language", MaxMainTextLength, LanguageName, true);
  std::string text;
  list.ReadText("Main", "CodePage", MaxMainTextLength, text, true);
  if (!text.empty()) {
    if (const TCodePage* page = TCodePage::Named(text)) {
      CodePage = page;
      WordsList.SetFoldTable(CodePage->FoldTable());
    } else {
      ReportInPlace(TSite("TDictionary::ReadDictionary"), "Invalid code page.", "Main", "CodePage");
    }
  }
  text.clear();
  list.ReadText("Main", "WordsListEncoding", MaxMainTextLength, text, true);
  if (!text.empty()) {
    // Apart from UTF-8, only a name of the code page already chosen passes, so "CodePage" has to
    // be read before this key.
    if (SameTextAscii(text, "UTF-8")) {
      WordsListInUtf8 = true;
    } else if (TCodePage::Named(text) != CodePage) {
      ReportInPlace(TSite("TDictionary::ReadDictionary"), "Invalid encoding.", "Main",
                    "WordsListEncoding");
    }
  }
  text.clear();
  list.ReadText("Main", "Letters", MaxMainTextLength, text, true);
  // The letters are converted through the code page and must be in place before the loop below,
  // since Tables.Count() and LetterAt take them in.
  if (!text.empty() && !OwnLettersOf(*CodePage, text, Tables.OwnLetters)) {
    Tables.OwnLetters.clear();
    ReportInPlace(TSite("TDictionary::ReadDictionary"), "Invalid letters.", "Main", "Letters");
  }
  for (int i = 0; i < Tables.Count(); ++i) {
    const auto index = static_cast<std::size_t>(i);
    const std::string key =
        i < LettersCount ? std::string(LetterKeys[i]) : LetterText(Tables.LetterAt(i));
    list.ReadInt("LetterProbabilities", key, 0, MaxTableValue,
                 Tables.LetterProbabilities[index]);
    // The letter's own probability joins the sum before its default score is worked out. That
    // default is stored first, so that a "LetterScores" key can then replace it.
    runningSum += Tables.LetterProbabilities[index];
    Tables.LetterScores[index] = DefaultLetterScore(Tables.LetterAt(i), runningSum);
    list.ReadInt("LetterScores", key, 0, MaxTableValue, Tables.LetterScores[index]);
  }
  // Keys count from 1 and the table from 0: key "1" fills LengthScores[0].
  for (int n = 1; n <= LengthScoresCount; ++n) {
    list.ReadInt("LengthScores", std::to_string(n), 0, MaxTableValue,
                 Tables.LengthScores[static_cast<std::size_t>(n - 1)]);
  }
}

std::string TDictionary::LetterText(char letter) const {
  return letter == 0 ? std::string() : LetterToUtf8(*CodePage, letter);
}

std::string TDictionary::DisplayText(const std::string& text) const {
  return CodePage->ToUtf8(text);
}

std::string TDictionary::TypedLetters(char32_t character) const {
  return LanguageLetters(*CodePage, Tables.OwnLetters, character);
}

void TDictionary::Shown() const {
  if (OnShow) OnShow();
}

void TDictionary::ShowDictionary() {
  DictionaryEditShown = RemoveExtension(DictionaryFileName);
  WordsListEditShown = WordsListName;
  Shown();
}

void TDictionary::ShowWordsCount() {
  WordsCountShown = WordsList.WordsCountText();
  Shown();
}

void TDictionary::LoadDictionary(const std::string& name) {
  // This copy is needed because name may refer to DictionaryFileName itself, which is cleared
  // below.
  const std::string fileName = ExtractName(name);
  // The list is set aside only if it still equals what was read from its file; added words or a
  // changed version rule that out.
  if (!WordsList.Modified() && WordsList.Version() == WordsListSource.ListVersion &&
      !WordsListSource.Path.empty()) {
    KeptWordsList = std::move(WordsList);
    KeptWordsListSource = std::move(WordsListSource);
    KeptUtf8Layout = std::move(Utf8Layout);
    WordsList.Clear();
  }
  WordsListSource = {};
  WordsListOwnFile.clear();
  WordsListFileAbsent = false;
  // The destructor drops the kept list on return and on an exception alike, so it never outlasts
  // the load it was kept for.
  struct TDropKept {
    TDictionary& Dictionary;
    ~TDropKept() {
      Dictionary.KeptWordsList.Clear();
      Dictionary.KeptWordsListSource = {};
      Dictionary.KeptUtf8Layout = {};
    }
  } dropKept{*this};
  GuardInner(
      TSite("TGridloreForm::LoadDictionary"),
      [&] {
        DictionaryEditShown.clear();
        WordsListEditShown.clear();
        WordsCountShown.clear();
        Shown();
        DictionaryFileName.clear();
        WordsListName.clear();
        const std::string path = DictionaryPath(fileName);
        if (PathExists(path)) {
          // Set before the reading, so that the name survives when a later step fails.
          DictionaryFileName = fileName;
          DictionaryList.LoadFrom(path);
          // Comes before LoadWordsList, whose WordsListPath fills in an empty WordsListName; the
          // edit therefore shows the name as the dictionary gave it.
          ShowDictionary();
          LoadWordsList();
        } else {
          ClearDictionary();
          ShowDictionary();
          WarnUser("There is no such dictionary.");
        }
        ShowWordsCount();
      },
      [&] {
        // Clearing also empties WordsListOwnFile, so SaveDictionary cannot write a partly loaded
        // list over its file.
        ClearDictionary();
        ShowDictionary();
      });
}

std::string TDictionary::WordsListPath() {
  // The default is stored, not just used: "English.gld" without a words list name sets
  // WordsListName to "English" and gives "English.txt".
  if (WordsListName.empty()) WordsListName = RemoveExtension(DictionaryFileName);
  return AddPathDelimiter(ExtractDirectory(CurrentDictionaryPath())) + ExtractName(WordsListName) +
         ".txt";
}

void TDictionary::LoadWordsList() {
  const std::string path = WordsListPath();
  WordsListOwnFile.clear();
  WordsListFileAbsent = false;
  if (!PathExists(path)) {
    // Only an empty, unmodified list may claim the missing file's path; otherwise a save could
    // create that file from words that belong elsewhere.
    if (WordsList.Count() == 0 && !WordsList.Modified()) {
      WordsListOwnFile = path;
      WordsListFileAbsent = true;
    }
    return;
  }
  WordsListSource = {};
  // The stamp is taken before the reading: a file that changes meanwhile gets another one,
  // so its next load reads it again. A file written just now may still change without
  // changing its stamp; it is read again next time too.
  TWordsListSource source;
  const bool stamped = GetFileStamp(path, source.Stamp);
  source.Path = path;
  source.CodePage = CodePage->Number();
  source.Utf8 = WordsListInUtf8;
  // The code page and encoding must match as well as the path and stamp, since the same bytes read
  // under others would give different entries.
  if (stamped && !KeptWordsListSource.Path.empty() && KeptWordsListSource.Path == path &&
      KeptWordsListSource.Stamp == source.Stamp &&
      KeptWordsListSource.CodePage == source.CodePage && KeptWordsListSource.Utf8 == source.Utf8) {
    WordsList = std::move(KeptWordsList);
    Utf8Layout = std::move(KeptUtf8Layout);
    KeptWordsList.Clear();
    KeptWordsListSource = {};
    KeptUtf8Layout = {};
  } else {
    WordsList.Clear();
    Utf8Layout = {};
    ReadWordsListText(ReadFileBytes(path));
  }
  // Reached only when the reading did not throw; after a failure the path stays empty and saving
  // is refused.
  WordsListOwnFile = path;
  WordsList.SetFoldTable(CodePage->FoldTable());
  // Taken after the last step that touches the list, so that nothing done here counts as a later
  // change.
  source.ListVersion = WordsList.Version();
  if (stamped && IsSettledFileStamp(source.Stamp)) WordsListSource = std::move(source);
}

void TDictionary::ReadWordsListText(std::string&& text) {
  if (!WordsListInUtf8) {
    WordsList.SetFromText(std::move(text));
    return;
  }
  static constexpr std::string_view Bom = "\xEF\xBB\xBF";
  if (std::string_view(text).starts_with(Bom)) {
    Utf8Layout.ByteOrderMark = true;
    text.erase(0, Bom.size());
  }
  const std::string_view bytes(text);
  const std::size_t lineBreak = bytes.find_first_of("\r\n");
  // The first line break decides for the whole file: after "ab\ncd\r\n" a save ends every line
  // with "\n".
  if (lineBreak != std::string_view::npos) {
    Utf8Layout.LineBreak = bytes.substr(lineBreak, 2) == "\r\n" ? "\r\n"
                                                               : std::string(1, bytes[lineBreak]);
  }
  std::string converted;
  converted.reserve(bytes.size() + bytes.size() / 8);
  std::size_t entries = 0;
  std::string entry;
  ForEachTextLine(text, [&](std::string_view line) {
    if (CodePage->FromUtf8(line, entry)) {
      converted += entry;
      converted += "\r\n";
      ++entries;
    } else {
      // The count of entries so far marks the line's place: with "one", an unconvertible line and
      // "two", it is stored with 1.
      Utf8Layout.SetAside.emplace_back(entries, std::string(line));
    }
  });
  WordsList.SetFromText(std::move(converted));
}

std::string TDictionary::WordsListFileText() const {
  if (!WordsListInUtf8) return WordsList.ToText();
  std::string text;
  if (Utf8Layout.ByteOrderMark) text += "\xEF\xBB\xBF";
  const std::string& lineBreak = Utf8Layout.LineBreak;
  auto aside = Utf8Layout.SetAside.begin();
  const auto end = Utf8Layout.SetAside.end();
  // One pass beyond the last entry writes the lines set aside at the end. A line stored with 1
  // comes out after entry 0 and before entry 1, and words added since follow the lines that ended
  // the file.
  for (std::size_t i = 0; i <= WordsList.Count(); ++i) {
    for (; aside != end && (aside->first <= i || i == WordsList.Count()); ++aside) {
      text += aside->second;
      text += lineBreak;
    }
    if (i == WordsList.Count()) break;
    text += CodePage->ToUtf8(WordsList.Entry(i));
    text += lineBreak;
  }
  return text;
}

void TDictionary::AddNewWord(const std::string& word) {
  WordsList.AddNewWord(word);
  ShowWordsCount();
}

void TDictionary::SaveDictionary() {
  // Reset ahead of the early returns, so that an older failure is not taken for one of this save.
  Err.ErrorFlag = false;
  if (!WordsList.Modified() || DictionaryFileName.empty()) return;
  const std::string path = WordsListPath();
  if (path != WordsListOwnFile || (WordsListFileAbsent && PathExists(path))) return;
  GuardOutermost(TSite("TGridloreForm::SaveDictionary"), "Failed to save dictionary.", [&] {
    WriteFileReplacing(path, WordsListFileText());
    WordsList.NoteWritten();
    // The file now exists by this save's own doing; with the flag still set, the check above would
    // refuse the next save.
    WordsListFileAbsent = false;
  });
}
