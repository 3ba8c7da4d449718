#pragma once
// Names for assistive technology (screen readers and the like): every named control of a window is given an
// accessible name, in words a user reads on the screen.
#include <QString>

class QWidget;

namespace kvr {

// Gives each named control below `window` (the window too) that has no accessible name one:
// - a button, check box or frame: its caption; a label: its caption; a picture of a menu entry or a frame
//   without a caption: the caption of the frame it stands in;
// - a text box or list: the caption of the label on its row to its left in the same container ("[TITLE]"
//   for the title box);
// - otherwise, and where the caption is empty, the control's name in words ("picCardBack": "card back",
//   "lblCounter(3)": "counter 3").
// Captions are shown without their brackets and "&" marks. Names given before are kept.
void giveAccessibleNames(QWidget* window);

// A control's name in words: its kind prefix dropped, its words split and in small letters.
QString controlNameInWords(const QString& objectName);

// A caption as it is read: without its brackets and "&" marks, on one line.
QString captionInWords(QString caption);

// A label whose name was given here follows its caption when the caption changes (a preview's texts).
void captionChanged(QWidget* label, const QString& caption);

} // namespace kvr
