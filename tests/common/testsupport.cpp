#include "testsupport.h"

#include <QApplication>

namespace testsupport {

void closeWindow(QWidget* window) {
    if (window)
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void closeAllWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->parent() == nullptr && w->testAttribute(Qt::WA_DeleteOnClose))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace testsupport
