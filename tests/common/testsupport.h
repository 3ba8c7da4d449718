#pragma once
// Helpers shared by the test programs of windows (the file and pixel helpers of the core tests included).
#include "core/common/testfiles.h"

#include <QWidget>

namespace testsupport {

// Closes a window and lets its deferred deletion run, as when the user closes it.
void closeWindow(QWidget* window);
// Closes every top-level window (between tests).
void closeAllWindows();

} // namespace testsupport
