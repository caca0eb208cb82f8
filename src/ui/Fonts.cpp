#include "Fonts.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <optional>

QFont DesignFont(int pixelSize, bool bold) {
  // Tahoma where the machine has it, else a sans-serif face of about its width.
  static const QString family = [] {
    for (const char* candidate : {"Tahoma", "Liberation Sans", "Nimbus Sans", "Arial"}) {
      const QString name = QString::fromLatin1(candidate);
      // A family the machine has lists its styles. (Asking for the family list instead
      // takes the font configuration's alias rules, which costs start-up milliseconds.)
      if (!QFontDatabase::styles(name).isEmpty()) return name;
    }
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
  }();
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont FirstInstalledFont(std::initializer_list<const char*> faces, QFont::StyleHint kind,
                         int pixelSize) {
  // Without any of them, the design face's name lets the font system pick its stand-in.
  QFont font(faces.size() > 0 ? QString::fromLatin1(*faces.begin()) : QString());
  font.setStyleHint(kind);
  for (const char* candidate : faces) {
    const QString name = QString::fromLatin1(candidate);
    if (QFontDatabase::hasFamily(name)) {
      font.setFamily(name);
      break;
    }
  }
  font.setPixelSize(pixelSize);
  return font;
}

bool ButtonCaptionFits(const QPushButton* button) {
  // Measured against the room the style leaves for the contents, not the button's size hint,
  // which some styles never let fall below a minimum width.
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  const QRect contents =
      button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
  const QFontMetrics metrics(button->font());
  int needed = metrics.horizontalAdvance(QString(button->text()).remove('&'));
  if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
  return needed <= contents.width() && metrics.height() <= contents.height();
}

void FitButtonCaption(QPushButton* button) {
  if (!ButtonCaptionFits(button)) button->setIcon(QIcon());
}

namespace {
bool CaptionFits(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) {
    if (label->text().isEmpty()) return true;
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    return label->sizeHint().width() <= label->width();
  }
  if (const auto* button = qobject_cast<const QPushButton*>(control)) {
    return ButtonCaptionFits(button);
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
    return button->sizeHint().width() <= button->width();
  }
  return true;
}
// What a label's fitted font depends on: its text in the design font, in its place, laid
// out as the label lays it out.
struct TLabelFitKey {
  QFont Font;
  QString Text;
  QSize Size;
  QMargins Margins;
  int Margin = 0;
  int Indent = 0;
  int FrameWidth = 0;
  Qt::TextFormat Format = Qt::AutoText;
  bool WordWrap = false;
  const QStyle* Style = nullptr;

  bool operator==(const TLabelFitKey&) const = default;
};

// The font is left to the comparison: hashing its families costs more than the text.
size_t qHash(const TLabelFitKey& key, size_t seed = 0) {
  return qHashMulti(seed, key.Text, key.Font.pixelSize(), key.Size.width(), key.Size.height());
}

struct TLabelFit {
  int PixelSize = 0;
  bool Fits = true;
};

// The fitted sizes found so far: measuring a text takes its shaping, which a label set to
// the same few texts again and again (the letter score under the mouse) need not repeat.
QHash<TLabelFitKey, TLabelFit>& LabelFits() {
  static auto* const fits = new QHash<TLabelFitKey, TLabelFit>();
  return *fits;
}
constexpr qsizetype MaxLabelFits = 4096;

TLabelFitKey LabelFitKey(const QLabel* label, const QFont& designFont) {
  return {designFont,         label->text(),          label->size(),
          label->contentsMargins(), label->margin(),  label->indent(),
          label->frameWidth(), label->textFormat(),   label->wordWrap(),
          label->style()};
}

// What FitCaptionFont keeps about a control between its calls: the size its font was made
// for, and whether its caption is offered as its hint. (Kept beside the controls rather than
// as their dynamic properties, whose look-up by name runs through all of a widget's own.)
struct TCaptionState {
  int DesignPixelSize = 0;
  bool Hinted = false;
};

TCaptionState& CaptionState(QWidget* control) {
  static auto* const states = new QHash<const QObject*, TCaptionState>();
  auto known = states->find(control);
  if (known == states->end()) {
    known = states->insert(control, {control->font().pixelSize(), false});
    QObject::connect(control, &QObject::destroyed,
                     [](QObject* gone) { states->remove(gone); });
  }
  return *known;
}

void ShowCaptionHint(QLabel* label, TCaptionState& state, bool fits) {
  if (!fits) label->setToolTip(label->text());
  else if (state.Hinted) label->setToolTip(QString());
  state.Hinted = !fits;
}
}  // namespace

void FitCaptionFont(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) FitButtonCaption(button);
  QFont font = control->font();
  TCaptionState& state = CaptionState(control);
  const int designSize = state.DesignPixelSize;
  auto* label = qobject_cast<QLabel*>(control);
  std::optional<TLabelFitKey> key;
  if (label != nullptr && designSize > 0) {
    QFont designFont = font;
    if (designFont.pixelSize() != designSize) designFont.setPixelSize(designSize);
    key = LabelFitKey(label, designFont);
    const auto known = LabelFits().constFind(*key);
    if (known != LabelFits().cend()) {
      if (font.pixelSize() != known->PixelSize) {
        font.setPixelSize(known->PixelSize);
        control->setFont(font);
      }
      ShowCaptionHint(label, state, known->Fits);
      return;
    }
  }
  if (designSize > 0 && font.pixelSize() != designSize) {
    font.setPixelSize(designSize);
    control->setFont(font);
  }
  while (!CaptionFits(control) && font.pixelSize() > 8) {
    font.setPixelSize(font.pixelSize() - 1);
    control->setFont(font);
  }
  const bool fits = CaptionFits(control);
  if (label != nullptr) {
    ShowCaptionHint(label, state, fits);
    if (key) {
      if (LabelFits().size() >= MaxLabelFits) LabelFits().clear();
      LabelFits().insert(*key, {font.pixelSize(), fits});
    }
  }
}

void SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  FitCaptionFont(label);
}
