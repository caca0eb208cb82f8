#pragma once

#include <QFont>
#include <QString>
#include <initializer_list>

// The fonts of the windows, and captions fitted to their fixed places.

// The design font, "Tahoma" where the machine has it and the desktop's sans-serif font
// otherwise, at a size in pixels.
QFont DesignFont(int pixelSize, bool bold = false);
// The first of the faces that the machine has (the design face first, then faces of about
// its width), else the desktop's face of the kind, at a size in pixels.
QFont FirstInstalledFont(std::initializer_list<const char*> faces, QFont::StyleHint kind,
                         int pixelSize);

class QPushButton;
class QWidget;
// The caption, and the picture beside it, fit in the room the button's style leaves.
bool ButtonCaptionFits(const QPushButton* button);
// A button's picture gives way where the caption would not fit beside it.
void FitButtonCaption(QPushButton* button);
// Where a control's caption would be clipped in its fixed place (a desktop font wider than
// the design font), its font shrinks a pixel at a time, down to 8 pixels; a caption that
// still does not fit is offered whole as the control's hint.
void FitCaptionFont(QWidget* control);
class QLabel;
// A label's new text, fitted to its place as above.
void SetLabelText(QLabel* label, const QString& text);
