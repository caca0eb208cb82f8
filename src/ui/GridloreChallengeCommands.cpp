// The main window's challenge games: the "&Challenge" menu, the letters-left and par label,
// the par on its worker, the result window, the challenge's records and its game-file
// section. Nothing here runs in a game that never was a challenge.
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

#include "DisplayText.h"
#include "GridloreDialog.h"
#include "TBoardPaintBox.h"
#include "TChallengeResultForm.h"
#include "TGridloreApplication.h"
#include "TParComputation.h"
#include "TWindowSeam.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "engine/challenge/ChallengeFileSection.h"
#include "engine/challenge/ChallengePar.h"
#include "engine/challenge/TChallengeRecords.h"
#include "engine/challenge/TDeal.h"

// Besides the menu this makes the label, the par's worker object and the hooks for the game file.
// ShowChallenge uses the label and ParComputation without a null check, so it may run only after
// this.
void TGridloreForm::CreateChallengeMenu() {
  ChallengeMenu = menuBar()->addMenu(QStringLiteral("&Challenge"));
  TodaysChallengeMenu = AddMenuItem(ChallengeMenu, "Today's challenge", QKeySequence(),
                                    &TGridloreForm::TodaysChallengeMenuClick);
  NewChallengeMenu = AddMenuItem(ChallengeMenu, "New challenge...", QKeySequence(),
                                 &TGridloreForm::NewChallengeMenuClick);
  ChallengeMenu->addSeparator();
  EndChallengeMenu = AddMenuItem(ChallengeMenu, "End challenge", QKeySequence(),
                                 &TGridloreForm::EndChallengeMenuClick);
  ChallengeResultMenu = AddMenuItem(ChallengeMenu, "Challenge result", QKeySequence(),
                                    &TGridloreForm::ChallengeResultMenuClick);
  EndChallengeMenu->setEnabled(false);
  ChallengeResultMenu->setEnabled(false);

  // Two lines under the letters panel, where a classic game marks its records.
  ChallengeLabel = new QLabel(centralWidget());
  // The same rectangle as RecordLabel, so only one of the two may be visible; ShowChallenge
  // switches between them.
  ChallengeLabel->setGeometry(10, 483, 315, 32);
  ChallengeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ChallengeLabel->hide();

  ParComputation = new TParComputation(this);
  connect(ParComputation, &TParComputation::Finished, this,
          HandlerSlot(this, &TGridloreForm::ParFinished));

  // Reading only sets the section aside. TakeUpLoadedChallenge applies it later, when the game it
  // belongs to is in the session.
  Files.ReadMoreSections = [this](TStoredTextList& list) { LoadedChallenge = ReadChallengeSection(list); };
  Files.WriteMoreSections = [this](TStoredTextList& list) {
    // A named local, because the writer gets its address and it must live through the call. A game
    // that never was a challenge passes null.
    const TSavedChallenge saved = Session.Challenge().Saved();
    WriteChallengeSection(list, Session.Challenge().Started() ? &saved : nullptr);
  };
}

void TGridloreForm::TodaysChallengeMenuClick() {
  GuardOutermost(TSite("TGridloreForm::TodaysChallengeMenuClick"), "Failed to start challenge.",
                 [&] { StartChallenge(DealNumberOfDate(ChallengeClock())); });
}

void TGridloreForm::NewChallengeMenuClick() {
  GuardOutermost(TSite("TGridloreForm::NewChallengeMenuClick"), "Failed to start challenge.", [&] {
    // Today's number is the one first offered: 5 March 2024 gives 20240305. AskNumber puts the
    // player's answer into the same variable.
    std::int32_t number = DealNumberOfDate(ChallengeClock());
    if (!WindowSeam().AskNumber(this, "New challenge",
                                "Deal number (today's deal is the date as YYYYMMDD):",
                                MinDealNumber, MaxDealNumber, number)) {
      return;
    }
    // A number that is no deal ends the command before StartChallenge, so the game in play is left
    // as it was.
    if (!IsDealNumber(number)) return;
    StartChallenge(number);
  });
}

void TGridloreForm::EndChallengeMenuClick() {
  if (!Session.Challenge().Running()) return;
  // Loose letters go back to the stock while the challenge still runs. ChallengeMoveDone must come
  // last, since it looks for a challenge that was started and no longer runs.
  TakeBackLooseLetters();
  HideTypingCursor();
  Session.EndChallenge();
  ChallengeMoveDone();
}

void TGridloreForm::ChallengeResultMenuClick() {
  if (!LastResult) return;
  // Made at the first showing, owned by this window and used again after that.
  if (ResultForm == nullptr) ResultForm = new TChallengeResultForm(this);
  ResultForm->ShowResult(*LastResult, ChallengeRecordText);
}

