#include "BenchProgramFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/Program.h"

TBenchProgramFolder::TBenchProgramFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "gridlore-bench-program-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Path = pattern + "/";
  std::filesystem::create_directories(Path + "GridloreDictionaries");
  for (const char* name : {"English.gld", "English.txt"}) {
    std::filesystem::copy_file(std::string(GRIDLORE_DATA_DIR "/GridloreDictionaries/") + name,
                               Path + "GridloreDictionaries/" + name);
  }
  SetCommandLine({Path + "Gridlore"});
}

TBenchProgramFolder::~TBenchProgramFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(Path, ignored);
}
