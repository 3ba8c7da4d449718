#include "controls/keyboardcommands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace kvr {

namespace {

// One command: a filter on the program's input that takes the command's key pressed anywhere in its window,
// before the control with the focus gets it (a line edit would keep the keys the desktop binds to editing,
// and a text box its own undo). The controls of other windows (a dialog's) get their keys as usual; while a
// dialog of the program is up the key does nothing. A key held down runs its command once.
class KeyboardCommand : public QObject {
public:
    KeyboardCommand(QWidget* window, const QKeySequence& keys, std::function<void()> command)
        : QObject(window), m_window(window), m_keys(keys), m_command(std::move(command)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (QKeySequence(key->keyCombination()) != m_keys ||
            static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        if (!key->isAutoRepeat() && !QApplication::activeModalWidget())
            m_command();
        return true;
    }

private:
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
