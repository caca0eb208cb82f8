// Every dictionary the program ships, as the program folder holds it after the build: the
// ones kept in data/ and the ones made from their Debian packages.
#include <gtest/gtest.h>

#include <filesystem>

#include "SimplePlayer.h"
#include "engine/files/TDictionary.h"
#include "engine/files/WordsListAnalysis.h"
#include "engine/rules/TMath.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

const std::string ProgramFolder = GRIDLORE_PROGRAM_DIR "/GridloreDictionaries/";

struct TShippedLanguage {
  const char* Name;
  std::size_t Words;
  std::int64_t Letters;
  const char* Folded;  // a word that only its folding writes so
};

void PrintTo(const TShippedLanguage& language, std::ostream* out) { *out << language.Name; }

class AllDictionariesTest : public ::testing::TestWithParam<TShippedLanguage> {
 protected:
  void SetUp() override {
    Err.ClearError();
    const std::string folder = Sandbox.Folder.Make("program/GridloreDictionaries");
    const std::string name = GetParam().Name;
    for (const char* extension : {".gld", ".txt"}) {
      ASSERT_TRUE(std::filesystem::is_regular_file(ProgramFolder + name + extension))
          << name << extension << " was not made: tools/install-deps.sh installs its package";
      std::filesystem::copy_file(ProgramFolder + name + extension, folder + name + extension);
    }
  }

  TSandboxEnvironment Sandbox;
  TScriptedUser User;
  TRecordedErrors Errors;
  TDictionary Dictionary;
};

// Catches a dictionary that does not load as the program loads it, a count caption or an
// analysis that disagrees with the list, letter probabilities that are not the list's own,
// words outside A to Z or unsorted, a language's folding not applied, and scores that do not
// follow the letters' rarity.
TEST_P(AllDictionariesTest, LoadsWithItsCountAndAnalysis) {
  const TShippedLanguage& language = GetParam();
  ASSERT_NO_THROW(Dictionary.LoadDictionary(std::string(language.Name) + ".gld"));
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(Dictionary.DictionaryEditText(), language.Name);
  EXPECT_EQ(Dictionary.WordsListEditText(), language.Name);
  EXPECT_EQ(Dictionary.WordsInDictionaryLabelText(),
            "There are " + std::to_string(language.Words) + " words in the word list.");

  const TWordsList& words = Dictionary.WordsList;
  ASSERT_EQ(words.Count(), language.Words);
  for (std::size_t i = 0; i < words.Count(); ++i) {
    const std::string_view word = words.Entry(i);
    ASSERT_GE(word.size(), 2U) << word;
    for (const char c : word) ASSERT_TRUE(c >= 'A' && c <= 'Z') << word;
    if (i > 0) {
      ASSERT_LT(words.Entry(i - 1), word);
    }
  }
  EXPECT_TRUE(words.IsInWordsList(language.Folded)) << language.Folded;

  const auto report = AnalysisReportText(words);
  ASSERT_TRUE(report.has_value());
  EXPECT_NE(report->find("\n\n* Letters = " + std::to_string(language.Letters) + "\n"),
            std::string::npos);
  const std::string probabilities = report->substr(report->find("rounded: "));
  std::string expected = "rounded: ";
  for (int letter = 0; letter < LettersCount; ++letter) {
    expected +=
        std::string(1, static_cast<char>('A' + letter)) + " = " +
        std::to_string(Dictionary.Tables.LetterProbabilities[static_cast<std::size_t>(letter)]) +
        "; ";
  }
  EXPECT_EQ(probabilities, expected);

  const TLetterTables& tables = Dictionary.Tables;
  const auto commonest =
      std::max_element(tables.LetterProbabilities.begin(), tables.LetterProbabilities.end());
  EXPECT_EQ(
      tables.LetterScores[static_cast<std::size_t>(commonest - tables.LetterProbabilities.begin())],
      1);
  for (std::size_t a = 0; a < 26; ++a) {
    EXPECT_GE(tables.LetterScores[a], 1);
    EXPECT_LE(tables.LetterScores[a], 10);
    for (std::size_t b = 0; b < 26; ++b) {
      if (tables.LetterProbabilities[a] < tables.LetterProbabilities[b]) {
        EXPECT_GE(tables.LetterScores[a], tables.LetterScores[b])
            << static_cast<char>('A' + a) << " against " << static_cast<char>('A' + b);
      }
    }
  }
  const std::array<std::int32_t, 7> lengthScores{0, 1, 3, 6, 10, 15, 50};
  EXPECT_EQ(tables.LengthScores, lengthScores);
}

