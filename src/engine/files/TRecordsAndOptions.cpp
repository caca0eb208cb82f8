/*
 * Places the records file and the options file in the program's own directory, so the current
 * working directory does not matter.
 */
#include "TRecordsAndOptions.h"

#include "base/PathText.h"
#include "platform/Program.h"

namespace {

std::string BesideProgram(const char* name) {
  return AddPathDelimiter(GetProgramDirectory()) + name;
}

}  // namespace

TRecordsAndOptions::TRecordsAndOptions()
    : Records(BesideProgram(RecordsFileName)), Options(BesideProgram(OptionsFileName)) {}
