#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "base/Err.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The error dialog. There is one, made at start-up right after the first window; while it
// exists it receives every ShowError.
class TErrorForm : public QDialog, public TErrorReportSink {
  Q_OBJECT

 public:
  static constexpr int ResultOk = 1;
  static constexpr int ResultCancel = 2;
  static constexpr int ResultYes = 6;

  explicit TErrorForm(QWidget* owner);
  ~TErrorForm() override;

  // 0 while hidden; 1 while an error shows; one more for each error that arrived since.
  int RecursionCount = 0;

  bool ShowErrorReport(const std::string& summary, const std::string& report,
                       bool* noErrors) override;
  bool WriteErrorLog(const std::string& text);
  // The text the dialog shows, as bytes.
  const std::string& MemoText() const { return MemoBytes; }

  // How a showing waits for the user; the dialog's own modal loop unless a test replaces it.
  std::function<int(TErrorForm&)> ModalRunner;

  QPlainTextEdit* MainMemo;
  QPushButton* OkayButton;
  QPushButton* OkayNoErrorsButton;
  QPushButton* CancelButton;
  QPushButton* TerminateButton;
  QPushButton* LogButton;
  QPushButton* HelpButton;
  QLabel* RecursionLabel;

 public slots:
  void LogButtonClick();
  void TerminateButtonClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

 private:
  void FormActivate();
  // The buttons get their pictures when the dialog first opens, not at start-up.
  void ShowPictures();
  std::string MemoBytes;
  bool PicturesShown = false;
};

// The one error dialog, or null before it is made and after it is gone.
extern TErrorForm* ErrorForm;
