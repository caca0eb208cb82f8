/*
 * Drives the installer window through a real button click while program starts are recorded
 * instead of run. The constructor lays out a sandboxed program folder, installs the recording
 * starter and takes the instance lock. Each run then sets the command line, builds a fresh window,
 * fills in the folder and clicks. What a start recorded stays in static members, because the
 * starter is a plain function without access to the fixture.
 */
#include "InstallFixture.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLineEdit>
#include <QPushButton>
#include <fstream>

#include "UiTestMain.h"
#include "engine/files/ProgramInfo.h"
#include "platform/Program.h"
#include "platform/RunFile.h"
#include "support/Process.h"

std::vector<std::vector<std::string>> TInstallTest::Started;
std::vector<bool> TInstallTest::LockFreeAtStart;
int TInstallTest::StartResult = 0;

namespace {

int RecordStart(const std::vector<std::string>& arguments, const std::string& /*folder*/) {
  TInstallTest::Started.push_back(arguments);
  const std::string lock =
      ProgramInstanceLockDirectory() + ProgramInstanceLockName(ApplicationName);
  const int handle = open(lock.c_str(), O_RDWR | O_CLOEXEC);
  // A flock belongs to the open file, not the process, so this second open is refused even when
  // this same process holds the lock. A file that cannot be opened counts as not free.
  const bool free = handle >= 0 && flock(handle, LOCK_EX | LOCK_NB) == 0;
  if (handle >= 0) close(handle);
  TInstallTest::LockFreeAtStart.push_back(free);
  return TInstallTest::StartResult;
}

}  // namespace

TInstallTest::TInstallTest() {
  TestApplication();
  Err.ClearError();
  // Statics outlive each test's fixture, so the last test's records are dropped here.
  Started.clear();
  LockFreeAtStart.clear();
  StartResult = 0;
  SetProcessStarter(&RecordStart);
  const std::string program = Sandbox.ProgramDirectory;
  WriteWholeFile(program + "Install", "#!/bin/sh\n# the program\n");
  chmod((program + "Install").c_str(), 0755);
  WriteWholeFile(program + "Readme.txt", "Gridlore\r\nA word game.\r\n");
  WriteWholeFile(program + "Gridlore.hlp", "<html></html>\n");
  WriteWholeFile(program + "Gridlore.png", "PNG");
  Sandbox.Folder.Make("program/GridloreDictionaries");
  WriteWholeFile(program + "GridloreDictionaries/English.gld", "[Main]\r\n");
  // The installer holds the lock, as the entry point takes it.
  IsProgramInstanceRunning(ApplicationName);
}

TInstallTest::~TInstallTest() {
  // The window goes first, while the lock and the recording starter are still in place.
  Window.reset();
  ReleaseProgramInstance();
  SetProcessStarter(nullptr);
}

TInstallForm& TInstallTest::Form(const std::vector<std::string>& parameters) {
  std::vector<std::string> line{GetProgramFileName()};
  line.insert(line.end(), parameters.begin(), parameters.end());
  SetCommandLine(line);
  // A second call destroys the earlier window, ending references to it.
  Window = std::make_unique<TInstallForm>();
  Window->SetProgramInfo(ApplicationName, VersionText, HelpFileName, InstallerHelpTopic,
                         LicenseTermsHelpTopic);
  return *Window;
}

void TInstallTest::RunInstaller(const std::string& parentFolder,
                                const std::vector<std::string>& parameters) {
  TInstallForm& form = Form(parameters);
  if (!parentFolder.empty()) form.InstallToEdit->setText(QString::fromStdString(parentFolder));
  form.show();
  form.InstallButton->click();
}

void TInstallTest::InstallInto(const std::string& parentFolder) {
  User.Answer(mb::IdOk);
  RunInstaller(parentFolder);
}

void TInstallTest::UninstallFrom(const std::string& installedFolder, int answer) {
  // Form begins its command line with GetProgramFileName, so the installed path is set beforehand.
  SetCommandLine({installedFolder + "Gridlore", "/Uninstall"});
  User.Answer(answer);
  RunInstaller({}, {"/Uninstall"});
}

std::string DesktopEntryValue(const std::string& path, const std::string& key) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    // Matching from the line's start keeps "Name" from finding "GenericName=". For "Name=Gridlore"
    // the value starts at 5.
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  }
  return {};
}

std::string DesktopEntryProblems(const std::string& path) {
  int code = -1;
  const std::string output = RunAndCapture({"desktop-file-validate", path}, {}, &code);
  // Hints suggest; errors and warnings are what the desktops act on.
  const bool complains = output.find("error:") != std::string::npos ||
                         output.find("warning:") != std::string::npos;
  // Exit code 0 with a "warning:" in the output still counts as a problem.
  return code == 0 && !complains ? std::string{} : "exit " + std::to_string(code) + ": " + output;
}
