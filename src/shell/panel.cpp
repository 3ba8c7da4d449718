/*
 * Makes the small widgets that editor windows are put together from, so that fonts and settings
 * are decided in one place. Each builder creates a widget under the given parent, sets it up and
 * returns it; editorButtons combines the frame and button builders into the usual row of three.
 */
#include "shell/panel.h"

#include "controls/checkbox.h"
#include "core/platform/drawing/fonts.h"

namespace kvr::panel {

QFont captionFont() {
    return makeFont(QStringLiteral("Arial"), 8.25, true);
}

QFont boxFont() {
    return makeFont(QStringLiteral("Arial"), 8.25, false);
}

// The parent owns the result, as with the other builders here, so callers keep the pointer but do
// not delete it. The geometry is in the parent's coordinates.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* g = new QGroupBox(caption, parent);
    g->setObjectName(name);
    g->setFont(captionFont());
    g->setGeometry(geometry);
    return g;
}

// Takes only a position, because the label finds its size from the text.
Label* label(QWidget* parent, const QString& text, QPoint at, const QFont& font) {
    auto* l = new Label(parent);
    l->setPanelText(true);
    l->setLabelFont(font);
    l->setTransparent(true);
    l->setAutoSize(true);
    l->move(at.x(), at.y());
    l->setCaption(text);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, QRect geometry,
                    const QFont& font) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setFont(font);
    b->setGeometry(geometry);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* c = new CheckBox(text, parent);
    c->setObjectName(name);
    c->setFont(captionFont());
    c->setLayoutDirection(Qt::RightToLeft); // the box stands right of its caption
    c->setStyleSheet(QStringLiteral("QCheckBox { spacing: 2px; }"));
    c->setGeometry(geometry);
    return c;
}

TextBox* textBox(QWidget* parent, const QString& name, QRect geometry, bool readOnly) {
    auto* t = new TextBox(parent);
    t->setObjectName(name);
    t->setFont(boxFont());
    t->setReadOnly(readOnly);
    t->setGeometry(geometry);
    return t;
}

// The array reference makes the compiler insist on exactly three left edges, one for each button
// in the order clear, save, create.
EditorButtons editorButtons(QWidget* window, QRect frame, const int (&lefts)[3], QSize size) {
    EditorButtons b{};
    // Qualified because the parameter `frame` hides the function of that name. The frame must
    // exist before the first button, as the lambda below uses it as their parent.
    b.frame = panel::frame(window, QStringLiteral("fraButtons"), QString(), frame);
    auto make = [&](const char* name, const char* caption, int left) {
        // The position counts from the frame's corner, not the window's: a left edge of 88 in a
        // frame at x = 10 puts the button at x = 98 in the window.
        return button(b.frame, QLatin1String(name), QLatin1String(caption), QRect(QPoint(left, 11), size));
    };
    b.clear = make("cmdClear", "[CLEAR]", lefts[0]);
    b.save = make("cmdSave", "[SAVE]", lefts[1]);
    b.create = make("cmdCreate", "[CREATE]", lefts[2]);
    return b;
}

} // namespace kvr::panel
