// The bitmap writer on any picture: the first bytes choose a size (up to 300 on a side) and a pixel format,
// the rest are the pixels. The written file is a 24-bit bitmap of the same size whose pixels are the
// picture's own (as RGB32).
#include "fuzzsupport.h"

#include "core/cardfile/cardexport.h"

#include <QFile>
#include <QImageReader>

#include <cstring>

using namespace kvr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::startApplication();
    return 0;
}

// The first three bytes pick width, height and format, so a shorter input is passed over. Each run
// builds one picture, has it written to a scratch file and compares that file byte by byte with
// the picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3)
        return 0;
    static const QImage::Format formats[] = {
        QImage::Format_RGB32,      QImage::Format_ARGB32, QImage::Format_RGB888, QImage::Format_Indexed8,
        QImage::Format_Grayscale8, QImage::Format_RGB16,  QImage::Format_Mono};
    const int width = data[0] % 301;
    const int height = data[1] % 301;
    const QImage::Format format = formats[data[2] % (sizeof formats / sizeof formats[0])];
    // A zero width or height gives a null image, which is kept on purpose: the writer has to
    // refuse it.
    QImage image(width, height, format);
    if (format == QImage::Format_Indexed8 || format == QImage::Format_Mono) {
        QList<QRgb> table;
        // qRgb keeps the low eight bits of each part, so entry 40 has red 280 & 255 = 24.
        for (int i = 0; i < (format == QImage::Format_Mono ? 2 : 256); ++i)
            table << qRgb(i * 7, 255 - i, i * 13);
        image.setColorTable(table);
    }
    if (!image.isNull()) {
        // The pixels: the rest of the input, repeated.
        const uint8_t* pixels = data + 3;
        const size_t count = size - 3;
        for (int y = 0; y < height; ++y) {
            uchar* line = image.scanLine(y);
            const qsizetype bytes = image.bytesPerLine();
            // The index counts whole scan lines, padding included. With exactly three input bytes
            // count is 0, and the test avoids a modulo by zero by filling with zeros.
            for (qsizetype i = 0; i < bytes; ++i)
                line[i] = count ? pixels[(size_t(y) * size_t(bytes) + size_t(i)) % count] : 0;
            if (format == QImage::Format_Indexed8)
                for (int x = 0; x < width; ++x)
                    line[x] = uchar(line[x] % 256);
        }
    }
    const QString path = kvrfuzz::scratchFile(QByteArray(), "bmp");
    QString error;
    const bool written = cardexport::writeBmp24(image, path, &error);
    kvrfuzz::require(written == !image.isNull(), "a picture is written, no picture is refused", error);
    if (!written)
        return 0;
    QFile file(path);
    kvrfuzz::require(file.open(QIODevice::ReadOnly), "the bitmap can be read");
    const QByteArray bytes = file.readAll();
    // Bitmap rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes, rounded up
    // to 16.
    const int rowBytes = (width * 3 + 3) & ~3;
    // 54 is the 14-byte file header plus the 40-byte info header; no colour table follows at 24
    // bits.
    kvrfuzz::require(bytes.size() == 54 + rowBytes * height, "the bitmap has its size");
    kvrfuzz::require(bytes.startsWith("BM"), "the bitmap starts with BM");
    const QImage expected = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom up, so y = 0 is the last row in the file; within a row the bytes
        // run blue, green, red.
        const auto* row =
            reinterpret_cast<const uchar*>(bytes.constData()) + 54 + (height - 1 - y) * rowBytes;
        for (int x = 0; x < width; ++x) {
            const QRgb p = expected.pixel(x, y);
            kvrfuzz::require(
                row[3 * x] == qBlue(p) && row[3 * x + 1] == qGreen(p) && row[3 * x + 2] == qRed(p),
                "every pixel is the picture's own", [&] { return QStringLiteral("at %1,%2").arg(x).arg(y); });
        }
    }
    return 0;
}
