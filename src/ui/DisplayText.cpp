#include "DisplayText.h"

#include <QStringDecoder>

#include "base/Text.h"

QString DisplayText(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  if (!utf8.hasError()) return decoded;
  return QString::fromStdString(Cp1252ToUtf8(text));
}

QString LetterText(char letter) {
  if (letter == 0) return {};
  return QString::fromStdString(Cp1252ToUtf8(std::string(1, letter)));
}

std::string ProgramText(const QString& text) { return text.toStdString(); }
