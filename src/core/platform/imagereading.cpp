#include "core/platform/imagereading.h"

#include <QIODevice>
#include <QImageReader>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <png.h>

namespace kvr {

namespace {

// Enough for a picture of 16384 pixels square decoded whole before it is scaled down; what a picture may
// take is bounded by this.
constexpr int AllocationLimitMegabytes = 1024;
// Qt's image work on a pool thread is plain loops over rows: a small stack is plenty.
constexpr uint ImageThreadStackBytes = 512 * 1024;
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
    return height == 0 || rowBytes <= data / height; // rowBytes * height <= data, which could overflow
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

// The most pixels converted or drawn at a time: Qt splits larger work over threads.
constexpr qint64 StripPixels = 16384;

// Rows `top` to `top + count` of `image`, as an image of their own sharing its pixels.
QImage rowsOf(const QImage& image, int top, int count) {
    QImage rows(image.constScanLine(top), image.width(), count, image.bytesPerLine(), image.format());
    if (!image.colorTable().isEmpty())
        rows.setColorTable(image.colorTable());
    return rows;
}

} // namespace

namespace {

// Draws `source` on white into `target` (RGB32, as large), a strip of rows at a time.
bool drawOnWhite(const QImage& source, QImage& target) {
    const int strip = int(qMax<qint64>(1, StripPixels / source.width()));
    for (int top = 0; top < source.height(); top += strip) {
        const int count = qMin(strip, source.height() - top);
        const QImage from = rowsOf(source, top, count);
        QImage to(target.scanLine(top), target.width(), count, target.bytesPerLine(), QImage::Format_RGB32);
        if (source.hasAlphaChannel()) {
            to.fill(Qt::white);
            QPainter p(&to);
            p.drawImage(0, 0, from);
        } else {
            const QImage converted = from.convertToFormat(QImage::Format_RGB32);
            if (converted.isNull())
                return false;
            for (int y = 0; y < count; ++y)
                std::memcpy(to.scanLine(y), converted.constScanLine(y), size_t(4) * source.width());
        }
    }
    return true;
}

// libpng reports an error by jumping back to where the reading began.
[[noreturn]] void pngError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}
void pngRead(png_structp png, png_bytep data, size_t length) {
    auto* device = static_cast<QIODevice*>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

// What a PNG read row by row keeps: rows of 32-bit pixels as Qt's reader gives them (ARGB32, or RGB32 for a
// picture without transparency), a strip at a time, drawn on white into the picture.
struct PngRows {
    QRect part;
    // Rows wanted (one flag for each row of the picture, the part being the whole): only they are read into
    // the picture, one at a time; its other rows are left unwritten, and take no memory.
    QList<bool> onlyRows;
    // Valid: the whole picture scaled down to this size, each of its pixels the mean of the pixels it
    // covers (a plain file only: an interlaced one is read whole).
    QSize scaledTo;
    QImage rows;        // full-width rows: a strip of the part, or all of its rows for an interlaced file
    QByteArray skipped; // a row that is not kept
    QImage picture;
    bool ok = false;
    // Scaling down: a row drawn on white, the output column of each column, and the sums of the rows read
    // for the output row being made.
    QImage line;
    QList<int> columnOf;
    QList<int> columnWidth;
    QList<quint64> sums;
    int rowsSummed = 0;
};

// Scaling down: the picture's row `y` (of `height`), read into `into.rows`, added to the output row it falls
// in, which is written when its last row has come.
bool addRow(PngRows& into, int y, int height) {
    const int width = into.rows.width();
    const QSize out = into.scaledTo;
    if (into.columnOf.isEmpty()) {
        into.columnWidth.fill(0, out.width());
        for (int x = 0; x < width; ++x) {
            into.columnOf.append(int(qint64(x) * out.width() / width));
            ++into.columnWidth[into.columnOf.last()];
        }
        into.sums.fill(0, 3 * out.width());
    }
    QImage line(into.line.scanLine(0), width, 1, into.line.bytesPerLine(), QImage::Format_RGB32);
    if (!drawOnWhite(into.rows, line))
        return false;
    const auto* pixels = reinterpret_cast<const QRgb*>(into.line.constScanLine(0));
    for (int x = 0; x < width; ++x) {
        quint64* sum = into.sums.data() + 3 * into.columnOf[x];
        sum[0] += qRed(pixels[x]);
        sum[1] += qGreen(pixels[x]);
        sum[2] += qBlue(pixels[x]);
    }
    ++into.rowsSummed;
    const int row = int(qint64(y) * out.height() / height);
    if (y + 1 < height && int(qint64(y + 1) * out.height() / height) == row)
        return true;
    auto* target = reinterpret_cast<QRgb*>(into.picture.scanLine(row));
    for (int x = 0; x < out.width(); ++x) {
        const quint64 n = quint64(into.columnWidth[x]) * into.rowsSummed;
        const quint64* sum = into.sums.constData() + 3 * x;
        target[x] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
    }
    into.sums.fill(0);
    into.rowsSummed = 0;
    return true;
}

// The rows of a strip of the part, `top` to `top + count` of it, drawn into the picture.
bool keepStrip(PngRows& into, int top, int count) {
    const QImage from(into.rows.constScanLine(top % into.rows.height()) + 4 * into.part.left(),
                      into.part.width(), count, into.rows.bytesPerLine(), into.rows.format());
    QImage to(into.picture.scanLine(top), into.part.width(), count, into.picture.bytesPerLine(),
              QImage::Format_RGB32);
    return drawOnWhite(from, to);
}

// Reads the PNG at `start` of `device` into `into`: its `part` (within the picture) alone, row by row, so
// that what is not kept is never held; an interlaced file needs the rows of the part whole, a plain one a
// strip of them. The file's chunks have been checked to lie within it. (No object that needs its destructor
// lives in this function after setjmp: an error jumps back over it.)
void readPngRows(QIODevice& device, qint64 start, PngRows& into) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return;
    png_infop info = png_create_info_struct(png);
    if (info && device.seek(start) && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &device, pngRead);
        png_set_chunk_malloc_max(png, 8 * 1024 * 1024); // text and profiles: no picture needs more
        png_read_info(png, info);
        const int width = int(png_get_image_width(png, info));
        const int colour = png_get_color_type(png, info);
        const bool alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        // The pixels as Qt's reader decodes them: palettes and fewer bits expanded, 16 bits rounded to 8,
        // grey as RGB, in the byte order of a 32-bit QImage; no gamma applied.
        png_set_expand(png);
        png_set_scale_16(png);
        png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
        png_set_swap_alpha(png);
        if (!alpha)
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
        const int passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const int height = int(png_get_image_height(png, info));
        const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
        if (into.scaledTo.isValid() && passes == 1) {
            into.rows = QImage(width, 1, format);
            into.line = QImage(width, 1, QImage::Format_RGB32);
            into.picture = QImage(into.scaledTo, QImage::Format_RGB32);
            if (into.rows.isNull() || into.line.isNull() || into.picture.isNull() ||
                png_get_rowbytes(png, info) != size_t(4) * width)
                png_error(png, "no memory for the rows");
            for (int y = 0; y < height; ++y) {
                png_read_row(png, into.rows.scanLine(0), nullptr);
                if (!addRow(into, y, height))
                    png_error(png, "no memory for the rows");
            }
            into.ok = true;
            png_destroy_read_struct(&png, &info, nullptr);
            return;
        }
        into.scaledTo = QSize();
        const QRect& part = into.part;
        const bool some = !into.onlyRows.isEmpty();
        const int strip = passes > 1 ? part.height() : some ? 1 : int(qMax<qint64>(1, StripPixels / width));
        into.rows = QImage(width, strip, format);
        into.picture = QImage(part.size(), QImage::Format_RGB32);
        if (into.rows.isNull() || into.picture.isNull() || png_get_rowbytes(png, info) != size_t(4) * width)
            png_error(png, "no memory for the rows");
        into.skipped.resize(4 * width);
        // A plain file is read no further than the last row kept; every pass of an interlaced one is read.
        const int last = passes > 1 ? height
                         : some     ? int(into.onlyRows.lastIndexOf(true)) + 1
                                    : part.bottom() + 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < last; ++y) {
                const int kept = y - part.top();
                const bool keep = kept >= 0 && kept < part.height() && (!some || into.onlyRows.at(y));
                png_read_row(png,
                             keep ? into.rows.scanLine(kept % strip)
                                  : reinterpret_cast<png_bytep>(into.skipped.data()),
                             nullptr);
                // A strip is complete: drawn into the picture (an interlaced file's after the last pass).
                // Rows wanted one by one are drawn as they come.
                const bool stripEnds =
                    keep && (some || kept % strip == strip - 1 || kept == part.height() - 1);
                const int top = some ? kept : kept - kept % strip;
                if (stripEnds && pass == passes - 1 && !keepStrip(into, top, kept - top + 1))
                    png_error(png, "no memory for the rows");
            }
        }
        into.ok = true;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
}

