#pragma once

#include <cstdint>
#include <string>

// The valid-word label after a lookup: "Last word is in the words list: \"WORD\"" or
// "Last word was NOT in the words list: \"WORD\"".
std::string ValidWordText(const std::string& word, bool known);

// How a put-word command looks the word up: read backwards ("Put flipped word"), and the
// ticks of "Allow unknown words" and "Automatically add unknown words to words list".
struct TPutWordOptions {
  bool Flipped = false;
  bool AllowUnknownWords = false;
  bool AddToWordsList = false;
};

// What one press of a put-word command did.
struct TPutWordOutcome {
  // False: the loose letters formed no word and nothing changed, the labels included.
  bool Found = false;
  // The word as looked up (reversed for the flipped command).
  std::string Word;
  bool Known = false;
  // The move was scored, its letters fixed and the stock refilled.
  bool Accepted = false;
  // The unknown word was appended to the words list.
  bool Added = false;
  // Points the move earned (0 when not accepted).
  std::int32_t Gained = 0;
  // The new text of the valid-word label (empty when nothing was found).
  std::string ValidWordText;
};
