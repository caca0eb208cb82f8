/*
 * Stands in for the user and for the error dialog while a test runs. Each constructor puts its
 * object into a global seam and keeps the one it displaced, and the destructor puts that one back,
 * so nested objects must go in reverse order of construction. Calls are recorded first, then
 * answered from the front of a queue.
 */
#include "support/ScriptedUser.h"

TScriptedUser::TScriptedUser() : Previous(GetUserSeam()) { SetUserSeam(this); }

TScriptedUser::~TScriptedUser() { SetUserSeam(Previous); }

int TScriptedUser::MessageBox(const std::string& caption, const std::string& message,
                              unsigned style) {
  Boxes.push_back({caption, message, style});
  if (Answers.empty()) return mb::IdOk;
  const int answer = Answers.front();
  Answers.pop_front();
  return answer;
}

bool TScriptedUser::ChooseDirectory(const std::string& title, void* owner, std::string& folder) {
  DirectoryRequests.push_back({title, owner});
  if (DirectoryAnswers.empty()) return false;
  const std::optional<std::string> answer = DirectoryAnswers.front();
  DirectoryAnswers.pop_front();
  // A queued cancel uses up its turn and leaves the caller's folder untouched.
  if (!answer) return false;
  folder = *answer;
  return true;
}

TRecordedErrors::TRecordedErrors() : Previous(TErr::ReportSink()) { TErr::SetReportSink(this); }

TRecordedErrors::~TRecordedErrors() { TErr::SetReportSink(Previous); }

bool TRecordedErrors::ShowErrorReport(const std::string& summary, const std::string& report,
                                      bool* noErrors) {
  Shown.push_back({summary, report});
  bool chosen = false;
  if (!NoErrorsAnswers.empty()) {
    chosen = NoErrorsAnswers.front();
    NoErrorsAnswers.pop_front();
  }
  // The scripted answer is used up even when the caller passes null.
  if (noErrors != nullptr) *noErrors = chosen;
  return true;
}

std::vector<std::string> TRecordedErrors::Summaries() const {
  std::vector<std::string> summaries;
  for (const auto& shown : Shown) summaries.push_back(shown.Summary);
  return summaries;
}
