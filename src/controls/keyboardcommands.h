#pragma once
// Keyboard commands of a window, as the desktop's programs have them (Ctrl+S saves): a key combination that
// runs a command of the window from wherever its focus is (the key pressed in the window), and does nothing
// while a dialog or message box of the program is up. The control that has the focus does not keep the key
// for itself: a text box on a desktop that binds Ctrl+E to the end of the line still leaves Ctrl+E to its
// window, and a text box's own undo gives way to the window's.
#include <QKeySequence>

#include <functional>

class QAbstractButton;
class QWidget;

namespace kvr {

// Adds a command to `window` (which owns it); nothing of it is seen in the window.
void addKeyboardCommand(QWidget* window, const QKeySequence& keys, std::function<void()> command);

// Clicks a button as the mouse does, when it can be clicked: a button that is disabled or not shown (or
// none) does nothing.
void clickIfUsable(QAbstractButton* button);

} // namespace kvr
