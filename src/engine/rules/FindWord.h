#pragma once

#include <string>

#include "engine/rules/TBoard.h"

// The one word that the loose letters form with the letters they connect to, read top to
// bottom or left to right; empty when they form no valid word (fewer than two loose
// letters, not in one line, a gap, a letter beside one of them, or no fixed letter in the
// word while the board holds one). Reads only cells of the extent; cells beyond it count
// as empty. A listed loose cell without a letter is a gap, so it never yields a word.
std::string FindWord(const TBoard& board);
