// A dictionary's own letters in the window: typed keys, tiles, labels, the "Language"
// submenu and game files with such letters.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <sys/stat.h>

#include "FormFixture.h"
#include "base/CodePage.h"
#include "ui/DictionaryLanguages.h"
#include "ui/DisplayText.h"
#include "ui/TBoardCellPictures.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TGridloreFormTestView.h"
#include "ui/TStockLetterPanel.h"

namespace {

// Windows-1250: Ą, Ł, and the lower case ą.
constexpr char UpperAOgonek = '\xA5';
constexpr char UpperLStroke = '\xA3';
constexpr char LowerAOgonek = '\xB9';

const char* const PolishDictionary =
    "[Main]\r\nWordsListName=PolishSmall\r\nLanguage=Polski (Polish)\r\nCodePage=1250\r\n"
    "Letters=\xC4\x84\xC5\x81\r\nWordsListEncoding=UTF-8\r\n"
    "[LetterProbabilities]\r\nA=5\r\nK=2\r\nE=2\r\nT=2\r\nS=2\r\n\xC4\x84=3\r\n\xC5\x81=3\r\n"
    "[LetterScores]\r\nA=1\r\nK=2\r\nE=1\r\nT=1\r\nS=1\r\n\xC4\x84=5\r\n\xC5\x81=3\r\n"
    "[LengthScores]\r\n1=0\r\n2=2\r\n3=4\r\n4=6\r\n5=8\r\n6=10\r\n7=50\r\n";
// ŁĄKA, AKT, SSE.
const char* const PolishWords = "\xC5\x81\xC4\x84KA\r\nAKT\r\nSSE\r\n";

class LanguageLettersTest : public TFormTest {
 protected:
  LanguageLettersTest() {
    InstallSmallDictionary();
    WriteDictionaryFile("Polish.gld", PolishDictionary);
    WriteDictionaryFile("PolishSmall.txt", PolishWords);
  }
  ~LanguageLettersTest() override { SetLettersCodePage(TCodePage::Windows1252()); }

