#include "core/common/testfiles.h"

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray crlfLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

QString writeZeroFile(const QString& path, qint64 size) {
    writeFile(path, QByteArray());
    QFile f(path);
    if (f.open(QIODevice::ReadWrite))
        f.resize(size);
    return path;
}

QString writePicture(const QString& path, QSize size, QColor colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, format);
    return path;
}

int countColour(const QImage& image, QRgb rgb, QRect rect) {
    if (rect.isNull())
        rect = image.rect();
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                ++n;
    return n;
}

QString writeTwoColourPicture(const QString& path, QSize size, QColor left, QColor right) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixel(x, y, right.rgb());
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "BMP");
    return path;
}

QString writeHugeBmpHeader(const QString& path, int w, int h) {
    QByteArray b(54, '\0');
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    b[26] = 1;
    b[28] = 24;
    return writeFile(path, b);
}

namespace {
const QRgb ExportGrey = qRgb(128, 128, 128);
} // namespace

bool greyAllRound(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    return countColour(image, ExportGrey, QRect(0, 0, w, 1)) == w &&
           countColour(image, ExportGrey, QRect(0, h - 1, w, 1)) == w &&
           countColour(image, ExportGrey, QRect(0, 0, 1, h)) == h &&
           countColour(image, ExportGrey, QRect(w - 1, 0, 1, h)) == h;
}

bool greyColumn(const QImage& image, int x) {
    return countColour(image, ExportGrey, QRect(x, 0, 1, image.height())) == image.height();
}

qint64 peakMemoryKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace testsupport
