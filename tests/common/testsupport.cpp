/*
 * Closes test windows, sends mouse events to widgets and gives the application a dark look. Both
 * closing helpers finish with deferred deletions and then the remaining events, so a closed window
 * that deletes itself is gone before the test goes on. The palette is built apart from its use, so
 * it can be had without changing the application.
 */
#include "testsupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleFactory>

namespace testsupport {

void closeWindow(QWidget* window) {
    if (window)
        window->close();
    // processEvents() alone can leave deferred deletions pending, so they are sent explicitly
    // first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void closeAllWindows() {
    // Windows without WA_DeleteOnClose are skipped, so one that a test owns on its stack stays
    // open.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isWindow() && w->parent() == nullptr && w->testAttribute(Qt::WA_DeleteOnClose))
            w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void sendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
    // As in Qt's own events, the held buttons of a release leave out the one let go.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

QPalette darkDesktopPalette() {
    QPalette p;
    const QColor window(45, 45, 48), base(30, 30, 30), text(230, 230, 230);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Light, QColor(80, 80, 80));
    p.setColor(QPalette::Midlight, QColor(65, 65, 65));
    p.setColor(QPalette::Mid, QColor(40, 40, 40));
    p.setColor(QPalette::Dark, QColor(20, 20, 20));
    p.setColor(QPalette::Shadow, Qt::black);
    return p;
}

void useDarkDesktop() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkDesktopPalette());
}

} // namespace testsupport
