/*
 * Shows the program's messages, beep and folder browser through Qt. A message is converted for
 * display, its pairs are joined, and its wrapped height is measured against the screen; that
 * decides between a plain QMessageBox and a scrolling dialog with the same content. Either one
 * blocks until it is answered, and then the window that was active before is activated again.
 * Without a QApplication no box or browser opens, and the caller gets NotShown or false.
 */
#include "TQtUserSeam.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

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

// The part of the screen a box may take: most of the work area of the screen the box opens
// on.
QRect BoxArea(const QWidget* parent) {
  const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  // Without any screen a 640 x 480 area is assumed, so the sizes computed from it stay usable.
  if (screen == nullptr) return QRect(0, 0, 640, 480);
  const QRect work = screen->availableGeometry();
  // A work area of 1920 x 1040 gives a box at most 1536 x 832.
  return QRect(work.topLeft(), QSize(work.width() * 4 / 5, work.height() * 4 / 5));
}

// Whether the text, wrapped as a box wraps it, is taller than a box may be.
bool TooTallForABox(const QString& text, const QRect& area) {
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  // Lines wrap at about 80 average characters, or at the area's width when that is less.
  const int width = std::min(area.width(), metrics.averageCharWidth() * 80);
  const QRect needed = metrics.boundingRect(QRect(0, 0, width, 0), Qt::TextWordWrap, text);
  // A quarter of the height stays free for what surrounds the text: in an area 832 high, text
  // taller than 624 goes to the scrolling box.
  return needed.height() > area.height() * 3 / 4;
}

// A box for a text too long for the screen: the same caption, icon, text and buttons, the
// text in a pane that scrolls, the whole no larger than the area.
int ScrollingBox(QMessageBox::Icon icon, const QString& caption, const QString& text,
                 bool okCancel, QWidget* parent, const QRect& area) {
  // The box lives on the stack and owns its layout and widgets, so they are all gone when the
  // function returns.
  QDialog box(parent);
  box.setWindowTitle(caption);
  box.setWindowModality(Qt::ApplicationModal);
  auto* layout = new QVBoxLayout(&box);
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  if (icon != QMessageBox::NoIcon) {
    auto* picture = new QLabel;
    const QStyle::StandardPixmap standard =
        icon == QMessageBox::Critical   ? QStyle::SP_MessageBoxCritical
        : icon == QMessageBox::Question ? QStyle::SP_MessageBoxQuestion
        : icon == QMessageBox::Warning  ? QStyle::SP_MessageBoxWarning
                                        : QStyle::SP_MessageBoxInformation;
    const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    picture->setPixmap(box.style()->standardIcon(standard, nullptr, &box).pixmap(size, size));
    picture->setAlignment(Qt::AlignTop);
    row->addWidget(picture);
  }
  auto* label = new QLabel(text);
  // QMessageBox gives its own text label this name, so a style sheet or a lookup by that name
  // finds this label too.
  label->setObjectName(QStringLiteral("qt_msgbox_label"));
  // Plain text keeps a message that holds < or & from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  label->setContentsMargins(4, 4, 4, 4);
  auto* pane = new QScrollArea;
  pane->setWidget(label);
  // The label takes the pane's width and wraps to it, so only its height can overflow and no
  // horizontal bar is needed.
  pane->setWidgetResizable(true);
  pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  row->addWidget(pane, 1);
  auto* buttons = new QDialogButtonBox(
      okCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  layout->addWidget(buttons);
  const QFontMetrics metrics(label->font());
  // Room for 80 average characters, the scroll bar and 64 pixels more, but never wider than the
  // area.
  const int width = std::min(area.width(), metrics.averageCharWidth() * 80 +
                                               pane->verticalScrollBar()->sizeHint().width() +
                                               64);
  box.resize(width, area.height());
  box.setMaximumSize(area.size());
  const int answer = box.exec();
  // Closed without a button, a box with OK alone still answers OK, as a message box does.
  return answer == QDialog::Accepted || !okCancel ? mb::IdOk : mb::IdCancel;
}

}  // namespace

QString KeepPairsTogether(const QString& text) {
  QString shown = text;
  // A pair's name reaches back to the separator before it ("; ", ": ") or the line's start.
  constexpr qsizetype LongestName = 30;
  // Each round joins the spaces on both sides of one equals sign and resumes the search just after
  // them.
  for (qsizetype at = shown.indexOf(QStringLiteral(" = ")); at >= 0;
       at = shown.indexOf(QStringLiteral(" = "), at + 3)) {
    shown[at] = NoBreakSpace;
    shown[at + 2] = NoBreakSpace;
    // Walks left through the name. In "Total: other lengths = 5" the space inside "other lengths"
    // is joined, and the one after the colon ends the walk, so the line can still break there. At
    // most 29 characters are covered, which leaves longer text before the sign free to wrap; i > 0
    // keeps shown[i - 1] in range.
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
  // A guarded pointer, because the window can be destroyed while the box runs its own event loop;
  // it then reads as null.
  const QPointer<QWidget> previous = QApplication::activeWindow();
  // Any button set other than OkCancel shows OK alone.
  const bool okCancel = (style & mb::ButtonMask) == mb::OkCancel;
  const QString text = KeepPairsTogether(DisplayText(message));
  const QRect area = BoxArea(previous);
  if (TooTallForABox(text, area)) {
    const int answer = ScrollingBox(IconOf(style), DisplayText(caption), text, okCancel,
                                    previous, area);
    if (previous) previous->activateWindow();
    return answer;
  }
  QMessageBox box(IconOf(style), DisplayText(caption), text,
                  okCancel ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok, previous);
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  // Escape and the window's close button give this answer, so a box with OK alone returns IdOk
  // however it is closed.
  box.setEscapeButton(okCancel ? QMessageBox::Cancel : QMessageBox::Ok);
  box.setDefaultButton(QMessageBox::Ok);
  const int answer = box.exec();
  if (previous) previous->activateWindow();
  if (answer == QMessageBox::Ok) return mb::IdOk;
  return mb::IdCancel;
}

// The kind of sound makes no difference: each one is the system beep.
void TQtUserSeam::PlaySound(TSound /*sound*/) { QApplication::beep(); }

bool TQtUserSeam::ChooseDirectory(const std::string& title, void* owner, std::string& folder) {
  if (QApplication::instance() == nullptr) return false;
  QWidget* parent = owner != nullptr ? static_cast<QWidget*>(owner) : QApplication::activeWindow();
  const QString chosen = QFileDialog::getExistingDirectory(parent, DisplayText(title), QString(),
                                                           QFileDialog::ShowDirsOnly);
  // Cancelled: folder keeps the value it came with.
  if (chosen.isEmpty()) return false;
  // The path goes back as bytes in the platform's file name encoding, not as display text.
  folder = QFile::encodeName(chosen).toStdString();
  return true;
}
