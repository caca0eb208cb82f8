#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextLayout>
#include <QTimer>

#include "UiTestMain.h"
#include "base/UserDialogs.h"
#include "engine/files/WordsListAnalysis.h"
#include "engine/rules/TWordsList.h"
#include "platform/FileOps.h"
#include "support/TempFolder.h"
#include "ui/TQtUserSeam.h"

namespace {

struct TSeenBox {
  QString Title;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int Buttons = 0;
  Qt::WindowModality Modality = Qt::NonModal;
  Qt::TextFormat Format = Qt::AutoText;
};

class QtUserSeamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    SetUserSeam(&Seam);
  }
  void TearDown() override { SetUserSeam(nullptr); }
  TQtUserSeam Seam;
};

// Catches wrong captions, icons, buttons or a box that is not modal for the application.
TEST_F(QtUserSeamTest, BoxesShowAsAskedAndAnswer) {
  struct Case {
    std::function<bool()> Call;
    QMessageBox::StandardButton Press;
    bool Expected;
    QString Title;
    QMessageBox::Icon Icon;
    int Buttons;
  };
  const Case cases[] = {
      {[] { InformUser("Done.\nReally."); return true; }, QMessageBox::Ok, true, "Message",
       QMessageBox::Information, 1},
      {[] { WarnUser("Careful."); return true; }, QMessageBox::Ok, true, "Warning",
       QMessageBox::Warning, 1},
      {[] { return AskUser("Sure?"); }, QMessageBox::Ok, true, "Query", QMessageBox::Question, 2},
      {[] { return AskUser("Sure?"); }, QMessageBox::Cancel, false, "Query",
       QMessageBox::Question, 2},
      {[] { return AskUser("Sure?"); }, QMessageBox::NoButton, false, "Query",
       QMessageBox::Question, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Title.toStdString());
    auto seen = std::make_shared<TSeenBox>();
    QTimer::singleShot(0, [seen, press = c.Press] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      seen->Title = box->windowTitle();
      seen->Text = box->text();
      seen->Icon = box->icon();
      seen->Buttons = static_cast<int>(box->buttons().size());
      seen->Modality = box->windowModality();
      seen->Format = box->textFormat();
      if (press == QMessageBox::NoButton) {
        box->close();
      } else {
        box->button(press)->click();
      }
    });
    EXPECT_EQ(c.Call(), c.Expected);
    EXPECT_EQ(seen->Title, c.Title);
    EXPECT_EQ(seen->Icon, c.Icon);
    EXPECT_EQ(seen->Buttons, c.Buttons);
    EXPECT_EQ(seen->Modality, Qt::ApplicationModal);
    EXPECT_EQ(seen->Format, Qt::PlainText);
  }
}

// Catches a message that the box reads as markup, so that a file name changes what it shows.
TEST_F(QtUserSeamTest, MessagesAreShownAsPlainText) {
  auto seen = std::make_shared<TSeenBox>();
  QTimer::singleShot(0, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen->Text = box->text();
    seen->Format = box->textFormat();
    box->button(QMessageBox::Cancel)->click();
  });
  EXPECT_FALSE(AskUser("File \"<b>x.glg\"already exists.\nOverwrite it?"));
  EXPECT_EQ(seen->Format, Qt::PlainText);
  EXPECT_EQ(seen->Text, "File \"<b>x.glg\"already exists.\nOverwrite it?");
}

// Where the box's line wrapping breaks a text laid out in a label: the positions at which
// the second and later lines begin.
std::vector<int> LineStarts(const QLabel& label) {
  QTextLayout layout(label.text(), label.font());
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  std::vector<int> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(label.contentsRect().width());
    if (line.textStart() > 0) starts.push_back(line.textStart());
  }
  layout.endLayout();
  return starts;
}

