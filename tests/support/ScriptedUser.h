#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/Err.h"
#include "base/UserDialogs.h"

// A user who answers message boxes as the test says and remembers what was asked.
// Installed for its lifetime.
class TScriptedUser : public TUserSeam {
 public:
  struct TBox {
    std::string Caption;
    std::string Message;
    unsigned Style;
  };

  TScriptedUser();
  ~TScriptedUser() override;
  TScriptedUser(const TScriptedUser&) = delete;
  TScriptedUser& operator=(const TScriptedUser&) = delete;

  // Answers for the next boxes, in order; once they run out every box gets mb::IdOk.
  void Answer(int id) { Answers.push_back(id); }

  int MessageBox(const std::string& caption, const std::string& message,
                 unsigned style) override;
  void PlaySound(TSound sound) override { Sounds.push_back(sound); }

  // Answers for the next folder browsers, in order: the folder chosen, or nothing for a
  // cancel. Once they run out no folder is chosen.
  void AnswerDirectory(std::optional<std::string> folder) { DirectoryAnswers.push_back(folder); }
  bool ChooseDirectory(const std::string& title, void* owner, std::string& folder) override;

  std::vector<TBox> Boxes;
  std::vector<TSound> Sounds;
  struct TDirectoryRequest {
    std::string Title;
    void* Owner;
  };
  std::vector<TDirectoryRequest> DirectoryRequests;

 private:
  std::deque<int> Answers;
  std::deque<std::optional<std::string>> DirectoryAnswers;
  TUserSeam* Previous;
};

// An error dialog stand-in that records every ShowError. Installed for its lifetime.
class TRecordedErrors : public TErrorReportSink {
 public:
  struct TShown {
    std::string Summary;
    std::string Report;
  };

  TRecordedErrors();
  ~TRecordedErrors() override;
  TRecordedErrors(const TRecordedErrors&) = delete;
  TRecordedErrors& operator=(const TRecordedErrors&) = delete;

  bool ShowErrorReport(const std::string& summary, const std::string& report,
                       bool* noErrors) override;
  // How the next showings are closed, in order: "O&kay (no errors)" (true) or "&Okay"
  // (false); once the answers run out, with "&Okay".
  void AnswerNoErrors(bool noErrors) { NoErrorsAnswers.push_back(noErrors); }

  std::vector<TShown> Shown;
  std::vector<std::string> Summaries() const;

 private:
  TErrorReportSink* Previous;
  std::deque<bool> NoErrorsAnswers;
};
