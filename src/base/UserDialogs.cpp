/*
 * Routes message boxes and sounds through one installed seam, and reads bounded integers from edit
 * boxes on top of them. Every box passes through ShowMessageBox, which reduces the answer to 1 or
 * 2. Without a seam the program goes on as if the user had not chosen OK.
 */
#include "UserDialogs.h"

#include <limits>

#include "Guard.h"
#include "Text.h"

namespace {
// Held as a plain pointer and not deleted here, so the installed object must outlive its use or be
// replaced by null first.
TUserSeam* CurrentSeam = nullptr;
}

void SetUserSeam(TUserSeam* seam) { CurrentSeam = seam; }
TUserSeam* GetUserSeam() { return CurrentSeam; }

int ShowMessageBox(const std::string& caption, const std::string& message, unsigned style) {
  int answer = mb::NotShown;
  if (CurrentSeam != nullptr) answer = CurrentSeam->MessageBox(caption, message, style | mb::TaskModal);
  // Gives the user at least a sound when no box appeared; with no seam this is silent too.
  if (answer == mb::NotShown) BeepWarning();
  return answer == mb::IdOk ? 1 : 2;
}

void InformUser(const std::string& message) {
  ShowMessageBox("Message", message, mb::Ok | mb::IconInformation);
}

void WarnUser(const std::string& message) {
  ShowMessageBox("Warning", message, mb::Ok | mb::IconWarning);
}

bool AskUser(const std::string& message) {
  return ShowMessageBox("Query", message, mb::OkCancel | mb::IconQuestion) == 1;
}

void BeepDefault() {
  if (CurrentSeam != nullptr) CurrentSeam->PlaySound(TSound::Default);
}

void BeepWarning() {
  if (CurrentSeam != nullptr) CurrentSeam->PlaySound(TSound::Warning);
}

std::int32_t GetIntFromEdit(TEditControl& edit, std::int32_t minimum, std::int32_t maximum,
                            std::int32_t defaultValue) {
  bool outside = false;
  std::int32_t value = defaultValue;
  const bool failed = RunGuarded(TSite("GetIntFromEdit"), [&] {
    const std::string text = edit.GetText();
    // The default used for an empty edit is checked against the limits like a typed number.
    value = text.empty() ? defaultValue : StrToInt(text);
    outside = value < minimum || value > maximum;
  });
  if (failed) {
    // Bad text is handled here with the default, so the flag must not reach the caller as a
    // failure.
    Err.ErrorFlag = false;
    outside = true;
  }
  if (!outside) return value;
  WarnUser("Integer value outside limits.\nIt will be set to default.\n    * Minimum = " +
           std::to_string(minimum) + "\n    * Maximum = " + std::to_string(maximum) +
           "\n    * Default = " + std::to_string(defaultValue));
  MyFocusControl(edit);
  edit.SetText(std::to_string(defaultValue));
  return defaultValue;
}

std::int32_t GetIntFromEditUnbounded(TEditControl& edit) {
  return GetIntFromEdit(edit, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max(), 0);
}

void MyFocusControl(TFocusable& control) {
  GuardQuiet(TSite("MyFocusControl"), [&] { control.TakeFocus(); });
}
