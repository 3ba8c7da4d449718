#include "controls/keyboardcommands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace kvr {

namespace {

// The commands of one window. Before a key press Qt asks the control with the focus whether it wants the key
// itself (a line edit wants the keys the desktop binds to editing, a text box its undo); the control of this
// window that has the focus is told no for the window's command keys, so that the command has them. Qt runs
// a window's commands while the window is the active one; where the platform leaves no window active (a
// window system without a window manager, after a dialog closed), a command key pressed in the window and
// left to the window by its controls still runs the command.
class WindowCommands : public QObject {
    Q_OBJECT
public:
    explicit WindowCommands(QWidget* window) : QObject(window), m_window(window) {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
        follow(QApplication::focusWidget());
        window->installEventFilter(this);
    }

    static WindowCommands* of(QWidget* window) {
        if (auto* c = window->findChild<WindowCommands*>(QString(), Qt::FindDirectChildrenOnly))
            return c;
        return new WindowCommands(window); // owned by the window
    }

    void add(QAction* command) { m_commands.append(command); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride &&
            (event->type() != QEvent::KeyPress || watched != m_window))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        QAction* command = commandOf(key);
        if (!command)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->ignore(); // the control does not keep it: the key runs the window's command
        } else if (!key->isAutoRepeat()) {
            command->trigger();
        }
        return true;
    }

private:
    QAction* commandOf(const QKeyEvent* key) const {
        const QKeySequence pressed(key->keyCombination());
        for (QAction* command : m_commands)
            if (command->isEnabled() && command->shortcuts().contains(pressed))
                return command;
        return nullptr;
    }

    // Watches the control of this window that has the focus, and no other (the window itself always).
    void follow(QWidget* now) {
        if (m_focus && m_focus != m_window)
            m_focus->removeEventFilter(this);
        m_focus = now && now->window() == m_window ? now : nullptr;
        if (m_focus && m_focus != m_window)
            m_focus->installEventFilter(this);
    }

    QWidget* m_window;
    QPointer<QWidget> m_focus;
    QList<QAction*> m_commands;
};

} // namespace

QAction* addKeyboardCommand(QWidget* window, const QList<QKeySequence>& keys, std::function<void()> command) {
    auto* action = new QAction(window); // owned by the window
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setAutoRepeat(false); // a key held down runs its command once
    QObject::connect(action, &QAction::triggered, window, [command = std::move(command)] {
        if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
            command();
    });
    window->addAction(action);
    WindowCommands::of(window)->add(action);
    return action;
}

QList<QKeySequence> standardKeys(QKeySequence::StandardKey command, const QList<QKeySequence>& also) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    for (const QKeySequence& key : also)
        if (!keys.contains(key))
            keys.append(key);
    return keys;
}

void clickIfUsable(QAbstractButton* button) {
    if (button && button->isEnabled() && button->isVisible())
        button->click();
}

} // namespace kvr

#include "keyboardcommands.moc"
