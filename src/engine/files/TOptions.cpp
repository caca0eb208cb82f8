/*
 * Keeps one option in a stored list, loading the file before the first change so that one that
 * fails to load is not written over.
 */
#include "TOptions.h"

#include <utility>


namespace {
const char* const Section = "Options";
const char* const ShowLetterValuesKey = "ShowLetterValues";
}  // namespace

TOptions::TOptions(std::string fileName) : OptionsList(std::move(fileName)) {
  OptionsList.OnLoad = [this](TStoredTextList& list) {
    list.ReadBool(Section, ShowLetterValuesKey, LetterValues);
  };
  OptionsList.OnSave = [this](TStoredTextList& list) {
    list.WriteBool(Section, ShowLetterValuesKey, LetterValues);
  };
}

void TOptions::Load() {
  Loaded = true;
  LetterValues = false;
  Writable = OptionsList.Load();
  // The callback may have set the option before the load failed.
  if (!Writable) LetterValues = false;
}

void TOptions::SetShowLetterValues(bool show) {
  if (!Loaded) Load();
  LetterValues = show;
  // Without a writable file the option still holds in memory.
  if (Writable) OptionsList.Save(false);
}
