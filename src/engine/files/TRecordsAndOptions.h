#pragma once

#include "engine/files/TOptions.h"
#include "engine/files/TRecords.h"
#include "engine/rules/TMath.h"

// What the main window keeps for the best-score records, the letter values and the stock
// shuffle: the two files beside the program ("GridloreRecords.ini", "GridloreOptions.ini"),
// and the shuffle's own generator, so that shuffling never changes the letters the game draws.
struct TRecordsAndOptions {
  // Both files beside the program; nothing is read yet.
  TRecordsAndOptions();

  TRecords Records;
  TOptions Options;
  TMath ShuffleRandom;
};
