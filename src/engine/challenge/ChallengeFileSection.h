#pragma once

#include <optional>

#include "engine/challenge/TChallenge.h"
#include "engine/files/TStoredTextList.h"

inline constexpr const char* ChallengeSection = "Challenge";

// The section "Challenge" of a game file, after the sections of the classic game:
//   "Deal"      the deal number, 1 to 99999999
//   "Drawn"     the deal's letters handed out so far, as one text
//   "Practice"  "TRUE" once the hint or an undo was used
//   "End"       0 running, 1 all letters used, 2 no move left, 3 ended by the player
//   "Moves"     the number of turns, then "Move1" ... "MoveN", each
//               "W,WORD,column,row,direction,score,best" for a word (direction "A" across or
//               "D" down, followed by "F" when flipped; column and row from 0) or
//               "X,,,,,0,best" for an exchange
// A program that knows only the classic keys skips the section and reads a classic game.

// Writes the challenge's section anew, after every other section; with no challenge the
// section is removed, so that a classic game saved over a challenge's file is a classic file.
void WriteChallengeSection(TStoredTextList& list, const TSavedChallenge* challenge);
// The challenge a game file holds, or nothing for a classic game file (no section, or no
// valid "Deal"). Bad values are reported by the typed reads as in the rest of the file; a
// move that cannot be read is left out and marks the challenge practice.
std::optional<TSavedChallenge> ReadChallengeSection(TStoredTextList& list);
