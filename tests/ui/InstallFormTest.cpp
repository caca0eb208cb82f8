/*
 * Builds the installer's window in a sandbox and checks what a player would see and what the
 * buttons do, without running an installation to its end. A test first arranges the surroundings
 * (command line, read-me, scripted answers), then calls Form(), because the window settles its
 * mode and loads the read-me while it is constructed. Clicks then act on that window, and the
 * results are read from the fixture's records: User for message boxes and folder requests, Seam
 * for help calls, Started for launched programs. Err is shared program state, so some tests look
 * at what the constructor left in it.
 */
#include <sys/stat.h>

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "FormFixture.h"
#include "InstallFixture.h"
#include "platform/FileContents.h"
#include "platform/Program.h"
#include "base/Err.h"
#include "ui/DisplayText.h"
#include "ui/Fonts.h"

namespace {

using InstallFormTest = TInstallTest;

// Tells whether the caption fits the control at its present size. Pass only a QLabel or a
// QPushButton: whatever is not a label is cast to a button unchecked.
bool CaptionWhole(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    // With word wrap the width is fixed and the text grows downwards, so the height decides.
    // Without it the text is one line and the width decides.
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    return label->sizeHint().width() <= label->width();
  }
  return ButtonCaptionFits(static_cast<const QPushButton*>(control));
}

// Catches a control out of its place or size, a wrong caption or face, a clipped caption.
TEST_F(InstallFormTest, InstallSetUpLaysOutEveryControlWithItsCaption) {
  TInstallForm& form = Form();
  EXPECT_EQ(form.windowTitle(), "Install Gridlore");
  EXPECT_EQ(form.size(), QSize(400, 450));
  // Equal minimum and maximum sizes leave no room for resizing.
  EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "the border is fixed";
  EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);

  // Caption is compared only for labels and push buttons, so the memo and the edit leave it empty.
  struct TRow {
    QWidget* Control;
    QRect Place;
    QString Caption;
  };
  const TRow rows[] = {
      {form.MainPanel, {5, 5, 390, 60}, "Welcome to Gridlore"},
      {form.VersionLabel, {5, 80, 390, 13}, "Version 2.10.10"},
      {form.ReadmeMemo, {5, 160, 390, 180}, {}},
      {form.InstallToEdit, {20, 375, 290, 21}, {}},
      {form.BrowseButton, {320, 375, 75, 25}, "&Browse"},
      {form.InstallButton, {25, 415, 75, 25}, "&Install"},
      {form.CancelButton, {110, 415, 75, 25}, "&Cancel"},
      {form.HelpButton, {195, 415, 75, 25}, "&Help"},
      {form.LicenseTermsButton, {280, 415, 100, 25}, "&License terms"},
  };
  for (const TRow& row : rows) {
    // The checks below share their lines across all rows, so the trace has to say which control
    // failed.
    SCOPED_TRACE(row.Control->metaObject()->className() + (" " + row.Caption.toStdString()));
    EXPECT_EQ(row.Control->geometry(), row.Place);
    if (auto* label = qobject_cast<QLabel*>(row.Control)) {
      EXPECT_EQ(label->text(), row.Caption);
    }
    if (auto* button = qobject_cast<QPushButton*>(row.Control)) {
      EXPECT_EQ(button->text(), row.Caption);
      EXPECT_FALSE(button->icon().isNull()) << "the picture gave way to the caption";
    }
  }
  // No height is compared here, since wrapped text needs more or less of it depending on the font.
  // CaptionWhole below checks that the height given is enough.
  EXPECT_EQ(form.InstructionsLabel->pos(), QPoint(10, 105));
  EXPECT_EQ(form.InstructionsLabel->width(), 380);
  EXPECT_TRUE(form.InstructionsLabel->wordWrap());
  EXPECT_TRUE(form.InstructionsLabel->text().startsWith(
      "The program can be reinstalled without the need to uninstall its previous version."));
  EXPECT_EQ(form.InstallToLabel->pos(), QPoint(5, 355));
  EXPECT_EQ(form.InstallToLabel->text(), "The program's directory will be put in directory:");
  EXPECT_EQ(form.MainPanel->alignment(), Qt::AlignCenter);
  EXPECT_EQ(form.MainPanel->frameShadow(), QFrame::Sunken);
  EXPECT_TRUE(form.VersionLabel->alignment() & Qt::AlignHCenter);

  const QFont title = form.MainPanel->font();
  EXPECT_TRUE(title.bold() && title.italic());
  // QFontInfo gives the family really used, not the one asked for, so a font missing from the
  // machine shows up here. Either of the two names passes.
  EXPECT_TRUE(QStringList({"Comic Sans MS", "Comic Neue"}).contains(QFontInfo(title).family()))
      << QFontInfo(title).family().toStdString();
  EXPECT_TRUE(QStringList({"Times New Roman", "Liberation Serif"})
                  .contains(QFontInfo(form.ReadmeMemo->font()).family()))
      << QFontInfo(form.ReadmeMemo->font()).family().toStdString();
  // pixelSize() is -1 for a font sized in points, so this also holds the memo to a size in pixels.
  EXPECT_EQ(form.ReadmeMemo->font().pixelSize(), 16);
  EXPECT_TRUE(form.ReadmeMemo->isReadOnly());
  EXPECT_EQ(form.ReadmeMemo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

  // The memo and the folder edit stay out of this list because CaptionWhole cannot take them.
  for (QWidget* control : std::initializer_list<QWidget*>{
           form.MainPanel, form.VersionLabel, form.InstructionsLabel, form.InstallToLabel,
           form.BrowseButton, form.InstallButton, form.CancelButton, form.HelpButton,
           form.LicenseTermsButton}) {
    SCOPED_TRACE(control->metaObject()->className());
    EXPECT_TRUE(CaptionWhole(control));
    // QRect::right() is left + width - 1, so 399 is the last column of the 400 wide window. The
    // licence button, at 280 and 100 wide, ends at 379.
    EXPECT_LE(control->geometry().right(), 399);
  }
  // The proposed folder is the program files folder, in folder form; Browse works.
  EXPECT_EQ(form.InstallToEdit->text().toStdString(), DataHome());
  EXPECT_FALSE(form.InstallToEdit->isReadOnly());
  EXPECT_TRUE(form.BrowseButton->isEnabled());
  EXPECT_EQ(form.ReadmeMemo->toPlainText(), "Gridlore\nA word game.");
}

