/*
 * Answers the program's window requests from queues that a test fills beforehand, and records each
 * request, so that the test can check afterwards what was asked. Paths and numbers wait in
 * separate queues, first in, first out, so they must be queued before the action that asks, in the
 * order of the requests. No request here shows a window or waits.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "ui/TWindowSeam.h"

// File dialogs and the help viewer as the test says; installed for its lifetime.
class TScriptedWindowSeam : public TWindowSeam {
 public:
  struct TDialog {
    std::string Kind;  // "open" or "save"
    std::string FilterCaption;
    std::string Pattern;
    std::string StartName;
  };
  struct THelp {
    std::string File;
    int Topic;
  };

  TScriptedWindowSeam() { SetWindowSeam(this); }
  // Clears the seam rather than putting back an earlier one, so the lifetimes of two such objects
  // must not overlap.
  ~TScriptedWindowSeam() override { SetWindowSeam(nullptr); }

  // The next dialog picks this path; an empty text cancels it. Without answers, dialogs
  // are cancelled.
  void Pick(const std::string& path) { Answers.push_back(path); }

  bool ChooseOpenFile(QWidget*, const std::string& caption, const std::string& pattern,
                      std::string& fileName) override {
    return Answer("open", caption, pattern, fileName);
  }
  bool ChooseSaveFile(QWidget*, const std::string& caption, const std::string& pattern,
                      std::string& fileName) override {
    return Answer("save", caption, pattern, fileName);
  }
  void ShowHelp(QWidget*, const std::string& file, int topic) override {
    Helps.push_back({file, topic});
  }

  // The next number box answers this (nothing: cancelled). Without answers it is cancelled.
  void AnswerNumber(std::optional<std::int32_t> number) { NumberAnswers.push_back(number); }
  bool AskNumber(QWidget*, const std::string& caption, const std::string& prompt,
                 std::int32_t minimum, std::int32_t maximum, std::int32_t& value) override {
    // Recorded before the answer is looked up, so cancelled boxes are listed too, with the value
    // the caller proposed.
    NumberBoxes.push_back({caption, prompt, minimum, maximum, value});
    if (NumberAnswers.empty()) return false;
    const std::optional<std::int32_t> answer = NumberAnswers.front();
    NumberAnswers.pop_front();
    if (!answer) return false;
    // Not held to the limits: with 1 to 5 allowed, a queued 9 comes back as 9.
    value = *answer;
    return true;
  }
  struct TNumberBox {
    std::string Caption;
    std::string Prompt;
    std::int32_t Minimum;
    std::int32_t Maximum;
    std::int32_t Proposed;
  };

  std::vector<TDialog> Dialogs;
  std::vector<THelp> Helps;
  std::vector<TNumberBox> NumberBoxes;

 private:
  bool Answer(const char* kind, const std::string& caption, const std::string& pattern,
              std::string& fileName) {
    Dialogs.push_back({kind, caption, pattern, fileName});
    if (Answers.empty()) return false;
    const std::string answer = Answers.front();
    Answers.pop_front();
    // A cancelling answer is used up as well, and fileName keeps the caller's text.
    if (answer.empty()) return false;
    fileName = answer;
    return true;
  }
  // Open and save dialogs share this queue: after Pick("a") and Pick(""), an open dialog gets "a"
  // and a save dialog after it is cancelled.
  std::deque<std::string> Answers;
  std::deque<std::optional<std::int32_t>> NumberAnswers;
};
