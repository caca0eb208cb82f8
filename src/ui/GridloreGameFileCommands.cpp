// The main window's game-file commands: loading and saving games, the save question,
// and closing the window with the settings written.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QSessionManager>
#include <QSocketNotifier>
#include <utility>

#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TGridloreApplication.h"
#include "TWindowSeam.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"
#include "platform/EndRequests.h"

void TGridloreForm::ConnectOptions() {
  connect(AddToWordsListCheckBox, &QCheckBox::toggled, this,
          [this](bool checked) { Files.AddToWordsList = checked; });
  connect(AllowUnknownWordsCheckBox, &QCheckBox::toggled, this,
          [this](bool checked) { Files.AllowUnknownWords = checked; });
  connect(DesktopLinkMenu, &QAction::toggled, this,
          [this](bool checked) { Files.DesktopLink = checked; });
  Files.AddToWordsList = AddToWordsListCheckBox->isChecked();
  Files.AllowUnknownWords = AllowUnknownWordsCheckBox->isChecked();
  Files.DesktopLink = DesktopLinkMenu->isChecked();
  Files.SetView(this);
  if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(application, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager& manager) {
              // The save question needs the user, which the session may not allow.
              const bool mayAsk = manager.allowsInteraction();
              RunHandler(this, [this, mayAsk] { SessionEnding(mayAsk); });
              if (mayAsk) manager.release();
            });
  }
}

void TGridloreForm::ShowBoardSize() { SetGridEdits(Board().ColumnsCount, Board().RowsCount); }

void TGridloreForm::ShowCellSize() { UpdateCellSize(); }

void TGridloreForm::ShowOptions() {
  AddToWordsListCheckBox->setChecked(Files.AddToWordsList);
  AllowUnknownWordsCheckBox->setChecked(Files.AllowUnknownWords);
  DesktopLinkMenu->setChecked(Files.DesktopLink);
}

void TGridloreForm::TakeGridEdits() { ReadGridEdits(); }

void TGridloreForm::AskToSaveGame() {
  if (!Session.Game().GameModified()) return;
  if (AskUser("The game has been modified. Save it?")) SaveGameMenuClick();
}

void TGridloreForm::LoadGame(std::string fileName) {
  if (!IsGameFileExtension(ExtractExtension(fileName))) return;
  NewGame();
  LoadDictionaryMenu->setEnabled(false);
  const bool loaded = Files.GameList.LoadFrom(fileName);
  // The game read, also one read only in part, is where the history begins.
  StartNewHistory();
  // The stock and the cells show what the read got to, also when it stopped.
  ShowStock();
  BoardPaintBox->update();
  if (!loaded) return;
  // Tells the finder the list was read anew and starts its index of it.
  LoadDictionary(Session.Dictionary().DictionaryFileName);
  TakeUpLoadedChallenge();
  BoardPaintBox->update();
  ShowScore(LooseLettersScore());
  ShowLetterScore(0);
  ShowTitle(fileName);
  Files.SaveDialogFileName = fileName;
  Files.GameFileName = std::move(fileName);
}

void TGridloreForm::SaveGame(const std::string& fileName) {
  Session.Dictionary().SaveDictionary();
  if (!Files.GameList.SaveAs(fileName, true)) return;
  Files.GameFileName = fileName;
  Session.Game().SetGameModified(false);
}

void TGridloreForm::LoadLastGameMenuClick() {
  GuardOutermost(TSite("TGridloreForm::LoadLastGameMenuClick"), "Failed to load last game.",
                 [&] {
                   LoadGame(Files.GameFileName);
                   Files.OpenDialogFileName = Files.GameFileName;
                 });
}

void TGridloreForm::LoadGameMenuClick() {
  GuardOutermost(TSite("TGridloreForm::LoadGameMenuClick"), "Failed to load game.", [&] {
    if (!WindowSeam().ChooseOpenFile(this, GameFilterCaption, GameFilePattern,
                                     Files.OpenDialogFileName)) {
      return;
    }
    LoadGame(Files.OpenDialogFileName);
  });
}

void TGridloreForm::SaveGameMenuClick() {
  GuardOutermost(TSite("TGridloreForm::SaveGameMenuClick"), "Failed to save game.", [&] {
    if (!NewStockLettersButton->isEnabled()) return;
    if (!WindowSeam().ChooseSaveFile(this, GameFilterCaption, GameFilePattern,
                                     Files.SaveDialogFileName)) {
      return;
    }
    // Only ".glg" files load again: a name typed without it gets it.
    if (!IsGameFileExtension(ExtractExtension(Files.SaveDialogFileName))) {
      Files.SaveDialogFileName += ".glg";
    }
    SaveGame(Files.SaveDialogFileName);
  });
}

void TGridloreForm::FormCloseQuery() {
  if (MayAskAtClose) AskToSaveGame();
  if (Files.SettingsList) Files.SettingsList->Save(false);
}

void TGridloreForm::SessionEnding(bool mayAsk) {
  MayAskAtClose = mayAsk;
  close();
}

void TGridloreForm::WatchEndRequests() {
  const int descriptor = EndRequestDescriptor();
  if (descriptor < 0) return;
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [this] {
    ClearEndRequests();
    RunHandler(this, [this] { SessionEnding(); });
  });
}

void TGridloreForm::closeEvent(QCloseEvent* event) {
  switch (ClosePath) {
    case TClosePath::Open:
      ClosePath = TClosePath::Running;
      RunHandler(this, [this] { FormCloseQuery(); });
      ClosePath = TClosePath::Done;
      event->accept();
      break;
    case TClosePath::Running:
      // Asked again while the save question is open: the first request closes the window.
      event->ignore();
      break;
    case TClosePath::Done:
      event->accept();
      break;
  }
}
