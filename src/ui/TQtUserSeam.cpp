#include "TQtUserSeam.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "DisplayText.h"

namespace {

constexpr QChar NoBreakSpace(0x00A0);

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

QString KeepPairsTogether(const QString& text) {
  QString shown = text;
  // A pair's name reaches back to the separator before it ("; ", ": ") or the line's start.
  constexpr qsizetype LongestName = 30;
  for (qsizetype at = shown.indexOf(QStringLiteral(" = ")); at >= 0;
       at = shown.indexOf(QStringLiteral(" = "), at + 3)) {
    shown[at] = NoBreakSpace;
    shown[at + 2] = NoBreakSpace;
    for (qsizetype i = at - 1; i > 0 && at - i < LongestName; --i) {
      const QChar c = shown[i];
      if (c == u'\n') break;
      if (c == u' ') {
        if (shown[i - 1] == u';' || shown[i - 1] == u':' || shown[i - 1] == u' ') break;
        shown[i] = NoBreakSpace;
      }
    }
  }
  return shown;
}

int TQtUserSeam::MessageBox(const std::string& caption, const std::string& message,
                            unsigned style) {
  if (QApplication::instance() == nullptr) return mb::NotShown;
  const QPointer<QWidget> previous = QApplication::activeWindow();
  const bool okCancel = (style & mb::ButtonMask) == mb::OkCancel;
  QMessageBox box(IconOf(style), DisplayText(caption), KeepPairsTogether(DisplayText(message)),
                  okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, previous);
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
