#pragma once

#include "base/UserDialogs.h"

// Message boxes, sounds and the folder browser of the window system.
class TQtUserSeam : public TUserSeam {
 public:
  int MessageBox(const std::string& caption, const std::string& message,
                 unsigned style) override;
  void PlaySound(TSound sound) override;
  // owner: the QWidget that owns the browser, or null for the active window.
  bool ChooseDirectory(const std::string& title, void* owner, std::string& folder) override;
};
