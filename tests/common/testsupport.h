#pragma once
// Helpers shared by the test programs.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QWidget>

namespace testsupport {

// Writes bytes to a file, creating its folder; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// Closes a window and lets its deferred deletion run, as when the user closes it.
void closeWindow(QWidget* window);
// Closes every top-level window (between tests).
void closeAllWindows();
// A picture file of `size` in one colour, written in `format` ("bmp", "png", "jpg", ...).
QString writePicture(const QString& path, QSize size, QColor colour, const char* format = "bmp");
// The number of pixels of `image` inside `rect` that have exactly the colour `rgb`.
int countColour(const QImage& image, QRgb rgb, QRect rect = QRect());

}  // namespace testsupport
