// Today's challenge in the real program, played from the keyboard: "Difficulty" > "Easy",
// "Challenge" > "Today's challenge", then every turn Ctrl+T, the arrows to the move's first
// cell, its letters and Enter, until the game ends; the result window appears and the records
// file holds the record. The test plays the same deal in a session of its own to know each
// turn's move: the move finder's best move, which is also how the par plays, so the record is
// the par itself. A second, short game takes the hint and sets no record.
#include <algorithm>

#include "ScreenPlay.h"
#include "base/DateTime.h"
#include "engine/challenge/TChallenge.h"
#include "engine/challenge/TDeal.h"
#include "engine/session/TGameSession.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

// The dictionary both the program and the test's own session play by.
constexpr const char* DictionaryText =
    "[Main]\r\nWordsListName=English\r\n"
    "[LetterProbabilities]\r\nA=6\r\nC=2\r\nE=5\r\nR=3\r\nS=3\r\nT=4\r\n"
    "[LetterScores]\r\nA=1\r\nC=3\r\nE=1\r\nR=2\r\nS=1\r\nT=1\r\n"
    "[LengthScores]\r\n2=2\r\n3=4\r\n4=6\r\n5=8\r\n6=10\r\n7=50\r\n";
constexpr const char* WordsText =
    "ACE\r\nACT\r\nARC\r\nARE\r\nART\r\nAT\r\nATE\r\nCAR\r\nCARE\r\nCART\r\nCAT\r\nEAR\r\n"
    "EAST\r\nEAT\r\nERA\r\nRACE\r\nRAT\r\nRATE\r\nSAT\r\nSEA\r\nSEAT\r\nSET\r\nTAR\r\nTEA\r\n"
    "TEAR\r\nTREE\r\n";

TLetterTables Tables() {
  TLetterTables tables;
  const std::pair<char, int> probabilities[] = {{'A', 6}, {'C', 2}, {'E', 5}, {'R', 3}, {'S', 3}, {'T', 4}};
  const std::pair<char, int> scores[] = {{'A', 1}, {'C', 3}, {'E', 1}, {'R', 2}, {'S', 1}, {'T', 1}};
  for (const auto& [letter, value] : probabilities) tables.LetterProbabilities[static_cast<std::size_t>(letter - 'A')] = value;
  for (const auto& [letter, value] : scores) tables.LetterScores[static_cast<std::size_t>(letter - 'A')] = value;
  const int lengths[] = {0, 2, 4, 6, 8, 10, 50};
  for (std::size_t i = 0; i < 7; ++i) tables.LengthScores[i] = lengths[i];
  return tables;
}

class ChallengeE2ETest : public TScreenPlayTest {
 protected:
  void StartWithDictionary() {
    const std::string folder = Session->ProgramDirectory + "GridloreDictionaries/";
    WriteWholeFile(folder + "English.gld", DictionaryText);
    WriteWholeFile(folder + "English.txt", WordsText);
    Program = Session->StartProgram();
    Window = Session->WaitForWindow("^Gridlore$");
    ASSERT_FALSE(Window.empty()) << "the game's window did not appear";
    Layout.Window = Geometry(Window);
    WaitForScreen([&](const TScreen& s) { return !(s.At(Layout.Window.X + 3, Layout.Window.Y + 3) == Black); });
    auto work = OpenWorkMenu();
    ASSERT_TRUE(work.has_value()) << "the Work menu did not open";
    Layout.MenuHeight = work->Y - Layout.Window.Y;
    Key("Escape");
    ASSERT_TRUE(WaitForNoPopup());
    Session->RunTool({"xdotool", "windowfocus", "--sync", Window});
    // "Difficulty" > "Easy (columns 10; rows 10)", then "Challenge" > "Today's challenge".
    Keys({"alt+d", "Return"});
    ASSERT_TRUE(WaitForNoPopup());
    Keys({"alt+c", "Return"});
    ASSERT_TRUE(WaitForNoPopup());
    Today = DealNumberOfDate(Now());
    const std::string title = "^Gridlore - Challenge " + std::to_string(Today) + "$";
    ASSERT_FALSE(Session->WaitForWindow(title, 10s).empty()) << "no challenge in the title";

    Mirror.Dictionary().Tables = Tables();
    Mirror.Dictionary().WordsList.SetFromText(WordsText);
    Mirror.StartNewHistory();
    Mirror.StartChallenge(TDeal{Today, "English", 10, 10});
  }

  void Key(const std::string& name) {
    Session->RunTool({"xdotool", "key", "--window", Window, name});
    std::this_thread::sleep_for(40ms);
  }
  void Keys(const std::vector<std::string>& names) {
    for (const std::string& name : names) Key(name);
  }

