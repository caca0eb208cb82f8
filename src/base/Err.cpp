/*
 * Keeps the program's single error record and passes it to the registered sink for display. A
 * raise or catch fills the raise fields, TrapError adds where the error was handled, and ShowError
 * turns the record into a report. Each change of the record advances RecordNumber, which tells
 * whether the unhandled-error hook has already shown it. TErrorCommand brackets a command so that
 * a wish for no more errors lasts until the outermost one ends.
 */
#include "Err.h"

#include <exception>
#include <typeinfo>

#include "SystemText.h"
#include "TypeName.h"

TErr Err;

namespace {
TErrorReportSink* CurrentSink = nullptr;
}

void TErr::ClearError() {
  // Clearing counts as a change too. The constructor comes through here, so the first record has
  // number 1 and differs from the initial RecordShownByHook of 0.
  ++RecordNumber;
  ErrorFlag = false;
  RaiseFile.clear();
  RaiseFunction.clear();
  RaiseLine = 0;
  Description.clear();
  Parameter1.clear();
  Parameter2.clear();
  SystemErrorCode = 0;
  TrapFile.clear();
  TrapFunction.clear();
  TrapLine = 0;
}

// Leaves the trap fields alone; until TrapError runs they still describe the earlier error.
void TErr::RaiseError(const std::string& file, const std::string& function, int line,
                      const std::string& description, const std::string& parameter1,
                      const std::string& parameter2, int systemErrorCode) {
  ++RecordNumber;
  ErrorFlag = true;
  RaiseFile = file;
  RaiseFunction = function;
  RaiseLine = line;
  Description = description;
  Parameter1 = parameter1;
  Parameter2 = parameter2;
  SystemErrorCode = systemErrorCode;
}

void TErr::RaiseError(const TSite& site, const std::string& description,
                      const std::string& parameter1, const std::string& parameter2,
                      int systemErrorCode) {
  RaiseError(site.File, site.Function, site.Line, description, parameter1, parameter2,
             systemErrorCode);
}

void TErr::CatchError(const std::string& message) {
  ++RecordNumber;
  ErrorFlag = true;
  // The C++ runtime does not keep the place of a throw, so file and line stay empty.
  RaiseFile.clear();
  RaiseLine = 0;
  RaiseFunction.clear();
  Description = message;
  // Reads the exception being handled, hence the need to be inside a catch block.
  Parameter1 = CurrentExceptionTypeName();
  Parameter2.clear();
  SystemErrorCode = 0;
}

void TErr::TrapError(const std::string& file, const std::string& function, int line) {
  ++RecordNumber;
  ErrorFlag = true;
  TrapFile = file;
  TrapFunction = function;
  TrapLine = line;
}

std::string ReportFileName(const std::string& path) {
  // Both slash styles and the drive colon are cut, so "C:Err.cpp" gives "Err.cpp"; a path without
  // them is returned whole.
  const auto cut = path.find_last_of("\\/:");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Paths are stored in full and shortened only here.
std::string TErr::GetReportText() const {
  std::string text;
  text += "RAISE CONTEXT\r\n* Raise file: \"" + ReportFileName(RaiseFile) + "\"";
  text += "\r\n* Function: \"" + RaiseFunction + "\"";
  text += "\r\n* Line: " + std::to_string(RaiseLine);
  text += "\r\n* Description: \"" + Description + "\"";
  text += "\r\n* Parameter 1: \"" + Parameter1 + "\"";
  text += "\r\n* Parameter 2: \"" + Parameter2 + "\"";
  text += "\r\n* System error code: " + std::to_string(SystemErrorCode);
  text += "\r\n* System error description: \"" + GetSystemErrorText(SystemErrorCode) + "\"";
  text += "\r\n\r\nTRAP CONTEXT";
  text += "\r\n* File: \"" + ReportFileName(TrapFile) + "\"";
  text += "\r\n* Function: \"" + TrapFunction + "\"";
  text += "\r\n* Line: " + std::to_string(TrapLine);
  return text;
}

bool TErr::ShowError(const std::string& summary, bool* noErrors) const {
  // Tested before the sink, so a silenced command gets true even when no sink is registered.
  if (ErrorsSilenced()) {
    if (noErrors != nullptr) *noErrors = true;
    return true;
  }
  if (CurrentSink == nullptr) {
    if (noErrors != nullptr) *noErrors = false;
    return false;
  }
  // A local flag is needed because the caller may pass no out-pointer, yet the choice must still
  // be seen below.
  bool chosenNoErrors = false;
  const bool result = CurrentSink->ShowErrorReport(summary, GetReportText(), &chosenNoErrors);
  // Outside a command the choice reaches only the caller, as nothing would later reset Silenced.
  if (chosenNoErrors && CommandDepth > 0) Silenced = true;
  if (noErrors != nullptr) *noErrors = chosenNoErrors;
  return result;
}

void TErr::UnhandledErrorHook(const void* /*sender*/, const std::string& message) const {
  ShowError("Unhandled error.\r\n" + message);
  // Remembers which record was shown. If that is number 5, a later TrapError makes it 6 and
  // ShownByUnhandledErrorHook turns false.
  RecordShownByHook = RecordNumber;
}

bool TErr::ShownByUnhandledErrorHook() const {
  return ErrorFlag && RecordShownByHook == RecordNumber;
}

TErrorCommand::TErrorCommand() {
  // Only the step from depth 0 to 1 resets the choice; a nested command keeps the one made in its
  // outer command.
  if (Err.CommandDepth++ == 0) Err.Silenced = false;
}

void TErrorCommand::End() {
  // The destructor calls End again after an explicit call; without this test CommandDepth would
  // drop twice.
  if (!Running) return;
  Running = false;
  if (--Err.CommandDepth == 0) Err.Silenced = false;
}

// Stores the bare pointer without owning it, so a sink must be unregistered before it is
// destroyed.
void TErr::SetReportSink(TErrorReportSink* sink) { CurrentSink = sink; }

TErrorReportSink* TErr::ReportSink() { return CurrentSink; }

void RaiseAndThrow(const TSite& site, const std::string& description,
                   const std::string& parameter1, const std::string& parameter2,
                   int systemErrorCode) {
  // The record must be filled before the throw, because TRaisedErr carries no details.
  Err.RaiseError(site, description, parameter1, parameter2, systemErrorCode);
  throw TRaisedErr{};
}

void ReportInPlace(const TSite& site, const std::string& description,
                   const std::string& parameter1, const std::string& parameter2) {
  Err.RaiseError(site, description, parameter1, parameter2, 0);
  // Trapping comes before showing so that the report already holds the matching trap site.
  Err.TrapError(site);
  Err.ShowError(description);
}
