#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/challenge/ChallengePar.h"
#include "engine/challenge/TChallenge.h"
#include "engine/challenge/TChallengeMove.h"
#include "engine/challenge/TDeal.h"

// The share of par in whole percent, rounded to the nearest (halves up): 412 of 455 is 91.
// A par of 0 counts as fully reached (100). Above 100 when the player beat the par.
std::int32_t ShareOfPar(std::int32_t score, std::int32_t par);
// "You 412, par 455: 91 %"
std::string ChallengeResultText(std::int32_t score, std::int32_t par);
// During play: "Par after 3 moves: 57" ("1 move").
std::string ParProgressText(int words, std::int32_t par);

// What the result window shows at the end of a challenge.
struct TChallengeResult {
  TDeal Deal;
  TChallengeEnd End = TChallengeEnd::None;
  bool Practice = false;
  std::int32_t Score = 0;
  // Whether the par was computed to its end; Par and SharePercent mean nothing before.
  bool ParComplete = false;
  std::int32_t Par = 0;
  std::int32_t SharePercent = 0;
  std::vector<TChallengeMove> Moves;
  // What the par's words earned, in order.
  std::vector<std::int32_t> ParWordScores;

  // ChallengeResultText of the score and the par.
  std::string Text() const;
  // Whether the result may set a record: an ended challenge that is no practice, with its
  // par known.
  bool CountsForRecords() const;
};

TChallengeResult MakeChallengeResult(const TChallenge& challenge, std::int32_t score,
                                     const TPar& par);
