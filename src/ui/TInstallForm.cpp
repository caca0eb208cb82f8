// The installer's window: its controls, its two set-ups and its buttons.
#include "TInstallForm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <algorithm>

#include "DisplayText.h"
#include "Fonts.h"
#include "TGridloreApplication.h"
#include "TWindowSeam.h"
#include "base/Guard.h"
#include "base/PathText.h"
#include "base/Text.h"
#include "base/UserDialogs.h"
#include "engine/files/ProgramInfo.h"
#include "platform/FileContents.h"
#include "platform/FileOps.h"
#include "platform/Paths.h"
#include "platform/Program.h"

namespace {

// Controls stand at absolute coordinates inside this fixed area, so a change here must go with the
// numbers in CreateControls: the widest ones start at 5 and run 390, which leaves 5 on the right.
constexpr int ClientWidth = 400;
constexpr int ClientHeight = 450;

QPushButton* MakeButton(QWidget* parent, const char* caption, QStyle::StandardPixmap picture,
                        int left, int top, int width) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setIcon(parent->style()->standardIcon(picture));
  button->setGeometry(left, top, width, 25);
  button->setAutoDefault(false);
  return button;
}

QLabel* MakeLabel(QWidget* parent, int left, int top, int width, int height) {
  auto* label = new QLabel(parent);
  // Captions can hold the program's name and version text; as plain text, angle brackets in them
  // show as written and are not read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(left, top, width, height);
  return label;
}

// The read-me's text for the memo. Raises when the file cannot be read; the reader takes
// only a regular file, so a pipe or a device in its place cannot hold the window up.
QString ReadmeText(const std::string& path) {
  const std::vector<std::string> lines = SplitTextLines(ReadFileBytes(path, MaxReadmeFileSize));
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Line feeds go between the lines and not after the last, so the memo gets no extra empty line
    // at its end.
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return DisplayText(text);
}

}  // namespace