// Catches a dictionary in which a game cannot be played through: letters drawn that its
// words do not use, words that the put-word command does not find, moves scored otherwise
// than by the letter and length scores, a stock not refilled. From one seed, a new 15 x 15
// game is played until the board has no room for the player's moves or three new stocks in
// a row give none.
TEST_P(AllDictionariesTest, SeededGamePlaysToTheEnd) {
  ASSERT_NO_THROW(Dictionary.LoadDictionary(std::string(GetParam().Name) + ".gld"));
  const TSimplePlayer player(Dictionary.WordsList);
  TMath random(20261225);
  TGame game;
  game.SetTables(&Dictionary.Tables);
  game.SetWordsList(&Dictionary.WordsList);
  game.SetRandomSource(&random);
  game.Board().ClearBoard(MaxBoardSize, MaxBoardSize);
  game.Board().ColumnsCount = DefaultBoardSize;
  game.Board().RowsCount = DefaultBoardSize;
  game.NewStockLetters();

  int moves = 0;
  int redeals = 0;
  std::int32_t total = 0;
  std::size_t fixedLetters = 0;
  while (moves < 500) {
    const auto move = player.FindMove(game);
    if (!move) {
      if (++redeals > 3) break;
      game.NewStockLetters();
      continue;
    }
    redeals = 0;
    SCOPED_TRACE(move->Word);
    std::int32_t gain = Dictionary.Tables.LengthScore(static_cast<int>(move->Letters.size()));
    for (const TSimplePlayer::TLaid& laid : move->Letters) {
      ASSERT_EQ(game.Stock().Letter(laid.Slot), laid.Letter);
      game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
      game.Board().AddLooseLetter(laid.Column, laid.Row);
      game.Stock().SetLetter(laid.Slot, 0);
      gain += Dictionary.Tables.LetterScore(laid.Letter);
    }
    const TPutWordOutcome outcome = game.PutWord({});
    ASSERT_TRUE(outcome.Found);
    EXPECT_EQ(outcome.Word, move->Word);
    ASSERT_TRUE(outcome.Known && outcome.Accepted);
    EXPECT_EQ(outcome.Gained, gain);
    total += gain;
    EXPECT_EQ(game.Score(), total);
    for (int slot = 1; slot <= StockSize; ++slot) {
      const char letter = game.Stock().Letter(slot);
      ASSERT_TRUE(letter >= 'A' && letter <= 'Z');
      ASSERT_GT(Dictionary.Tables.LetterProbabilities[static_cast<std::size_t>(letter - 'A')], 0);
    }
    fixedLetters += move->Letters.size();
    ++moves;
  }
  EXPECT_GE(moves, 5);
  EXPECT_LT(moves, 500);
  EXPECT_FALSE(player.FindMove(game).has_value());
  EXPECT_EQ(game.Board().LooseLettersCount(), 0);
  std::size_t onBoard = 0;
  for (int row = 0; row < DefaultBoardSize; ++row) {
    for (int column = 0; column < DefaultBoardSize; ++column) {
      onBoard += game.Board().HoldsLetter(column, row) ? 1 : 0;
    }
  }
  EXPECT_EQ(onBoard, fixedLetters);
  RecordProperty("moves", moves);
  RecordProperty("score", total);
}

// Catches a dictionary shipped without its licence notice beside it, or missing from the
// help file's table of languages.
TEST_P(AllDictionariesTest, ShipsWithItsNoticeAndHelpEntry) {
  const std::string name = GetParam().Name;
  const bool english = name == "English" || name == "British";
  const std::string notice = ReadWholeFile(
      ProgramFolder + (english ? "WordLists-Copyright.txt" : name + "-Copyright.txt"));
  EXPECT_NE(notice.find(name + ".txt: w"), std::string::npos);
  EXPECT_NE(notice.find("Copyright"), std::string::npos);
  const std::string help = ReadWholeFile(GRIDLORE_PROGRAM_DIR "/Gridlore.hlp");
  EXPECT_NE(help.find("<tr><td>" + name + "</td>"), std::string::npos);
  EXPECT_NE(help.find("<td>" + std::to_string(GetParam().Words) + "</td>"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, AllDictionariesTest,
    ::testing::Values(TShippedLanguage{"English", 115162, 1005980, "COLOR"},
                      TShippedLanguage{"British", 114727, 1003169, "COLOUR"},
                      TShippedLanguage{"Canadian", 115173, 1006932, "COLOUR"},
                      TShippedLanguage{"French", 325288, 3293170, "OEUVRE"},
                      TShippedLanguage{"German", 355606, 4368315, "STRASSE"},
                      TShippedLanguage{"Swiss", 355725, 4369535, "MAEDCHEN"},
                      TShippedLanguage{"Spanish", 85644, 746416, "PINGUINO"},
                      TShippedLanguage{"Italian", 106373, 1010988, "CITTA"},
                      TShippedLanguage{"Dutch", 348481, 4070497, "IJS"},
                      TShippedLanguage{"Portuguese", 384030, 3995827, "CORACAO"},
                      TShippedLanguage{"Brazilian", 254379, 2538337, "CORACAO"},
                      TShippedLanguage{"Swedish", 114953, 1104216, "SMORGASBORD"},
                      TShippedLanguage{"Danish", 295173, 3502993, "BLAABAER"},
                      TShippedLanguage{"Irish", 9395, 84032, "ABHAIRIN"},
                      TShippedLanguage{"Gaelic", 13457, 96413, "FAILTE"},
                      TShippedLanguage{"Manx", 25183, 201302, "CRAUE"},
                      TShippedLanguage{"Faroese", 411047, 4565754, "DANSKUR"},
                      TShippedLanguage{"Catalan", 550640, 5595557, "COLLEGI"},
                      TShippedLanguage{"Galician", 472077, 4984687, "GALEGO"},
                      TShippedLanguage{"Norwegian", 908730, 11871889, "BLAABAER"},
                      TShippedLanguage{"Nynorsk", 612294, 7203881, "BLAABAER"},
                      TShippedLanguage{"Esperanto", 900406, 9941310, "CEVALO"},
                      TShippedLanguage{"Polish", 3774561, 47297585, "ZOLW"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
