#pragma once

#include <source_location>
#include <string>

// Where an error was raised or trapped: a source file, the qualified function name of the
// report ("TGridloreForm::LoadDictionary", "WinMain") and a line. The file and line default
// to the place where the site is written.
struct TSite {
  const char* File;
  const char* Function;
  int Line;

  explicit TSite(const char* function,
                 std::source_location location = std::source_location::current())
      : File(location.file_name()), Function(function), Line(static_cast<int>(location.line())) {}
  TSite(const char* file, const char* function, int line)
      : File(file), Function(function), Line(line) {}
};

// The exception of the error protocol. It carries nothing: the context is in Err.
class TRaisedErr {};

// Receives the summary and the report when an error is shown. The error dialog registers
// itself while it exists; with no receiver, ShowError shows nothing.
class TErrorReportSink {
 public:
  virtual ~TErrorReportSink() = default;
  virtual bool ShowErrorReport(const std::string& summary, const std::string& report,
                               bool* noErrors) = 0;
};

// The one error context of the program. Fields are only overwritten, never reset after
// construction; ErrorFlag follows the guarded-function protocol (Guard.h).
class TErr {
 public:
  bool ErrorFlag = false;
  std::string RaiseFile;
  std::string RaiseFunction;
  int RaiseLine = 0;
  std::string Description;
  std::string Parameter1;
  std::string Parameter2;
  int SystemErrorCode = 0;
  std::string TrapFile;
  std::string TrapFunction;
  int TrapLine = 0;

  TErr() { ClearError(); }

  void ClearError();
  void RaiseError(const std::string& file, const std::string& function, int line,
                  const std::string& description, const std::string& parameter1,
                  const std::string& parameter2, int systemErrorCode);
  void RaiseError(const TSite& site, const std::string& description,
                  const std::string& parameter1 = {}, const std::string& parameter2 = {},
                  int systemErrorCode = 0);
  // Records the exception being handled (call only inside a catch block): the message as
  // the description and the demangled type name of the exception as the first parameter.
  void CatchError(const std::string& message);
  void TrapError(const std::string& file, const std::string& function, int line);
  void TrapError(const TSite& site) { TrapError(site.File, site.Function, site.Line); }

  std::string GetReportText() const;

  // Hands the summary and the report to the error dialog; false when there is none.
  // Never changes the context. Once the player has chosen "O&kay (no errors)" during a
  // command (TErrorCommand), the command's further errors are not shown: they count as
  // answered so again (true, and the out-flag true).
  bool ShowError(const std::string& summary, bool* noErrors = nullptr) const;
  // Whether the running command's errors are no longer shown.
  bool ErrorsSilenced() const { return CommandDepth > 0 && Silenced; }

  // Shows an exception that escaped every handler; records nothing and leaves ErrorFlag as
  // it is, so the report shows the last recorded error.
  void UnhandledErrorHook(const void* sender, const std::string& message) const;
  // True while ErrorFlag is set by an error whose record UnhandledErrorHook has shown and
  // that nothing has recorded over since: it has reached the user already.
  bool ShownByUnhandledErrorHook() const;

  static void SetReportSink(TErrorReportSink* sink);
  static TErrorReportSink* ReportSink();

 private:
  friend class TErrorCommand;
  // How many commands are running, one inside another (a handler run from a modal loop of
  // another is part of it); whether the player asked for no more errors in this one.
  int CommandDepth = 0;
  mutable bool Silenced = false;
  // Counts the changes of the record, so that a shown record can be told from a newer one.
  unsigned long long RecordNumber = 0;
  mutable unsigned long long RecordShownByHook = 0;
};

extern TErr Err;

// One command of the player's, for the errors it shows: a handler run from the window
// system's events, or the start-up. Commands run one inside another count as one, which
// ends with the outermost. Not copyable; End finishes it before its scope does.
class TErrorCommand {
 public:
  TErrorCommand();
  ~TErrorCommand() { End(); }
  TErrorCommand(const TErrorCommand&) = delete;
  TErrorCommand& operator=(const TErrorCommand&) = delete;
  void End();

 private:
  bool Running = true;
};

// RaiseError at the site, then throw TRaisedErr.
[[noreturn]] void RaiseAndThrow(const TSite& site, const std::string& description,
                                const std::string& parameter1 = {},
                                const std::string& parameter2 = {}, int systemErrorCode = 0);

// Reporting in place, for the typed reads: raise, trap at the same site and show the
// description as the summary. Returns normally with ErrorFlag left set.
void ReportInPlace(const TSite& site, const std::string& description,
                   const std::string& parameter1, const std::string& parameter2);

// The file-name part of a source path as the report shows it: after the last "\", "/" or ":".
std::string ReportFileName(const std::string& path);
