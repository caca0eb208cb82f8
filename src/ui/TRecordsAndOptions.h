#pragma once

#include "engine/files/TOptions.h"
#include "engine/files/TRecords.h"
#include "engine/rules/TMath.h"

// What the main window keeps for the records, the letter values and the stock shuffle: the
// two files beside the program, and the shuffle's own generator, so that shuffling never
// changes the letters the game draws.
struct TRecordsAndOptions {
  TRecordsAndOptions();

  TRecords Records;
  TOptions Options;
  TMath ShuffleRandom;
};
