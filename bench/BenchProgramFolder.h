#pragma once

#include <string>

// A program folder for a benchmark of the window, outside the source tree: a temporary
// folder holding GridloreDictionaries/ with the shipped English dictionary and words list,
// made the program's folder (SetCommandLine), removed at the end. The files' times are set
// an hour back, as for files installed a while ago.
class TBenchProgramFolder {
 public:
  TBenchProgramFolder();
  ~TBenchProgramFolder();
  TBenchProgramFolder(const TBenchProgramFolder&) = delete;
  TBenchProgramFolder& operator=(const TBenchProgramFolder&) = delete;

  std::string Path;  // ends with "/"
};
