/*
 * Asks for a folder through the user seam, writing the caller's string only on success.
 */
#include "FileOps.h"

#include "base/PathText.h"
#include "base/UserDialogs.h"

bool ChooseDirectory(std::string& folder, void* ownerWindow) {
  TUserSeam* seam = GetUserSeam();
  std::string chosen;
  if (seam == nullptr || !seam->ChooseDirectory("Choose a directory:", ownerWindow, chosen)) {
    return false;
  }
  // A delimiter stays when removing it would leave a bare drive.
  while (chosen.size() > 1 && chosen.back() == PathDelimiter() &&
         !IsDrive(chosen.substr(0, chosen.size() - 1))) {
    chosen.pop_back();
  }
  if (chosen.empty()) return false;
  folder = chosen;
  return true;
}
