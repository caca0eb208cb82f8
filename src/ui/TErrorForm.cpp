/*
 * Shows reported errors in one modal dialog and turns the button pressed into the answer for the
 * code that raised the error. The constructor registers the form as TErr's report sink, so reports
 * come in through ShowErrorReport, which fills the memo, runs ModalRunner and reads the result
 * code that done() set. RecursionCount marks a showing in progress, so an error raised meanwhile
 * is counted and opens no second dialog. MemoBytes holds the full report for the log button.
 */
#include "TErrorForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <utility>

#include "ButtonPictures.h"
#include "DisplayText.h"
#include "Fonts.h"
#include "base/DateTime.h"
#include "base/PathText.h"
#include "base/UserDialogs.h"
#include "platform/ErrorLog.h"
#include "platform/Program.h"

TErrorForm* ErrorForm = nullptr;

namespace {

QPushButton* MakeButton(QWidget* parent, const char* caption, int left, int top, int width,
                        int height) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setGeometry(left, top, width, height);
  // Keeps QDialog from making a button its default just because it has the focus.
  button->setAutoDefault(false);
  button->setFont(parent->font());
  return button;
}

// Drops a carriage return only where a line feed follows: "a\r\nb" becomes "a\nb", while a lone
// one, also at the very end, stays.
std::string WithLineFeeds(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    shown += text[i];
  }
  return shown;
}

}  // namespace

TErrorForm::TErrorForm(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("Error"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // Must come before the buttons are made, as MakeButton copies the parent's font.
  setFont(DesignFont(11));
  setFixedSize(340, 265);
  setModal(true);

  MainMemo = new QPlainTextEdit(this);
  MainMemo->setGeometry(5, 5, 330, 120);
  MainMemo->setReadOnly(true);
  MainMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MainMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);

  OkayButton = MakeButton(this, "&Okay", 25, 135, 75, 25);
  OkayNoErrorsButton = MakeButton(this, "O&kay (no errors)", 110, 135, 120, 25);
  CancelButton = MakeButton(this, "&Cancel", 240, 135, 75, 25);
  TerminateButton = MakeButton(this, "&Terminate application immediately", 70, 170, 200, 25);
  LogButton = MakeButton(this, "&Log", 90, 205, 75, 25);
  HelpButton = MakeButton(this, "&Help", 175, 205, 75, 25);

  RecursionLabel = new QLabel(QStringLiteral("Recursion"), this);
  RecursionLabel->move(5, 240);
  RecursionLabel->setMinimumWidth(330);

  setTabOrder(OkayButton, OkayNoErrorsButton);
  setTabOrder(OkayNoErrorsButton, CancelButton);
  setTabOrder(CancelButton, TerminateButton);
  setTabOrder(TerminateButton, LogButton);
  setTabOrder(LogButton, HelpButton);
  setTabOrder(HelpButton, MainMemo);

  connect(OkayButton, &QPushButton::clicked, this, [this] { done(ResultOk); });
  connect(OkayNoErrorsButton, &QPushButton::clicked, this, [this] { done(ResultYes); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(ResultCancel); });
  connect(TerminateButton, &QPushButton::clicked, this, &TErrorForm::TerminateButtonClick);
  connect(LogButton, &QPushButton::clicked, this, &TErrorForm::LogButtonClick);
  // The dialog carries no help topic, so its help button does nothing.

  ModalRunner = [](TErrorForm& form) { return form.exec(); };
  // Done last, so that the controls and ModalRunner are ready before a report can arrive.
  ErrorForm = this;
  TErr::SetReportSink(this);
}

void TErrorForm::ShowPictures() {
  if (PicturesShown) return;
  // Set before the work, so the pictures are tried once only, even if making one throws.
  PicturesShown = true;
  const std::pair<QPushButton*, TButtonPicture> pictures[] = {
      {OkayButton, TButtonPicture::Okay},       {OkayNoErrorsButton, TButtonPicture::OkayNoErrors},
      {CancelButton, TButtonPicture::Cancel},   {TerminateButton, TButtonPicture::Terminate},
      {LogButton, TButtonPicture::Log},         {HelpButton, TButtonPicture::Help}};
  for (const auto& [button, picture] : pictures) {
    button->setIcon(ButtonPicture(picture));
    FitButtonCaption(button);
  }
}

