/*
 * Makes the folder under a unique name, fills it and only then points the program at it, so the
 * command line names a path whose dictionaries already exist.
 */
#include "BenchProgramFolder.h"

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "platform/Program.h"

TBenchProgramFolder::TBenchProgramFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "gridlore-bench-program-XXXXXX").string();
  // mkdtemp writes the unique name over the X's in place, so pattern holds the real folder from
  // here on.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  Path = pattern + "/";
  std::filesystem::create_directories(Path + "GridloreDictionaries");
  for (const char* name : {"English.gld", "English.txt"}) {
    const std::string copy = Path + "GridloreDictionaries/" + name;
    std::filesystem::copy_file(std::string(GRIDLORE_DATA_DIR "/GridloreDictionaries/") + name,
                               copy);
    // As installed files are: written a while ago, not just now.
    std::filesystem::last_write_time(
        copy, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  }
  SetCommandLine({Path + "Gridlore"});
}

TBenchProgramFolder::~TBenchProgramFolder() {
  // With an error_code a failed removal does not throw, which in a destructor would end the
  // program.
  std::error_code ignored;
  std::filesystem::remove_all(Path, ignored);
}