// Catches a mode read from the wrong place, or the install set-up winning over uninstall.
TEST_F(InstallFormTest, UninstallSwitchSetsUpRemovalWithTheProgramsOwnFolder) {
  struct TCase {
    const char* Program;
    std::vector<std::string> Parameters;
    bool Uninstall;
  };
  // The switch counts in any letter case and with another parameter after it. It decides under
  // either program name, so "Install" with "/uninstall" removes.
  const TCase cases[] = {
      {"Install", {}, false},
      {"INSTALL", {}, false},
      {"Install", {"/uninstall"}, true},
      {"Gridlore", {"/UNINSTALL", "more"}, true},
      {"Gridlore", {"/Uninstall"}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Program) + (c.Parameters.empty() ? "" : " " + c.Parameters[0]));
    SetCommandLine({Sandbox.ProgramDirectory + c.Program});
    TInstallForm& form = Form(c.Parameters);
    if (c.Uninstall) {
      EXPECT_EQ(form.windowTitle(), "Uninstall Gridlore");
      EXPECT_EQ(form.MainPanel->text(), "Bye from Gridlore");
      EXPECT_EQ(form.InstallToLabel->text(), "The following directory will be deleted:");
      EXPECT_EQ(form.InstallButton->text(), "Un&install");
      // The folder to delete comes from where the program lies. A read-only edit and a disabled
      // Browse keep the player from pointing the removal elsewhere.
      EXPECT_EQ(form.InstallToEdit->text().toStdString(), Sandbox.ProgramDirectory);
      EXPECT_TRUE(form.InstallToEdit->isReadOnly());
      EXPECT_FALSE(form.BrowseButton->isEnabled());
    } else {
      EXPECT_EQ(form.windowTitle(), "Install Gridlore");
      EXPECT_EQ(form.InstallButton->text(), "&Install");
      EXPECT_FALSE(form.InstallToEdit->isReadOnly());
    }
    // Removal has its own, different captions, which the layout test never measures.
    EXPECT_TRUE(CaptionWhole(form.InstallToLabel));
    EXPECT_TRUE(CaptionWhole(form.InstallButton));
  }
}

// Catches a missing read-me that shows a message or leaves the error flag set.
TEST_F(InstallFormTest, MissingReadmeLeavesTheMemoEmptyAndSaysNothing) {
  // Has to go before Form(), which reads the file during construction.
  std::filesystem::remove(Sandbox.ProgramDirectory + "Readme.txt");
  TInstallForm& form = Form();
  EXPECT_TRUE(form.ReadmeMemo->toPlainText().isEmpty());
  EXPECT_TRUE(User.Boxes.empty());
  EXPECT_TRUE(Errors.Shown.empty());
  EXPECT_FALSE(Err.ErrorFlag);
  EXPECT_EQ(Err.TrapFunction, "TInstallForm::TInstallForm");
}

