#include "TQtUserSeam.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "DisplayText.h"

namespace {
QMessageBox::Icon IconOf(unsigned style) {
  switch (style & mb::IconMask) {
    case mb::IconError: return QMessageBox::Critical;
    case mb::IconQuestion: return QMessageBox::Question;
    case mb::IconWarning: return QMessageBox::Warning;
    case mb::IconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}
}  // namespace

int TQtUserSeam::MessageBox(const std::string& caption, const std::string& message,
                            unsigned style) {
  if (QApplication::instance() == nullptr) return mb::NotShown;
  const QPointer<QWidget> previous = QApplication::activeWindow();
  const bool okCancel = (style & mb::ButtonMask) == mb::OkCancel;
  QMessageBox box(IconOf(style), DisplayText(caption), DisplayText(message),
                  okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok,
                  previous);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  const int answer = box.exec();
  if (previous) previous->activateWindow();
  if (answer == QMessageBox::Ok) return mb::IdOk;
  return mb::IdCancel;
}

void TQtUserSeam::PlaySound(TSound /*sound*/) { QApplication::beep(); }

bool TQtUserSeam::ChooseDirectory(const std::string& title, void* owner, std::string& folder) {
  if (QApplication::instance() == nullptr) return false;
  QWidget* parent = owner != nullptr ? static_cast<QWidget*>(owner) : QApplication::activeWindow();
  const QString chosen = QFileDialog::getExistingDirectory(parent, DisplayText(title), QString(),
                                                           QFileDialog::ShowDirsOnly);
  if (chosen.isEmpty()) return false;
  folder = QFile::encodeName(chosen).toStdString();
  return true;
}
