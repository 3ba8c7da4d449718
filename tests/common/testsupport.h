#pragma once
// Helpers shared by the test programs of windows (the file and pixel helpers of the core tests included).
#include "core/common/testfiles.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace testsupport {

// Closes a window and lets its deferred deletion run, as when the user closes it.
void closeWindow(QWidget* window);
// Closes every top-level window (between tests).
void closeAllWindows();
// A mouse event straight to a widget, also where the widget is covered or clipped away on the screen: a press
// or a move holds the left button, a release none.
void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button);

// A dark desktop: the Fusion style with light text on dark windows and boxes.
QPalette darkDesktopPalette();
// Makes the application's desktop the dark one (style and palette), as a desktop theme would.
void useDarkDesktop();

} // namespace testsupport
