// libFuzzer target: every reader of outside files gets the same bytes.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ReaderChecks.h"
#include "platform/Program.h"

namespace {

// The program folder of the run, removed when the fuzzer exits.
std::string ProgramFolder;

void RemoveProgramFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(ProgramFolder, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  std::string folder = (std::filesystem::temp_directory_path() / "gridlore-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) abort();
  ProgramFolder = folder;
  std::atexit(RemoveProgramFolder);
  std::filesystem::create_directory(folder + "/GridloreDictionaries");
  std::filesystem::create_directory(folder + "/GridloreGames");
  SetCommandLine({folder + "/Gridlore"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const std::string& fault :
       {CheckIniReader(bytes), CheckWordsListReader(bytes), CheckDictionaryReader(bytes),
        CheckGameReader(bytes)}) {
    if (!fault.empty()) {
      std::fprintf(stderr, "Reader fault: %s\n", fault.c_str());
      abort();
    }
  }
  return 0;
}