// The Qt::Window flag keeps this a separate window even when it has an owner. The font is set
// before CreateControls, because the child controls take it over and the instructions label
// measures its height with it there.
TInstallForm::TInstallForm(QWidget* owner) : QWidget(owner, Qt::Window) {
  // 1.
  FProgramName.clear();
  FHelpFileName.clear();
  setWindowTitle(QStringLiteral("Installer"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(DesignFont(11));
  setFixedSize(ClientWidth, ClientHeight);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Button);
  CreateControls();
  // 2.
  InstallToEdit->setText(DisplayText(GetProgramFilesDirectoryPath()));
  // 3. Without a read-me the memo stays empty, and nothing is said.
  GuardQuiet(TSite("TInstallForm::TInstallForm"), [&] {
    ReadmeMemo->setPlainText(ReadmeText(AddPathDelimiter(GetProgramDirectory()) + "Readme.txt"));
  });
  FitCaptions();
}

TInstallForm::~TInstallForm() = default;

// MainPanel and InstallToLabel get their own names as text here, which stand until SetProgramInfo
// picks a set-up. The controls are children of the window, so Qt deletes them with it.
void TInstallForm::CreateControls() {
  MainPanel = MakeLabel(this, 5, 5, 390, 60);
  MainPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MainPanel->setLineWidth(1);
  MainPanel->setAlignment(Qt::AlignCenter);
  QFont titleFont = FirstInstalledFont({"Comic Sans MS", "Comic Neue", "Comic Relief"},
                                       QFont::Cursive, 30);
  titleFont.setBold(true);
  titleFont.setItalic(true);
  MainPanel->setFont(titleFont);
  MainPanel->setText(QStringLiteral("MainPanel"));

  VersionLabel = MakeLabel(this, 5, 80, 390, 13);
  VersionLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

  // The label starts at 105 with a height of 40, so it ends at 145. Wrapping and text are set
  // before its height for a width of 380 is measured; the measured height is held between 40 and
  // 54, and 105 + 54 = 159 still clears the memo at 160.
  InstructionsLabel = MakeLabel(this, 10, 105, 380, 40);
  InstructionsLabel->setWordWrap(true);
  InstructionsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  InstructionsLabel->setText(QStringLiteral(
      "The program can be reinstalled without the need to uninstall its previous version. The "
      "existing options file will be preserved. If you want to repair the installed package, "
      "simply reinstall the program."));
  // Where the desktop's font runs taller than the design font, the instructions take the few
  // pixels down to the memo rather than lose their last line.
  InstructionsLabel->resize(380, std::clamp(InstructionsLabel->heightForWidth(380), 40, 54));

  ReadmeMemo = new QPlainTextEdit(this);
  ReadmeMemo->setGeometry(5, 160, 390, 180);
  ReadmeMemo->setReadOnly(true);
  ReadmeMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ReadmeMemo->setFont(
      FirstInstalledFont({"Times New Roman", "Liberation Serif", "Tinos"}, QFont::Serif, 16));
  {
    QPalette palette = ReadmeMemo->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    // The selection stays visible while another control has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    ReadmeMemo->setPalette(palette);
  }
  // Tab moves on from the memo to the next control, so the memo can be the first link in the tab
  // order below.
  ReadmeMemo->setTabChangesFocus(true);

  InstallToLabel = MakeLabel(this, 5, 355, 390, 15);
  InstallToLabel->setText(QStringLiteral("InstallToLabel"));
  InstallToEdit = new QLineEdit(this);
  InstallToEdit->setGeometry(20, 375, 290, 21);
  BrowseButton = MakeButton(this, "&Browse", QStyle::SP_DirOpenIcon, 320, 375, 75);

  InstallButton = MakeButton(this, "&Install", QStyle::SP_DialogApplyButton, 25, 415, 75);
  CancelButton = MakeButton(this, "&Cancel", QStyle::SP_DialogCancelButton, 110, 415, 75);
  HelpButton = MakeButton(this, "&Help", QStyle::SP_DialogHelpButton, 195, 415, 75);
  LicenseTermsButton =
      MakeButton(this, "&License terms", QStyle::SP_FileDialogInfoView, 280, 415, 100);

  // Each call puts its second control right after its first, so the links are made from front to
  // back; in another order a later call could break an earlier link.
  setTabOrder(ReadmeMemo, InstallToEdit);
  setTabOrder(InstallToEdit, BrowseButton);
  setTabOrder(BrowseButton, InstallButton);
  setTabOrder(InstallButton, CancelButton);
  setTabOrder(CancelButton, HelpButton);
  setTabOrder(HelpButton, LicenseTermsButton);

  connect(BrowseButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TInstallForm::BrowseButtonClick));
  connect(InstallButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TInstallForm::InstallButtonClick));
  connect(CancelButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TInstallForm::CancelButtonClick));
  connect(HelpButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TInstallForm::HelpButtonClick));
  connect(LicenseTermsButton, &QPushButton::clicked, this,
          HandlerSlot(this, &TInstallForm::LicenseTermsButtonClick));
  // Esc presses Cancel; F1 shows the window's help topic.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // The key is tied to the button's click and not to the handler, so key and mouse take the same
  // path.
  connect(escape, &QShortcut::activated, CancelButton, &QPushButton::click);
  auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(help, &QShortcut::activated, HelpButton, &QPushButton::click);
}

// Runs again whenever the captions change. The folder label's width follows its caption up to 390:
// a hint of 240 gives 240, while one of 500 gives 390 and ends at 395, inside the window's 400.
// This comes before the fonts are fitted, so that the fitting meets the final width.
void TInstallForm::FitCaptions() {
  // The folder label sizes itself to its caption, within the window.
  InstallToLabel->resize(std::min(InstallToLabel->sizeHint().width(), ClientWidth - 10),
                         InstallToLabel->height());
  // The memo and the folder edit are left out, since their text can scroll and need not fit whole.
  for (QWidget* control : std::initializer_list<QWidget*>{
           MainPanel, VersionLabel, InstructionsLabel, InstallToLabel, BrowseButton,
           InstallButton, CancelButton, HelpButton, LicenseTermsButton}) {
    FitCaptionFont(control);
  }
}

