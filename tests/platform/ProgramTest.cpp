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
    char answer = running ? 'r' : 'h';
    (void)!write(ready[1], &answer, 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'h');
  EXPECT_TRUE(IsProgramInstanceRunning("GridloreLockTest"));
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_FALSE(IsProgramInstanceRunning("GridloreLockTest"));
  ReleaseProgramInstance();
  close(ready[0]);
  close(ready[1]);
  struct stat info {};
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
  ASSERT_EQ(lstat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);
}

using ProgramDeathTest = ::testing::Test;

// Catches a terminate path that returns, or ends with another code.
TEST_F(ProgramDeathTest, TerminatePathsEndWithExitCodeOne) {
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
