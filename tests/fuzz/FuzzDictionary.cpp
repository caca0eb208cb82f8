// Fuzz entry: a dictionary file, loaded as the game loads it.
#include "FuzzEntry.h"
#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StopOnReaderFault(CheckDictionaryReader(std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