  // One turn from the keyboard as the mirror plays it: the best move typed, or an exchange
  // (the button, with the mouse) when there is none.
  void PlayTurn() {
    const std::optional<TMove> move = BestMoveNow(Mirror.Game(), Mirror.MoveFinder());
    if (!move) {
      Click(Layout.ClientLeft() + 90, Layout.ClientTop() + 278);
      MoveTo(Layout.BlankX(), Layout.BlankY());
      Mirror.NewStockLetters();
      std::this_thread::sleep_for(150ms);
      return;
    }
    std::vector<TLaidLetter> letters = move->Letters;
    std::sort(letters.begin(), letters.end(), [](const TLaidLetter& a, const TLaidLetter& b) {
      return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
    });
    const int dx = move->Vertical ? 0 : 1;
    const int dy = move->Vertical ? 1 : 0;
    // The last arrow sets the typing direction and steps onto the first letter's cell; at the
    // board's edge the letters are typed backwards from the last one.
    bool forward = (move->Vertical ? letters.front().Row : letters.front().Column) > 0;
    if (!forward) std::reverse(letters.begin(), letters.end());
    const int stepX = forward ? dx : -dx;
    const int stepY = forward ? dy : -dy;
    const TLaidLetter& first = letters.front();
    const int beforeX = first.Column - stepX;
    const int beforeY = first.Row - stepY;
    ASSERT_TRUE(beforeX >= 0 && beforeX < 10 && beforeY >= 0 && beforeY < 10);
    Key("ctrl+t");
    const TCellPosition cursor = Mirror.EmptyCellNearCentre();
    for (int x = cursor.Column; x < beforeX; ++x) Key("Right");
    for (int x = cursor.Column; x > beforeX; --x) Key("Left");
    for (int y = cursor.Row; y < beforeY; ++y) Key("Down");
    for (int y = cursor.Row; y > beforeY; --y) Key("Up");
    Key(stepX > 0 ? "Right" : stepX < 0 ? "Left" : stepY > 0 ? "Down" : "Up");
    for (const TLaidLetter& laid : letters) Key(std::string(1, static_cast<char>(laid.Letter - 'A' + 'a')));
    Key(move->Flipped ? "shift+Return" : "Return");
    Mirror.LayMove(*move);
    ASSERT_TRUE(Mirror.PutWord({.Flipped = move->Flipped}).Accepted);
  }

  std::string RecordsFile() { return ReadWholeFile(Session->ProgramDirectory + "GridloreRecords.ini"); }

  TGameSession Mirror;
  std::int32_t Today = 0;
};

// Catches a challenge that cannot be played to its end from the keyboard, a result window
// that does not come, and a record that is not written or not dated today.
TEST_F(ChallengeE2ETest, TodaysChallengePlayedByKeyboardEndsWithResultAndRecord) {
  ASSERT_NO_FATAL_FAILURE(StartWithDictionary());
  int turn = 0;
  for (; turn < 60 && Mirror.Challenge().Running(); ++turn) {
    ASSERT_NO_FATAL_FAILURE(PlayTurn());
    if (turn == 2) Session->Screenshot("challenge-running");
  }
  ASSERT_FALSE(Mirror.Challenge().Running()) << "the test's own game did not end";
  const std::string result = Session->WaitForWindow("^Challenge result$", 20s);
  ASSERT_FALSE(result.empty()) << "no result window after " << turn << " turns";
  std::this_thread::sleep_for(300ms);
  Session->Screenshot("challenge-result");
  const std::string records = RecordsFile();
  EXPECT_NE(records.find("[English 10x10 challenge]\r\nShare=100\r\nScore=" +
                         std::to_string(Mirror.Game().Score())),
            std::string::npos)
      << records;
  EXPECT_NE(records.find("[English 10x10 challenge " + std::to_string(Today) + "]"), std::string::npos)
      << records;
  EXPECT_NE(records.find("Date=" + std::to_string(Today)), std::string::npos) << records;
}

// Catches a hinted challenge that sets a record.
TEST_F(ChallengeE2ETest, HintedChallengeEndsWithoutRecord) {
  ASSERT_NO_FATAL_FAILURE(StartWithDictionary());
  // The hint lays the best move; Ctrl+T gives the board the keys and Enter puts it.
  const std::optional<TMove> hint = BestMoveNow(Mirror.Game(), Mirror.MoveFinder());
  ASSERT_TRUE(hint.has_value());
  Keys({"h", "ctrl+t", hint->Flipped ? "shift+Return" : "Return"});
  // "Challenge" > "End challenge" (the third item, past the separator).
  Keys({"alt+c", "Down", "Down", "Return"});
  const std::string result = Session->WaitForWindow("^Challenge result$", 20s);
  ASSERT_FALSE(result.empty()) << "no result window after End challenge";
  Session->Screenshot("challenge-practice-result");
  EXPECT_EQ(RecordsFile().find("challenge"), std::string::npos) << RecordsFile();
}

}  // namespace