// Catches an analysis report whose box wraps inside a pair ("4 =" at a line's end, "3459"
// on the next) or shows other text than the report.
TEST_F(QtUserSeamTest, ReportPairsAreNeverSplitAcrossLines) {
  TWordsList list;
  std::string words;
  for (int n = 1; n <= 12; ++n) {
    for (int copies = 0; copies < 3 * n; ++copies) words += std::string(n, 'E') + "QUIZ\r\n";
  }
  list.SetFromText(words + "\r\n");
  const std::string report = *AnalysisReportText(list);
  struct TLaidOut {
    QString Text;
    std::vector<int> Breaks;
  };
  auto seen = std::make_shared<TLaidOut>();
  QTimer::singleShot(0, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label != nullptr) {
      seen->Text = label->text();
      seen->Breaks = LineStarts(*label);
    }
    box->button(QMessageBox::Ok)->click();
  });
  InformUser(report);

  // What shows is the report, with pairs held by no-break spaces.
  EXPECT_EQ(QString(seen->Text).replace(QChar(0x00A0), u' '), QString::fromStdString(report));
  ASSERT_GE(seen->Breaks.size(), 3u) << "the report is too short to wrap";
  const QString original = QString::fromStdString(report);
  static const QRegularExpression pair(
      QStringLiteral("([A-Z]|[0-9]+|other lengths|Letters) = [0-9]+"));
  int pairs = 0;
  for (auto match = pair.globalMatch(original); match.hasNext(); ++pairs) {
    const auto found = match.next();
    for (const int start : seen->Breaks) {
      EXPECT_FALSE(start > found.capturedStart() && start < found.capturedEnd())
          << "a line starts inside \"" << found.captured().toStdString() << "\"";
    }
  }
  EXPECT_EQ(pairs, 1 + 11 + 26);
}

// Catches a folder browser with the wrong title, one that offers files, or a cancel that
// still gives a folder.
TEST_F(QtUserSeamTest, FolderBrowserAsksForAFolderWithItsTitle) {
  TTempFolder folder;
  const std::string chosen = folder.Make("Spiele \xc3\xbc");
  for (const bool accept : {true, false}) {
    SCOPED_TRACE(accept ? "accepted" : "cancelled");
    QString title;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      poll.stop();
      title = dialog->windowTitle();
      mode = dialog->fileMode();
      if (!accept) {
        dialog->reject();
        return;
      }
      dialog->setDirectory(QFile::decodeName(QByteArray::fromStdString(chosen)));
      static_cast<QDialog*>(dialog)->accept();
    });
    poll.start();
    std::string result = "unchanged";
    EXPECT_EQ(ChooseDirectory(result), accept);
    EXPECT_EQ(title, "Choose a directory:");
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_EQ(result, accept ? chosen.substr(0, chosen.size() - 1) : "unchanged");
  }
}

// Catches a long question whose scrolling box loses its buttons or answers otherwise than
// a message box would: OK is OK, Cancel and closing are Cancel; a long message with OK
// alone answers OK however it is closed. Short texts keep the plain message box.
TEST_F(QtUserSeamTest, LongTextsScrollInABoxThatAnswersAsAMessageBox) {
  std::string longText;
  for (int line = 0; line < 400; ++line) longText += "Line " + std::to_string(line) + "\n";
  struct TCase {
    const char* Name;
    std::function<bool()> Call;
    const char* Press;  // a button's text, or nullptr to close the box
    bool Expected;
    int Buttons;
  };
  const TCase cases[] = {
      {"question, OK", [&] { return AskUser(longText); }, "OK", true, 2},
      {"question, Cancel", [&] { return AskUser(longText); }, "Cancel", false, 2},
      {"question, closed", [&] { return AskUser(longText); }, nullptr, false, 2},
      {"message, closed", [&] { return ShowMessageBox("Message", longText, mb::Ok) == 1; },
       nullptr, true, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto buttons = std::make_shared<int>(-1);
    auto isMessageBox = std::make_shared<bool>(true);
    QTimer::singleShot(0, [buttons, isMessageBox, press = c.Press] {
      QWidget* box = QApplication::activeModalWidget();
      if (box == nullptr) return;
      *isMessageBox = qobject_cast<QMessageBox*>(box) != nullptr;
      const auto all = box->findChildren<QPushButton*>();
      *buttons = static_cast<int>(all.size());
      if (press == nullptr) {
        box->close();
        return;
      }
      for (auto* button : all) {
        if (button->text().remove(u'&') == press) button->click();
      }
    });
    EXPECT_EQ(c.Call(), c.Expected);
    EXPECT_FALSE(*isMessageBox);
    EXPECT_EQ(*buttons, c.Buttons);
  }
}

}  // namespace
