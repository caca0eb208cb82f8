/*
 * Takes the distribution archive through its whole life on a private X display: unpacked,
 * installed into a typed folder, run once and uninstalled again. The fixture gives each test its
 * own session and home, and finds, clicks and answers windows through xdotool, so the programs are
 * driven from outside. The one test is a chain in which each step needs the one before: the
 * installer starts the game, the game must be closed before the uninstaller runs, and the
 * uninstaller's command is read from the menu entry that the install wrote.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "DesktopSession.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The arguments of a Desktop Entry's Exec value, as a desktop splits it: the string escapes
// first, then quoting by double quotes with \" \` \$ \\ inside them; "%%" is a percent sign.
std::vector<std::string> ExecArguments(const std::string& value) {
  // An escape not listed here keeps its backslash, so that the second pass can still see it. For
  // example, \\" in the file becomes \" here, and inside double quotes the second pass turns that
  // into a plain quote.
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[i + 1];
      const char* plain = next == 's'    ? " "
                          : next == 'n'  ? "\n"
                          : next == 't'  ? "\t"
                          : next == 'r'  ? "\r"
                          : next == '\\' ? "\\"
                                         : nullptr;
      if (plain != nullptr) {
        text += plain;
        // Steps over the escape's second character; otherwise the second backslash of a pair would
        // be read as the start of another escape.
        ++i;
        continue;
      }
    }
    text += value[i];
  }
  std::vector<std::string> arguments;
  std::string item;
  // Tells an empty argument from none: "" sets it and yields an empty string, while a run of
  // spaces yields nothing.
  bool inItem = false;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      if (c == '\\' && i + 1 < text.size()) {
        item += text[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        item += c;
      }
    } else if (c == '"') {
      quoted = inItem = true;
    } else if (c == ' ') {
      if (inItem) arguments.push_back(item);
      item.clear();
      // A percent sign followed by anything else falls through to the last branch and stays as it
      // is, so %f remains %f.
      inItem = false;
    } else if (c == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      item += '%';
      ++i;
      inItem = true;
    } else {
      item += c;
      inItem = true;
    }
  }
  // The last argument has no space after it to push it.
  if (inItem) arguments.push_back(item);
  return arguments;
}

// The first line that starts with the key and "=" wins, whichever group it stands in. The match is
// at the line's start, so "Exec" does not find "TryExec=". Empty when the file cannot be read or
// has no such key.
std::string EntryValue(const std::string& path, const std::string& key) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

class InstallE2ETest : public ::testing::Test {
 protected:
  // A failed assertion here skips the test's body, but TearDown still runs.
  void SetUp() override {
    std::string missing;
    ASSERT_TRUE(HaveDesktopTools(&missing)) << missing << " is not installed (make test installs it)";
    ASSERT_TRUE(fs::exists(GRIDLORE_DIST_ARCHIVE)) << "make dist made no archive";
    Session = std::make_unique<TDesktopSession>();
    ASSERT_TRUE(Session->Ready()) << "no X display could be started";
    Home = Session->Environment["HOME"] + "/";
  }

  void TearDown() override {
    // The installer starts the game, so no TChildProcess of the test owns it and it has to be
    // ended by its id. The guard matters: kill with 0 would signal the test's own process group.
    if (GamePid > 0) kill(GamePid, SIGKILL);
  }

  // The window's place on the screen.
  std::pair<int, int> Origin(const std::string& window) {
    // The --shell form prints lines such as X=120 and Y=80; a coordinate that is not printed stays
    // 0.
    std::istringstream lines(Session->RunTool({"xdotool", "getwindowgeometry", "--shell", window}));
    int x = 0;
    int y = 0;
    std::string line;
    while (std::getline(lines, line)) {
      if (line.rfind("X=", 0) == 0) x = std::atoi(line.c_str() + 2);
      if (line.rfind("Y=", 0) == 0) y = std::atoi(line.c_str() + 2);
    }
    return {x, y};
  }
  // Takes screen coordinates, so callers add the window's origin first.
  void Click(int x, int y) {
    Session->RunTool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    Session->RunTool({"xdotool", "click", "1"});
  }
  // Answers a message box with the keyboard: Return presses its default button, OK.
  bool AnswerBox(const std::string& caption, const std::string& shot = {}) {
    const std::string box = Session->WaitForWindow("^" + caption + "$", 20s);
    if (box.empty()) return false;
    if (!shot.empty()) Session->Screenshot(shot);
    // The key goes to whichever window has the focus, so the box needs it before Return is sent.
    Session->RunTool({"xdotool", "windowfocus", "--sync", box});
    std::this_thread::sleep_for(200ms);
    Session->RunTool({"xdotool", "key", "Return"});
    return true;
  }
  // Looks up to 100 times, 100 ms apart: at least ten seconds before it gives up.
  bool WaitUntilGone(const std::string& titlePattern) {
    for (int i = 0; i < 100; ++i) {
      if (Session->FindWindows(titlePattern).empty()) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  std::unique_ptr<TDesktopSession> Session;
  std::string Home;
  int GamePid = 0;
};

// Catches an installer that cannot be driven by a player, an installed game that never
// shows (the installer still holding the single-instance lock), and an uninstall entry that
// does not remove what the install made.
TEST_F(InstallE2ETest, InstallFromTheArchiveStartsTheGameAndTheMenuEntryUninstalls) {
  const std::string unpacked = Session->Folder.Make("download");
  int code = -1;
  RunAndCapture({"tar", "xzf", GRIDLORE_DIST_ARCHIVE, "-C", unpacked}, {}, &code);
  ASSERT_EQ(code, 0);
  // Two stems for the two extensions: name.tar.gz becomes name.tar, then name. The archive must
  // unpack to a folder of that name.
  const std::string name = fs::path(GRIDLORE_DIST_ARCHIVE).stem().stem().string();
  const std::string distribution = unpacked + name + "/";
  ASSERT_TRUE(fs::exists(distribution + "Install"));

  TChildProcess installer({distribution + "Install"}, Session->Environment, unpacked);
  const std::string window = Session->WaitForWindow("^Install Gridlore$");
  ASSERT_FALSE(window.empty()) << "the installer's window did not appear";
  std::this_thread::sleep_for(500ms);
  Session->Screenshot("installer-install");

  // The parent folder is typed, without a trailing delimiter.
  const std::string parent = Session->Folder.Make("games");
  // Only the typed text loses the delimiter; the paths expected below keep it, so the installer
  // has to join folder and name itself.
  const std::string typed = parent.substr(0, parent.size() - 1);
  const auto [x, y] = Origin(window);
  // Offsets from the window's top-left corner: with the origin at (100, 50) this clicks (260,
  // 435). They follow the installer's layout and must change with it.
  Click(x + 160, y + 385);
  Session->RunTool({"xdotool", "key", "ctrl+a", "BackSpace"});
  Session->RunTool({"xdotool", "type", "--delay", "5", typed});
  Click(x + 62, y + 427);
  ASSERT_TRUE(AnswerBox("Query", "installer-question")) << "no question before installing";

  const std::string game = Session->WaitForWindow("^Gridlore$", 30s);
  ASSERT_FALSE(game.empty()) << "the installed game's window did not appear";
  EXPECT_EQ(installer.Wait(15s), std::optional<int>(0));
  Session->Screenshot("installed-game");
  // Stored before the checks that follow, so that TearDown ends the game even if one of them
  // fails.
  GamePid = std::atoi(Session->RunTool({"xdotool", "getwindowpid", game}).c_str());
  ASSERT_GT(GamePid, 0);
  // The link names the running binary, which shows that the installed copy was started and not the
  // one in the download.
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(GamePid) + "/exe").string(),
            parent + name + "/Gridlore");

  const std::string installed = parent + name + "/";
  EXPECT_TRUE(fs::exists(installed + "Gridlore"));
  EXPECT_FALSE(fs::exists(installed + "Install"));
  EXPECT_TRUE(fs::exists(installed + "GridloreDictionaries/English.txt"));
  const std::string desktopEntry = Home + "Desktop/Gridlore.desktop";
  const std::string menu = Home + ".local/share/applications/" + name + "/";
  const std::string registry = Home + ".local/share/installed-programs/Gridlore.ini";
  EXPECT_TRUE(fs::exists(desktopEntry));
  EXPECT_TRUE(fs::exists(menu + "Gridlore.desktop"));
  ASSERT_TRUE(fs::exists(menu + "Uninstall.desktop"));
  EXPECT_TRUE(fs::exists(registry));
  for (const std::string& entry : {desktopEntry, menu + "Gridlore.desktop", menu + "Uninstall.desktop"}) {
    int valid = -1;
    const std::string complaints = RunAndCapture({"desktop-file-validate", entry}, {}, &valid);
    EXPECT_EQ(valid, 0) << entry << ": " << complaints;
    EXPECT_EQ(complaints.find("error:"), std::string::npos) << complaints;
    EXPECT_NE(EntryValue(entry, "Icon"), "") << entry;
  }

  // The uninstaller does not start while the game runs: the game is closed first.
  kill(GamePid, SIGTERM);
  ASSERT_TRUE(WaitUntilGone("^Gridlore$"));
  // Cleared only once the window has gone: until then TearDown must still end the game, and
  // afterwards the system may give the id to another process.
  GamePid = 0;

  const std::vector<std::string> exec = ExecArguments(EntryValue(menu + "Uninstall.desktop", "Exec"));
  ASSERT_EQ(exec, (std::vector<std::string>{installed + "Gridlore", "/Uninstall"}));
  // Started with the entry's own Exec and Path values, so a wrong entry fails here as it would
  // from the menu.
  TChildProcess uninstaller(exec, Session->Environment, EntryValue(menu + "Uninstall.desktop", "Path"));
  const std::string farewell = Session->WaitForWindow("^Uninstall Gridlore$");
  ASSERT_FALSE(farewell.empty()) << "the uninstaller's window did not appear";
  std::this_thread::sleep_for(500ms);
  Session->Screenshot("installer-uninstall");
  const auto [ux, uy] = Origin(farewell);
  Click(ux + 62, uy + 427);
  ASSERT_TRUE(AnswerBox("Query")) << "no question before uninstalling";
  ASSERT_TRUE(AnswerBox("Message", "uninstall-message")) << "no final message";
  EXPECT_EQ(uninstaller.Wait(15s), std::optional<int>(0));

  EXPECT_FALSE(fs::exists(installed));
  EXPECT_FALSE(fs::exists(desktopEntry));
  EXPECT_FALSE(fs::exists(menu));
  EXPECT_FALSE(fs::exists(registry));
  EXPECT_TRUE(fs::exists(distribution + "Install")) << "the download is the player's";
}

}  // namespace
