#pragma once

#include <QLineEdit>

#include "base/UserDialogs.h"

// An edit box of the window as the input routines see it.
class TLineEditControl : public TEditControl {
 public:
  explicit TLineEditControl(QLineEdit* edit) : Edit(edit) {}
  std::string GetText() const override;
  void SetText(const std::string& text) override;
  // Throws when the edit is hidden or disabled, as the focus cannot go there.
  void TakeFocus() override;

 private:
  QLineEdit* Edit;
};
