// A command whose file holds many bad values: "O&kay (no errors)" in its first error dialog
// spares the player the rest of them, and the command ends as it ends when each is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

#include "ui/TGridloreFormTestView.h"
#include "FormFixture.h"
#include "support/TempFolder.h"
#include "ui/TErrorForm.h"

namespace {

// A game file whose 900 cells each hold two letters: 900 "Invalid length." reports.
std::string GameWithLongCells() {
  std::string text = "[GridloreGame]\r\nColumnsCount=30\r\nRowsCount=30\r\n[Map]\r\n";
  for (int n = 0; n < 900; ++n) text += "L" + std::to_string(n) + "=AB\r\n";
  return text;
}

// A dictionary whose every table value is out of range.
std::string DictionaryOutOfRange() {
  std::string text = "[Main]\r\nWordsListName=Small\r\n";
  for (const char* section : {"LetterProbabilities", "LetterScores"}) {
    text += std::string("[") + section + "]\r\n";
    for (char letter = 'A'; letter <= 'Z'; ++letter) text += std::string(1, letter) + "=-1\r\n";
  }
  text += "[LengthScores]\r\n";
  for (int n = 1; n <= 7; ++n) text += std::to_string(n) + "=-1\r\n";
  return text;
}

// What a command leaves behind that the player or a later command can see.
struct TCommandEnd {
  std::string Title;
  std::string GameFileName;
  std::string Board;
  std::string Stock;
  std::vector<std::string> Boxes;
  bool Playing;
  std::string RaiseFunction;
  std::string Parameter1;
  std::string Parameter2;
  std::string TrapFunction;
  bool ErrorFlag;

  bool operator==(const TCommandEnd&) const = default;
};

class ErrorChainTest : public TFormTest {
 protected:
  ErrorChainTest() {
    InstallSmallDictionary();
    std::filesystem::create_directories(Sandbox.ProgramDirectory + "GridloreGames");
  }

  enum class TCommand { LoadBadGame, NewGameWithBadDictionary, RecordsOfBadSections };
  // Writes the bad file and runs the command through the window's own menu.
  void Run(TCommand command) {
    if (command == TCommand::LoadBadGame) {
      const std::string path = Sandbox.ProgramDirectory + "GridloreGames/bad.glg";
      WriteWholeFile(path, GameWithLongCells());
      Seam.Pick(path);
      TestView(Form()).LoadGameMenu()->trigger();
    } else if (command == TCommand::NewGameWithBadDictionary) {
      WriteDictionaryFile("English.gld", DictionaryOutOfRange());
      TestView(Form()).NewGameMenu()->trigger();
    } else {
      std::string records;
      for (int n = 0; n < 40; ++n) {
        records += "[English " + std::to_string(10 + n % 20) + "x" + std::to_string(10 + n / 20) +
                   "]\r\nBestScore=-7\r\n";
      }
      WriteWholeFile(Sandbox.ProgramDirectory + "GridloreRecords.ini", records);
      TestView(Form()).Extras().Records.Load();
      TestView(Form()).RecordsMenu()->trigger();
    }
  }

  TCommandEnd End() {
    TGridloreForm& form = Form();
    return {form.windowTitle().toStdString(), TestView(form).GameFileName(), BoardPicture(30, 30),
            StockText(), BoxTexts(User), TestView(form).NewStockLettersButton()->isEnabled(), Err.RaiseFunction,
            Err.Parameter1, Err.Parameter2, Err.TrapFunction, Err.ErrorFlag};
  }
};

// Catches a chain of error dialogs that "O&kay (no errors)" does not end (900 for a game
// file of bad cells, 60 for a dictionary of bad values, 40 for a records file of bad
// sections), and a command that ends otherwise
// once they are not shown: the same game, title, board, record of the last error and flag,
// so that every value was still read and reported into the record. The next command shows
// its errors again.
TEST_F(ErrorChainTest, NoErrorsEndsTheChainOfTheCommandAndTheCommandEndsTheSame) {
  const struct {
    const char* Name;
    TCommand Command;
    std::size_t AllShown;  // showings when each dialog is closed with "&Okay"
    const char* LastKey;   // of the last bad value read
  } cases[] = {
      {"load a game of 900 bad cells", TCommand::LoadBadGame, 900, "L899"},
      {"a new game with a dictionary of bad values", TCommand::NewGameWithBadDictionary, 60,
       "7"},
      {"the records of 40 bad sections", TCommand::RecordsOfBadSections, 40, "BestScore"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<TCommandEnd> ends;
    for (const bool noErrors : {false, true}) {
      SCOPED_TRACE(noErrors ? "no errors after the first" : "each one shown");
      InstallSmallDictionary();
      StartGame();
      SetStock("CATDOGS");
      Err.ClearError();
      Errors.Shown.clear();
      User.Boxes.clear();
      if (noErrors) Errors.AnswerNoErrors(true);
      Run(c.Command);
      EXPECT_EQ(Errors.Shown.size(), noErrors ? 1u : c.AllShown);
      ends.push_back(End());
    }
    EXPECT_TRUE(ends[0] == ends[1]) << "the command ended otherwise";
    EXPECT_EQ(ends[1].Parameter2, c.LastKey);

    // The next command's errors show again.
    Errors.Shown.clear();
    Run(c.Command);
    EXPECT_EQ(Errors.Shown.size(), c.AllShown);
  }
}

// Catches the dialog's own button not counting as the choice: the real error dialog, closed
// with "O&kay (no errors)", shows once for the dictionary's bad values.
TEST_F(ErrorChainTest, TheDialogsNoErrorsButtonEndsTheChain) {
  TErrorForm dialog(&Form());
  int showings = 0;
  dialog.ModalRunner = [&showings](TErrorForm& form) {
    ++showings;
    QMetaObject::invokeMethod(form.OkayNoErrorsButton, &QPushButton::click, Qt::QueuedConnection);
    return form.exec();
  };
  WriteDictionaryFile("English.gld", DictionaryOutOfRange());
  TestView(Form()).NewGameMenu()->trigger();
  EXPECT_EQ(showings, 1);
  EXPECT_EQ(dialog.RecursionCount, 0);
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_FALSE(Err.ErrorsSilenced());
}

}  // namespace
