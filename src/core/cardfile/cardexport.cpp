/*
 * Works out where the sides of a card lie in an exported picture and writes such a picture as a
 * bitmap file. The size and position functions share one layout and must change together, while
 * the writer builds the whole file in memory before it replaces the target.
 */
#include "core/cardfile/cardexport.h"

#include "core/platform/files/atomicfile.h"

#include <QtEndian>

namespace kvr::cardexport {

QSize exportSize(QSize side, bool withBack, bool cutLines) {
    const int extra = cutLines ? 2 : 0;
    // The extra 1 is a column between the sides. For a 100 x 150 side with back and cut lines the
    // width is 201 + 2 = 203: the front fills columns 1 to 100, the back 102 to 201.
    const int w = withBack ? 2 * side.width() + 1 : side.width();
    return {w + extra, side.height() + extra};
}

QPoint frontPosition(bool cutLines) {
    return cutLines ? QPoint(1, 1) : QPoint(0, 0);
}

QPoint backPosition(QSize side, bool cutLines) {
    return cutLines ? QPoint(side.width() + 2, 1) : QPoint(side.width() + 1, 0);
}

namespace {
void put16(QByteArray& b, int at, quint16 v) {
    qToLittleEndian(v, b.data() + at);
}
void put32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}
} // namespace

bool writeBmp24(const QImage& source, const QString& path, QString* error) {
    if (source.isNull()) {
        if (error)
            *error = QStringLiteral("There is no picture to write.");
        return false;
    }
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const int w = image.width();
    const int h = image.height();
    // Rows are padded to a multiple of 4 bytes, as the format demands: 5 pixels take 15 bytes, and
    // (15 + 3) & ~3 gives 16.
    const int rowBytes = (w * 3 + 3) & ~3;
    const int headerBytes = 14 + 40;
    // The zero fill also supplies the row padding and the header fields not set below.
    QByteArray bytes(headerBytes + rowBytes * h, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, quint32(bytes.size()));
    put32(bytes, 10, headerBytes);
    put32(bytes, 14, 40);
    put32(bytes, 18, quint32(w));
    put32(bytes, 22, quint32(h)); // bottom-up rows
    put16(bytes, 26, 1);
    put16(bytes, 28, 24);
    put32(bytes, 30, 0); // no compression
    put32(bytes, 34, quint32(rowBytes * h));
    put32(bytes, 38, 3780); // 96 dpi
    put32(bytes, 42, 3780);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // The picture's top row lands last in the file, matching the positive height in the
        // header.
        char* out = bytes.data() + headerBytes + (h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            out[3 * x] = char(qBlue(line[x]));
            out[3 * x + 1] = char(qGreen(line[x]));
            out[3 * x + 2] = char(qRed(line[x]));
        }
    }
    return atomicfile::replace(path, bytes, error);
}

} // namespace kvr::cardexport
