/*
 * Puts a finished or broken-off challenge beside its par: the percentage, the texts and the
 * summary that the records later judge.
 */
#include "ChallengeResult.h"

std::int32_t ShareOfPar(std::int32_t score, std::int32_t par) {
  if (par <= 0) return 100;
  // Adding half the divisor before dividing rounds to the nearest: (412 * 200 + 455) / 910 = 82855
  // / 910 = 91. The product is formed in 64 bits because a large score times 200 would overflow
  // 32.
  const std::int64_t wide = (static_cast<std::int64_t>(score) * 200 + par) / (2 * std::int64_t{par});
  return static_cast<std::int32_t>(wide);
}

std::string ChallengeResultText(std::int32_t score, std::int32_t par) {
  return "You " + std::to_string(score) + ", par " + std::to_string(par) + ": " +
         std::to_string(ShareOfPar(score, par)) + " %";
}

std::string ParProgressText(int words, std::int32_t par) {
  return "Par after " + std::to_string(words) + (words == 1 ? " move: " : " moves: ") +
         std::to_string(par);
}

std::string TChallengeResult::Text() const { return ChallengeResultText(Score, Par); }

bool TChallengeResult::CountsForRecords() const {
  return End != TChallengeEnd::None && !Practice && ParComplete;
}

TChallengeResult MakeChallengeResult(const TChallenge& challenge, std::int32_t score,
                                     const TPar& par) {
  TChallengeResult result;
  result.Deal = challenge.Deal();
  result.End = challenge.EndReason();
  result.Practice = challenge.IsPractice();
  result.Score = score;
  result.ParComplete = par.Complete;
  result.Par = par.Score;
  // Also filled from a cancelled par, so ParComplete must be checked before it is shown.
  result.SharePercent = ShareOfPar(score, par.Score);
  result.Moves = challenge.Moves();
  result.ParWordScores = par.WordScores();
  return result;
}
