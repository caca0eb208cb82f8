// Every dictionary the program ships, as the program folder holds it after the build: the
// ones kept in data/ and the ones made from their Debian packages.
#include <gtest/gtest.h>

#include <filesystem>

#include "SimplePlayer.h"
#include "engine/files/TDictionary.h"
#include "engine/files/WordsListAnalysis.h"
#include "engine/rules/TMath.h"
#include "engine/rules/TMoveFinder.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

// The macro must expand to a string literal, since it is joined to the next one at compile time.
// The closing slash lets file names be appended directly.
const std::string ProgramFolder = GRIDLORE_PROGRAM_DIR "/GridloreDictionaries/";

// The move finder plays a dictionary's own letters too: a whole game of a language with
// three or more of them lays at least one.
constexpr bool MoveFinderPlaysOwnLetters = true;

// What one dictionary must look like once loaded. Name is the base of its file names and is
// unique, while Language may be shared: British and Canadian both say "English". The counts are
// exact, so a changed word list needs new numbers here.
struct TShippedLanguage {
  const char* Name;
  const char* Language;  // the dictionary's "Language"
  // Compared with the loaded list, with the count caption and with the help file's table.
  std::size_t Words;
  // The letters of all words added together, as the analysis reports them; for English, 1005856
  // over 115126 words is about 8.7 a word.
  std::int64_t Letters;
  const char* Folded;  // UTF-8: a word that only its folding or own letters write so
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages,
// instead of the raw bytes of the struct.
void PrintTo(const TShippedLanguage& language, std::ostream* out) { *out << language.Name; }

// Gives each test a sandbox folder holding copies of one dictionary's two files, so that loading
// does not touch the built ones. Members are destroyed in reverse order: Dictionary goes first and
// Sandbox last.
class AllDictionariesTest : public ::testing::TestWithParam<TShippedLanguage> {
 protected:
  void SetUp() override {
    Err.ClearError();
    const std::string folder = Sandbox.Folder.Make("program/GridloreDictionaries");
    const std::string name = GetParam().Name;
    for (const char* extension : {".gld", ".txt"}) {
      // Checked before copying, because copy_file would throw with a less helpful message. A fatal
      // failure in SetUp also keeps the test body from running.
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
// words outside A to Z and the language's own letters or unsorted, a language's folding not
// applied, and scores that do not follow the letters' rarity.
TEST_P(AllDictionariesTest, LoadsWithItsCountAndAnalysis) {
  const TShippedLanguage& language = GetParam();
  ASSERT_NO_THROW(Dictionary.LoadDictionary(std::string(language.Name) + ".gld"));
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(Dictionary.DictionaryEditText(), language.Name);
  EXPECT_EQ(Dictionary.WordsListEditText(), language.Name);
  EXPECT_EQ(Dictionary.WordsInDictionaryLabelText(),
            "There are " + std::to_string(language.Words) + " words in the word list.");
  EXPECT_EQ(Dictionary.LanguageName, language.Language);

  const TLetterTables& tables = Dictionary.Tables;
  const TWordsList& words = Dictionary.WordsList;
  ASSERT_EQ(words.Count(), language.Words);
  // The strict comparison rules out duplicates as well as disorder. It compares bytes as unsigned
  // values, so letters above ASCII sort after Z. The assertions are fatal so that a bad list of
  // millions of words stops at its first bad entry instead of flooding the log.
  for (std::size_t i = 0; i < words.Count(); ++i) {
    const std::string_view word = words.Entry(i);
    ASSERT_GE(word.size(), 2U) << word;
    for (const char c : word) ASSERT_GE(tables.IndexOf(c), 0) << Dictionary.DisplayText(std::string(word));
    if (i > 0) {
      ASSERT_LT(words.Entry(i - 1), word);
    }
  }
  std::string folded;
  // The table above is in UTF-8 but the list is in the dictionary's own code page, so the word
  // must be converted before it is looked up. The conversion itself fails if the code page lacks
  // one of its letters. "STRASSE", for example, is in the German list only if the sharp s was
  // folded to SS.
  ASSERT_TRUE(Dictionary.CodePage->FromUtf8(language.Folded, folded)) << language.Folded;
  EXPECT_TRUE(words.IsInWordsList(folded)) << language.Folded;
  // The words list written back is the file it was read from.
  EXPECT_EQ(Dictionary.WordsListFileText(), ReadWholeFile(ProgramFolder + language.Name + ".txt"));

  const auto report = AnalysisReportText(words, &tables);
  ASSERT_TRUE(report.has_value());
  // The line break after the number keeps a longer number that merely starts with the same digits
  // from matching.
  EXPECT_NE(report->find("\n\n* Letters = " + std::to_string(language.Letters) + "\n"),
            std::string::npos);
  // Takes everything from the marker to the end of the report, so surplus entries after the last
  // letter fail the comparison too. If the marker is missing, substr throws and the test fails.
  const std::string probabilities = report->substr(report->find("rounded: "));
  std::string expected = "rounded: ";
  for (int letter = 0; letter < tables.Count(); ++letter) {
    expected +=
        std::string(1, tables.LetterAt(letter)) + " = " +
        std::to_string(tables.LetterProbabilities[static_cast<std::size_t>(letter)]) + "; ";
  }
  EXPECT_EQ(probabilities, expected);

  const auto count = static_cast<std::size_t>(tables.Count());
  // The array can be longer than the alphabet, so the search stops after the Count() letters this
  // language has.
  const auto end = tables.LetterProbabilities.begin() + static_cast<std::ptrdiff_t>(count);
  const auto commonest = std::max_element(tables.LetterProbabilities.begin(), end);
  EXPECT_EQ(
      tables.LetterScores[static_cast<std::size_t>(commonest - tables.LetterProbabilities.begin())],
      1);
  for (std::size_t a = 0; a < count; ++a) {
    EXPECT_GE(tables.LetterScores[a], 1);
    EXPECT_LE(tables.LetterScores[a], 10);
    for (std::size_t b = 0; b < count; ++b) {
      // Compares every ordered pair: the rarer letter must score at least as much as the commoner
      // one. Equal scores are allowed, as there are only ten steps from 1 to 10, and letters of
      // equal probability are not held against each other.
      if (tables.LetterProbabilities[a] < tables.LetterProbabilities[b]) {
        EXPECT_GE(tables.LetterScores[a], tables.LetterScores[b])
            << Dictionary.LetterText(tables.LetterAt(static_cast<int>(a))) << " against "
            << Dictionary.LetterText(tables.LetterAt(static_cast<int>(b)));
      }
    }
  }
  // Unlike the letter scores, these do not depend on the language.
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
  // A fixed seed gives the same letters on each run, so a failure can be repeated. It is declared
  // before the game, which holds a pointer to it, and so outlives it.
  TMath random(20261225);
  TGame game;
  game.SetTables(&Dictionary.Tables);
  game.SetWordsList(&Dictionary.WordsList);
  game.SetRandomSource(&random);
  // Cleared at the largest size first, then narrowed to the playing size, so that cells outside
  // the played area are empty as well. The tables, words and random source are set before
  // NewStockLetters, which draws the first letters.
  game.Board().ClearBoard(MaxBoardSize, MaxBoardSize);
  game.Board().ColumnsCount = DefaultBoardSize;
  game.Board().RowsCount = DefaultBoardSize;
  game.NewStockLetters();

  int moves = 0;
  int redeals = 0;
  std::int32_t total = 0;
  std::size_t fixedLetters = 0;
  // The cap keeps a game that never finishes from hanging the test; reaching it fails the check on
  // moves below.
  while (moves < 500) {
    const auto move = player.FindMove(game);
    if (!move) {
      // The count goes up at each stock without a move. The first three failures bring new letters
      // and the fourth ends the game, so the last stock looked at is one that gives no move.
      if (++redeals > 3) break;
      game.NewStockLetters();
      continue;
    }
    // Only failures in a row count, so a move starts the count afresh.
    redeals = 0;
    SCOPED_TRACE(move->Word);
    // The expected gain is worked out apart from the game: the length score for the number of
    // letters laid, plus each of their letter scores. Letters already on the board add nothing.
    // Three letters worth 1, 4 and 2 should gain LengthScore(3) + 7.
    std::int32_t gain = Dictionary.Tables.LengthScore(static_cast<int>(move->Letters.size()));
    for (const TSimplePlayer::TLaid& laid : move->Letters) {
      // Laying a letter takes three steps that belong together: the cell is filled and marked
      // loose, the board notes it among its loose letters, and the slot is emptied with 0. The
      // slot is checked first, so that a player naming the wrong slot is caught before the game is
      // changed.
      ASSERT_EQ(game.Stock().Letter(laid.Slot), laid.Letter);
      game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
      game.Board().AddLooseLetter(laid.Column, laid.Row);
      game.Stock().SetLetter(laid.Slot, 0);
      gain += Dictionary.Tables.LetterScore(laid.Letter);
    }
    const TPutWordOutcome outcome = game.PutWord({});
    // Fatal, because the word and the score mean nothing if no word was found.
    ASSERT_TRUE(outcome.Found);
    EXPECT_EQ(outcome.Word, move->Word);
    ASSERT_TRUE(outcome.Known && outcome.Accepted);
    EXPECT_EQ(outcome.Gained, gain);
    total += gain;
    EXPECT_EQ(game.Score(), total);
    // Slots are numbered from 1. After an accepted word each must hold a letter of this alphabet
    // again, and one with a probability above 0, since the words of the list use no others.
    for (int slot = 1; slot <= StockSize; ++slot) {
      const int index = Dictionary.Tables.IndexOf(game.Stock().Letter(slot));
      ASSERT_GE(index, 0);
      ASSERT_GT(Dictionary.Tables.LetterProbabilities[static_cast<std::size_t>(index)], 0);
    }
    fixedLetters += move->Letters.size();
    ++moves;
  }
  EXPECT_GE(moves, 5);
  EXPECT_LT(moves, 500);
  // The loop stopped for want of moves and not for another reason: with the board and stock as
  // they were left, there is still none.
  EXPECT_FALSE(player.FindMove(game).has_value());
  EXPECT_EQ(game.Board().LooseLettersCount(), 0);
  std::size_t onBoard = 0;
  for (int row = 0; row < DefaultBoardSize; ++row) {
    for (int column = 0; column < DefaultBoardSize; ++column) {
      onBoard += game.Board().HoldsLetter(column, row) ? 1 : 0;
    }
  }
  // Each letter laid must have taken a free cell and stayed there. A letter laid over another, or
  // lost on the way, would make the board hold fewer than the sum over the moves.
  EXPECT_EQ(onBoard, fixedLetters);
  // Written to the test's XML report, where the course of the games can be compared between
  // languages.
  RecordProperty("moves", moves);
  RecordProperty("score", total);
}

// Catches a dictionary in which the move finder's best moves are not what the put-word
// command accepts and scores: from one seed, up to twenty of its moves on a new 15 x 15
// board, each laid and put as the hint's player would.
TEST_P(AllDictionariesTest, MoveFinderPlaysSeededMoves) {
  ASSERT_NO_THROW(Dictionary.LoadDictionary(std::string(GetParam().Name) + ".gld"));
  bool laidOwnLetter = false;
  TMath random(20261226);
  TGame game;
  game.SetTables(&Dictionary.Tables);
  game.SetWordsList(&Dictionary.WordsList);
  game.SetRandomSource(&random);
  game.Board().ClearBoard(MaxBoardSize, MaxBoardSize);
  game.Board().ColumnsCount = DefaultBoardSize;
  game.Board().RowsCount = DefaultBoardSize;
  game.NewStockLetters();
  // The finder keeps only the word list; board, stock and tables are handed over at each call, so
  // it sees the position as the last move left it.
  TMoveFinder finder;
  finder.SetWordsList(&Dictionary.WordsList);
  int moves = 0;
  // There is no step in the loop head because each pass advances just one counter: a move found
  // raises moves and clears redeals, and a miss raises redeals and brings new letters. Twenty
  // moves are enough here, as the game to the end is played above.
  for (int redeals = 0; moves < 20 && redeals <= 3;) {
    const auto move = finder.FindBestMove(game.Board(), game.Stock(), &Dictionary.Tables);
    if (!move) {
      ++redeals;
      game.NewStockLetters();
      continue;
    }
    redeals = 0;
    SCOPED_TRACE(Dictionary.DisplayText(move->Word));
    for (const TLaidLetter& laid : move->Letters) {
      // The finder names letters but not slots, so the first slot holding the letter is used.
      // Emptying it below matters for a word with a double letter: with E in slots 2 and 5, the
      // first E empties slot 2 and the second then finds slot 5. Running past StockSize means the
      // move needs a letter the player does not have.
      int slot = 1;
      while (slot <= StockSize && game.Stock().Letter(slot) != laid.Letter) ++slot;
      ASSERT_LE(slot, StockSize);
      game.Board().SetCell(laid.Column, laid.Row, laid.Letter, true);
      game.Board().AddLooseLetter(laid.Column, laid.Row);
      game.Stock().SetLetter(slot, 0);
      // The tables number A to Z first and the language's own letters after them, so an index from
      // LettersCount on is an own letter.
      laidOwnLetter = laidOwnLetter || Dictionary.Tables.IndexOf(laid.Letter) >= LettersCount;
    }
    // Flipped is passed on so that PutWord reads the laid letters in the way the finder meant;
    // word and score must then be the same on both sides.
    const TPutWordOutcome outcome = game.PutWord({.Flipped = move->Flipped});
    ASSERT_TRUE(outcome.Found && outcome.Known && outcome.Accepted);
    EXPECT_EQ(outcome.Word, move->Word);
    EXPECT_EQ(outcome.Gained, move->Score);
    ++moves;
  }
  EXPECT_GE(moves, 5);
  // With only one or two own letters, twenty moves may well pass without one being drawn and laid,
  // so nothing is asked of those languages.
  if (MoveFinderPlaysOwnLetters && Dictionary.Tables.OwnLetters.size() >= 3) {
    EXPECT_TRUE(laidOwnLetter);
  }
}

// Catches a dictionary shipped without its licence notice beside it, or missing from the
// help file's table of languages.
TEST_P(AllDictionariesTest, ShipsWithItsNoticeAndHelpEntry) {
  const std::string name = GetParam().Name;
  // These two share one notice, so finding the list's own file name in it shows that the notice
  // covers this list; Canadian has its own.
  const bool english = name == "English" || name == "British";
  const std::string notice = ReadWholeFile(
      ProgramFolder + (english ? "WordLists-Copyright.txt" : name + "-Copyright.txt"));
  EXPECT_NE(notice.find(name + ".txt: "), std::string::npos);
  EXPECT_NE(notice.find("Copyright"), std::string::npos);
  const std::string help = ReadWholeFile(GRIDLORE_PROGRAM_DIR "/Gridlore.hlp");
  // The tags on both sides make the whole cell match, so a name or number that is only part of
  // another does not pass.
  EXPECT_NE(help.find("<tr><td>" + name + "</td>"), std::string::npos);
  EXPECT_NE(help.find("<td>" + std::to_string(GetParam().Words) + "</td>"), std::string::npos);
}

// Each row runs all four tests, named after the dictionary, as in
// Shipped/AllDictionariesTest.SeededGamePlaysToTheEnd/German. GoogleTest accepts only unique names
// of ASCII letters, digits and underscores there, which is why Name is plain while Language may
// carry accents. A new dictionary needs a row here, besides its files, notice and help entry.
INSTANTIATE_TEST_SUITE_P(
    Shipped, AllDictionariesTest,
    ::testing::Values(TShippedLanguage{"English", "English", 115126, 1005856, "COLOR"},
                      TShippedLanguage{"British", "English", 114691, 1003045, "COLOUR"},
                      TShippedLanguage{"Canadian", "English", 115137, 1006808, "COLOUR"},
                      TShippedLanguage{"French", "Français (French)", 325288, 3293170, "OEUVRE"},
                      TShippedLanguage{"German", "Deutsch (German)", 355522, 4291967, "STRASSE"},
                      TShippedLanguage{"Swiss", "Deutsch (German)", 355641, 4293168, "MÄDCHEN"},
                      TShippedLanguage{"Spanish", "Español (Spanish)", 85833, 747604, "PINGUINO"},
                      TShippedLanguage{"Italian", "Italiano (Italian)", 106373, 1010988, "CITTA"},
                      TShippedLanguage{"Dutch", "Nederlands (Dutch)", 348481, 4070497, "IJS"},
                      TShippedLanguage{"Portuguese", "Português (Portuguese)", 384417, 3998929, "CORAÇAO"},
                      TShippedLanguage{"Brazilian", "Português (Portuguese)", 254560, 2539725, "CORAÇAO"},
                      TShippedLanguage{"Swedish", "Svenska (Swedish)", 116794, 1115748, "SMÖRGÅSBORD"},
                      TShippedLanguage{"Danish", "Dansk (Danish)", 295220, 3418652, "BLÅBÆR"},
                      TShippedLanguage{"Irish", "Gaeilge (Irish)", 9395, 84032, "ABHAIRIN"},
                      TShippedLanguage{"Gaelic", "Gàidhlig (Scottish Gaelic)", 13457, 96413, "FAILTE"},
                      TShippedLanguage{"Manx", "Gaelg (Manx)", 25183, 201302, "CRAUE"},
                      TShippedLanguage{"Faroese", "Føroyskt (Faroese)", 413279, 4499551, "GÓÐAN"},
                      TShippedLanguage{"Catalan", "Català (Catalan)", 551163, 5599971, "COLLEGI"},
                      TShippedLanguage{"Galician", "Galego (Galician)", 472467, 4988299, "VIÑO"},
                      TShippedLanguage{"Norwegian", "Norsk bokmål (Norwegian Bokmål)", 908797, 11678755, "BLÅBÆR"},
                      TShippedLanguage{"Nynorsk", "Norsk nynorsk (Norwegian Nynorsk)", 612332, 7067866, "BLÅBÆR"},
                      TShippedLanguage{"Esperanto", "Esperanto", 962611, 10690161, "ĈEVALO"},
                      TShippedLanguage{"Polish", "Polski (Polish)", 4017433, 50114058, "ŻÓŁW"},
                      TShippedLanguage{"Afrikaans", "Afrikaans", 145930, 1500609, "WERELD"},
                      TShippedLanguage{"Albanian", "Shqip (Albanian)", 399005, 3745910, "ÇELËS"},
                      TShippedLanguage{"Aragonese", "Aragonés (Aragonese)", 87268, 866148, "ANYO"},
                      TShippedLanguage{"Basque", "Euskara (Basque)", 1500000, 14604726, "EUSKARA"},
                      TShippedLanguage{"Bosnian", "Bosanski (Bosnian)", 287104, 2690339, "ČAJ"},
                      TShippedLanguage{"Breton", "Brezhoneg (Breton)", 724550, 6812618, "BREZHONEG"},
                      TShippedLanguage{"Croatian", "Hrvatski (Croatian)", 51203, 443663, "ČAJ"},
                      TShippedLanguage{"Czech", "Čeština (Czech)", 2000000, 19573592, "PŘÍTEL"},
                      TShippedLanguage{"Estonian", "Eesti (Estonian)", 1500000, 13179775, "ÕUN"},
                      TShippedLanguage{"Guarani", "Avañeʼẽ (Guarani)", 2975, 18796, "AÑA"},
                      TShippedLanguage{"Hungarian", "Magyar (Hungarian)", 66074, 607384, "SZÉP"},
                      TShippedLanguage{"Icelandic", "Íslenska (Icelandic)", 196052, 2058053, "MAÐUR"},
                      TShippedLanguage{"Indonesian", "Bahasa Indonesia (Indonesian)", 119323, 1188639, "BAHASA"},
                      TShippedLanguage{"Kurmanji", "Kurmancî (Kurmanji Kurdish)", 13809, 111297, "ABORÎ"},
                      TShippedLanguage{"Latvian", "Latviešu (Latvian)", 2000000, 21415438, "ĀBOLS"},
                      TShippedLanguage{"Lithuanian", "Lietuvių (Lithuanian)", 1500000, 13563167, "ŽĄSIS"},
                      TShippedLanguage{"Occitan", "Occitan", 729030, 7316973, "OCCITAN"},
                      TShippedLanguage{"Romanian", "Română (Romanian)", 1308263, 14186872, "SCOALA"},
                      TShippedLanguage{"Slovak", "Slovenčina (Slovak)", 2000000, 21840500, "KÔŇ"},
                      TShippedLanguage{"Slovene", "Slovenščina (Slovene)", 807803, 8570958, "ŽABA"},
                      TShippedLanguage{"Swahili", "Kiswahili (Swahili)", 65458, 545179, "KISWAHILI"},
                      TShippedLanguage{"Tagalog", "Tagalog", 16456, 142266, "SALITA"},
                      TShippedLanguage{"Turkish", "Türkçe (Turkish)", 1146750, 12596761, "KİTAP"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
