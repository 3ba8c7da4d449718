#include "shell/editorwindow.h"

#include "core/platform/colour.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace kvr {

void centreOnScreen(QWidget* window) {
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    // move() places the outer frame; before the window is first shown its frame is not known yet and the
    // inner size stands for the outer one.
    const QSize outer = window->frameGeometry().size();
    window->move(area.left() + (area.width() - outer.width()) / 2,
                 area.top() + (area.height() - outer.height()) / 2);
}

void setUpFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight) {
    window->setWindowTitle(caption);
    window->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(clientWidth, clientHeight);
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, toQColor(colours::FormGrey));
    window->setPalette(pal);
    window->setAutoFillBackground(true);
}

EditorWindow::EditorWindow(const QString& caption, int clientWidth, int clientHeight) : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setUpFixedWindow(this, caption, clientWidth, clientHeight);
    centreOnScreen(this);
}

void EditorWindow::showEditor() {
    show();
    raise();
    activateWindow();
    emit editorShown();
}

void EditorWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit editorClosed();
}

} // namespace kvr