// The `part` of the PNG at `start` of `device`, as RGB32 with its transparent parts on white; with
// `onlyRows`, the whole picture with only those rows read.
QImage readPng(QIODevice& device, qint64 start, QRect part, const QList<bool>& onlyRows = {},
               QSize scaledTo = QSize()) {
    PngRows rows;
    rows.part = part;
    rows.onlyRows = onlyRows;
    rows.scaledTo = scaledTo;
    readPngRows(device, start, rows);
    return rows.ok ? rows.picture : QImage();
}

} // namespace

QImage onWhite(const QImage& image) {
    if (image.isNull() || image.format() == QImage::Format_RGB32)
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    if (flat.isNull() || !drawOnWhite(image, flat))
        return {};
    return flat;
}

QSize readingSize(QSize size, int maxSide) {
    const int longer = qMax(size.width(), size.height());
    if (longer <= maxSide)
        return size;
    const double scale = double(maxSide) / longer;
    return QSize(qMax(1, int(std::lround(size.width() * scale))),
                 qMax(1, int(std::lround(size.height() * scale))));
}

namespace {

// A picture's reader, told how the picture is read, with what its headers say.
struct Reading {
    explicit Reading(QIODevice& device) : reader(&device) {}
    QImageReader reader;
    QByteArray format;
    qint64 start = 0;
    QSize extent; // as stored
    QSize size;   // as read: scaled down
    QRect whole;  // as read and turned
};

// Reads the headers of the picture at the device's position and tells the reader how to read it; false for
// what is no picture or is refused before anything is decoded.
bool prepare(QIODevice& device, int maxSide, Reading& r) {
    r.start = device.pos();
    const qint64 bytes = device.size() - r.start;
    // The readers move through the device as they look at it: the headers we read ourselves come first.
    const QByteArray head = device.peek(HeadBytes);
    // Before Qt's reader looks at the header, which reads the chunks before the pixels.
    if (head.startsWith("\x89PNG\r\n\x1a\n") && !pngChunksFitTheFile(device, r.start, bytes))
        return false;
    QImageReader& reader = r.reader;
    reader.setDecideFormatFromContent(true);
    r.format = reader.format();
    if (r.format.isEmpty())
        return false;
    const int count = reader.imageCount();
    if ((r.format == "ico" || r.format == "cur") && count > 1 &&
        !reader.jumpToImage(largestIcon(head, count)))
        return false;
    // A bitmap stored top-down gives its height as a negative number; its size is the same either way.
    const QSize claimed = reader.size();
    r.extent = QSize(qAbs(claimed.width()), qAbs(claimed.height()));
    if (r.extent.isEmpty())
        return false;
    qint64 pixels = qint64(r.extent.width()) * r.extent.height();
    // A GIF is drawn onto a canvas of its logical screen, which its reader makes whole whatever the image's
    // own size: the canvas counts too.
    if (r.format == "gif" && head.size() >= 10)
        pixels = std::max(pixels, qint64(u16(head, 6)) * u16(head, 8));
    r.size = readingSize(r.extent, maxSide);
    if (r.format == "bmp" ? !bitmapHoldsItsData(head, bytes) : pixels > bytes * pixelsPerByte(r.format))
        return false;
    if (r.size != r.extent) {
        reader.setScaledSize(r.size);
        reader.setQuality(100); // scaled smoothly
    }
    reader.setAutoTransform(true);
    r.whole = QRect(QPoint(0, 0), reader.transformation() & QImageIOHandler::TransformationRotate90
                                      ? r.size.transposed()
                                      : r.size);
    return true;
}

} // namespace

