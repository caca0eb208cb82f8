// A second start of the program, seen from the copy that runs: its request over the local
// socket beside the lock brings the window back to the front.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>

#include "UiTestMain.h"
#include "platform/Program.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"
#include "ui/TInstanceBeacon.h"

namespace {

// Runs the event loop until the condition holds or a few seconds pass.
bool WaitFor(const std::function<bool()>& condition) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class InstanceBeaconTest : public ::testing::Test {
 protected:
  InstanceBeaconTest() { TestApplication(); }
  void SetUp() override {
    Path = ProgramInstanceBeaconPath("GridloreTest");
    ASSERT_FALSE(Path.empty());
    ASSERT_EQ(Path.rfind(Sandbox.Folder.Path(), 0), 0u) << Path << " is not beside the lock";
    Window.resize(200, 100);
  }
  // A line of bytes handed over as a second copy does.
  void Send(const std::string& request) { ASSERT_TRUE(SignalProgramInstance(Path, request)); }
  // Lets the running copy take what arrived.
  void Settle() {
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }

  TSandboxEnvironment Sandbox;
  TScriptedUser User;
  std::string Path;
  QMainWindow Window;
};

// Catches a second start that leaves a minimized or hidden window where it is: "show"
// restores it, and nobody is told anything.
TEST_F(InstanceBeaconTest, ASecondStartRestoresTheMinimizedOrHiddenWindow) {
  TInstanceBeacon beacon(&Window, true);
  ASSERT_TRUE(beacon.Listen(Path));
  const struct {
    const char* Name;
    std::function<void(QMainWindow&)> Put;
  } states[] = {
      {"minimized", [](QMainWindow& window) { window.showMinimized(); }},
      {"hidden", [](QMainWindow& window) { window.hide(); }},
      {"minimized, then hidden",
       [](QMainWindow& window) {
         window.showMinimized();
         window.hide();
       }},
  };
  for (const auto& state : states) {
    SCOPED_TRACE(state.Name);
    Window.showNormal();
    state.Put(Window);
    Settle();
    ASSERT_TRUE(Window.isMinimized() || !Window.isVisible());
    Send(TInstanceBeacon::ShowRequest);
    EXPECT_TRUE(WaitFor([&] { return Window.isVisible() && !Window.isMinimized(); }));
  }
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches an installer started while the game runs that the player is not told about; a
// game started again, or the installer while the installer runs, only come to the front.
TEST_F(InstanceBeaconTest, TheInstallerStartedWhileTheGameRunsAsksToCloseTheGame) {
  for (const bool game : {true, false}) {
    SCOPED_TRACE(game ? "the game runs" : "the installer runs");
    User.Boxes.clear();
    TInstanceBeacon beacon(&Window, game);
    ASSERT_TRUE(beacon.Listen(Path));
    Window.showMinimized();
    Send(TInstanceBeacon::InstallRequest);
    EXPECT_TRUE(WaitFor([&] { return Window.isVisible() && !Window.isMinimized(); }));
    Settle();
    if (game) {
      ASSERT_EQ(User.Boxes.size(), 1u);
      EXPECT_EQ(User.Boxes[0].Caption, "Message");
      EXPECT_EQ(User.Boxes[0].Message, CloseGameToInstallText);
    } else {
      EXPECT_TRUE(User.Boxes.empty());
    }
  }
}

// Catches a request that is no request of ours acted on, or one that stops the listening:
// other text, an overlong line and a line with no end do nothing, and a request after them
// still works.
TEST_F(InstanceBeaconTest, OnlyTheTwoRequestsAreActedOn) {
  TInstanceBeacon beacon(&Window, true);
  ASSERT_TRUE(beacon.Listen(Path));
  Window.showMinimized();
  Settle();
  for (const std::string& request :
       {std::string("hide"), std::string("show "), std::string(200, 's'), std::string()}) {
    SCOPED_TRACE(request.substr(0, 10));
    Send(request);
    Settle();
    EXPECT_TRUE(Window.isMinimized());
  }
  // Bytes with no line end, and the sender gone.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  Path.copy(address.sun_path, Path.size());
  const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  ASSERT_EQ(write(handle, "show", 4), 4);
  close(handle);
  Settle();
  EXPECT_TRUE(Window.isMinimized());
  EXPECT_TRUE(User.Boxes.empty());

  Send(TInstanceBeacon::ShowRequest);
  EXPECT_TRUE(WaitFor([&] { return !Window.isMinimized(); }));
}

// Catches a copy that cannot listen after another ended without clean-up (its socket left
// beside the lock), and a second copy that waits or fails loudly where nobody listens.
TEST_F(InstanceBeaconTest, ALeftSocketIsReplacedAndNobodyListeningIsNoFailure) {
  EXPECT_FALSE(SignalProgramInstance(Path, TInstanceBeacon::ShowRequest));
  EXPECT_FALSE(SignalProgramInstance("", TInstanceBeacon::ShowRequest));
  EXPECT_FALSE(SignalProgramInstance("/" + std::string(200, 'x'), TInstanceBeacon::ShowRequest));
  {
    // A socket whose listener is gone, as a killed copy leaves it.
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Path.copy(address.sun_path, Path.size());
    ASSERT_EQ(bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    close(handle);
  }
  EXPECT_FALSE(SignalProgramInstance(Path, TInstanceBeacon::ShowRequest));
  TInstanceBeacon beacon(&Window, true);
  ASSERT_TRUE(beacon.Listen(Path));
  Window.showMinimized();
  Send(TInstanceBeacon::ShowRequest);
  EXPECT_TRUE(WaitFor([&] { return !Window.isMinimized(); }));
}

// Catches a request lost when its bytes come in pieces, a socket that others may reach, and
// one left behind when the copy ends.
TEST_F(InstanceBeaconTest, ARequestInPiecesIsTakenAndTheSocketIsTheUsersOnly) {
  {
    TInstanceBeacon beacon(&Window, true);
    ASSERT_TRUE(beacon.Listen(Path));
    struct stat info {};
    ASSERT_EQ(lstat(Path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Window.showMinimized();
    Settle();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Path.copy(address.sun_path, Path.size());
    const int handle = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(write(handle, "sh", 2), 2);
    Settle();
    EXPECT_TRUE(Window.isMinimized());
    ASSERT_EQ(write(handle, "ow\n", 3), 3);
    EXPECT_TRUE(WaitFor([&] { return !Window.isMinimized(); }));
    close(handle);
  }
  struct stat info {};
  EXPECT_NE(lstat(Path.c_str(), &info), 0) << "the socket stayed after the copy ended";
  EXPECT_FALSE(SignalProgramInstance(Path, TInstanceBeacon::ShowRequest));
}

}  // namespace
