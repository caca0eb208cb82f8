/*
 * Routes file dialogs, help and number questions through one replaceable object: WindowSeam gives
 * the installed seam, or else a single Qt one created on first use. Both file choosers set up a
 * dialog, prepare it from the incoming file name and run it modally. Paths cross in the platform's
 * file name encoding, and the caller's string changes only when a file was chosen.
 */
#include "TWindowSeam.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>

#include "THelpViewer.h"

namespace {

// Borrowed, not owned: an installed seam must live until SetWindowSeam replaces it; null brings
// the Qt one back.
TWindowSeam* CurrentSeam = nullptr;

// The dialog's one filter: its caption, which names the pattern in brackets.
QString FilterText(const std::string& caption, const std::string& pattern) {
  const QString text = QString::fromStdString(caption);
  // With the pattern "*.txt", the caption "Text (*.txt)" stays as it is and "Text" becomes "Text
  // (*.txt)".
  if (text.contains(QString::fromStdString(pattern))) return text;
  return text + " (" + QString::fromStdString(pattern) + ")";
}

// The dialog starts in the folder of the file name and, when it names a file rather than
// a pattern, with that file selected.
void Prepare(QFileDialog& dialog, const std::string& fileName) {
  const QString name = QFile::decodeName(QByteArray::fromStdString(fileName));
  const QFileInfo info(name);
  // With an empty name the dialog keeps its own starting folder.
  if (!fileName.empty()) dialog.setDirectory(info.absolutePath());
  if (!info.fileName().contains('*') && !info.fileName().isEmpty()) dialog.selectFile(info.fileName());
}

bool Run(QFileDialog& dialog, std::string& fileName) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  fileName = QFile::encodeName(dialog.selectedFiles().first()).toStdString();
  return true;
}

}  // namespace

bool TQtWindowSeam::ChooseOpenFile(QWidget* owner, const std::string& filterCaption,
                                   const std::string& pattern, std::string& fileName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(FilterText(filterCaption, pattern));
  Prepare(dialog, fileName);
  return Run(dialog, fileName);
}

bool TQtWindowSeam::ChooseSaveFile(QWidget* owner, const std::string& filterCaption,
                                   const std::string& pattern, std::string& fileName) {
  QFileDialog dialog(owner);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  dialog.setNameFilter(FilterText(filterCaption, pattern));
  Prepare(dialog, fileName);
  return Run(dialog, fileName);
}

void TQtWindowSeam::ShowHelp(QWidget* owner, const std::string& helpFile, int topic) {
  THelpViewer::Show(owner, QFile::decodeName(QByteArray::fromStdString(helpFile)), topic);
}

TWindowSeam& WindowSeam() {
  static TQtWindowSeam production;
  return CurrentSeam != nullptr ? *CurrentSeam : production;
}

void SetWindowSeam(TWindowSeam* seam) { CurrentSeam = seam; }

bool TQtWindowSeam::AskNumber(QWidget* owner, const std::string& caption, const std::string& prompt,
                              std::int32_t minimum, std::int32_t maximum, std::int32_t& value) {
  bool ok = false;
  const int chosen = QInputDialog::getInt(owner, QString::fromStdString(caption),
                                          QString::fromStdString(prompt), value, minimum, maximum,
                                          1, &ok);
  // A cancelled box returns a number too, so only ok tells whether the user chose it.
  if (ok) value = chosen;
  return ok;
}
