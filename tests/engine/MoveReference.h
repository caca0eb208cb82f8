#pragma once

#include <optional>
#include <string>

#include "engine/rules/TBoard.h"
#include "engine/rules/TLetterTables.h"
#include "engine/rules/TMove.h"
#include "engine/rules/TStock.h"
#include "engine/rules/TWordsList.h"

// The best move found the plain way: every words-list entry of letters ("A" to "Z" and the
// bytes from 0x80 up, folded to upper case as the lookup folds them), read forward and reversed, at
// every place of every row and column; its letters laid from the stock into the empty
// cells, the arrangement judged by the game's own FindWord and words-list lookup and
// scored by LooseLettersScore; the best kept by MoveRanksBefore. The board must hold no
// loose letters.
std::optional<TMove> FindBestMoveByBruteForce(const TBoard& board, const TStock& stock,
                                              const TLetterTables* tables,
                                              const TWordsList& wordsList);

// The move as one line of text: word, direction, first cell, score and the laid letters.
std::string DescribeMove(const std::optional<TMove>& move);

// The stock of the letters given, slot 1 first; "." leaves a slot empty.
TStock MakeStock(const std::string& letters);

// Empties the whole grid and sets the board's extent.
void EmptyBoard(TBoard& board, int columns, int rows);

// The cells of the board that hold a letter.
int LettersOn(const TBoard& board);

// The shipped English letter and length scores.
TLetterTables EnglishScores();
