#include "core/platform/imagereading.h"

#include <QIODevice>
#include <QImageReader>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kvr {

namespace {

// Enough for a picture of 16384 pixels square decoded whole before it is scaled down; what a picture may
// take is bounded by this.
constexpr int AllocationLimitMegabytes = 1024;
// The start of a file read for its header: a bitmap's, an icon directory of up to 4000 images.
constexpr qint64 HeadBytes = 64 * 1024;

class AllocationLimit {
public:
    explicit AllocationLimit(int megabytes) : m_old(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_old); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int m_old;
};

quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// The most pixels one byte of a format's data can stand for, at the best compression the format has.
double pixelsPerByte(const QByteArray& format) {
    if (format == "jpeg" || format == "jpg")
        return 512; // every 8x8 block of the first component takes at least one bit
    if (format == "gif")
        return 2731; // a code of 12 bits stands for at most 4096 pixels
    return 8256; // deflate (png and most others) packs at most 1032 bytes into one, of up to 8 pixels each
}

// Whether a bitmap file holds the data its header claims: every row when uncompressed, one byte for every
// 128 pixels when run-length encoded (a run of 255 pixels takes 2 bytes).
bool bitmapHoldsItsData(const QByteArray& head, qint64 fileBytes) {
    if (head.size() < 30)
        return false;
    const quint32 headerBytes = u32(head, 14);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (headerBytes == 12) {
        width = u16(head, 18);
        height = u16(head, 20);
        bits = u16(head, 24);
    } else if (head.size() >= 34) {
        width = qAbs(qint64(qint32(u32(head, 18))));
        height = qAbs(qint64(qint32(u32(head, 22))));
        bits = u16(head, 28);
        compression = u32(head, 30);
    } else {
        return false;
    }
    qint64 offset = u32(head, 10);
    if (offset <= 14)
        offset = 14 + headerBytes;
    if (offset > fileBytes)
        return false; // the pixels would start past the end of the file
    const qint64 data = fileBytes - offset;
    if (compression == 1 || compression == 2) // RLE8, RLE4
        return width * height <= data * 128;
    const qint64 rowBytes = (width * bits + 31) / 32 * 4;
    return rowBytes * height <= data;
}

// Whether every chunk of a PNG (from `start` of `device`, `bytes` long) lies within the file. Qt's reader
// sets aside the length a chunk claims before reading it, so that a few bytes claiming a chunk of
// gigabytes would take that much memory. The device is left where it was (the reader may have read on).
bool pngChunksFitTheFile(QIODevice& device, qint64 start, qint64 bytes) {
    constexpr qint64 SignatureBytes = 8;
    constexpr qint64 ChunkFrameBytes = 12; // length, type, CRC
    const qint64 was = device.pos();
    bool fits = true;
    for (qint64 at = SignatureBytes; at < bytes;) {
        char header[8];
        if (bytes - at < ChunkFrameBytes || !device.seek(start + at) ||
            device.read(header, sizeof header) != qint64(sizeof header)) {
            fits = false;
            break;
        }
        const quint32 length = qFromBigEndian<quint32>(header);
        if (qint64(length) > bytes - at - ChunkFrameBytes) {
            fits = false;
            break;
        }
        at += ChunkFrameBytes + length;
        if (std::memcmp(header + 4, "IEND", 4) == 0)
            break;
    }
    device.seek(was);
    return fits;
}

// Of an icon file's images, the largest one (of two as large, the one with more colours), from its
// directory.
int largestIcon(const QByteArray& directory, int count) {
    int best = 0;
    qint64 bestArea = -1;
    int bestBits = -1;
    for (int i = 0; i < count && 6 + 16 * (i + 1) <= directory.size(); ++i) {
        const qsizetype at = 6 + 16 * i;
        const int width = quint8(directory[at]) ? quint8(directory[at]) : 256;
        const int height = quint8(directory[at + 1]) ? quint8(directory[at + 1]) : 256;
        const int bits = u16(directory, at + 6);
        const qint64 area = qint64(width) * height;
        if (area > bestArea || (area == bestArea && bits > bestBits)) {
            best = i;
            bestArea = area;
            bestBits = bits;
        }
    }
    return best;
}

} // namespace

QSize readingSize(QSize size, int maxSide) {
    const int longer = qMax(size.width(), size.height());
    if (longer <= maxSide)
        return size;
    const double scale = double(maxSide) / longer;
    return QSize(qMax(1, int(std::lround(size.width() * scale))),
                 qMax(1, int(std::lround(size.height() * scale))));
}

QImage readImage(QIODevice& device, int maxSide, QSize part) {
    const qint64 start = device.pos();
    const qint64 bytes = device.size() - start;
    // The readers move through the device as they look at it: the headers we read ourselves come first.
    const QByteArray head = device.peek(HeadBytes);
    // Before Qt's reader looks at the header, which reads the chunks before the pixels.
    if (head.startsWith("\x89PNG\r\n\x1a\n") && !pngChunksFitTheFile(device, start, bytes))
        return {};
    QImageReader reader(&device);
    reader.setDecideFormatFromContent(true);
    const QByteArray format = reader.format();
    if (format.isEmpty())
        return {};
    const int count = reader.imageCount();
    if ((format == "ico" || format == "cur") && count > 1) {
        const int best = largestIcon(head, count);
        if (!reader.jumpToImage(best))
            return {};
    }
    // A bitmap stored top-down gives its height as a negative number; its size is the same either way.
    const QSize claimed = reader.size();
    const QSize extent(qAbs(claimed.width()), qAbs(claimed.height()));
    if (extent.isEmpty())
        return {};
    const qint64 pixels = qint64(extent.width()) * extent.height();
    const QSize size = readingSize(extent, maxSide);
    if (format == "bmp" ? !bitmapHoldsItsData(head, bytes) : pixels > bytes * pixelsPerByte(format))
        return {};
    if (size != extent) {
        reader.setScaledSize(size);
        reader.setQuality(100); // scaled smoothly
    }
    reader.setAutoTransform(true);
    // Only a part of the picture is wanted: a reader that can decode a part alone is told which, unless the
    // picture is turned after reading (the part is of the turned picture).
    const QRect keep(QPoint(0, 0), size.boundedTo(part));
    if (!part.isEmpty() && keep.size() != size &&
        reader.transformation() == QImageIOHandler::TransformationNone) {
        if (size != extent && reader.supportsOption(QImageIOHandler::ScaledClipRect))
            reader.setScaledClipRect(keep);
        else if (size == extent && reader.supportsOption(QImageIOHandler::ClipRect))
            reader.setClipRect(keep);
    }
    const AllocationLimit limit(AllocationLimitMegabytes);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    // A reader that misjudged the size before decoding: the picture still comes no larger than allowed.
    const QSize decoded = readingSize(image.size(), maxSide);
    if (decoded != image.size())
        image = image.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace kvr
