// The move finder's answers on a fixed set of positions, kept in a data file: empty boards of
// several sizes, boards with a few words, crowded 30 x 30 boards, stocks with repeated
// letters, with the shipped English words list and scores. The answers were those of the
// finder before its search was made faster; every move must stay as it was.
//
// With GRIDLORE_WRITE_MOVE_FIXTURE set to a path, the test makes the positions anew by
// playing best moves from random hands, and writes them and the finder's answers there.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

#include "MoveReference.h"
#include "engine/rules/TMoveFinder.h"

namespace {

const char* const FixturePath = GRIDLORE_TEST_DATA_DIR "/move-finder-positions.txt";

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The shipped English list as it was when the answers were made: the abbreviations that the
// list leaves out since then are put back in their places.
const TWordsList& EnglishList() {
  static const TWordsList list = [] {
    std::vector<std::string> entries;
    for (const char* path : {GRIDLORE_DATA_DIR "/GridloreDictionaries/English.txt",
                             GRIDLORE_TEST_DATA_DIR "/english-left-out-abbreviations.txt"}) {
      std::istringstream text(ReadFile(path));
      for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) entries.push_back(line);
      }
    }
    std::sort(entries.begin(), entries.end());
    std::string text;
    for (const std::string& entry : entries) text += entry + "\r\n";
    TWordsList words;
    words.SetFromText(text);
    return words;
  }();
  return list;
}

struct TPosition {
  std::string Name;
  TBoard Board;
  std::string Stock;  // seven letters, "." for an empty slot
  std::string Expected;
};

// The fixture file: per position a line "position NAME COLUMNS ROWS STOCK", the rows of the
// board ("." for an empty cell), then "expect " and the described move.
std::vector<TPosition> ReadPositions(const std::string& text) {
  std::vector<TPosition> positions;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("position ", 0) != 0) continue;
    TPosition position;
    std::istringstream head(line.substr(9));
    int columns = 0;
    int rows = 0;
    head >> position.Name >> columns >> rows >> position.Stock;
    EmptyBoard(position.Board, columns, rows);
    for (int row = 0; row < rows && std::getline(in, line); ++row) {
      for (int column = 0; column < columns && column < static_cast<int>(line.size()); ++column) {
        const char letter = line[static_cast<std::size_t>(column)];
        if (letter != '.') position.Board.SetCell(column, row, letter, false);
      }
    }
    if (std::getline(in, line) && line.rfind("expect ", 0) == 0) position.Expected = line.substr(7);
    positions.push_back(position);
  }
  return positions;
}

