#pragma once

#include "base/UserDialogs.h"

// Message boxes and sounds of the window system.
class TQtUserSeam : public TUserSeam {
 public:
  int MessageBox(const std::string& caption, const std::string& message,
                 unsigned style) override;
  void PlaySound(TSound sound) override;
};
