#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <thread>

#include "DesktopSession.h"
#include "support/TempFolder.h"

namespace {

class StartupE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    ASSERT_TRUE(HaveDesktopTools(&missing)) << missing << " is not installed (make test installs it)";
    Session = std::make_unique<TDesktopSession>();
    ASSERT_TRUE(Session->Ready()) << "no X display could be started";
  }
  std::unique_ptr<TDesktopSession> Session;
};

// The player's first start: the window shows, a second copy ends silently, and a copy
// killed outright leaves no lock behind.
TEST_F(StartupE2ETest, SingleWindowSecondCopyExitsAndKilledCopyLeavesNoLock) {
  auto first = Session->StartProgram();
  const std::string window = Session->WaitForWindow("^Gridlore$");
  ASSERT_FALSE(window.empty()) << "the game's window did not appear";
  const std::string shot = Session->Screenshot("startup");
  struct stat info {};
  EXPECT_EQ(stat(shot.c_str(), &info), 0);
  EXPECT_GT(info.st_size, 0);

  EXPECT_NE(Session->RunTool({"xprop", "-id", window, "_NET_WM_NAME"}).find("= \"Gridlore\""),
            std::string::npos);

  auto second = Session->StartProgram();
  EXPECT_EQ(second->Wait(std::chrono::seconds(10)), std::optional<int>(0));
  EXPECT_EQ(Session->FindWindows("Gridlore").size(), 1u);
  EXPECT_TRUE(first->Running());

  first->Kill(SIGKILL);
  EXPECT_EQ(first->Wait(std::chrono::seconds(10)), std::optional<int>(-SIGKILL));
  // What a save cut short by the kill would leave; the next start removes it.
  const std::string leftover = Session->ProgramDirectory + ".Gridlore.ini.tmp";
  { std::ofstream(leftover) << "cut short"; }
  auto third = Session->StartProgram();
  EXPECT_FALSE(Session->WaitForWindow("^Gridlore$").empty()) << "a new copy did not start";
  EXPECT_NE(stat(leftover.c_str(), &info), 0) << "the leftover temporary file stayed";
  EXPECT_TRUE(third->Running());
  // Closing the window ends the program normally.
  Session->RunTool({"xdotool", "search", "--onlyvisible", "--name", "^Gridlore$", "windowclose"});
  third->Kill(SIGTERM);
  EXPECT_TRUE(third->Wait(std::chrono::seconds(10)).has_value());
}

// Catches an installer name that does not open the installer's window, or an Esc that does
// not end it normally.
TEST_F(StartupE2ETest, InstallerNameOpensTheInstallerAndEscEndsIt) {
  auto installer = Session->StartProgram({}, "Install");
  const std::string window = Session->WaitForWindow("^Install Gridlore$");
  ASSERT_FALSE(window.empty()) << "no installer window";
  EXPECT_NE(Session->RunTool({"xprop", "-id", window, "_NET_WM_NAME"}).find("= \"Install Gridlore\""),
            std::string::npos);
  Session->RunTool({"xdotool", "windowfocus", "--sync", window});
  Session->RunTool({"xdotool", "key", "Escape"});
  EXPECT_EQ(installer->Wait(std::chrono::seconds(15)), std::optional<int>(0));
}

}  // namespace

namespace {

// The window system's options on the command line do not change how the program runs.
TEST_F(StartupE2ETest, WindowSystemOptionsAreNotTheProgramsBusiness) {
  auto program = Session->StartProgram({"-platform", "nosuch", "-reverse"});
  EXPECT_FALSE(Session->WaitForWindow("^Gridlore$").empty()) << "the window did not appear";
  EXPECT_TRUE(program->Running());
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// Catches a start-up whose error dialogs go on after "O&kay (no errors)": a settings file
// with two bad values gives three at start-up (the two values and the start-up's summary);
// the first closed with its Alt+K, no other shows and the window opens.
TEST_F(StartupE2ETest, NoErrorsInTheFirstStartUpErrorEndsTheStartUpsErrors) {
  WriteWholeFile(Session->ProgramDirectory + "Gridlore.ini",
                 "[GridloreGame]\r\nColumnsCount=99\r\nRowsCount=99\r\n");
  auto program = Session->StartProgram();
  const std::string dialog = Session->WaitForWindow("^Error$");
  ASSERT_FALSE(dialog.empty()) << "no error dialog for the bad settings";
  Session->RunTool({"xdotool", "windowfocus", "--sync", dialog});
  Session->RunTool({"xdotool", "key", "alt+k"});
  EXPECT_FALSE(Session->WaitForWindow("^Gridlore$", 15s).empty()) << "the window did not open";
  EXPECT_TRUE(Session->FindWindows("^Error$").empty()) << "a further error dialog";
  EXPECT_TRUE(Session->WaitForWindow("^Error$", 2s).empty()) << "a further error dialog";
  EXPECT_TRUE(program->Running());
}

}  // namespace

namespace {

using namespace std::chrono_literals;

// Catches a second start that nobody sees: the installer started while the game runs still
// ends at once with exit code 0 and opens no window of its own, and the game, brought to the
// front over its local socket, tells the player to close it first. A second start of the
// game itself ends the same way and tells nothing.
TEST_F(StartupE2ETest, InstallerStartedWhileTheGameRunsAsksThePlayerToCloseTheGame) {
  auto game = Session->StartProgram();
  const std::string window = Session->WaitForWindow("^Gridlore$");
  ASSERT_FALSE(window.empty()) << "the game's window did not appear";
  // "Hide" (Space) as the player hides it.
  Session->RunTool({"xdotool", "windowfocus", "--sync", window});
  Session->RunTool({"xdotool", "key", "space"});

  auto installer = Session->StartProgram({}, "Install");
  EXPECT_EQ(installer->Wait(10s), std::optional<int>(0));
  const std::string message = Session->WaitForWindow("^Message$", 15s);
  EXPECT_FALSE(message.empty()) << "the game did not tell the player to close it";
  EXPECT_TRUE(Session->FindWindows("^Install Gridlore$").empty());
  EXPECT_TRUE(game->Running());
  if (!message.empty()) {
    Session->RunTool({"xdotool", "windowfocus", "--sync", message});
    Session->RunTool({"xdotool", "key", "Return"});
    for (int i = 0; i < 50 && !Session->FindWindows("^Message$").empty(); ++i) {
      std::this_thread::sleep_for(100ms);
    }
  }
  ASSERT_TRUE(Session->FindWindows("^Message$").empty());

  auto second = Session->StartProgram();
  EXPECT_EQ(second->Wait(10s), std::optional<int>(0));
  EXPECT_TRUE(Session->WaitForWindow("^Message$", 2s).empty()) << "a box for a second game";
  EXPECT_EQ(Session->FindWindows("^Gridlore$").size(), 1u);
  EXPECT_TRUE(game->Running());
}

}  // namespace
