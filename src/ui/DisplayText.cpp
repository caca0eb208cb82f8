/*
 * Turns the program's bytes into window text and back, with one shared code page for whatever is
 * not valid UTF-8.
 */
#include "DisplayText.h"

#include <QStringDecoder>

#include "base/CodePage.h"
#include "base/Text.h"

namespace {

// Only the address is kept, so a page given to SetLettersCodePage must live as long as it is set.
const TCodePage* ShownCodePage = &TCodePage::Windows1252();

}  // namespace

bool SetLettersCodePage(const TCodePage& page) {
  if (ShownCodePage == &page) return false;
  ShownCodePage = &page;
  return true;
}

const TCodePage& LettersCodePage() { return *ShownCodePage; }

QString DisplayText(const std::string& text) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // A lone byte 0xE9, for example, is not valid UTF-8 and goes to the code page.
  if (!utf8.hasError()) return decoded;
  return LettersText(text);
}

QString LettersText(const std::string& letters) {
  if (ShownCodePage == &TCodePage::Windows1252()) {
    return QString::fromStdString(Cp1252ToUtf8(letters));
  }
  return QString::fromStdString(ShownCodePage->ToUtf8(letters));
}

QString LetterText(char letter) {
  if (letter == 0) return {};
  return LettersText(std::string(1, letter));
}

std::string ProgramText(const QString& text) { return text.toStdString(); }
