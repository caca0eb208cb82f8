#include <gtest/gtest.h>

#include <QLibraryInfo>

#include <dlfcn.h>
#include <langinfo.h>

#include <string_view>

#include <map>
#include <string>
#include <vector>

#include "app/StartupLibraries.h"
#include "platform/Paths.h"
#include "support/TempFolder.h"

namespace {

using TEnvironment = std::map<std::string, std::string>;

TEnvironmentLookup LookupIn(const TEnvironment& environment) {
  return [&environment](const char* name) -> const char* {
    const auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  };
}

// A plugin folder with two picture format plugins (listed out of order) and a file that is
// no plugin.
class StartupLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Plugins = Folder.Path() + "plugins";
    Folder.Make("plugins/imageformats");
    for (const char* name : {"libqtiff.so", "libqgif.so", "README.txt"}) {
      Folder.Write(std::string("plugins/imageformats/") + name, "x");
    }
  }

  std::vector<std::string> X11Files() const {
    return {Plugins + "/platforms/libqxcb.so", "libXcursor.so.1",
            Plugins + "/platforminputcontexts/libcomposeplatforminputcontextplugin.so"};
  }
  std::vector<std::string> PictureFiles() const {
    return {Plugins + "/imageformats/libqgif.so", Plugins + "/imageformats/libqtiff.so"};
  }

  TTempFolder Folder;
  std::string Plugins;
};

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Catches a library opened for a platform, input context or plugin folder that the
// environment has the toolkit choose otherwise, and a picture plugin missed or misnamed.
TEST_F(StartupLibrariesTest, FollowsTheToolkitsChoiceInTheEnvironment) {
  struct TCase {
    const char* What;
    TEnvironment Environment;
    std::vector<std::string> Expected;
    bool X11 = true;
  };
  const std::vector<TCase> cases = {
      {"X11 display", {{"DISPLAY", ":0"}}, Joined(X11Files(), PictureFiles())},
      {"X11 named", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb"}},
       Joined(X11Files(), PictureFiles())},
      {"empty platform", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}},
       Joined(X11Files(), PictureFiles())},
      {"other platform", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "offscreen"}}, PictureFiles(),
       false},
      {"X11 with options", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "xcb:nograb"}},
       PictureFiles(), false},
      {"no display", {}, PictureFiles(), false},
      {"Wayland display", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, PictureFiles(),
       false},
      {"Wayland session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "Wayland"}}, PictureFiles(),
       false},
      {"X11 session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}},
       Joined(X11Files(), PictureFiles())},
      {"platform folder", {{"DISPLAY", ":0"}, {"QT_QPA_PLATFORM_PLUGIN_PATH", "/elsewhere"}},
       PictureFiles(), false},
      {"input context",
       {{"DISPLAY", ":0"}, {"QT_IM_MODULE", "ibus"}},
       Joined({Plugins + "/platforms/libqxcb.so", "libXcursor.so.1"}, PictureFiles())},
      {"input contexts",
       {{"DISPLAY", ":0"}, {"QT_IM_MODULES", "ibus;compose"}},
       Joined({Plugins + "/platforms/libqxcb.so", "libXcursor.so.1"}, PictureFiles())},
      {"plugin folders", {{"DISPLAY", ":0"}, {"QT_PLUGIN_PATH", "/elsewhere"}}, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(StartupLibraryFiles(Plugins, LookupIn(c.Environment)), c.Expected);
    EXPECT_EQ(ToolkitChoosesX11(LookupIn(c.Environment)), c.X11);
  }
  const TEnvironment display = {{"DISPLAY", ":0"}};
  EXPECT_TRUE(StartupLibraryFiles("", LookupIn(display)).empty());
  EXPECT_EQ(StartupLibraryFiles(Folder.Path() + "missing", LookupIn({{"QT_QPA_PLATFORM", "x"}})),
            std::vector<std::string>());
}

// Catches a plugin file name that the toolkit installed here does not have: the X11 plugin
// and the composing input context are opened by their paths.
TEST(StartupLibrariesInstallTest, NamesTheToolkitsOwnPluginFiles) {
  const std::string plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath).toStdString();
  const TEnvironment display = {{"DISPLAY", ":0"}};
  const std::vector<std::string> files = StartupLibraryFiles(plugins, LookupIn(display));
  ASSERT_GE(files.size(), 3u);
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    if (file.find('/') != std::string::npos) {
      EXPECT_TRUE(PathExists(file));
    }
  }
}

// Catches a file that cannot be opened stopping the rest, or a count taken before the
// thread is done.
TEST(StartupLibrariesOpenTest, OpensWhatExistsAndPassesOverTheRest) {
  TStartupLibraries none;
  none.Wait();
  EXPECT_EQ(none.OpenedCount(), 0);

  TStartupLibraries libraries({"/no/such/folder/libnothing.so", "libm.so.6", "libz.so.1"});
  libraries.Wait();
  EXPECT_EQ(libraries.OpenedCount(), 2);
  libraries.Wait();
  EXPECT_EQ(libraries.OpenedCount(), 2);
}

// Catches the X library's locale tables left unread where the library is in the process and
// the locale is a UTF-8 one, or read where the toolkit takes no X11 plugin.
TEST(X11LocaleTablesTest, AreReadBesideTheToolkitOnlyForX11) {
  TX11LocaleTables none;
  none.Wait();
  EXPECT_FALSE(none.Read());
  TX11LocaleTables otherPlatform(false);
  otherPlatform.Wait();
  EXPECT_FALSE(otherPlatform.Read());

  using TXCall = int (*)();
  const auto supportsLocale = reinterpret_cast<TXCall>(dlsym(RTLD_DEFAULT, "XSupportsLocale"));
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  TX11LocaleTables tables(true);
  tables.Wait();
  EXPECT_EQ(tables.Read(), supportsLocale != nullptr && utf8);
  if (tables.Read()) {
    EXPECT_NE(supportsLocale(), 0);
  }
  tables.Wait();
}

}  // namespace
