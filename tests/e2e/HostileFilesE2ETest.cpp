// The real program against files an outsider can plant: a FIFO or a link to /dev/zero as a
// words list or dictionary, huge files and lines, NUL bytes, names that lead out of the
// dictionaries folder. Each is a clear message (or is read as the rules say), never a hang,
// and the program's memory stays bounded. What the error dialogs showed is read back from
// the error log, which their Log button writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "DesktopSession.h"

namespace {

using namespace std::chrono_literals;

// The summaries' first lines of the records in an error log, in order.
std::vector<std::string> LoggedSummaries(const std::string& log) {
  std::vector<std::string> summaries;
  const std::string heading = "DESCRIPTION\r\n";
  for (auto at = log.find(heading); at != std::string::npos; at = log.find(heading, at + 1)) {
    const std::size_t start = at + heading.size();
    const std::string summary = log.substr(start, log.find("\r\n", start) - start);
    summaries.push_back(summary);
  }
  return summaries;
}

// The most memory the process has held, in MiB (0 when it is gone).
long PeakMemoryMiB(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
  }
  return 0;
}

class HostileFilesE2ETest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string missing;
    ASSERT_TRUE(HaveDesktopTools(&missing))
        << missing << " is not installed (make test installs it)";
    Session = std::make_unique<TDesktopSession>();
    ASSERT_TRUE(Session->Ready()) << "no X display could be started";
  }
  void TearDown() override { StopProgram(); }

  std::string Dictionaries() const { return Session->ProgramDirectory + "GridloreDictionaries/"; }
  std::string ErrorLog() const { return Session->ProgramDirectory + "Errors.log"; }

  // The shipped files back in place, the error log gone.
  void RestoreFiles() {
    for (const char* name : {"English.gld", "English.txt"}) {
      std::filesystem::remove(Dictionaries() + name);
      std::filesystem::copy_file(std::string(GRIDLORE_DATA_DIR "/GridloreDictionaries/") + name,
                                 Dictionaries() + name);
    }
    std::filesystem::remove(ErrorLog());
  }

  void StartProgram(const std::map<std::string, std::string>& environment = {}) {
    for (const auto& [name, value] : environment) Session->Environment[name] = value;
    Program = Session->StartProgram();
    Window = Session->WaitForWindow("^Gridlore$");
    ASSERT_FALSE(Window.empty()) << "the game's window did not appear";
  }

  void StopProgram() {
    if (Program && Program->Running()) {
      Program->Kill(SIGKILL);
      Program->Wait(5s);
    }
    Program.reset();
  }

  void Keys(const std::string& window, const std::vector<std::string>& keys) {
    Session->RunTool({"xdotool", "windowfocus", "--sync", window});
    for (const std::string& key : keys) Session->RunTool({"xdotool", "key", key});
  }

  // Logs and closes each error dialog that shows, the first within the wait, each further
  // one within two seconds of the last; the summaries they showed.
  std::vector<std::string> LogErrorDialogs(std::chrono::milliseconds firstWait) {
    for (auto wait = firstWait;; wait = 2s) {
      const std::string dialog = Session->WaitForWindow("^Error$", wait);
      if (dialog.empty()) break;
      const auto logged = [&] {
        return std::filesystem::exists(ErrorLog()) ? std::filesystem::file_size(ErrorLog()) : 0;
      };
      const auto before = logged();
      Keys(dialog, {"alt+l"});
      for (int i = 0; i < 50 && logged() == before; ++i) std::this_thread::sleep_for(100ms);
      Keys(dialog, {"Escape"});
      for (int i = 0; i < 15 && !Session->FindWindows("^Error$").empty(); ++i) {
        std::this_thread::sleep_for(100ms);
      }
    }
    std::vector<std::string> summaries = LoggedSummaries(
        std::filesystem::exists(ErrorLog()) ? ReadWholeFile(ErrorLog()) : std::string());
    summaries.erase(std::unique(summaries.begin(), summaries.end()), summaries.end());
    return summaries;
  }

  // "Analyze words list" from the keyboard: the caption of the box that answers ("Message"
  // with a report, "Warning" for an empty list), or empty when none came.
  std::string AnalyzeWordsList() {
    // Past "Load dictionary" and the "Language" submenu.
    Keys(Window, {"alt+w", "Down", "Down", "Down", "Down", "Down", "Down", "Return"});
    for (int i = 0; i < 100; ++i) {
      for (const char* caption : {"Message", "Warning"}) {
        const auto boxes = Session->FindWindows(std::string("^") + caption + "$");
        if (!boxes.empty()) {
          Keys(boxes.front(), {"Escape"});
          return caption;
        }
      }
      std::this_thread::sleep_for(100ms);
    }
    return {};
  }

  std::unique_ptr<TDesktopSession> Session;
  std::unique_ptr<TChildProcess> Program;
  std::string Window;
};