QSize readSize(QIODevice& device, int maxSide) {
    Reading r(device);
    return prepare(device, maxSide, r) ? r.whole.size() : QSize();
}

QImage readImageRows(QIODevice& device, int maxSide, const QList<bool>& rows) {
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    if (r.format == "png" && r.size == r.extent &&
        r.reader.transformation() == QImageIOHandler::TransformationNone && rows.size() == r.whole.height())
        return readPng(device, r.start, r.whole, rows);
    device.seek(r.start);
    return readImage(device, maxSide);
}

QImage readImageScaled(QIODevice& device, int maxSide, QSize size) {
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    if (r.format == "png" && r.size == r.extent &&
        r.reader.transformation() == QImageIOHandler::TransformationNone && size.isValid() &&
        size.width() < r.whole.width() && size.height() < r.whole.height())
        return readPng(device, r.start, r.whole, {}, size);
    device.seek(r.start);
    return readImage(device, maxSide);
}

QImage readImage(QIODevice& device, int maxSide, QRect part) {
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    QImageReader& reader = r.reader;
    const QRect keep = part.isNull() ? r.whole : part & r.whole;
    if (keep.isEmpty())
        return {};
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
    // A PNG that is not scaled down is read row by row, keeping only the part that is wanted.
    if (r.format == "png" && r.size == r.extent && !turned)
        return readPng(device, r.start, keep);
    // Only a part of the picture is wanted: a reader that can decode a part alone is told which, unless the
    // picture is turned after reading (the part is of the turned picture).
    if (keep != r.whole && !turned) {
        if (r.size != r.extent && reader.supportsOption(QImageIOHandler::ScaledClipRect))
            reader.setScaledClipRect(keep);
        else if (r.size == r.extent && reader.supportsOption(QImageIOHandler::ClipRect))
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
    // What came is the part, or the whole picture the part is cut from (null when no memory was left).
    if (image.isNull() || image.size() == keep.size())
        return image;
    return image.copy(keep);
}

void prepareImageThreads() {
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(-1); // threads made now are kept
    pool->setStackSize(ImageThreadStackBytes);
    // Each thread is held busy until all are made, so that every task gets a thread of its own.
    const int count = pool->maxThreadCount();
    QSemaphore started;
    QSemaphore go;
    for (int i = 0; i < count; ++i)
        pool->start([&started, &go] {
            started.release();
            go.acquire();
        });
    // A thread that cannot be made even now leaves its task waiting: it is given up after a while.
    started.tryAcquire(count, 5000);
    go.release(count);
    pool->waitForDone(5000);
}

} // namespace kvr
