#pragma once

#include <QWidget>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The installer's window: installs the folder the program runs from into a chosen parent
// folder, or, started with the uninstall switch, removes the installed program. It is the
// application's main window; it closes after one install or uninstall, and the program ends.
class TInstallForm : public QWidget {
  Q_OBJECT

 public:
  explicit TInstallForm(QWidget* owner = nullptr);
  ~TInstallForm() override;

  // Stores the program's name, version text and help file (relative to the program's folder)
  // and sets the window up for installing or, with the uninstall switch, uninstalling.
  void SetProgramInfo(const std::string& programName, const std::string& versionText,
                      const std::string& helpFileName, int windowHelpTopic,
                      int licenseTermsHelpTopic);

  void BrowseButtonClick();
  void InstallButtonClick();
  void CancelButtonClick();
  void HelpButtonClick();
  void LicenseTermsButtonClick();
  // Checks the folder text, then installs or uninstalls by the command line.
  void InstallOrUninstall();
  // Each shows its own failure; nothing is undone.
  void Install();
  void Uninstall();

  const std::string& ProgramName() const { return FProgramName; }
  // The application's help file and the two topics.
  std::string HelpFile;
  int WindowHelpTopic = 0;
  int LicenseTermsHelpTopic = 0;

  // Controls, by their design names.
  QLabel* MainPanel;
  QLabel* VersionLabel;
  QLabel* InstructionsLabel;
  QPlainTextEdit* ReadmeMemo;
  QLabel* InstallToLabel;
  QLineEdit* InstallToEdit;
  QPushButton* BrowseButton;
  QPushButton* InstallButton;
  QPushButton* CancelButton;
  QPushButton* HelpButton;
  QPushButton* LicenseTermsButton;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  // Every caption whole in its place, after the captions are set.
  void FitCaptions();
  // The installer's folder text as bytes.
  std::string FolderText() const;

  std::string FProgramName;
  std::string FHelpFileName;
  bool FirstShow = true;
};
