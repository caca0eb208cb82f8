#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "base/Guard.h"
#include "platform/Paths.h"
#include "platform/RunFile.h"
#include "support/TempFolder.h"

namespace {

std::vector<std::vector<std::string>> Started;
std::string StartedIn;
int StarterAnswer = 0;

int RecordingStarter(const std::vector<std::string>& arguments, const std::string& folder) {
  Started.push_back(arguments);
  StartedIn = folder;
  return StarterAnswer;
}

class RunFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Started.clear();
    StarterAnswer = 0;
    SetProcessStarter(&RecordingStarter);
  }
  void TearDown() override { SetProcessStarter(nullptr); }
};

// Catches addresses or files run through a shell, or parameters that change what runs.
TEST_F(RunFileTest, AddressesAndFilesGoToTheDesktopOpenerAsOneArgument) {
  RunFile("http://example.org/a b;rm -rf ~", "", "", true, false);
  ASSERT_EQ(Started.size(), 1u);
  EXPECT_EQ(Started[0], (std::vector<std::string>{"xdg-open", "http://example.org/a b;rm -rf ~"}));
  RunFile("", "x", "", true, false);
  EXPECT_EQ(Started.size(), 1u);
}

TEST_F(RunFileTest, ProgramsGetTheirParametersQuotedOrSplit) {
  TTempFolder folder;
  const std::string program = folder.Path() + "Gridlore";
  folder.Write("Gridlore", "#!/bin/sh\n");
  chmod(program.c_str(), 0755);
  RunFile(program, "p q", folder.Path(), true, false);
  RunFile(program, " p  q", "", false, false);
  ASSERT_EQ(Started.size(), 2u);
  EXPECT_EQ(Started[0], (std::vector<std::string>{program, "p q"}));
  EXPECT_EQ(Started[1], (std::vector<std::string>{program, "p", "q"}));
}

TEST_F(RunFileTest, FailedStartRaisesWithFileAndCode) {
  StarterAnswer = ENOENT;
  Err.ClearError();
  EXPECT_THROW(RunFile("http://example.org/", "", "", true, false), TRaisedErr);
  EXPECT_EQ(Err.Description, "Failed to run file.");
  EXPECT_EQ(Err.RaiseFunction, "RunFile");
  EXPECT_EQ(Err.Parameter1, "http://example.org/");
  EXPECT_EQ(Err.SystemErrorCode, ENOENT);
}

// Catches a starter that reports success for a program that does not exist, or waits for
// the started program.
TEST(StartDetachedProcessTest, ReportsMissingProgramAndDoesNotWait) {
  EXPECT_EQ(StartDetachedProcess({"/nonexistent/program"}, ""), ENOENT);
  EXPECT_EQ(StartDetachedProcess({"no-such-program-on-the-path"}, ""), ENOENT);
  TTempFolder folder;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StartDetachedProcess({"sleep", "2"}, folder.Path()), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(StartDetachedProcess({"touch", "here.txt"}, folder.Path()), 0);
  for (int i = 0; i < 100 && folder.Read("here.txt").empty() && !PathExists(folder.Path() + "here.txt"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(PathExists(folder.Path() + "here.txt"));
}

// Catches a program that cannot start (missing, without its run bit) handed to the desktop
// opener and reported as started, or a document started as a program.
TEST_F(RunFileTest, ProgramsRunDirectlyAndOnlyDocumentsGoToTheDesktopOpener) {
  TTempFolder folder;
  folder.Write("script", "#!/bin/sh\n");
  folder.Write("notes.txt", "notes");
  std::string image(64, '\0');
  image.replace(0, 4, "\x7f" "ELF");
  folder.Write("image", image);
  folder.Make("folder");
  struct Row {
    const char* Name;
    const char* File;
    bool Program;  // started directly; else by xdg-open
    int Code;      // 0: started; else raised with this code and nothing started
  };
  const Row rows[] = {
      {"missing program", "missing", false, ENOENT},
      {"script without run bit", "script", true, 0},
      {"ELF image without run bit", "image", true, 0},
      {"document", "notes.txt", false, 0},
      {"folder", "folder", false, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    Started.clear();
    Err.ClearError();
    const std::string file = folder.Path() + row.File;
    if (row.Code != 0) {
      EXPECT_THROW(RunFile(file, "", "", true, false), TRaisedErr);
      EXPECT_EQ(Err.Description, "Failed to run file.");
      EXPECT_EQ(Err.Parameter1, file);
      EXPECT_EQ(Err.SystemErrorCode, row.Code);
      EXPECT_TRUE(Started.empty());
      continue;
    }
    EXPECT_NO_THROW(RunFile(file, "", "", true, false));
    ASSERT_EQ(Started.size(), 1u);
    const std::vector<std::string> expected =
        row.Program ? std::vector<std::string>{file} : std::vector<std::string>{"xdg-open", file};
    EXPECT_EQ(Started[0], expected);
  }
}

// Catches a relative program name that runs a program of that name on PATH, or one in the
// working folder, instead of the file that was judged in the current folder.
TEST_F(RunFileTest, RelativeFilesAreTheOnesInTheCurrentFolder) {
  TTempFolder folder;
  folder.Write("ls", "#!/bin/sh\n");
  chmod((folder.Path() + "ls").c_str(), 0755);
  folder.Write("notes.txt", "notes");
  TTempFolder elsewhere;
  char* before = getcwd(nullptr, 0);
  ASSERT_NE(before, nullptr);
  ASSERT_EQ(chdir(folder.Path().c_str()), 0);
  RunFile("ls", "-l", elsewhere.Path(), true, false);
  RunFile("notes.txt", "", elsewhere.Path(), true, false);
  Err.ClearError();
  EXPECT_THROW(RunFile("missing", "", "", true, false), TRaisedErr);
  EXPECT_EQ(Err.Parameter1, "missing");
  EXPECT_EQ(chdir(before), 0);
  std::free(before);
  char* real = realpath(folder.Path().c_str(), nullptr);
  ASSERT_NE(real, nullptr);
  const std::string here = real;
  std::free(real);
  ASSERT_EQ(Started.size(), 2u);
  EXPECT_EQ(Started[0], (std::vector<std::string>{here + "/ls", "-l"}));
  EXPECT_EQ(Started[1], (std::vector<std::string>{"xdg-open", here + "/notes.txt"}));
  EXPECT_EQ(StartedIn, elsewhere.Path());
}

// Catches an exec that fails in the started process and is reported as a start: a program
// without its run bit, or a working folder that is not there.
TEST(StartDetachedProcessTest, ExecFailureComesBackAsItsErrorCode) {
  TTempFolder folder;
  folder.Write("script", "#!/bin/sh\n");
  const std::string script = folder.Path() + "script";
  // Even root needs a run bit to exec a file.
  EXPECT_EQ(StartDetachedProcess({script}, ""), EACCES);
  chmod(script.c_str(), 0700);
  EXPECT_EQ(StartDetachedProcess({script}, folder.Path() + "missing"), ENOENT);
  EXPECT_EQ(StartDetachedProcess({script}, ""), 0);

  SetProcessStarter(nullptr);
  chmod(script.c_str(), 0600);
  Err.ClearError();
  EXPECT_THROW(RunFile(script, "", "", true, false), TRaisedErr);
  EXPECT_EQ(Err.Description, "Failed to run file.");
  EXPECT_EQ(Err.SystemErrorCode, EACCES);
}

}  // namespace
