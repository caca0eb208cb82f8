/*
 * Keeps one process-wide copy of the command line and derives the program's file, folder and name
 * from item 0. The copy is set explicitly or fetched from the system at the first GetParameter
 * call, and later calls reuse it. Loading this code also installs the terminate handler.
 */
#include "Program.h"

#include <exception>

#include "base/Err.h"
#include "base/PathText.h"
#include "ProgramSystem.h"

namespace {

std::vector<std::string>& CommandLine() {
  // A function-local static is built on first use, so initializers elsewhere may call in before
  // this file's own have run.
  static std::vector<std::string> items;
  return items;
}

bool& CommandLineKnown() {
  static bool known = false;
  return known;
}

const bool TerminateHandlerInstalled = [] {
  std::set_terminate([] { OnAbortIntercepted(); });
  return true;
}();

}  // namespace

void SetCommandLine(int argc, char** argv) {
  std::vector<std::string> items(argv, argv + argc);
  // Item 0 must exist before it is overwritten below.
  if (items.empty()) items.emplace_back();
  const std::string own = SystemProgramFilePath();
  // The system's path replaces argv[0], which may be relative or a bare name; argv[0] stays when
  // the system gives none.
  if (!own.empty()) items[0] = own;
  SetCommandLine(std::move(items));
}

void SetCommandLine(std::vector<std::string> items) {
  CommandLine() = std::move(items);
  CommandLineKnown() = true;
}

std::string GetParameter(int index) {
  (void)TerminateHandlerInstalled;
  if (!CommandLineKnown()) {
    std::vector<std::string> items = SystemCommandLine();
    if (items.empty()) items.emplace_back();
    const std::string own = SystemProgramFilePath();
    if (!own.empty()) items[0] = own;
    SetCommandLine(std::move(items));
  }
  const auto& items = CommandLine();
  // The negative test comes first, since the cast would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return {};
  return items[static_cast<std::size_t>(index)];
}

std::string GetProgramFileName() { return GetParameter(0); }

std::string GetProgramDirectory() { return ExtractDirectory(GetProgramFileName()); }

std::string GetProgramName() { return ExtractName(GetProgramFileName()); }

std::string ProgramInstanceLockName(const std::string& name) {
  return "Mutex_ProgramInstance_" + name;
}

std::string ProgramInstanceBeaconPath(const std::string& name) {
  const std::string directory = ProgramInstanceLockDirectory();
  if (directory.empty()) return {};
  return directory + ProgramInstanceLockName(name) + ".beacon";
}

void OnAbortIntercepted() {
  Err.ShowError("Abort intercepted.\r\nProgram must be terminated.");
  // A terminate handler must not return, so the process ends here once the message has been shown.
  TerminateProgram();
}
