#pragma once

#include <cstdint>
#include <string>

// Message-box styles and results, with the values of the Windows message-box service.
namespace mb {
inline constexpr unsigned Ok = 0x00;
inline constexpr unsigned OkCancel = 0x01;
inline constexpr unsigned IconError = 0x10;
inline constexpr unsigned IconQuestion = 0x20;
inline constexpr unsigned IconWarning = 0x30;
inline constexpr unsigned IconInformation = 0x40;
inline constexpr unsigned TaskModal = 0x2000;
inline constexpr unsigned ButtonMask = 0x0F;
inline constexpr unsigned IconMask = 0xF0;
inline constexpr int IdOk = 1;
inline constexpr int IdCancel = 2;
// The box could not be shown.
inline constexpr int NotShown = 0;
}  // namespace mb

enum class TSound { Default, Warning };

// The seam through which the program waits for a person: production installs the window
// system's boxes and sounds at start-up, tests a scripted stand-in. Without one, boxes
// count as not shown and sounds are silent.
class TUserSeam {
 public:
  virtual ~TUserSeam() = default;
  // Shows a modal box for the whole application and returns the button's id
  // (mb::IdOk, mb::IdCancel ...) or mb::NotShown.
  virtual int MessageBox(const std::string& caption, const std::string& message,
                         unsigned style) = 0;
  virtual void PlaySound(TSound sound) = 0;
  // A folder browser with the title; true with the chosen folder. owner: the window that
  // owns the browser (what a window seam's implementation understands), or null. Without
  // a browser no folder is chosen.
  virtual bool ChooseDirectory(const std::string& title, void* owner, std::string& folder) {
    (void)title;
    (void)owner;
    (void)folder;
    return false;
  }
};

void SetUserSeam(TUserSeam* seam);
TUserSeam* GetUserSeam();

// 1 when the user chose OK, 2 for any other outcome (a box that cannot be shown too).
int ShowMessageBox(const std::string& caption, const std::string& message, unsigned style);
void InformUser(const std::string& message);
void WarnUser(const std::string& message);
bool AskUser(const std::string& message);
void BeepDefault();
void BeepWarning();

// A control that can take the keyboard focus; TakeFocus may throw when the control
// refuses it (hidden or disabled).
class TFocusable {
 public:
  virtual ~TFocusable() = default;
  virtual void TakeFocus() = 0;
};

// An edit box as the input routines see it.
class TEditControl : public TFocusable {
 public:
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

// A bounded integer from an edit box: an empty edit gives the default; a value outside the
// limits, or no number, is warned about, the edit is focused and set to the default, and
// the default is returned.
std::int32_t GetIntFromEdit(TEditControl& edit, std::int32_t minimum, std::int32_t maximum,
                            std::int32_t defaultValue);
std::int32_t GetIntFromEditUnbounded(TEditControl& edit);

// Moves the focus; never fails and leaves the error flag clear.
void MyFocusControl(TFocusable& control);
