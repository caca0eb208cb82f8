/*
 * Feeds randomly damaged texts to the readers of outside files. Each round, Mutate edits one seed
 * text and the result goes to four checks in turn, which answer with an empty text when they find
 * nothing wrong. The sandbox folders and the recorders of boxes and errors serve all rounds.
 */
#include <gtest/gtest.h>

#include <random>

#include "ReaderChecks.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

// Every text goes to every reader, so a words list is also read as a game.
const std::string Seeds[] = {
    "[Main]\r\nWordsListName=Fuzz\r\n\r\n[LetterProbabilities]\r\nA=80\r\nB=15\r\nZ=1000\r\n\r\n"
    "[LetterScores]\r\nA=1\r\nQ=10\r\n\r\n[LengthScores]\r\n1=0\r\n7=50\r\n\r\n",
    "CAT\r\nDOG\nEMU\rGNU\r\n\r\nYAK \r\n",
    "[GridloreGame]\r\nColumnsCount=15\r\nLastDictionaryName=English.gld\r\n\r\n"
    "[StockLetters]\r\n1=A\r\n2=\r\n\r\n[Map]\r\nL0=\r\nS0=FALSE\r\n",
    "[GridloreGame]\r\nColumnsCount=10\r\nRowsCount=10\r\nScore=2147483647\r\n"
    "AddToWordsList=TRUE\r\n[StockLetters]\r\n7=Z\r\n[Map]\r\nL0=A\r\nS0=TRUE\r\nL1=\r\n"
    "S1=TRUE\r\nL9=QU\r\nS9=TRUE\r\nL10=B\r\nS10=TRUE\r\nS11=TRUE\r\nS12=TRUE\r\n"
    "L99=Z\r\nS99=TRUE\r\n",
    "[Map]\r\nS0=TRUE\r\nS1=TRUE\r\nL2=C\r\nS2=TRUE\r\nS3=TRUE\r\nS4=TRUE\r\nL5=\r\n"
    "S5=TRUE\r\nS6=TRUE\r\nL7=H\r\nS7=TRUE\r\nL8=I\r\nS8=TRUE\r\n",
};

// The zero byte needs the count constructor, since a string made from the literal "\0" would be
// empty.
const std::string Pieces[] = {"\r", "\n", "\r\n", std::string(1, '\0'), "[", "]", "=", ";",
                              " ", "[Main]", "[LetterProbabilities]", "[lengthscores]",
                              "WordsListName=", "A=", "7=", "1001", "-1", "99999999999",
                              "\xFF", "../", std::string(300, 'w'), "[Map]", "[GridloreGame]",
                              "S3=TRUE\r\n", "L7=", "ColumnsCount=", "Score=-"};

// A few random edits of a seed: bytes changed, pieces inserted, ranges deleted, doubled or
// cut off.
std::string Mutate(std::string text, std::mt19937& random) {
  // Gives 0 to bound - 1; for a bound of 0 the subtraction would wrap.
  auto pick = [&](std::size_t bound) {
    return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
  };
  const std::size_t edits = 1 + pick(4);
  for (std::size_t i = 0; i < edits; ++i) {
    // Can equal the size, so pieces may land at the end and an empty text still works; only case
    // 0, which overwrites a byte, must rule that out.
    const std::size_t at = pick(text.size() + 1);
    switch (pick(5)) {
      case 0:
        if (at < text.size()) text[at] = static_cast<char>(pick(256));
        break;
      case 1:
        text.insert(at, Pieces[pick(std::size(Pieces))]);
        break;
      case 2:
        text.erase(at, pick(16));
        break;
      case 3:
        text.insert(at, text.substr(at, pick(64)));
        break;
      default:
        text.resize(at);
        break;
    }
  }
  return text;
}

// Catches a reader of outside files that crashes, lets a foreign exception out, takes a
// value outside the tables' range or writes a text that reads back differently, for a few
// thousand mutated files (fixed seeds, so a failure repeats).
TEST(ReaderRandomTest, MutatedFilesKeepEveryReaderProperty) {
  TSandboxEnvironment sandbox;
  sandbox.Folder.Make("program/GridloreDictionaries");
  sandbox.Folder.Make("program/GridloreGames");
  TScriptedUser user;
  TRecordedErrors errors;
  for (const unsigned seed : {1U, 2U, 3U}) {
    // A round's input depends on all earlier draws from this generator, so repeating round 700
    // means running rounds 0 to 699 first.
    std::mt19937 random(seed);
    for (int round = 0; round < 1000; ++round) {
      const std::string input = Mutate(Seeds[round % std::size(Seeds)], random);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
      ASSERT_EQ(CheckIniReader(input), "");
      ASSERT_EQ(CheckWordsListReader(input), "");
      ASSERT_EQ(CheckDictionaryReader(input), "");
      ASSERT_EQ(CheckGameReader(input), "");
    }
    // Emptied once per seed, so entries from 1000 rounds at most are held.
    user.Boxes.clear();
    errors.Shown.clear();
  }
}

}  // namespace
