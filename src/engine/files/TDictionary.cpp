#include "TDictionary.h"

#include "base/Guard.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"
#include "engine/files/ProgramInfo.h"
#include "platform/FileContents.h"
#include "platform/Paths.h"

namespace {

constexpr int MaxWordsListNameLength = 255;

const char* const LetterKeys[LettersCount] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                              "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                              "S", "T", "U", "V", "W", "X", "Y", "Z"};

}  // namespace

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
}

std::int32_t TDictionary::DefaultLetterScore(char letter, std::int32_t runningSum) const {
  if (letter < 'A' || letter > 'Z') return 0;
  const std::int32_t probability = Tables.LetterProbabilities[static_cast<std::size_t>(letter - 'A')];
  return probability == 0 ? 0 : runningSum / probability;
}

void TDictionary::ReadDictionary(TStoredTextList& list) {
  ClearDictionary();
  std::int32_t runningSum = 0;
  list.ReadText("Main", "WordsListName", MaxWordsListNameLength, WordsListName, true);
  for (int i = 0; i < LettersCount; ++i) {
    const auto index = static_cast<std::size_t>(i);
    list.ReadInt("LetterProbabilities", LetterKeys[i], 0, MaxTableValue,
                 Tables.LetterProbabilities[index]);
    runningSum += Tables.LetterProbabilities[index];
    Tables.LetterScores[index] = DefaultLetterScore(static_cast<char>('A' + i), runningSum);
    list.ReadInt("LetterScores", LetterKeys[i], 0, MaxTableValue, Tables.LetterScores[index]);
  }
  for (int n = 1; n <= LengthScoresCount; ++n) {
    list.ReadInt("LengthScores", std::to_string(n), 0, MaxTableValue,
                 Tables.LengthScores[static_cast<std::size_t>(n - 1)]);
  }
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
  const std::string fileName = ExtractName(name);
  if (!WordsList.Modified() && WordsList.Version() == WordsListSource.ListVersion &&
      !WordsListSource.Path.empty()) {
    KeptWordsList = std::move(WordsList);
    KeptWordsListSource = std::move(WordsListSource);
    WordsList.Clear();
  }
  WordsListSource = {};
  WordsListOwnFile.clear();
  WordsListFileAbsent = false;
  struct TDropKept {
    TDictionary& Dictionary;
    ~TDropKept() {
      Dictionary.KeptWordsList.Clear();
      Dictionary.KeptWordsListSource = {};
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
          DictionaryFileName = fileName;
          DictionaryList.LoadFrom(path);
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
        ClearDictionary();
        ShowDictionary();
      });
}

std::string TDictionary::WordsListPath() {
  if (WordsListName.empty()) WordsListName = RemoveExtension(DictionaryFileName);
  return AddPathDelimiter(ExtractDirectory(CurrentDictionaryPath())) + ExtractName(WordsListName) +
         ".txt";
}

void TDictionary::LoadWordsList() {
  const std::string path = WordsListPath();
  WordsListOwnFile.clear();
  WordsListFileAbsent = false;
  if (!PathExists(path)) {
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
  if (stamped && !KeptWordsListSource.Path.empty() && KeptWordsListSource.Path == path &&
      KeptWordsListSource.Stamp == source.Stamp) {
    WordsList = std::move(KeptWordsList);
    KeptWordsList.Clear();
    KeptWordsListSource = {};
  } else {
    WordsList.Clear();
    WordsList.SetFromText(ReadFileBytes(path));
  }
  WordsListOwnFile = path;
  source.ListVersion = WordsList.Version();
  if (stamped && IsSettledFileStamp(source.Stamp)) WordsListSource = std::move(source);
}

void TDictionary::AddNewWord(const std::string& word) {
  WordsList.AddNewWord(word);
  ShowWordsCount();
}

void TDictionary::SaveDictionary() {
  Err.ErrorFlag = false;
  if (!WordsList.Modified() || DictionaryFileName.empty()) return;
  const std::string path = WordsListPath();
  if (path != WordsListOwnFile || (WordsListFileAbsent && PathExists(path))) return;
  GuardOutermost(TSite("TGridloreForm::SaveDictionary"), "Failed to save dictionary.", [&] {
    WriteFileReplacing(path, WordsList.ToText());
    WordsList.NoteWritten();
    WordsListFileAbsent = false;
  });
}
