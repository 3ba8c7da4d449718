#pragma once
// Helpers shared by every test program, the core tests included: files and pixels, no windows.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace testsupport {

// Writes bytes to a file, creating its folder; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// The lines, each ended by CR LF, as the lines of the files the program reads and writes.
QByteArray crlfLines(const QList<QByteArray>& lines);
// A file of `size` zero bytes (sparse where the file system allows), its folder created; returns the path.
QString writeZeroFile(const QString& path, qint64 size);
// A picture file of `size` in one colour, written in `format` ("bmp", "png", "jpg", ...).
QString writePicture(const QString& path, QSize size, QColor colour, const char* format = "bmp");
// The number of pixels of `image` inside `rect` that have exactly the colour `rgb`.
int countColour(const QImage& image, QRgb rgb, QRect rect = QRect());

} // namespace testsupport
