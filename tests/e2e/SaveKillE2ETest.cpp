// A save killed outright (SIGKILL, as a crash or a power cut stops a program) in the middle
// of writing a large game file: the file is every time one whole version or the other.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "support/Process.h"
#include "support/TempFolder.h"

namespace {

// Waits for the line "ready" on the descriptor; false at the timeout.
bool WaitForReady(int descriptor) {
  std::string got;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (got.find("ready\n") == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    pollfd wanted{descriptor, POLLIN, 0};
    if (poll(&wanted, 1, 100) <= 0) continue;
    char buffer[64];
    const ssize_t read = ::read(descriptor, buffer, sizeof buffer);
    if (read <= 0) return false;
    got.append(buffer, static_cast<std::size_t>(read));
  }
  return true;
}

// Catches a save that truncates or writes over the game file in place, so that a crash
// during the write leaves half a file, an empty one, or none.
TEST(SaveKillE2ETest, KilledDuringSavesLeavesOneWholeVersion) {
  TTempFolder folder;
  const std::string games = folder.Make("GridloreGames");
  int refsExit = -1;
  RunAndCapture({GRIDLORE_SAVE_LOOP_FILE, folder.Path(), "refs"}, {}, &refsExit,
                std::chrono::seconds(120));
  ASSERT_EQ(refsExit, 0);
  const std::string versionA = folder.Read("A.ref");
  const std::string versionB = folder.Read("B.ref");
  ASSERT_GT(versionA.size(), 5000000u);
  ASSERT_NE(versionA, versionB);

  const std::string target = games + "Large.glg";
  std::mt19937 random(20261225);
  int interrupted = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    {
      TChildProcess loop({GRIDLORE_SAVE_LOOP_FILE, folder.Path()}, {}, {}, ends[1]);
      close(ends[1]);
      ASSERT_TRUE(WaitForReady(ends[0]));
      // The first round waits for a first whole save; later rounds find one.
      for (int i = 0; i < 600 && !std::filesystem::exists(target); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 250)(random)));
      loop.Kill(SIGKILL);
      EXPECT_EQ(loop.Wait(std::chrono::seconds(10)), std::optional<int>(-SIGKILL));
    }
    close(ends[0]);
    const std::string text = ReadWholeFile(target);
    EXPECT_TRUE(text == versionA || text == versionB)
        << "the game file holds " << text.size() << " bytes of neither version";
    // What a kill during a write leaves is the new text's own file beside the game.
    for (const auto& entry : std::filesystem::directory_iterator(games)) {
      if (entry.path().filename() == "Large.glg") continue;
      ++interrupted;
      std::filesystem::remove(entry.path());
    }
  }
  // Else no kill came during a write, and the test proved nothing.
  EXPECT_GT(interrupted, 0);
}

}  // namespace
