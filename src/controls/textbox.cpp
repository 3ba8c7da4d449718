/*
 * Reports focus changes of the text boxes as signals and lets the multi-line box trade in CR LF
 * text while Qt's document works with single breaks. Each focus handler runs Qt's own handling
 * first, so a slot finds the box already in its new state.
 */
#include "controls/textbox.h"

#include "controls/controls.h"

#include <QFocusEvent>
#include <QTimer>

namespace kvr {

TextBox::TextBox(QWidget* parent) : QLineEdit(parent) {}

void TextBox::selectAllSoon() {
    // A zero timer fires once control is back in the event loop; with the box as its context, it
    // is dropped if the box goes first.
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void TextBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        emit lostFocus();
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : QPlainTextEdit(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
}

QString MultiLineTextBox::text() const {
    QString t = toPlainText();
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

void MultiLineTextBox::setText(const QString& text) {
    const QString t = toLfLineBreaks(text);
    // Setting equal text again would still reset the cursor and the undo history, so it is
    // skipped.
    if (t != toPlainText())
        setPlainText(t);
}

void MultiLineTextBox::selectAllSoon() {
    QTimer::singleShot(0, this, [this] { selectAll(); });
}

void MultiLineTextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    emit gotFocus();
}

} // namespace kvr
