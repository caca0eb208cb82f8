#pragma once

#include <deque>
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

  std::vector<TBox> Boxes;
  std::vector<TSound> Sounds;

 private:
  std::deque<int> Answers;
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

  std::vector<TShown> Shown;
  std::vector<std::string> Summaries() const;

 private:
  TErrorReportSink* Previous;
};
