// The main window's dictionary commands: loading a dictionary, the names and the words
// count it shows, and the words-list analysis.
#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "DisplayText.h"
#include "Fonts.h"
#include "GridloreDialog.h"
#include "TWindowSeam.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"
#include "engine/files/WordsListAnalysis.h"

void TGridloreForm::ShowDictionaryTexts() {
  // The tiles and words follow the dictionary's code page.
  if (SetLettersCodePage(*Session.Dictionary().CodePage)) {
    ShowStock();
    RepaintTiles();
  }
  DictionaryEdit->setText(DisplayText(Session.Dictionary().DictionaryEditText()));
  WordsListEdit->setText(DisplayText(Session.Dictionary().WordsListEditText()));
  SetLabelText(WordsInDictionaryLabel,
               DisplayText(Session.Dictionary().WordsInDictionaryLabelText()));
}

void TGridloreForm::ShowDictionary() { Session.Dictionary().ShowDictionary(); }

void TGridloreForm::ShowWordsCount() { Session.Dictionary().ShowWordsCount(); }

void TGridloreForm::LoadDictionary(const std::string& name) {
  Session.MoveFinder().WordsListReloaded();
  // The letter values on the tiles follow the new tables, also after a load that failed
  // half way and left other tables.
  struct TRepaintValues {
    TGridloreForm* Form;
    ~TRepaintValues() {
      if (Form->ShowLetterValuesMenu->isChecked()) Form->RepaintTiles();
    }
  } repaintValues{this};
  Session.Dictionary().LoadDictionary(name);
  StartIndexBuild();
}

void TGridloreForm::LoadDictionaryMenuClick() {
  GuardOutermost(TSite("TGridloreForm::LoadDictionaryMenuClick"), "Failed to load dictionary.",
                 [&] {
                   std::string fileName = Session.Dictionary().CurrentDictionaryPath();
                   if (!WindowSeam().ChooseOpenFile(this, "Grid lore dictionary (*.gld)", "*.gld",
                                                    fileName)) {
                     return;
                   }
                   // Dictionaries come only from the dictionaries folder.
                   LoadDictionary(ExtractName(fileName));
                 });
}

void TGridloreForm::AnalyzeWordsListMenuClick() {
  const auto report =
      AnalysisReportText(Session.Dictionary().WordsList, &Session.Dictionary().Tables);
  if (!report) {
    WarnUser(NothingToAnalyzeText);
    return;
  }
  InformUser(*report);
}
