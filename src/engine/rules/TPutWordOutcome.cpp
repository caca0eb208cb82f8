/*
 * Wraps the word in quotes after a prefix that known selects.
 */
#include "TPutWordOutcome.h"

std::string ValidWordText(const std::string& word, bool known) {
  return (known ? "Last word is in the words list: \"" : "Last word was NOT in the words list: \"") +
         word + "\"";
}
