// Fuzz entry: a words list file, read in memory and through a dictionary's load.
#include "FuzzEntry.h"
#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  StopOnReaderFault(CheckWordsListReader(bytes));
  StopOnReaderFault(CheckWordsListFile(bytes));
  return 0;
}
