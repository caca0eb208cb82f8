/*
 * Exercises process-wide services: command line access, the one-copy lock, the choice of its
 * folder, and the ways the program terminates. The lock case forks a second process as the rival
 * holder. The folder cases change XDG_RUNTIME_DIR inside a sandbox and compare the folder chosen.
 * The termination cases are death tests, where a child process ends and the parent checks its exit
 * code and, in one case, its error output.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

#include "platform/Program.h"
#include "support/ScriptedUser.h"
#include "support/TempFolder.h"

namespace {

TEST(ProgramTest, ParametersAndProgramFile) {
  TSandboxEnvironment sandbox;
  SetCommandLine({"/opt/games/Lore/Gridlore", "/Uninstall", "x"});
  EXPECT_EQ(GetParameter(0), "/opt/games/Lore/Gridlore");
  EXPECT_EQ(GetParameter(2), "x");
  // An index past the end or below zero gives empty text instead of failing.
  EXPECT_EQ(GetParameter(3), "");
  EXPECT_EQ(GetParameter(-1), "");
  EXPECT_EQ(GetProgramDirectory(), "/opt/games/Lore/");
  EXPECT_EQ(GetProgramName(), "Gridlore");
}

// Catches a lock that a second copy does not see, or one that outlives its holder.
TEST(ProgramTest, SecondHolderIsRefusedAndLockFreesWithItsProcess) {
  TSandboxEnvironment sandbox;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    const bool running = IsProgramInstanceRunning("GridloreLockTest");
    // 'h' means the child now holds the lock: a false answer from IsProgramInstanceRunning also
    // takes it.
    char answer = running ? 'r' : 'h';
    (void)!write(ready[1], &answer, 1);
    // Keeps the holder alive until SIGKILL, which lets no cleanup code run, so the lock has to
    // free itself.
    pause();
    _exit(0);
  }
  char answer = 0;
  // Blocks until the child has answered; otherwise the parent could take the lock first.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'h');
  EXPECT_TRUE(IsProgramInstanceRunning("GridloreLockTest"));
  kill(holder, SIGKILL);
  // Waiting for the child's end ensures its lock is gone before the next check.
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(IsProgramInstanceRunning("GridloreLockTest"));
  // The false answer above made this process the holder, so it must let go.
  ReleaseProgramInstance();
  close(ready[0]);
  close(ready[1]);
  struct stat info {};
  // The lock file outlives the lock, so its presence alone does not mean that a copy is running.
  EXPECT_EQ(stat((sandbox.Folder.Path() + "runtime/Mutex_ProgramInstance_GridloreLockTest").c_str(),
                 &info),
            0);
}

TEST(ProgramTest, LockFolderFallsBackToPrivateTmpFolder) {
  TSandboxEnvironment sandbox;
  unsetenv("XDG_RUNTIME_DIR");
  const std::string folder = ProgramInstanceLockDirectory();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder, "/tmp/gridlore-" + std::to_string(geteuid()) + "/");
  struct stat info {};
  // lstat looks at the path itself, so a link there would not pass for the folder behind it.
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
}

// Catches a lock taken in a runtime folder that another user could enter, own or have
// planted as a link: only the user's own private folder serves, else the private fallback.
TEST(ProgramTest, LockFolderIsTheRuntimeFolderOnlyWhenItIsPrivate) {
  TSandboxEnvironment sandbox;
  const std::string fallback = "/tmp/gridlore-" + std::to_string(geteuid()) + "/";
  const std::string root = sandbox.Folder.Path();
  const std::string own = sandbox.Folder.Make("own");
  ASSERT_EQ(chmod(own.c_str(), 0700), 0);
  const std::string open = sandbox.Folder.Make("open");
  ASSERT_EQ(chmod(open.c_str(), 0755), 0);
  const std::string shared = sandbox.Folder.Make("shared");
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
  ASSERT_EQ(symlink(own.c_str(), (root + "link").c_str()), 0);
  sandbox.Folder.Write("file", "");
  const std::string foreign = sandbox.Folder.Make("foreign");
  ASSERT_EQ(chmod(foreign.c_str(), 0700), 0);
  // Normally just root can give a folder away. Otherwise it stays the user's own, and the last row
  // expects it to be accepted.
  const bool canGiveAway = geteuid() == 0 && chown(foreign.c_str(), 65534, 65534) == 0;
  // A value without its final slash is accepted and comes back with one; a link is refused even
  // when it leads to the private folder.
  const struct {
    std::string Value;
    std::string Expected;
  } rows[] = {
      {own, own},
      {own.substr(0, own.size() - 1), own},
      {open, fallback},
      {shared, fallback},
      {root + "link", fallback},
      {root + "link/", fallback},
      {root + "file", fallback},
      {root + "missing", fallback},
      {"relative", fallback},
      {"", fallback},
      {foreign, canGiveAway ? fallback : foreign},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE("XDG_RUNTIME_DIR=" + row.Value);
    setenv("XDG_RUNTIME_DIR", row.Value.c_str(), 1);
    EXPECT_EQ(ProgramInstanceLockDirectory(), row.Expected);
  }
}

using ProgramDeathTest = ::testing::Test;

// Catches a terminate path that returns, or ends with another code.
TEST_F(ProgramDeathTest, TerminatePathsEndWithExitCodeOne) {
  // The "threadsafe" style runs the test binary anew for each death test instead of continuing
  // from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(TerminateProgram(), ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        TRecordedErrors errors;
        OnAbortIntercepted();
      },
      ::testing::ExitedWithCode(1), "");
  EXPECT_EXIT(
      {
        (void)GetParameter(0);
        std::terminate();
      },
      ::testing::ExitedWithCode(1), "");
}

// Catches an intercepted abort that ends before showing its report.
TEST_F(ProgramDeathTest, InterceptedAbortReportsBeforeExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  class TPrintingSink : public TErrorReportSink {
    bool ShowErrorReport(const std::string& summary, const std::string&, bool*) override {
      // EXPECT_EXIT matches its pattern against the child's stderr, so the report has to be
      // printed there.
      fprintf(stderr, "shown: %s\n", summary.c_str());
      return true;
    }
  };
  EXPECT_EXIT(
      {
        TPrintingSink sink;
        TErr::SetReportSink(&sink);
        std::terminate();
      },
      ::testing::ExitedWithCode(1), "shown: Abort intercepted.\r\nProgram must be terminated.");
}

}  // namespace
