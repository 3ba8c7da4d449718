#include "controls/keyboardcommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

namespace kvr {

namespace {

// One command: the shortcut of its window, and a filter that keeps the window's controls from claiming
// its key. Before a key press goes to the control with the focus, the toolkit asks that control whether it
// wants the key itself (a ShortcutOverride event); a line edit answers yes for the keys the desktop binds
// to editing. For the keys of a command of its own window that question is answered no here, so the command
// runs; the controls of other windows (a dialog's) are asked as usual.
class KeyboardCommand : public QObject {
public:
    KeyboardCommand(QWidget* window, const QKeySequence& keys, std::function<void()> command)
        : QObject(window), m_window(window), m_keys(keys), m_command(std::move(command)) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        shortcut->setAutoRepeat(false);
        connect(shortcut, &QShortcut::activated, this, &KeyboardCommand::run);
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) != m_keys ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        event->ignore();
        return true;
    }

private:
    void run() {
        if (QApplication::activeModalWidget())
            return;
        m_command();
    }

    QWidget* m_window;
    QKeySequence m_keys;
    std::function<void()> m_command;
};

} // namespace

void addKeyboardCommand(QWidget* window, const QKeySequence& keys, std::function<void()> command) {
    new KeyboardCommand(window, keys, std::move(command)); // owned by the window
}

void clickIfUsable(QAbstractButton* button) {
    if (button && button->isEnabled() && button->isVisible())
        button->click();
}

} // namespace kvr
