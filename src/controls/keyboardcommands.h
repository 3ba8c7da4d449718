#pragma once
// Keyboard commands of a window, as the desktop's programs have them (Ctrl+S saves): each is an action of the
// window (nothing of it is seen) whose keys run it while the window is the active one, from wherever its
// focus is, and which does nothing while a dialog, message box or pop-up of the program is up. The control
// that has the focus does not keep a command's key for itself: a text box on a desktop that binds Ctrl+E to
// the end of the line still leaves Ctrl+E to its window, and a text box's own undo gives way to the
// window's.
#include <QKeySequence>
#include <QList>

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

namespace kvr {

// Adds a command run by any of `keys` to `window` (which owns it).
QAction* addKeyboardCommand(QWidget* window, const QList<QKeySequence>& keys, std::function<void()> command);

// The desktop's keys for a standard command, and after them those of `also` that the desktop does not bind
// to it (the program's keys for the command on every desktop).
QList<QKeySequence> standardKeys(QKeySequence::StandardKey command, const QList<QKeySequence>& also);

// Clicks a button as the mouse does, when it can be clicked: a button that is disabled or not shown (or
// none) does nothing.
void clickIfUsable(QAbstractButton* button);

} // namespace kvr
