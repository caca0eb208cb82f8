// Saves one file over and over, as a game would, until it is killed: the contents alternate
// between two whole fills of one byte each ("A..." and "B..."), so a reader can tell a
// whole file from a torn one. Arguments: the target path and the size in bytes.
#include <cstdlib>
#include <string>

#include "base/Err.h"
#include "platform/FileContents.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string path = argv[1];
  const auto size = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
  for (unsigned round = 0;; ++round) {
    try {
      WriteFileReplacing(path, std::string(size, round % 2 == 0 ? 'B' : 'A'));
    } catch (const TRaisedErr&) {
      return 3;
    }
  }
}