  QAction* LanguageItem(const QString& text) {
    TestView(Form()).FillLanguageMenu();
    for (QAction* action : TestView(Form()).LanguageMenu()->actions()) {
      if (action->text() == text) return action;
    }
    return nullptr;
  }
  void LoadPolish() {
    QAction* polish = LanguageItem(QStringLiteral("Polski (Polish)"));
    ASSERT_NE(polish, nullptr);
    polish->trigger();
    ASSERT_EQ(TestView(Form()).Dictionary().DictionaryFileName, "Polish.gld");
    ASSERT_EQ(TestView(Form()).Dictionary().CodePage->Number(), 1250);
  }
  // Types the key's text on the board, as the window system delivers it.
  void TypeText(const QString& text) {
    QTest::sendKeyEvent(QTest::Click, TestView(Form()).BoardPaintBox(), Qt::Key_unknown, text,
                        Qt::NoModifier);
  }
};

// Catches a submenu that misses a dictionary, names one by its file where it has a
// language, checks the wrong one, or loads nothing; and one that stays enabled while "Load
// dictionary" is not.
TEST_F(LanguageLettersTest, LanguageSubmenuListsChecksAndLoads) {
  WriteDictionaryFile("Swiss.gld", std::string(PolishDictionary));
  WriteDictionaryFile("Plain.gld", "[Main]\r\nWordsListName=Small\r\n[LetterScores]\r\nA=1\r\n");
  WriteDictionaryFile("Notes.txt", "[Main]\r\nLanguage=Not a dictionary\r\n");
  WriteDictionaryFile("Czech.gld", "[Main]\r\nWordsListName=Small\r\nLanguage=\xC4\x8C" "e\xC5\xA1tina (Czech)\r\n");
  TGridloreForm& form = Form();
  TestView(form).FillLanguageMenu();
  QStringList texts;
  for (QAction* action : TestView(form).LanguageMenu()->actions()) {
    texts << action->text();
    EXPECT_EQ(action->isChecked(), action->text() == "English") << action->text().toStdString();
  }
  // Sorted by the letters without their diacritics: Čeština by C.
  EXPECT_EQ(texts, (QStringList{QString::fromUtf8("\u010Ce\u0161tina (Czech)"), "English", "Plain", QString::fromUtf8("Polski (Polish) \u2013 Polish"),
                                QString::fromUtf8("Polski (Polish) \u2013 Swiss")}));

  QAction* polish = LanguageItem(QString::fromUtf8("Polski (Polish) \u2013 Polish"));
  ASSERT_NE(polish, nullptr);
  polish->trigger();
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(TestView(form).DictionaryEdit()->text(), "Polish");
  EXPECT_EQ(TestView(form).Dictionary().WordsList.Count(), 3u);
  QAction* checked = LanguageItem(QString::fromUtf8("Polski (Polish) \u2013 Polish"));
  ASSERT_NE(checked, nullptr);
  EXPECT_TRUE(checked->isChecked());

  QAction* submenu = TestView(form).LanguageMenu()->menuAction();
  EXPECT_TRUE(submenu->isEnabled());
  TestView(form).LoadDictionaryMenu()->setEnabled(false);
  EXPECT_FALSE(submenu->isEnabled());
  TestView(form).LoadDictionaryMenu()->setEnabled(true);
  EXPECT_TRUE(submenu->isEnabled());
}

// Catches a submenu that hangs on a FIFO named like a dictionary, or on a link to one: they
// are no dictionaries and are left out unread.
TEST_F(LanguageLettersTest, FifoInTheFolderIsLeftOutUnread) {
  ASSERT_EQ(mkfifo((DictionariesFolder() + "Fifo.gld").c_str(), 0600), 0);
  std::filesystem::create_symlink(DictionariesFolder() + "Fifo.gld", DictionariesFolder() + "Link.gld");
  const std::vector<TDictionaryChoice> choices = ListDictionaryChoices(DictionariesFolder());
  std::vector<std::string> names;
  for (const TDictionaryChoice& choice : choices) names.push_back(choice.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Polski (Polish)"}));
}

// Catches a reader that takes a key from another section or stops at a blank line.
TEST(DictionaryLanguageKeyTest, TakesTheKeyOfMainOnly) {
  const struct {
    const char* Text;
    const char* Name;
  } cases[] = {
      {"[Main]\r\nWordsListName=X\r\nLanguage= Deutsch (German) \r\n", "Deutsch (German)"},
      {"\xEF\xBB\xBF[main]\n\nlanguage=T\xC3\xBCrk\xC3\xA7" "e (Turkish)\n", "T\xC3\xBCrk\xC3\xA7" "e (Turkish)"},
      {"[LetterScores]\r\nLanguage=No\r\n[Main]\r\nWordsListName=X\r\n", ""},
      {"[Main]\r\nWordsListName=X\r\n[Other]\r\nLanguage=No\r\n", ""},
      {"", ""},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Text);
    EXPECT_EQ(DictionaryLanguageKey(row.Text), row.Name);
  }
}

// Catches a typed native key that is refused or typed as another letter, a folded key that
// is not folded, and ß that is not written SS.
TEST_F(LanguageLettersTest, TypedKeysBecomeTheDictionarysLetters) {
  ASSERT_NO_FATAL_FAILURE(ShowActive());
  ASSERT_NO_FATAL_FAILURE(LoadPolish());
  TGridloreForm& form = Form();
  const struct {
    const char* Key;  // UTF-8
    std::string Stock;
    std::string Laid;
  } cases[] = {
      {"\xC4\x85", std::string{'K', UpperAOgonek, 'A', 'E', 'T', 'S', 'S'}, {UpperAOgonek}},
      {"\xC4\x84", std::string{'K', UpperAOgonek, 'A', 'E', 'T', 'S', 'S'}, {UpperAOgonek}},
      {"\xC3\xA9", std::string{'K', UpperAOgonek, 'A', 'E', 'T', 'S', 'S'}, "E"},
      {"\xC3\x9F", std::string{'K', UpperAOgonek, 'A', 'E', 'T', 'S', 'S'}, "SS"},
      {"\xC5\x82", std::string{'K', UpperLStroke, 'A', 'E', 'T', 'S', 'S'}, {UpperLStroke}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.Key);
    StartGame();
    SetStock(row.Stock);
    form.TypeOnBoardMenuClick();
    ASSERT_TRUE(form.TypingCursorShown());
    const int before = TestView(form).Board().LooseLettersCount();
    TypeText(QString::fromUtf8(row.Key));
    TBoard& board = TestView(form).Board();
    ASSERT_EQ(board.LooseLettersCount(), before + static_cast<int>(row.Laid.size()));
    for (std::size_t i = 0; i < row.Laid.size(); ++i) {
      const TCellPosition cell = board.LooseLetter(static_cast<int>(i));
      EXPECT_EQ(board.Cell(cell.Column, cell.Row).Letter, row.Laid[i]);
    }
    TestView(form).TakeBackLooseLettersMenu()->trigger();
  }
  // A key of no letter of the language types nothing.
  StartGame();
  form.TypeOnBoardMenuClick();
  TypeText(QStringLiteral("7"));
  EXPECT_EQ(TestView(form).Board().LooseLettersCount(), 0);
}

// Catches tiles and labels that show the bytes as Windows-1252 (¥ for Ą) under a dictionary
// of another code page, and the stock panels or a cell picture kept from the old one.
TEST_F(LanguageLettersTest, TilesAndLabelsShowTheCodePagesLetters) {
  TGridloreForm& form = Form();
  StartGame();
  SetStock(std::string{UpperLStroke, UpperAOgonek, 'K', 'A', 'E', 'T', 'S'});
  EXPECT_EQ(form.StockLetterPanel(2)->text(), QString::fromUtf8("\xC2\xA5"));  // ¥ in English
  ASSERT_NO_FATAL_FAILURE(LoadPolish());
  EXPECT_EQ(form.StockLetterPanel(1)->text(), QString::fromUtf8("\xC5\x81"));
  EXPECT_EQ(form.StockLetterPanel(2)->text(), QString::fromUtf8("\xC4\x84"));
  EXPECT_EQ(LetterText(LowerAOgonek), QString::fromUtf8("\xC4\x85"));

  for (int slot = 1; slot <= 4; ++slot) {
    ASSERT_EQ(Drag(Slot(slot), Cell(3 + slot, 2)), TDragResult::Dropped);
  }
  TestView(form).PutWordButton()->click();
  EXPECT_EQ(BoardRow(2, 8).substr(4, 4), (std::string{UpperLStroke, UpperAOgonek, 'K', 'A'}));
  EXPECT_TRUE(TestView(form).ValidWordLabel()->text().contains(QString::fromUtf8("\xC5\x81\xC4\x84KA")))
      << TestView(form).ValidWordLabel()->text().toStdString();
}

// Catches a cell picture drawn under one code page and copied under another.
TEST_F(LanguageLettersTest, CellPicturesFollowTheCodePage) {
  QImage target(40, 40, QImage::Format_RGB32);
  QPainter painter(&target);
  painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 18));
  const TBoardCellColours colours{Qt::white, Qt::lightGray, Qt::black};
  TBoardCellPictures pictures;
  SetLettersCodePage(TCodePage::Windows1252());
  ASSERT_TRUE(pictures.Prepare(painter, QSize(30, 30), colours));
  const QImage western = pictures.Picture(UpperAOgonek, false, 0, {});
  SetLettersCodePage(*TCodePage::Named("1250"));
  ASSERT_TRUE(pictures.Prepare(painter, QSize(30, 30), colours));
  const QImage central = pictures.Picture(UpperAOgonek, false, 0, {});
  EXPECT_NE(western, central);
  QImage drawn(30, 30, QImage::Format_RGB32);
  drawn.setDotsPerMeterX(central.dotsPerMeterX());
  drawn.setDotsPerMeterY(central.dotsPerMeterY());
  {
    QPainter direct(&drawn);
    direct.setFont(painter.font());
    PaintBoardCell(direct, QRect(0, 0, 30, 30), UpperAOgonek, false, colours);
  }
  EXPECT_EQ(drawn, central);
}

