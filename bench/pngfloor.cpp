// The floor of a PNG export: a program linked to Qt Gui alone (and the exports' PNG writer) that does what
// `--export CARD.kvr OUT.png` must do at the least - start a QGuiApplication on the offscreen platform and
// write an image of the export's size through the exports' own writer, at their level. The image's pixels
// are read raw (no decoding), so that only the start-up and the writing are left.
//   pngfloor PIXELS WIDTH HEIGHT DPI OUT.png
// PIXELS: WIDTH x HEIGHT pixels of 32 bits (0xffRRGGBB, the machine's byte order), row after row, as
// QImage::Format_RGB32 holds them. Exit status 0 when OUT.png was written.
#include "core/platform/pictures/pngwriting.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc != 6)
        return 2;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication app(argc, argv);
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    const int dpi = std::atoi(argv[4]);
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (width <= 0 || height <= 0 || dpi <= 0 || !in.open(QIODevice::ReadOnly))
        return 1;
    QImage image(width, height, QImage::Format_RGB32);
    const QByteArray pixels = in.readAll();
    if (pixels.size() != image.sizeInBytes())
        return 1;
    std::memcpy(image.bits(), pixels.constData(), size_t(pixels.size()));
    const int perMetre = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
    QFile out(QString::fromLocal8Bit(argv[5]));
    // The exports' quality 59: deflate level 4.
    return out.open(QIODevice::WriteOnly) && kvr::pngwriting::write(image, &out, 59) ? 0 : 1;
}
