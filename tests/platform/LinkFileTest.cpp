#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/Guard.h"
#include "platform/DesktopEntry.h"
#include "platform/Paths.h"
#include "platform/TLinkFile.h"
#include "support/DesktopEntryCheck.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::string> ExecOf(const std::string& entryPath) {
  const TDesktopEntryText entry(ReadWholeFile(entryPath));
  const auto exec = ParseExecValue(UnescapeDesktopString(entry.Get("Exec").value_or("")));
  EXPECT_TRUE(exec.has_value());
  return exec.value_or(std::vector<std::string>{});
}

std::string KeyOf(const std::string& entryPath, const std::string& key) {
  return TDesktopEntryText(ReadWholeFile(entryPath)).Get(key).value_or("<none>");
}

unsigned ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

void SetModificationTime(const std::string& path, long seconds) {
  const timeval times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimes(path.c_str(), times), 0);
}

long ModificationTime(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0);
  return info.st_mtim.tv_sec;
}

// Catches quoting that lets a path or an argument split into more arguments, lose a
// character or break the entry: every written entry passes the validator, and both our
// reading and a real launcher get back exactly the program and argument written.
TEST(LinkFileTest, ExecGivesBackTheExactProgramAndArgument) {
  TTempFolder folder;
  struct Row {
    const char* Name;
    std::string Folder;
    std::string Arguments;
    // GLib looks for the program under its Exec spelling, "%%" undone only for the
    // arguments, so it cannot start a program whose path holds a "%".
    bool Launchable = true;
  };
  const Row rows[] = {
      {"plain", "plain", "/Uninstall"},
      {"spaces", "My Games", "two words  and  gaps"},
      {"quotes", "it's \"here\"", "say \"hi\" 'there'"},
      {"shell characters", "$HOME;`x`|&", "$(rm -rf ~) > out < in ~ # * ?"},
      {"backslashes", "back\\slash\\", "a\\b\\\\c\\ \\\"d"},
      {"percent", "percent", "%U %% % 100%"},
      {"percent in the folder", "100% %f", "%f", false},
      {"line break", "two\nlines", "a\nb\tc\rd"},
      {"non-ASCII", "Spiele \xc3\xbc\xe2\x82\xac", "\xe6\x97\xa5\xe6\x9c\xac"},
      {"equals and brackets", "a=b [x]", "--key=value [Desktop Entry]"},
      {"leading space", " lead", " lead and trail "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    const std::string programFolder = folder.Make(row.Folder);
    const std::string program = programFolder + "Gridlore";
    WriteArgumentRecorder(program);
    const std::string entry = folder.Path() + row.Name + std::string(".desktop");
    MakeLinkWithArguments(program, entry, row.Arguments, true);
    EXPECT_EQ(DesktopEntryProblems(entry), "");
    EXPECT_EQ(ExecOf(entry), (std::vector<std::string>{program, row.Arguments}));
    if (row.Launchable) {
      EXPECT_EQ(LaunchedArguments(entry, folder.Path() + "arguments"),
                (std::vector<std::string>{program, row.Arguments}));
    }
    TLinkFile link;
    link.Load(entry, false);
    EXPECT_EQ(link.ReferencePath, program);
    EXPECT_EQ(link.Arguments, row.Arguments);
    EXPECT_EQ(link.WorkingPath, programFolder.substr(0, programFolder.size() - 1));
  }
}

// Catches fields that are lost or mixed up between a save and a load.
TEST(LinkFileTest, SaveAndLoadKeepEveryWrittenField) {
  TTempFolder folder;
  folder.Write("Gridlore", "program");
  const std::string entry = folder.Path() + "Gridlore.desktop";
  TLinkFile written;
  written.ReferencePath = folder.Path() + "sub/../Gridlore";
  written.WorkingPath = folder.Path() + "work/";
  written.Arguments = "-x \\";
  written.Description = "A word game\\";
  written.IconPath = folder.Path() + "icons/game.png";
  written.IconIndex = 3;
  written.HotKey = 0x10347;
  written.ShowCommand = 7;
  EXPECT_TRUE(written.Save(entry, false));
  EXPECT_EQ(written.ReferencePath, folder.Path() + "Gridlore");
  EXPECT_EQ(DesktopEntryProblems(entry), "");

  TLinkFile read;
  read.Load(entry, true);
  EXPECT_TRUE(read.ReferenceFound);
  EXPECT_EQ(read.Size, 7u);
  EXPECT_EQ(read.ReferencePath, folder.Path() + "Gridlore");
  EXPECT_EQ(read.WorkingPath, folder.Path() + "work");
  // A trailing backslash does not come back.
  EXPECT_EQ(read.Arguments, "-x ");
  EXPECT_EQ(read.Description, "A word game");
  EXPECT_EQ(read.IconPath, folder.Path() + "icons/game.png");
  EXPECT_EQ(read.IconIndex, 3);
  EXPECT_EQ(read.HotKey, 0x0347);
  EXPECT_EQ(read.ShowCommand, 7);
  EXPECT_EQ(KeyOf(entry, "Name"), "Gridlore");
  EXPECT_EQ(KeyOf(entry, "Type"), "Application");
  EXPECT_EQ(KeyOf(entry, "Categories"), "Game;");
}

// Catches target times and size taken from the wrong place.
TEST(LinkFileTest, LoadTakesTheTargetsTimesAndSize) {
  TTempFolder folder;
  folder.Write("Gridlore", "12345");
  SetModificationTime(folder.Path() + "Gridlore", 1589725800);  // 2020-05-17 14:30 UTC
  MakeLink(folder.Path() + "Gridlore", folder.Path() + "Gridlore.desktop", true);
  ConvertToLocalFileTime = false;
  TLinkFile link;
  link.Load(folder.Path() + "Gridlore.desktop", false);
  ConvertToLocalFileTime = true;
  EXPECT_EQ(link.Size, 5u);
  EXPECT_EQ(link.LastWriteTime, EncodeDate(2020, 5, 17) + EncodeTime(14, 30, 0, 0));
  EXPECT_EQ(link.Attributes, fa::Normal);

  // A link to a target that is gone still loads, with the target's record empty.
  MakeLink(folder.Path() + "gone", folder.Path() + "gone.desktop", true);
  link.Load(folder.Path() + "gone.desktop", false);
  EXPECT_EQ(link.ReferencePath, folder.Path() + "gone");
  EXPECT_EQ(link.Size, 0u);
  EXPECT_EQ(link.LastWriteTime, EmptyFileTime());
}

// Catches a save that overwrites when told not to, or writes a link to a link.
TEST(LinkFileTest, SaveRefusesChainedLinksAndKeepsAnExistingFileWithoutOverwrite) {
  TTempFolder folder;
  const std::string entry = folder.Path() + "x.desktop";
  folder.Write("x.desktop", "existing");
  TLinkFile link;
  link.ReferencePath = folder.Path() + "Gridlore";
  EXPECT_FALSE(link.Save(entry, false));
  EXPECT_EQ(ReadWholeFile(entry), "existing");

  for (const char* target : {"other.desktop", "other.DESKTOP"}) {
    SCOPED_TRACE(target);
    link.ReferencePath = folder.Path() + target;
    EXPECT_THROW(link.Save(folder.Path() + "chained.desktop", true), TRaisedErr);
    EXPECT_EQ(Err.Description, "This operating system does not support chained links.");
    EXPECT_EQ(Err.RaiseFunction, "TLinkFile::Save");
    EXPECT_EQ(Err.TrapFunction, "TLinkFile::Save");
    EXPECT_EQ(Err.Parameter1, folder.Path() + "chained.desktop");
    EXPECT_FALSE(Err.ErrorFlag);
    EXPECT_FALSE(PathExists(folder.Path() + "chained.desktop"));
  }
}

// Catches texts an entry cannot hold written anyway (a broken entry), and a failed write
// that leaves a half-written link or reports success.
TEST(LinkFileTest, SaveFailuresNameTheirStepAndWriteNothing) {
  TTempFolder folder;
  struct Row {
    const char* Name;
    TLinkFile Link;
    const char* Description;
  };
  auto with = [&](auto change) {
    TLinkFile link;
    link.ReferencePath = folder.Path() + "Gridlore";
    change(link);
    return link;
  };
  Row rows[] = {
      {"target not UTF-8", with([](TLinkFile& l) { l.ReferencePath += "\xff"; }),
       "Failed to set reference path."},
      {"working folder with a control character",
       with([](TLinkFile& l) { l.WorkingPath = "/tmp/a\x01"; }), "Failed to set working path."},
      {"arguments with NUL", with([](TLinkFile& l) { l.Arguments = std::string("a\0b", 3); }),
       "Failed to set arguments."},
      {"description in Windows-1252", with([](TLinkFile& l) { l.Description = "caf\xe9"; }),
       "Failed to set description."},
      {"icon not UTF-8", with([](TLinkFile& l) { l.IconPath = "/i\xc3"; }),
       "Failed to set icon path."},
  };
  const std::string entry = folder.Path() + "Gridlore.desktop";
  for (Row& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_THROW(row.Link.Save(entry, true), TRaisedErr);
    EXPECT_EQ(Err.Description, row.Description);
    EXPECT_FALSE(PathExists(entry));
  }
  folder.Make("Gridlore.desktop");
  TLinkFile link = with([](TLinkFile&) {});
  EXPECT_THROW(link.Save(entry, true), TRaisedErr);
  EXPECT_EQ(Err.Description, "Failed to save link file.");
  EXPECT_EQ(Err.RaiseFunction, "TLinkFile::Save");
  EXPECT_NE(Err.SystemErrorCode, 0);
}

// Catches a load that hangs on a FIFO or a device, reads without bound, accepts a file that
// is no entry, or leaves the object half filled after a failure.
TEST(LinkFileTest, LoadFailuresNameTheirStepAndLeaveTheObjectEmpty) {
  TTempFolder folder;
  ASSERT_EQ(mkfifo((folder.Path() + "fifo.desktop").c_str(), 0600), 0);
  ASSERT_EQ(symlink("/dev/zero", (folder.Path() + "zero.desktop").c_str()), 0);
  folder.Write("huge.desktop", "[Desktop Entry]\nExec=/bin/true\n" + std::string(2 << 20, '#'));
  folder.Write("nul.desktop", std::string("\0\0\0", 3));
  folder.Write("nogroup.desktop", "Exec=/bin/true\n");
  folder.Write("note.txt", "[Desktop Entry]\nExec=/bin/true\n");
  folder.Write("quote.desktop", "[Desktop Entry]\nExec=\"/bin/true\n");
  folder.Write("noexec.desktop", "[Desktop Entry]\nType=Application\nName=x\n");
  folder.Write("fieldcodes.desktop", "[Desktop Entry]\nExec=%U %f\n");
  folder.Write("hotkey.desktop", "[Desktop Entry]\nExec=/bin/true\nX-Gridlore-HotKey=F5\n");
  folder.Write("show.desktop", "[Desktop Entry]\nExec=/bin/true\nX-Gridlore-ShowCommand=9x\n");
  folder.Write("index.desktop", "[Desktop Entry]\nExec=/bin/true\nX-Gridlore-IconIndex=\n");
  const std::pair<const char*, const char*> rows[] = {
      {"note.txt", "File is not a link."},
      {"missing.desktop", "Failed to load link file."},
      {"fifo.desktop", "Failed to load link file."},
      {"zero.desktop", "Failed to load link file."},
      {"huge.desktop", "Failed to load link file."},
      {"nul.desktop", "Failed to load link file."},
      {"nogroup.desktop", "Failed to load link file."},
      {"quote.desktop", "Failed to get reference path."},
      {"noexec.desktop", "Empty reference path."},
      {"fieldcodes.desktop", "Empty reference path."},
      {"hotkey.desktop", "Failed to get hot key."},
      {"show.desktop", "Failed to get show command."},
      {"index.desktop", "Failed to get icon path."},
  };
  for (const auto& [name, description] : rows) {
    SCOPED_TRACE(name);
    TLinkFile link;
    link.ReferencePath = "left over";
    link.ShowCommand = 5;
    EXPECT_THROW(link.Load(folder.Path() + name, false), TRaisedErr);
    EXPECT_EQ(Err.Description, description);
    EXPECT_EQ(Err.RaiseFunction, "TLinkFile::Load");
    EXPECT_EQ(Err.TrapFunction, "TLinkFile::Load");
    EXPECT_EQ(Err.Parameter1, folder.Path() + name);
    EXPECT_EQ(link.ReferencePath, "");
    EXPECT_EQ(link.ShowCommand, 0);
    EXPECT_FALSE(link.ReferenceFound);
  }
}

// Catches reading or rewriting that slows down with the square of the number of lines.
TEST(LinkFileTest, AnEntryOfManyLinesLoadsAndSaves) {
  TTempFolder folder;
  std::string text = "[Desktop Entry]\nExec=/bin/true\n";
  for (int i = 0; i < 100000; ++i) text += "X-" + std::to_string(i) + "=\n";
  folder.Write("many.desktop", text);
  TLinkFile link;
  link.Load(folder.Path() + "many.desktop", false);
  EXPECT_EQ(link.ReferencePath, "/bin/true");
  link.Description = "more";
  EXPECT_TRUE(link.Save(folder.Path() + "many.desktop", true));
  EXPECT_EQ(KeyOf(folder.Path() + "many.desktop", "X-99999"), "");
  EXPECT_EQ(KeyOf(folder.Path() + "many.desktop", "Comment"), "more");
}

// Catches a rewrite that drops what another desktop tool added to the link.
TEST(LinkFileTest, RewriteKeepsKeysCommentsAndGroupsOfOtherTools) {
  TTempFolder folder;
  const std::string entry = folder.Path() + "Gridlore.desktop";
  MakeLink(folder.Path() + "old/Gridlore", entry, true);
  std::string text = ReadWholeFile(entry);
  text.insert(text.find('\n') + 1, "# edited by a file manager\nName[de]=Wortspiel\n");
  text.replace(text.find("Categories=Game;"), 16, "Categories=Game;LogicGame;");
  text += "X-GNOME-Autostart-enabled=true\nActions=Play;\n\n"
          "[Desktop Action Play]\nName=Play\nExec=/bin/true\n";
  WriteWholeFile(entry, text);

  MakeLinkByStatus(folder.Path(), folder.Path() + "new/Gridlore", "", "", true);
  const std::string after = ReadWholeFile(entry);
  for (const char* kept : {"# edited by a file manager\n", "Name[de]=Wortspiel\n",
                           "X-GNOME-Autostart-enabled=true\n", "Categories=Game;LogicGame;\n",
                           "\n[Desktop Action Play]\nName=Play\nExec=/bin/true\n"}) {
    EXPECT_NE(after.find(kept), std::string::npos) << kept;
  }
  EXPECT_EQ(after.find("Categories=Game;\n"), std::string::npos);
  EXPECT_EQ(ExecOf(entry), std::vector<std::string>{folder.Path() + "new/Gridlore"});
  EXPECT_EQ(DesktopEntryProblems(entry), "");
}

// Catches an icon left out although the program brings one, or taken from elsewhere.
TEST(LinkFileTest, IconBesideTheProgramIsNamedWhenTheLinkHasNone) {
  TTempFolder folder;
  const std::string programs = folder.Make("program");
  WriteArgumentRecorder(programs + "Gridlore");
  MakeLink(programs + "Gridlore", folder.Path() + "none.desktop", true);
  EXPECT_EQ(KeyOf(folder.Path() + "none.desktop", "Icon"), "<none>");
  folder.Write("program/Gridlore.png", "png");
  MakeLink(programs + "Gridlore", folder.Path() + "png.desktop", true);
  EXPECT_EQ(KeyOf(folder.Path() + "png.desktop", "Icon"), programs + "Gridlore.png");
  folder.Write("program/Gridlore.svg", "<svg/>");
  MakeLink(programs + "Gridlore", folder.Path() + "svg.desktop", true);
  EXPECT_EQ(KeyOf(folder.Path() + "svg.desktop", "Icon"), programs + "Gridlore.svg");
  EXPECT_EQ(DesktopEntryProblems(folder.Path() + "svg.desktop"), "");

  TLinkFile own;
  own.ReferencePath = programs + "Gridlore";
  own.IconPath = "gridlore-theme-icon";
  own.Save(folder.Path() + "own.desktop", true);
  EXPECT_EQ(KeyOf(folder.Path() + "own.desktop", "Icon"), "gridlore-theme-icon");
}

class MakeLinkByStatusTest : public ::testing::Test {
 protected:
  TTempFolder Folder;
  TRecordedErrors Errors;
  std::string Target = Folder.Path() + "Games/Gridlore";
  std::string Entry = Folder.Path() + "Gridlore.desktop";
};

// Catches a link rewritten on every settings save, and a put that writes the wrong fields.
TEST_F(MakeLinkByStatusTest, PutWritesOnceAndThenLeavesTheLinkAlone) {
  MakeLinkByStatus(Folder.Path(), Target, "-a", "Play words", true);
  TLinkFile link;
  link.Load(Entry, false);
  EXPECT_EQ(link.ReferencePath, Target);
  EXPECT_EQ(link.Arguments, "-a");
  EXPECT_EQ(link.Description, "Play words");
  EXPECT_EQ(link.WorkingPath, "");
  EXPECT_EQ(DesktopEntryProblems(Entry), "");

  SetModificationTime(Entry, 946684800);
  const std::string bytes = ReadWholeFile(Entry);
  MakeLinkByStatus(Folder.Path(), Target, "-a", "Play words", true);
  EXPECT_EQ(ReadWholeFile(Entry), bytes);
  EXPECT_EQ(ModificationTime(Entry), 946684800);

  for (const auto& [arguments, description] :
       {std::pair{"-b", "Play words"}, std::pair{"-b", "play words"}}) {
    MakeLinkByStatus(Folder.Path(), Target, arguments, description, true);
    link.Load(Entry, false);
    EXPECT_EQ(link.Arguments, arguments);
    EXPECT_EQ(link.Description, description);
  }
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a moved program whose link keeps the old target or loses what the user set.
TEST_F(MakeLinkByStatusTest, MovedTargetIsRewrittenKeepingTheOtherFields) {
  TLinkFile old;
  old.ReferencePath = Folder.Path() + "Old/Gridlore";
  old.WorkingPath = Folder.Path() + "Work";
  old.IconPath = Folder.Path() + "icon.png";
  old.IconIndex = 2;
  old.HotKey = 0x0271;
  old.ShowCommand = 3;
  old.Save(Entry, true);
  MakeLinkByStatus(Folder.Path(), Target, "", "", true);
  TLinkFile link;
  link.Load(Entry, false);
  EXPECT_EQ(link.ReferencePath, Target);
  EXPECT_EQ(link.WorkingPath, Folder.Path() + "Work");
  EXPECT_EQ(link.IconPath, Folder.Path() + "icon.png");
  EXPECT_EQ(link.IconIndex, 2);
  EXPECT_EQ(link.HotKey, 0x0271);
  EXPECT_EQ(link.ShowCommand, 3);
  EXPECT_EQ(DesktopEntryProblems(Entry), "");
}

// Catches a moved program whose link keeps naming the icon beside the old program (gone with
// it), and a move that drops an icon a user or another tool set.
TEST_F(MakeLinkByStatusTest, MovedTargetTakesItsDerivedIconAlongAndKeepsASetOne) {
  const std::string old = Folder.Make("Old");
  Folder.Make("Games");
  Folder.Write("Games/Gridlore.svg", "<svg/>");
  const struct {
    std::string OldIcon;  // "" for the one derived at the first put
    bool OldFolderStays;
    std::string Expected;
  } rows[] = {
      {"", true, Folder.Path() + "Games/Gridlore.svg"},
      {"", false, Folder.Path() + "Games/Gridlore.svg"},
      {old + "Gridlore.svg", false, Folder.Path() + "Games/Gridlore.svg"},
      {old + "Custom.png", true, old + "Custom.png"},
      {"gridlore", true, "gridlore"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.OldIcon + (row.OldFolderStays ? " (old folder stays)" : ""));
    Folder.Make("Old");
    Folder.Write("Old/Gridlore.png", "png");
    Folder.Write("Old/Custom.png", "png");
    std::filesystem::remove(Entry);
    TLinkFile first;
    first.ReferencePath = old + "Gridlore";
    first.IconPath = row.OldIcon;
    first.Save(Entry, true);
    ASSERT_NE(KeyOf(Entry, "Icon"), "<none>");
    if (!row.OldFolderStays) std::filesystem::remove_all(old);
    MakeLinkByStatus(Folder.Path(), Target, "", "", true);
    EXPECT_EQ(ExecOf(Entry), std::vector<std::string>{Target});
    EXPECT_EQ(KeyOf(Entry, "Icon"), row.Expected);
    EXPECT_EQ(DesktopEntryProblems(Entry), "");
  }
  // With no icon beside the moved program, the entry shows its program's own.
  std::filesystem::remove(Folder.Path() + "Games/Gridlore.svg");
  std::filesystem::remove(Entry);
  MakeLinkByStatus(Folder.Path(), Folder.Path() + "Old/Gridlore", "", "", true);
  MakeLinkByStatus(Folder.Path(), Target, "", "", true);
  EXPECT_EQ(KeyOf(Entry, "Icon"), "<none>");
  EXPECT_TRUE(Errors.Shown.empty());
}

// Catches a link named after the wrong file, a removal that reports a missing link, and a
// failed write that is not shown.
TEST_F(MakeLinkByStatusTest, NamesRemovesAndReportsAFailedWrite) {
  MakeLinkByStatus(Folder.Path(), Folder.Path() + "Gridlore.exe", "", "", true);
  EXPECT_TRUE(PathExists(Entry));
  MakeLinkByStatus(Folder.Path(), Folder.Path() + "my.game.bin", "", "", true);
  EXPECT_TRUE(PathExists(Folder.Path() + "my.game.desktop"));
  MakeLinkByStatus(Folder.Path(), Target, "", "", false);
  EXPECT_FALSE(PathExists(Entry));
  MakeLinkByStatus(Folder.Path(), Target, "", "", false);
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_FALSE(Err.ErrorFlag);

  Folder.Make("Gridlore.desktop");
  MakeLinkByStatus(Folder.Path(), Target, "", "", true);
  ASSERT_EQ(Errors.Shown.size(), 1u);
  EXPECT_EQ(Errors.Shown[0].Summary, "");
  EXPECT_EQ(Err.Description, "Failed to save link file.");
  EXPECT_EQ(Err.TrapFunction, "MakeLinkByStatus");
  EXPECT_FALSE(Err.ErrorFlag);
}

// Catches a desktop link that desktops refuse to start, one written outside the desktop
// folder, or a removal that follows a planted link.
TEST(UpdateDesktopLinkTest, PutsAnExecutableLinkOnTheDesktopAndTakesItAway) {
  TSandboxEnvironment sandbox;
  const std::string program = sandbox.ProgramDirectory + "Gridlore";
  WriteArgumentRecorder(program);
  const std::string desktop = sandbox.Home + "Desktop/";
  ASSERT_FALSE(PathExists(desktop));
  UpdateDesktopLink(program, true);
  const std::string entry = desktop + "Gridlore.desktop";
  ASSERT_TRUE(PathExists(entry));
  // Executable wherever it is readable.
  EXPECT_EQ(ModeOf(entry) & 0111, (ModeOf(entry) & 0444) >> 2);
  EXPECT_NE(ModeOf(entry) & 0100, 0u);
  EXPECT_EQ(DesktopEntryProblems(entry), "");
  EXPECT_EQ(LaunchedArguments(entry, sandbox.Folder.Path() + "arguments"),
            std::vector<std::string>{program});
  UpdateDesktopLink(program, false);
  EXPECT_FALSE(PathExists(entry));

  // A link at the entry's place is replaced itself; the file it names stays.
  sandbox.Folder.Write("elsewhere.desktop", "[Desktop Entry]\nName=x\n");
  ASSERT_EQ(symlink((sandbox.Folder.Path() + "elsewhere.desktop").c_str(), entry.c_str()), 0);
  UpdateDesktopLink(program, true);
  EXPECT_FALSE(std::filesystem::is_symlink(entry));
  EXPECT_EQ(sandbox.Folder.Read("elsewhere.desktop"), "[Desktop Entry]\nName=x\n");
  UpdateDesktopLink(program, false);
  EXPECT_FALSE(PathExists(entry));
}

// Catches a link left half written when the program dies while it writes the link.
TEST(LinkFileTest, KilledWhileWritingLeavesAWholeLink) {
  TTempFolder folder;
  const std::string entry = folder.Path() + "Gridlore.desktop";
  const std::string target = folder.Path() + "Gridlore";
  const std::string longArguments(20000, 'y');
  MakeLinkWithArguments(target, entry, "x", true);
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (int i = 0;; ++i) {
        try {
          MakeLinkWithArguments(target, entry, i % 2 == 0 ? longArguments : "x", true);
        } catch (...) {
          _exit(1);
        }
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    TLinkFile link;
    link.Load(entry, false);
    EXPECT_TRUE(link.Arguments == "x" || link.Arguments == longArguments);
    EXPECT_EQ(DesktopEntryProblems(entry), "");
  }
}

TEST(LinkExtensionTest, EveryProgramGetsDesktop) {
  EXPECT_EQ(GetLinkExtension("/usr/bin/true"), ".desktop");
  EXPECT_EQ(GetLinkExtension("/etc/hostname"), ".desktop");
}

}  // namespace
