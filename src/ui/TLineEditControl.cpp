/*
 * Lets the input routines read, fill and focus a Qt line edit, converting text between its program
 * and display forms on the way; a hidden or disabled edit refuses the focus by throwing.
 */
#include "TLineEditControl.h"

#include <stdexcept>

#include "DisplayText.h"

namespace {
void FocusWidget(QWidget* widget) {
  if (widget == nullptr || !widget->isVisible() || !widget->isEnabled()) {
    throw std::runtime_error("Cannot focus a disabled or invisible window.");
  }
  widget->setFocus(Qt::OtherFocusReason);
}
}  // namespace

std::string TLineEditControl::GetText() const { return ProgramText(Edit->text()); }

void TLineEditControl::SetText(const std::string& text) { Edit->setText(DisplayText(text)); }

void TLineEditControl::TakeFocus() { FocusWidget(Edit); }