// Must run before the buttons are of use: until then the help file is empty, both topics are 0 and
// the program's name, which Install and Uninstall plan with, is blank. The two set-ups are
// separate tests and not an either-or, so the second can overwrite the captions of the first. The
// fonts are fitted last, when the final captions stand.
void TInstallForm::SetProgramInfo(const std::string& programName, const std::string& versionText,
                                  const std::string& helpFileName, int windowHelpTopic,
                                  int licenseTermsHelpTopic) {
  // 1.
  FProgramName = programName;
  VersionLabel->setText(DisplayText(versionText));
  FHelpFileName = helpFileName;
  WindowHelpTopic = windowHelpTopic;
  LicenseTermsHelpTopic = licenseTermsHelpTopic;
  // 2.
  HelpFile = AddPathDelimiter(GetProgramDirectory()) + FHelpFileName;
  const QString name = DisplayText(FProgramName);
  // 3.
  if (SameTextAscii(GetProgramName(), InstallerProgramName())) {
    setWindowTitle(QStringLiteral("Install ") + name);
    MainPanel->setText(QStringLiteral("Welcome to ") + name);
    InstallToLabel->setText(QStringLiteral("The program's directory will be put in directory:"));
    InstallButton->setText(QStringLiteral("&Install"));
  }
  // 4. With both the installer's name and the switch, uninstalling wins.
  if (SameTextAscii(GetParameter(1), UninstallSwitch)) {
    setWindowTitle(QStringLiteral("Uninstall ") + name);
    MainPanel->setText(QStringLiteral("Bye from ") + name);
    InstallToLabel->setText(QStringLiteral("The following directory will be deleted:"));
    InstallButton->setText(QStringLiteral("Un&install"));
    // The folder to delete is the one the program runs from. Uninstall later reads it back from
    // this edit, so the edit is made read-only and Browse is disabled to keep the user from
    // pointing the deletion at another folder.
    InstallToEdit->setText(DisplayText(GetProgramDirectory()));
    InstallToEdit->setReadOnly(true);
    BrowseButton->setEnabled(false);
  }
  FitCaptions();
}

// Only the first show places the window; later ones leave it where the user has moved it. The
// area's own left and top are added because it need not start at 0. With an area 1920 wide from 0
// and a frame 400 wide, the left edge lands at (1920 - 400) / 2 = 760.
void TInstallForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!FirstShow) return;
  FirstShow = false;
  // In the middle of the screen, with the memo holding the focus.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - frameGeometry().width()) / 2,
         area.top() + (area.height() - frameGeometry().height()) / 2);
  }
  ReadmeMemo->setFocus(Qt::ActiveWindowFocusReason);
}

// No member keeps the folder: the edit is its one store, so each caller gets the text standing
// there at that moment.
std::string TInstallForm::FolderText() const { return ProgramText(InstallToEdit->text()); }

void TInstallForm::BrowseButtonClick() {
  std::string folder = FolderText();
  // The browser takes its owner as the window system's widget.
  if (ChooseDirectory(folder, static_cast<QWidget*>(this))) {
    InstallToEdit->setText(DisplayText(AddPathDelimiter(folder)));
  }
}

void TInstallForm::InstallButtonClick() {
  // Disabled before the work starts, so that a second press cannot begin it again while a question
  // is open. It is not enabled again, since the window closes afterwards.
  InstallButton->setEnabled(false);
  // Whatever happened (a warning, a no, a failure), the window closes and the program ends.
  RunHandler(this, [this] { InstallOrUninstall(); });
  close();
}

void TInstallForm::CancelButtonClick() { close(); }

void TInstallForm::HelpButtonClick() { WindowSeam().ShowHelp(this, HelpFile, WindowHelpTopic); }

void TInstallForm::LicenseTermsButtonClick() {
  WindowSeam().ShowHelp(this, HelpFile, LicenseTermsHelpTopic);
}

// The empty check comes first because both commands plan from this text; returning here still ends
// in the window closing, as InstallButtonClick does that. The switch is tested just as in
// SetProgramInfo, so the action matches the captions. Without the switch this installs, whatever
// name the program was started by.
void TInstallForm::InstallOrUninstall() {
  if (FolderText().empty()) {
    WarnUser("(Un)Installation directory is empty.");
    return;
  }
  if (SameTextAscii(GetParameter(1), UninstallSwitch)) {
    Uninstall();
  } else {
    Install();
  }
}
