// The letter values on the tiles, measured on the pixels drawn: a value never touches its
// letter, whatever the size of the tile.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <string>

#include "ui/TGridloreFormTestView.h"
#include "FormFixture.h"
#include "ui/TBoardPaintBox.h"
#include "ui/TStockLetterPanel.h"

namespace {

// The smallest rectangle that holds every pixel of the area that `is` picks; empty for none.
template <typename TPick>
QRect PixelBounds(const QRect& area, TPick is) {
  QRect bounds;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (is(x, y)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

std::string RectText(const QRect& rect) {
  return "(" + std::to_string(rect.left()) + ", " + std::to_string(rect.top()) + ", " +
         std::to_string(rect.width()) + " x " + std::to_string(rect.height()) + ")";
}

class TileValuesTest : public TFormTest {
 protected:
  void SetUp() override {
    for (const char* name : {"French.gld", "French.txt"}) {
      std::filesystem::copy_file(std::string(GRIDLORE_DATA_DIR "/GridloreDictionaries/") + name,
                                 DictionariesFolder() + name);
    }
    TestView(Form()).Dictionary().DictionaryFileName = "French.gld";
    StartGame();
    ASSERT_EQ(TestView(Form()).Dictionary().Tables.LetterScore('W'), 10);
    ASSERT_EQ(TestView(Form()).Dictionary().Tables.LetterScore('Y'), 10);
  }

  // Checks one tile: where the letter's pixels are (the tile without its value) and where
  // the value changed pixels (the tile with it). The value must keep a pixel free of the
  // letter and of the outline. Returns whether a value was drawn.
  bool CheckTile(const QImage& without, const QImage& with, const QRect& tile,
                 const QColor& fill, const std::string& what) {
    SCOPED_TRACE(what + " in the tile " + RectText(tile));
    const QRect inside = tile.adjusted(1, 1, -1, -1);
    const QRgb background = fill.rgb();
    const QRect letter =
        PixelBounds(inside, [&](int x, int y) { return without.pixel(x, y) != background; });
    const QRect value =
        PixelBounds(tile, [&](int x, int y) { return without.pixel(x, y) != with.pixel(x, y); });
    EXPECT_FALSE(letter.isEmpty()) << "no letter drawn";
    if (value.isEmpty()) return false;
    EXPECT_TRUE(inside.adjusted(1, 1, -1, -1).contains(value))
        << "the value " << RectText(value) << " touches the outline";
    EXPECT_FALSE(value.intersects(letter.adjusted(-1, -1, 1, 1)))
        << "the value " << RectText(value) << " meets the letter " << RectText(letter);
    return true;
  }
};

// Catches a two-digit value drawn over a wide letter (W and Y are worth 10 in French): at
// every board size in small and large paint boxes, also in tall and flat cells, each value
// keeps clear of its letter; tiles that have room for it (the design's board and larger)
// show every value (smaller ones show a value where it fits beside the letter at six pixels
// or more, and none where it does not).
TEST_F(TileValuesTest, ValuesNeverTouchTheirLettersAtAnyCellSize) {
  TGridloreForm& form = Form();
  const std::string letters = "WYMQKJXAIOGDBHNUVZ";
  struct TBoardCase {
    int Columns;
    int Rows;
    QSize PaintBox;
  };
  std::vector<TBoardCase> boards;
  for (const QSize paintBox : {QSize(415, 490), QSize(640, 700), QSize(871, 873),
                               QSize(1800, 1000)}) {
    for (const int size : {10, 15, 20, 25, 30}) boards.push_back({size, size, paintBox});
  }
  boards.push_back({30, 10, {300, 700}});   // tall narrow cells
  boards.push_back({10, 30, {1200, 300}});  // flat wide cells
  boards.push_back({30, 30, {300, 300}});   // below the smallest window
  for (const TBoardCase& board : boards) {
    const std::string size = std::to_string(board.Columns) + " x " + std::to_string(board.Rows) +
                             " in " + std::to_string(board.PaintBox.width()) + " x " +
                             std::to_string(board.PaintBox.height());
    SCOPED_TRACE(size);
    TestView(form).BoardPaintBox()->resize(board.PaintBox);
    TestView(form).Board().ColumnsCount = board.Columns;
    TestView(form).Board().RowsCount = board.Rows;
    TestView(form).Board().ClearBoard(board.Columns, board.Rows);
    form.UpdateCellSize();
    for (std::size_t n = 0; n < letters.size(); ++n) {
      const int column = static_cast<int>(n) % board.Columns;
      const int row = static_cast<int>(n) / board.Columns;
      TestView(form).Board().SetCell(column, row, letters[n], n % 2 == 0);
    }
    // Large glyphs come out a shade otherwise at their first drawing: the letters are drawn
    // once before the two pictures are compared.
    for (const bool values : {false, true}) {
      TestView(form).Extras().Options.SetShowLetterValues(values);
      RenderBoard();
    }
    TestView(form).Extras().Options.SetShowLetterValues(false);
    const QImage without = RenderBoard();
    TestView(form).Extras().Options.SetShowLetterValues(true);
    const QImage with = RenderBoard();
    int shown = 0;
    for (std::size_t n = 0; n < letters.size(); ++n) {
      const int column = static_cast<int>(n) % board.Columns;
      const int row = static_cast<int>(n) / board.Columns;
      const QColor fill = form.palette().color(n % 2 == 0 ? QPalette::Base : QPalette::Button);
      if (CheckTile(without, with, form.CellRect(column, row), fill,
                    std::string(1, letters[n]))) {
        ++shown;
      }
    }
    if (TestView(form).CellWidth() >= 29 && TestView(form).CellHeight() >= 29) {
      EXPECT_EQ(shown, static_cast<int>(letters.size())) << "values missing";
    }
  }
}

// Catches the same on the stock's tiles, whose letters are larger.
TEST_F(TileValuesTest, StockValuesNeverTouchTheirLetters) {
  TGridloreForm& form = Form();
  ShowActive();
  for (const std::string stock : {"WYJKXMQ", "ABCDEFG"}) {
    SCOPED_TRACE(stock);
    SetStock(stock);
    TestView(form).Extras().Options.SetShowLetterValues(false);
    std::vector<QImage> without;
    for (int slot = 1; slot <= StockSize; ++slot) {
      without.push_back(form.StockLetterPanel(slot)->grab().toImage());
    }
    TestView(form).Extras().Options.SetShowLetterValues(true);
    for (int slot = 1; slot <= StockSize; ++slot) {
      TStockLetterPanel* panel = form.StockLetterPanel(slot);
      const QImage with = panel->grab().toImage();
      const QImage& before = without[static_cast<std::size_t>(slot - 1)];
      EXPECT_TRUE(CheckTile(before, with, panel->contentsRect(),
                            panel->palette().color(QPalette::Button),
                            std::string(1, stock[static_cast<std::size_t>(slot - 1)])))
          << "no value";
    }
  }
}

}  // namespace

