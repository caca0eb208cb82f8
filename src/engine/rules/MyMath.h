#pragma once

#include <cstdint>

#include "engine/rules/TMath.h"
#include "engine/rules/TRandomSource.h"

// The program's one random generator, seeded from the clock before main runs.
extern TMath Math;

// A weighted choice among count weights: the first index whose running total exceeds
// (next random number modulo the sum). The sum and running totals wrap as 32-bit signed
// integers. Returns -1 when the weights sum to 0; then no random number is taken.
int RandomIndexByWeights(int count, const std::int32_t* weights, TRandomSource& source);
// The same with Math as the source.
int RandomIndexByWeights(int count, const std::int32_t* weights);