// Positions made by playing the finder's best moves from random hands.
std::vector<TPosition> MakePositions(TMoveFinder& finder) {
  std::mt19937 random(19u);
  const std::string bag = "EEEEEEEEEEEEAAAAAAAAAIIIIIIIIIOOOOOOOONNNNNNRRRRRRTTTTTTLLLLSSSSUUUU"
                          "DDDDGGGBBCCMMPPFFHHVVWWYYKJXQZ";
  auto draw = [&] { return bag[random() % bag.size()]; };
  const TLetterTables tables = EnglishScores();
  std::vector<TPosition> positions;
  auto add = [&](const std::string& name, const TBoard& board, const std::string& stock) {
    positions.push_back({name, board, stock, {}});
  };
  const char* const emptyStocks[] = {"EEEEAAS", "QUIZXJK", "STAR...", "AEINRST", "ZZZZZZZ",
                                     "A......", "OOOOOOO", "BCDFGHM"};
  int n = 0;
  for (const auto& [columns, rows] : std::vector<std::pair<int, int>>{{10, 10}, {30, 30}, {12, 25}}) {
    for (const char* stock : emptyStocks) {
      TBoard board;
      EmptyBoard(board, columns, rows);
      add("empty-" + std::to_string(n++), board, stock);
    }
  }
  // A fixed letter in the bottom-right corner, which words that begin with it reach only
  // flipped, and fixed letters at the right and bottom edges.
  const char* const edgeStocks[] = {"AEIRSTN", "EEOOSSD", "UAKPLTY"};
  for (const char letter : std::string("QXJKVZE")) {
    for (const char* stock : edgeStocks) {
      TBoard board;
      EmptyBoard(board, 30, 30);
      board.SetCell(29, 29, letter, false);
      add("corner-" + std::to_string(n++), board, stock);
      board.SetCell(29, 12, letter, false);
      board.SetCell(12, 29, letter, false);
      add("edges-" + std::to_string(n++), board, stock);
    }
  }
  // Boards filled to a share of their cells, then searched with a fresh hand.
  const std::vector<std::tuple<const char*, int, int, int>> fills = {
      {"sparse", 30, 30, 40}, {"sparse", 15, 20, 20},  {"half", 20, 20, 200},
      {"crowded", 30, 30, 400}, {"crowded", 30, 30, 450}, {"crowded", 30, 30, 500}};
  for (int round = 0; round < 3; ++round) {
    for (const auto& [kind, columns, rows, letters] : fills) {
      TBoard board;
      EmptyBoard(board, columns, rows);
      TStock stock;
      for (int turn = 0; turn < 3000 && LettersOn(board) < letters; ++turn) {
        for (int slot = 1; slot <= StockSize; ++slot) {
          if (stock.IsEmpty(slot)) stock.SetLetter(slot, draw());
        }
        const auto move = finder.FindBestMove(board, stock, &tables);
        if (!move) {
          stock.Clear();
          continue;
        }
        for (const TLaidLetter& laid : move->Letters) {
          board.SetCell(laid.Column, laid.Row, laid.Letter, false);
          for (int slot = 1; slot <= StockSize; ++slot) {
            if (stock.Letter(slot) == laid.Letter) {
              stock.SetLetter(slot, 0);
              break;
            }
          }
        }
      }
      for (const char* hand : {"", "EEEESSS", "AEIOU.."}) {
        std::string letters = hand;
        while (letters.size() < static_cast<std::size_t>(StockSize)) letters += draw();
        add(std::string(kind) + "-" + std::to_string(n++), board, letters);
      }
    }
  }
  return positions;
}

std::string WritePositions(const std::vector<TPosition>& positions) {
  std::string text;
  for (const TPosition& position : positions) {
    text += "position " + position.Name + " " + std::to_string(position.Board.ColumnsCount) + " " +
            std::to_string(position.Board.RowsCount) + " " + position.Stock + "\n";
    for (int row = 0; row < position.Board.RowsCount; ++row) {
      for (int column = 0; column < position.Board.ColumnsCount; ++column) {
        const char letter = position.Board.LetterOnBoard(column, row);
        text += letter == 0 ? '.' : letter;
      }
      text += '\n';
    }
    text += "expect " + position.Expected + "\n";
  }
  return text;
}

// Catches any move that the faster search finds otherwise than the finder did before it.
TEST(MoveFinderFixtureTest, FindsTheSameMovesAsBeforeOnTheFixedPositions) {
  const TLetterTables tables = EnglishScores();
  TMoveFinder finder;
  finder.SetWordsList(&EnglishList());
  if (const char* path = std::getenv("GRIDLORE_WRITE_MOVE_FIXTURE")) {
    std::vector<TPosition> positions = MakePositions(finder);
    for (TPosition& position : positions) {
      position.Expected =
          DescribeMove(finder.FindBestMove(position.Board, MakeStock(position.Stock), &tables));
    }
    std::ofstream(path, std::ios::binary) << WritePositions(positions);
    GTEST_SKIP() << "wrote " << positions.size() << " positions to " << path;
  }
  const std::vector<TPosition> positions = ReadPositions(ReadFile(FixturePath));
  ASSERT_GE(positions.size(), 50u);
  int flipped = 0;
  for (const TPosition& position : positions) {
    SCOPED_TRACE(position.Name + " with " + position.Stock);
    EXPECT_EQ(DescribeMove(finder.FindBestMove(position.Board, MakeStock(position.Stock), &tables)),
              position.Expected);
    flipped += position.Expected.find(" flipped ") != std::string::npos;
  }
  // The set must hold flipped moves too.
  EXPECT_GT(flipped, 0);
}

}  // namespace