TErrorForm::~TErrorForm() {
  // Both pointers are cleared only if they still name this form, so another one set since is left
  // in place.
  if (TErr::ReportSink() == this) TErr::SetReportSink(nullptr);
  if (ErrorForm == this) ErrorForm = nullptr;
}

// Returns true for Okay and Okay (no errors), false for Cancel or a showing that failed without an
// answer. noErrors may be null; it becomes true only for the second button.
bool TErrorForm::ShowErrorReport(const std::string& summary, const std::string& report,
                                 bool* noErrors) {
  int modalResult = 0;
  try {
    // An error that arrives during a showing only raises the count and leaves *noErrors untouched:
    // the first such error makes the count 2 and the label "Recursive attempts = 1".
    if (RecursionCount > 0) {
      ++RecursionCount;
      RecursionLabel->setText(QStringLiteral("Recursive attempts = ") +
                              QString::number(RecursionCount - 1));
      return true;
    }
    RecursionCount = 1;
    RecursionLabel->setText(QStringLiteral("Recursive attempts = None"));
    MemoBytes = "DESCRIPTION\r\n" + (summary.empty() ? std::string("Failed to perform.") : summary) +
                "\r\n\r\n" + report;
    // Only the memo's copy loses its carriage returns; MemoBytes keeps them for the log.
    MainMemo->setPlainText(DisplayText(WithLineFeeds(MemoBytes)));
    // Clears the answer of the last showing, which the catch block below would otherwise read as
    // this one's.
    setResult(0);
    ShowPictures();
    modalResult = ModalRunner(*this);
  } catch (...) {
    modalResult = result();
  }
  // Reached after an exception too; if the count stayed above 0, every later error would be taken
  // for a recursive one and never shown.
  RecursionCount = 0;
  const bool chosenNoErrors = modalResult == ResultYes;
  if (noErrors != nullptr) *noErrors = chosenNoErrors;
  return modalResult == ResultOk || chosenNoErrors;
}

// Appends a record to the log in the program's directory. Whatever fails on the way, an exception
// included, comes back as false, so logging raises no further error.
bool TErrorForm::WriteErrorLog(const std::string& text) {
  try {
    const std::string path = AddPathDelimiter(GetProgramDirectory()) + ErrorLogFileName;
    const std::string record = BuildErrorLogRecord(GetDateTimeText(" \x7f ", Now()),
                                                   GetProgramFileName(), RecursionCount, text);
    return AppendErrorLog(path, record);
  } catch (...) {
    return false;
  }
}

void TErrorForm::LogButtonClick() {
  // The beep is the sign that the record was written.
  if (WriteErrorLog(MemoBytes)) BeepDefault();
}

void TErrorForm::TerminateButtonClick() { TerminateProgram(); }

void TErrorForm::FormActivate() { OkayButton->setFocus(Qt::OtherFocusReason); }

void TErrorForm::showEvent(QShowEvent* event) {
  ShowPictures();
  QDialog::showEvent(event);
  FormActivate();
}

bool TErrorForm::event(QEvent* event) {
  // Puts the focus back on Okay whenever the window becomes active again, not just on opening.
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}

void TErrorForm::closeEvent(QCloseEvent* event) {
  // The close box gives Cancel.
  event->accept();
  done(ResultCancel);
}

void TErrorForm::keyPressEvent(QKeyEvent* event) {
  // Plain Escape counts as Okay, where QDialog would reject; with a modifier key it takes the base
  // class's way.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    OkayButton->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// QDialog's own reject() would give 0; this keeps every rejection on the Cancel code, 2.
void TErrorForm::reject() { done(ResultCancel); }
