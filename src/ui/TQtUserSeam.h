#pragma once

#include <QString>

#include "base/UserDialogs.h"

// Message boxes, sounds and the folder browser of the window system. A message too long
// for the screen (the records of many games) shows in a box of the same kind whose text
// scrolls, the box bounded by the screen's work area.
class TQtUserSeam : public TUserSeam {
 public:
  int MessageBox(const std::string& caption, const std::string& message,
                 unsigned style) override;
  void PlaySound(TSound sound) override;
  // owner: the QWidget that owns the browser, or null for the active window.
  bool ChooseDirectory(const std::string& title, void* owner, std::string& folder) override;
};

// A message as a box lays it out: every "name = value" pair (the analysis report's
// "A = 77", "other lengths = 27267", a warning's "Minimum = 10") is held together by
// no-break spaces, so that wrapping the box's lines never splits one. Nothing else changes.
QString KeepPairsTogether(const QString& text);