// Catches a read-me in place of which a pipe hangs the installer.
TEST_F(InstallFormTest, ReadmeThatIsAPipeIsNotRead) {
  std::filesystem::remove(Sandbox.ProgramDirectory + "Readme.txt");
  // Opening a pipe for reading normally blocks until a writer comes, and here none does. The old
  // file is removed first because mkfifo fails on an existing name. The assertion matters: without
  // a pipe this would pass as a plain missing read-me.
  ASSERT_EQ(mkfifo((Sandbox.ProgramDirectory + "Readme.txt").c_str(), 0600), 0);
  EXPECT_TRUE(Form().ReadmeMemo->toPlainText().isEmpty());
  EXPECT_TRUE(User.Boxes.empty());
}

// Catches a read-me read up to the words list's bound, which holds the installer window
// back for seconds and takes many times its size: past its own bound the memo stays empty.
TEST_F(InstallFormTest, ReadmePastItsBoundIsNotRead) {
  const std::string readme = Sandbox.ProgramDirectory + "Readme.txt";
  WriteWholeFile(readme, "Gridlore\r\n");
  // Extends the ten bytes written above with zeros to one byte past the bound, the smallest size
  // to be refused. The real text at the start would show in the memo if the file were read after
  // all.
  std::filesystem::resize_file(readme, MaxReadmeFileSize + 1);
  EXPECT_TRUE(Form().ReadmeMemo->toPlainText().isEmpty());
  EXPECT_TRUE(User.Boxes.empty());
  // An empty memo alone could have other causes; EFBIG shows that the size was the reason.
  EXPECT_EQ(Err.SystemErrorCode, EFBIG);
}

// Catches an empty folder that goes on to install, or a window left open after the warning.
TEST_F(InstallFormTest, EmptyFolderWarnsChangesNothingAndCloses) {
  TInstallForm& form = Form();
  // A window never shown is invisible too, so without this the isVisible() check below would prove
  // nothing.
  form.show();
  form.InstallToEdit->clear();
  form.InstallButton->click();
  EXPECT_EQ(BoxTexts(User), std::vector<std::string>{"Warning: (Un)Installation directory is empty."});
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(form.InstallButton->isEnabled());
  EXPECT_TRUE(Started.empty());
  EXPECT_FALSE(std::filesystem::exists(DesktopEntry()));
}

// Catches Cancel or Esc that do anything but close the window.
TEST_F(InstallFormTest, CancelAndEscapeCloseTheWindowOnly) {
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Esc" : "Cancel");
    TInstallForm& form = Form();
    form.show();
    form.activateWindow();
    // Key events need an active window, or the Esc round could fail for reasons outside the form.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    if (escape) {
      // Sent to the folder edit rather than the window, so the key must pass through the focused
      // kind of child to close the form.
      QTest::keyClick(form.InstallToEdit, Qt::Key_Escape);
    } else {
      form.CancelButton->click();
    }
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(User.Boxes.empty());
    EXPECT_TRUE(Started.empty());
  }
}

// Catches a chosen folder that is not put in folder form, or a cancel that changes the text.
TEST_F(InstallFormTest, BrowsePutsTheChosenFolderInFolderFormAndCancelKeepsTheText) {
  TInstallForm& form = Form();
  const QString proposed = form.InstallToEdit->text();
  // Answers are set before the click, because click() runs the handler before it returns. No value
  // stands for a cancelled dialog.
  User.AnswerDirectory(std::nullopt);
  form.BrowseButton->click();
  EXPECT_EQ(form.InstallToEdit->text(), proposed);
  User.AnswerDirectory("/opt/games");
  form.BrowseButton->click();
  EXPECT_EQ(form.InstallToEdit->text(), "/opt/games/");
  // The cancelled request counts as well, so the chosen folder is entry 1. The assertion guards
  // that index.
  ASSERT_EQ(User.DirectoryRequests.size(), 2u);
  EXPECT_EQ(User.DirectoryRequests[1].Title, "Choose a directory:");
  // Owner is an untyped pointer, so the form is first converted to QWidget*: the address of a base
  // part may differ from that of the whole object.
  EXPECT_EQ(User.DirectoryRequests[1].Owner, static_cast<void*>(static_cast<QWidget*>(&form)));
}

// Catches help buttons that show the wrong topic or another file than the program's own.
TEST_F(InstallFormTest, HelpButtonsShowTheWindowTopicAndTheLicenceTerms) {
  TInstallForm& form = Form();
  form.HelpButton->click();
  form.LicenseTermsButton->click();
  // Calls are kept in click order: entry 0 is the Help button's topic 200, entry 1 the licence's
  // 300.
  ASSERT_EQ(Seam.Helps.size(), 2u);
  EXPECT_EQ(Seam.Helps[0].File, Sandbox.ProgramDirectory + "Gridlore.hlp");
  EXPECT_EQ(Seam.Helps[0].Topic, 200);
  EXPECT_EQ(Seam.Helps[1].Topic, 300);
}

}  // namespace
