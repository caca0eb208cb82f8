// Saves a large game over one file again and again until it is killed: the game file
// "GridloreGames/Large.glg" of the program folder given as the first argument, with a
// section of notes of some megabytes that the game keeps, in two versions taken in turn.
// With the second argument "refs" it writes the two versions' texts to "A.ref" and
// "B.ref" in the program folder and ends; otherwise it writes "ready" to its output once
// the game is made, then saves for ever.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/files/TGameAndSettingsFiles.h"
#include "platform/Program.h"

namespace {

void SetVersion(TGame& game, int version) {
  TBoard& board = game.Board();
  board.ColumnsCount = 30;
  board.RowsCount = 30;
  for (int row = 0; row < 30; ++row) {
    for (int column = 0; column < 30; ++column) {
      board.Cell(column, row).Letter = static_cast<char>('A' + (row + column + version) % 26);
    }
  }
  game.SetScore(version + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string folder = argv[1];
  SetCommandLine({folder + "Gridlore"});
  const std::string target = folder + "GridloreGames/Large.glg";
  TGame game;
  TDictionary dictionary;
  TGameAndSettingsFiles records(game, dictionary);
  // A list with contents and no file behind it yet.
  records.GameList.LoadFrom(folder + "GridloreGames/none.glg");
  for (int n = 0; n < 150000; ++n) {
    records.GameList.WriteText("Notes", "N" + std::to_string(n),
                               "a line of notes that the game keeps as it is");
  }
  if (argc > 2 && std::string(argv[2]) == "refs") {
    for (int version = 0; version < 2; ++version) {
      SetVersion(game, version);
      records.WriteGame(records.GameList);
      std::ofstream file(folder + (version == 0 ? "A.ref" : "B.ref"), std::ios::binary);
      file << records.GameList.GetContents()->GetText();
    }
    return 0;
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  for (int version = 0;; version = 1 - version) {
    SetVersion(game, version);
    if (!records.GameList.SaveAs(target, false)) return 1;
  }
}
