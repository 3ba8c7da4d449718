#pragma once
// Builders for the parts every editor's window is made of: captioned frames, row labels, buttons, check boxes
// with their box right of the caption, and text boxes, in the fonts the windows use ("Arial" 8.25 pt; bold
// for captions, labels and buttons).
#include "controls/controls.h"
#include "controls/textbox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRect>

namespace kvr::panel {

QFont captionFont(); // "Arial" 8.25 pt bold
QFont boxFont();     // "Arial" 8.25 pt

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry);
// A transparent label sized to its text, at `at`.
Label* label(QWidget* parent, const QString& text, QPoint at, const QFont& font = captionFont());
QPushButton* button(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                    const QFont& font = captionFont());
QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, QRect geometry);
TextBox* textBox(QWidget* parent, const QString& name, QRect geometry, bool readOnly = false);

// The captionless frame `fraButtons` of an editor's "[CLEAR]", "[SAVE]" and "[CREATE]" (`cmdClear`,
// `cmdSave`, `cmdCreate`), each of `size`, at the given left edges and 11 pixels down in the frame.
struct EditorButtons {
    QGroupBox* frame;
    QPushButton* clear;
    QPushButton* save;
    QPushButton* create;
};
EditorButtons editorButtons(QWidget* window, QRect frame, const int (&lefts)[3], QSize size);

} // namespace kvr::panel
