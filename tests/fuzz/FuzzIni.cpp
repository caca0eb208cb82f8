// Fuzz entry: the INI text that settings, game and dictionary files share.
#include "FuzzEntry.h"
#include "ReaderChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  StopOnReaderFault(CheckIniReader(std::string(reinterpret_cast<const char*>(data), size)));
  return 0;
}
