#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "engine/files/TStoredTextList.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TWordsList.h"
#include "platform/FileStamp.h"

// The current dictionary: its file's name, its words list's name, its letter tables and
// its words list. Dictionary files live in the dictionaries folder and are only read;
// the words list beside them is read with the dictionary and written back by
// SaveDictionary. Error reports carry the main window's names ("TGridloreForm::...").
//
// Names become paths only by their file-name part, so a dictionary or game file can never
// lead the program to a file outside the dictionaries folder.
class TDictionary {
 public:
  // The initial dictionary "English.gld", not read yet; DictionaryList points at its path.
  TDictionary();
  TDictionary(const TDictionary&) = delete;
  TDictionary& operator=(const TDictionary&) = delete;

  // The file name with extension, no folder; empty after a load that found no file.
  std::string DictionaryFileName = "English.gld";
  // Base name of the words list file, as the dictionary gives it (at most 255 characters).
  std::string WordsListName;
  TLetterTables Tables;
  TWordsList WordsList;
  // The dictionary file; ReadDictionary is its OnLoad.
  TStoredTextList DictionaryList;

  // Keys of "Main" beyond WordsListName, each optional: "Language", the language's name in
  // itself and in English ("Deutsch (German)"); "CodePage", the single-byte code page of
  // the letters and words (Windows-1252 without it); "Letters", the language's letters of
  // its own beyond A to Z, in upper case, whose tables follow Z's under their own keys;
  // "WordsListEncoding", "UTF-8" for a words list stored in UTF-8 (without it, the list is
  // stored in the code page). Texts of the dictionary file beyond ASCII are UTF-8.
  std::string LanguageName;
  const TCodePage* CodePage = &TCodePage::Windows1252();
  bool WordsListInUtf8 = false;

  // A letter byte as shown, in UTF-8 ("" for 0).
  std::string LetterText(char letter) const;
  // A text of letter bytes (a word, a report) in UTF-8.
  std::string DisplayText(const std::string& text) const;
  // The dictionary's letters a typed character stands for: its own letter, or the letter
  // it folds to (é to E in French), or two for ß and the ligatures; "" for no letter.
  std::string TypedLetters(char32_t character) const;
  // The words list as its file holds it: in the code page, or in UTF-8 with the entries
  // that the code page cannot hold back in their places.
  std::string WordsListFileText() const;

  // Called whenever the texts that the window shows for the dictionary (the three *Text
  // functions below) have changed; the window sets it and shows them. LoadDictionary
  // calls it before it warns and before it passes a failure on.
  std::function<void()> OnShow;

  // The dictionaries folder followed by the file-name part of the name.
  std::string DictionaryPath(const std::string& name) const;
  std::string CurrentDictionaryPath() const;
  // Every table 0, the words list empty and unmodified; the names stay.
  void ClearDictionary();
  // The running sum divided by the letter's probability (integer quotient), or 0 when the
  // probability is 0 or the letter is not "A" to "Z".
  std::int32_t DefaultLetterScore(char letter, std::int32_t runningSum) const;
  // OnLoad of DictionaryList. A bad value is reported by the typed read and leaves
  // Err.ErrorFlag set.
  void ReadDictionary(TStoredTextList& list);
  // Makes the named dictionary current and loads its words list. A missing dictionary is
  // warned about ("There is no such dictionary.") and is no failure; a dictionary file that
  // cannot be read is reported by DictionaryList and loading goes on. Any other failure (a
  // bad value, an unreadable words list) clears the dictionary, keeps DictionaryFileName and
  // throws TRaisedErr, trapped as "TGridloreForm::LoadDictionary".
  void LoadDictionary(const std::string& name);

  // The words list file: the dictionary's folder, WordsListName (its file-name part) and
  // ".txt". An empty WordsListName first becomes the dictionary's name without extension.
  std::string WordsListPath();
  // When the words list file exists, empties the list and reads the file into it; throws
  // TRaisedErr when it cannot be read. Within LoadDictionary, a list that was read from
  // that very file (same stamp, settled when it was read) and has not changed since is kept
  // instead of read again: it is what the reading would give.
  void LoadWordsList();
  // Appends a word that IsInWordsList did not find, then ShowWordsCount.
  void AddNewWord(const std::string& word);
  // Writes the words list back, replacing its file safely, when words were added and a
  // dictionary is current. Never throws: a failure shows "Failed to save dictionary.".
  // The modified flag stays set. Only a list read whole from its file is written over that
  // file, and a list that had no file only while there still is none: a list emptied by a
  // failed load, or one whose file could not be read whole, is never written over a file.
  void SaveDictionary();

  // ShowDictionary: DictionaryEdit shows the dictionary's name without extension and
  // WordsListEdit shows WordsListName, as they are now. ShowWordsCount: the label shows
  // the words count caption. Both then call OnShow.
  void ShowDictionary();
  void ShowWordsCount();
  // What the window shows, as of the last ShowDictionary and ShowWordsCount (empty before
  // them, and while LoadDictionary runs).
  const std::string& DictionaryEditText() const { return DictionaryEditShown; }
  const std::string& WordsListEditText() const { return WordsListEditShown; }
  const std::string& WordsInDictionaryLabelText() const { return WordsCountShown; }

 private:
  void Shown() const;

  // The words list file that WordsList was last read from, and the list's version right
  // after that reading.
  struct TWordsListSource {
    std::string Path;
    TFileStamp Stamp;
    std::uint64_t ListVersion = 0;
    int CodePage = 0;
    bool Utf8 = false;
  };
  TWordsListSource WordsListSource;
  // Where SaveDictionary may write the list: the file it was read from whole, or the path
  // where no file stood when the list was loaded (WordsListFileAbsent). Empty when the
  // list stands for no file.
  std::string WordsListOwnFile;
  bool WordsListFileAbsent = false;
  // The list as it was before LoadDictionary started, while it may still stand in for
  // reading its file again; empty otherwise.
  TWordsList KeptWordsList;
  TWordsListSource KeptWordsListSource;

  // What a UTF-8 words list holds beyond the entries WordsList got from it: the lines that
  // the code page cannot hold (or that are no UTF-8), each with the number of entries read
  // before it; the line break and byte order mark the file used.
  struct TUtf8Layout {
    std::vector<std::pair<std::size_t, std::string>> SetAside;
    std::string LineBreak = "\r\n";
    bool ByteOrderMark = false;
  };
  TUtf8Layout Utf8Layout;
  TUtf8Layout KeptUtf8Layout;
  void ReadWordsListText(std::string&& text);

  std::string DictionaryEditShown;
  std::string WordsListEditShown;
  std::string WordsCountShown;
};
