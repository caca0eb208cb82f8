#pragma once

#include <cstdint>
#include <string>

class QWidget;

// The window's own waits for a person: file dialogs and the help viewer. Production uses
// TQtWindowSeam; tests install a scripted one.
class TWindowSeam {
 public:
  virtual ~TWindowSeam() = default;
  // A file-open dialog with one filter ("caption" and "pattern"), starting at fileName;
  // true and the chosen path in fileName when the user picked a file.
  virtual bool ChooseOpenFile(QWidget* owner, const std::string& filterCaption,
                              const std::string& pattern, std::string& fileName) = 0;
  // The same for saving; no extension is added and no overwrite question asked.
  virtual bool ChooseSaveFile(QWidget* owner, const std::string& filterCaption,
                              const std::string& pattern, std::string& fileName) = 0;
  // Shows the help file at a topic.
  virtual void ShowHelp(QWidget* owner, const std::string& helpFile, int topic) = 0;
  // A box asking for a whole number from minimum to maximum, proposing value; true and the
  // number in value when the user chose OK. Without a box nothing is chosen.
  virtual bool AskNumber(QWidget* owner, const std::string& caption, const std::string& prompt,
                         std::int32_t minimum, std::int32_t maximum, std::int32_t& value) {
    (void)owner, (void)caption, (void)prompt, (void)minimum, (void)maximum, (void)value;
    return false;
  }
};

class TQtWindowSeam : public TWindowSeam {
 public:
  bool ChooseOpenFile(QWidget* owner, const std::string& filterCaption, const std::string& pattern,
                      std::string& fileName) override;
  bool ChooseSaveFile(QWidget* owner, const std::string& filterCaption, const std::string& pattern,
                      std::string& fileName) override;
  void ShowHelp(QWidget* owner, const std::string& helpFile, int topic) override;
  bool AskNumber(QWidget* owner, const std::string& caption, const std::string& prompt,
                 std::int32_t minimum, std::int32_t maximum, std::int32_t& value) override;
};

// The seam in use; TQtWindowSeam unless replaced.
TWindowSeam& WindowSeam();
void SetWindowSeam(TWindowSeam* seam);
