#pragma once

#include "engine/rules/TRandomSource.h"
#include "engine/rules/TStock.h"

// "Shuffle stock letters": the seven slots, letters and empty ones alike, in a random order
// (each order equally likely, up to the generator's bias). The caller hands in a generator of
// its own, so that the letters the game draws stay as they would be without the shuffle.
void ShuffleStock(TStock& stock, TRandomSource& random);