void PlantFifo(const std::string& path) {
  std::filesystem::remove(path);
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

void PlantLink(const std::string& path, const std::string& target) {
  std::filesystem::remove(path);
  ASSERT_EQ(symlink(target.c_str(), path.c_str()), 0);
}

void PlantSparseFile(const std::string& path, off_t size) {
  std::filesystem::remove(path);
  const int handle = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(handle, 0);
  ASSERT_EQ(ftruncate(handle, size), 0);
  close(handle);
}

// Catches a planted file that hangs the program, floods its memory or is taken without a
// word: each is "Failed to create new puzzle." (or the stored text list's "Failed to load
// file."), with the reader's own failure and the path in the report, or is read as the
// rules say; the window still answers afterwards.
TEST_F(HostileFilesE2ETest, PlantedFilesGiveAClearMessageAndNeverAHang) {
  const std::string tenMegabytes(10u << 20, 'E');
  // Within the bound of a dictionary file, far beyond the words list name's 255 characters.
  const std::string threeMegabytes(3u << 20, 'E');
  const struct {
    const char* Name;
    std::function<void(const std::string& dictionaries, const std::string& outside)> Plant;
    std::vector<std::string> Summaries;
    std::vector<std::string> Reported;  // texts the logged report holds
    const char* AnalyzeBox;             // the box "Analyze words list" answers with
  } rows[] = {
      {"words list is a FIFO", [](auto& d, auto&) { PlantFifo(d + "English.txt"); },
       {"Failed to create new puzzle."}, {"\"Failed to read file.\"", "English.txt\""}, "Warning"},
      {"words list links to /dev/zero",
       [](auto& d, auto&) { PlantLink(d + "English.txt", "/dev/zero"); },
       {"Failed to create new puzzle."}, {"\"Failed to read file.\"", "English.txt\""}, "Warning"},
      {"words list of 300 MB",
       [](auto& d, auto&) { PlantSparseFile(d + "English.txt", 300 << 20); },
       {"Failed to create new puzzle."},
       {"\"Failed to read file.\"", "* Parameter 2: \"314572800\""},
       "Warning"},
      {"dictionary is a FIFO", [](auto& d, auto&) { PlantFifo(d + "English.gld"); },
       {"Failed to load file."}, {"\"Failed to read file.\"", "English.gld\""}, "Message"},
      {"words list of one 10 MB line",
       [&](auto& d, auto&) { WriteWholeFile(d + "English.txt", tenMegabytes); }, {}, {}, "Message"},
      {"dictionary with a 3 MB words list name",
       [&](auto& d, auto&) {
         WriteWholeFile(d + "English.gld", "[Main]\r\nWordsListName=" + threeMegabytes + "\r\n");
       },
       {"Invalid length.", "Failed to create new puzzle."}, {"\"TStoredTextList::ReadText\""},
       "Warning"},
      {"dictionary of 10 MB, past the bound of an INI file",
       [&](auto& d, auto&) {
         WriteWholeFile(d + "English.gld", "[Main]\r\nWordsListName=" + tenMegabytes + "\r\n");
       },
       {"Failed to load file."}, {"\"Failed to read file.\"", "English.gld\""}, "Message"},
      {"NUL bytes in the dictionary before a bad value",
       [](auto& d, auto&) {
         WriteWholeFile(d + "English.gld",
                        std::string("[LetterProbabilities]\r\nE=100\r\n\0\r\nA=1001\r\n", 41));
       },
       {}, {}, "Message"},
      {"words list name leading out of the dictionaries folder",
       [](auto& d, auto& outside) {
         WriteWholeFile(d + "English.gld", "[Main]\r\nWordsListName=../../outside\r\n"
                                           "[LetterProbabilities]\r\nE=100\r\n");
         PlantFifo(outside + "outside.txt");
       },
       {}, {}, "Warning"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    RestoreFiles();
    row.Plant(Dictionaries(), Session->Folder.Path());
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    Keys(Window, {"ctrl+n"});
    EXPECT_EQ(LogErrorDialogs(row.Summaries.empty() ? 3s : 20s), row.Summaries);
    const std::string log = std::filesystem::exists(ErrorLog()) ? ReadWholeFile(ErrorLog()) : "";
    for (const std::string& text : row.Reported) {
      EXPECT_NE(log.find(text), std::string::npos) << text << " is not in the report:\n" << log;
    }
    EXPECT_EQ(AnalyzeWordsList(), row.AnalyzeBox) << "the window did not answer as it should";
    const long peak = PeakMemoryMiB(Program->Pid());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 500) << "MiB at the most";
    ASSERT_TRUE(Program->Running());
    StopProgram();
  }
}

// Catches a second dialog at exit, "Failed to perform." with the old context, after the
// unhandled-error path showed that the word lists' page could not be opened (no browser).
TEST_F(HostileFilesE2ETest, DownloadWithoutABrowserIsShownOnceAndNotAgainAtExit) {
  RestoreFiles();
  const std::string noPrograms = Session->Folder.Make("no-programs");
  ASSERT_NO_FATAL_FAILURE(StartProgram({{"PATH", noPrograms}}));
  // The download button's middle: (65, 90) + (100, 12) in the client area, below the menu bar.
  Session->RunTool({"xdotool", "mousemove", "--window", Window, "165", "128", "click", "1"});
  EXPECT_EQ(LogErrorDialogs(20s), std::vector<std::string>{"Unhandled error."});
  EXPECT_NE(ReadWholeFile(ErrorLog()).find("\"Failed to run file.\""), std::string::npos);

  std::filesystem::remove(ErrorLog());
  ASSERT_TRUE(Session->RequestClose(Window));
  EXPECT_TRUE(Session->WaitForWindow("^Error$", 3s).empty()) << "a second report at exit";
  EXPECT_EQ(Program->Wait(15s), std::optional<int>(0));
}

}  // namespace
