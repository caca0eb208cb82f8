// The start every fuzz entry shares: a program folder of its own with a dictionaries
// folder, removed when the run ends.
#include "FuzzEntry.h"

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Program.h"

namespace {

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

void StopOnReaderFault(const std::string& fault) {
  if (fault.empty()) return;
  std::fprintf(stderr, "Reader fault: %s\n", fault.c_str());
  abort();
}
