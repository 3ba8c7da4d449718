#pragma once
// Text boxes as the windows use them: a change signal for every edit (typed or set), "got focus", "lost
// focus", and the multi-line box speaking CR LF line breaks like the card texts do.
#include <QLineEdit>
#include <QPlainTextEdit>

namespace kvr {

class TextBox : public QLineEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);
    QString text() const { return QLineEdit::text(); }
    void setText(const QString& t) { QLineEdit::setText(t); }
    // Selects the whole text once the event that gave the focus (a click placing the cursor) is done.
    void selectAllSoon();

signals:
    void gotFocus();
    // The focus went to another control of the window (not when the window itself was left, nor for a
    // pop-up menu).
    void lostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

class MultiLineTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent = nullptr);
    // The text with CR LF between lines.
    QString text() const;
    // CR LF, CR and LF all break lines.
    void setText(const QString& text);
    void selectAll() { QPlainTextEdit::selectAll(); }
    // Selects the whole text once the event that gave the focus (a click placing the cursor) is done.
    void selectAllSoon();

signals:
    void gotFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace kvr