void TGridloreForm::StartChallenge(std::int32_t dealNumber) {
  // The edits are taken over first, because NewGame starts with their size.
  GridEditExit();
  NewGame();
  // Built after NewGame, since the deal carries the new board's columns and rows.
  const TDeal deal{dealNumber, RemoveExtension(Session.Dictionary().DictionaryFileName),
                   Board().ColumnsCount, Board().RowsCount};
  Session.StartChallenge(deal);
  // The deal is the dictionary's: another one would change the letters and the words.
  LoadDictionaryMenu->setEnabled(false);
  ShowTitle("");
  ShowStock();
  ShowScore(0);
  BoardPaintBox->update();
  // Needs the challenge already in the session, because the par's input is made from it.
  StartPar();
  ShowChallenge();
}

void TGridloreForm::StartPar() {
  ParComputation->Start(MakeParInput(Session.Challenge(), Session.Game(), &Session.MoveFinder()));
}

// Works everything out afresh from the session, the last result and the par, so it can be called
// after a change of any of them.
void TGridloreForm::ShowChallenge() {
  const TChallenge& challenge = Session.Challenge();
  EndChallengeMenu->setEnabled(challenge.Running());
  ChallengeResultMenu->setEnabled(LastResult.has_value());
  if (!challenge.Started()) {
    ChallengeLabel->hide();
    RecordLabel->show();
    return;
  }
  std::string first = challenge.LettersLeftText();
  if (!challenge.Running()) first = "Challenge ended. " + first;
  if (challenge.IsPractice()) first += " (practice)";
  std::string second = "Computing the par...";
  if (ParComputation->Ready()) {
    // A running challenge is compared with the par at the same stage: after 3 words, with the
    // par's score after 3 words. An ended one is compared with the par's full score.
    second = challenge.Running()
                 ? ParProgressText(challenge.WordsPut(),
                                   ParComputation->Par().ScoreAfterWords(challenge.WordsPut()))
                 : ChallengeResultText(Session.Game().Score(), ParComputation->Par().Score);
  }
  RecordLabel->hide();
  ChallengeLabel->setText(DisplayText(first + "\n" + second));
  ChallengeLabel->show();
}

void TGridloreForm::ChallengeMoveDone() {
  if (!Session.Challenge().Running() && Session.Challenge().Started() && !ResultPending) {
    // The end of the challenge and the par can come in either order. If the par is ready the
    // result is made below at once; otherwise the flag stays set and ParFinished makes it.
    ResultPending = true;
    NoteResultWhenReady = true;
  }
  if (ResultPending && ParComputation->Ready()) {
    FinishChallenge(NoteResultWhenReady);
    return;
  }
  ShowChallenge();
}

// Runs when the worker is done. With no result waiting, it only replaces the "Computing the
// par..." line.
void TGridloreForm::ParFinished() {
  if (ResultPending) {
    FinishChallenge(NoteResultWhenReady);
    return;
  }
  ShowChallenge();
}

// Callers pass NoteResultWhenReady itself. The parameter is a copy, so clearing the flag below
// does not change the choice made here. Needs a par that is ready.
void TGridloreForm::FinishChallenge(bool noteRecords) {
  ResultPending = false;
  NoteResultWhenReady = false;
  LastResult = MakeChallengeResult(Session.Challenge(), Session.Game().Score(), ParComputation->Par());
  ChallengeRecordText.clear();
  if (noteRecords) {
    TChallengeRecords records(Extras.Records);
    const TNewChallengeRecords improved =
        records.NoteResult(*LastResult, DealNumberOfDate(ChallengeClock()));
    ChallengeRecordText = TChallengeRecords::NewRecordText(*LastResult, improved);
  }
  ShowChallenge();
  // A result that may not set records is kept for the menu item but opens no window by itself.
  if (noteRecords) ChallengeResultMenuClick();
}

void TGridloreForm::LeaveChallenge() {
  Session.LeaveChallenge();
  // The par belongs to the challenge being left. With the waiting flags cleared too, no result of
  // it can appear in the next game.
  ParComputation->Cancel();
  LastResult.reset();
  ChallengeRecordText.clear();
  ResultPending = false;
  NoteResultWhenReady = false;
  // Also drops a challenge that was read but not yet taken up, so this must not run between
  // reading a game file and TakeUpLoadedChallenge.
  LoadedChallenge.reset();
  if (ResultForm != nullptr) ResultForm->hide();
  ShowChallenge();
}

void TGridloreForm::TakeUpLoadedChallenge() {
  if (!LoadedChallenge) return;
  // Copied out and cleared before the resume, so that a failure there leaves nothing behind for a
  // later game to take up.
  const TSavedChallenge saved = *LoadedChallenge;
  LoadedChallenge.reset();
  Session.ResumeChallenge(saved, RemoveExtension(Session.Dictionary().DictionaryFileName));
  ShowStock();
  StartPar();
  // A challenge that had ended when it was saved shows its result again, and sets no record
  // a second time.
  if (!Session.Challenge().Running()) ResultPending = true;
  ShowChallenge();
}