// Catches a game file that loses or changes the bytes of own letters, or a window that reads
// them back under the wrong code page.
TEST_F(LanguageLettersTest, GameWithOwnLettersIsSavedAndReadBack) {
  std::filesystem::create_directories(Sandbox.ProgramDirectory + "GridloreGames/");
  const std::string path = Sandbox.ProgramDirectory + "GridloreGames/polish.glg";
  TGridloreForm& form = Form();
  ASSERT_NO_FATAL_FAILURE(LoadPolish());
  StartGame();
  SetStock(std::string{UpperLStroke, UpperAOgonek, 'K', 'A', 'E', UpperAOgonek, 'S'});
  for (int slot = 1; slot <= 4; ++slot) {
    ASSERT_EQ(Drag(Slot(slot), Cell(3 + slot, 2)), TDragResult::Dropped);
  }
  TestView(form).PutWordButton()->click();
  ASSERT_EQ(BoardRow(2, 8).substr(4, 4), (std::string{UpperLStroke, UpperAOgonek, 'K', 'A'}));
  Seam.Pick(path);
  TestView(form).SaveGameMenu()->trigger();
  ASSERT_TRUE(std::filesystem::exists(path));
  const std::string stock = StockText();
  form.close();
  SetLettersCodePage(TCodePage::Windows1252());

  TGridloreForm next;
  TestView(next).Game().SetRandomSource(&Random);
  next.BeforeRun();
  Seam.Pick(path);
  TestView(next).LoadGameMenu()->trigger();
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_EQ(TestView(next).Dictionary().DictionaryFileName, "Polish.gld");
  for (int column = 4; column < 8; ++column) {
    EXPECT_EQ(TestView(next).Board().Cell(column, 2).Letter,
              TestView(form).Board().Cell(column, 2).Letter);
  }
  for (int slot = 1; slot <= StockSize; ++slot) {
    EXPECT_EQ(TestView(next).Game().Stock().Letter(slot), stock[slot - 1] == '.' ? 0 : stock[slot - 1]);
    EXPECT_EQ(next.StockLetterPanel(slot)->text(), LetterText(TestView(next).Game().Stock().Letter(slot)));
  }
  EXPECT_EQ(LetterText(UpperAOgonek), QString::fromUtf8("\xC4\x84"));
}

}  // namespace
