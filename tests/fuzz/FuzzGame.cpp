// Fuzz entry: a game file, loaded and written again as the game commands do.
#include "FuzzEntry.h"
#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StopOnReaderFault(CheckGameReader(std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
