#include "core/platform/pictures/imagereading.h"

#include "core/platform/pictures/gifcodes.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs it first
#include <cstring>
#include <jpeglib.h>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <png.h>
#include <sys/mman.h>
#include <vector>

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

// Whether a bitmap's header of `bytes` holds its sizes in 32 bits, as Qt's reader takes them: a header of
// any other length it reads as the 12-byte header of the first bitmaps, with sizes of 16 bits.
bool isLongBitmapHeader(quint32 bytes) {
    return bytes == 40 || bytes == 64 || bytes == 108 || bytes == 124;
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
    if (!isLongBitmapHeader(headerBytes)) {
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

// Why the last reading of this thread refused its picture (readingFault).
thread_local QString t_fault;

// Records why a picture is refused; false, for a refusal's return.
bool refuse(const QString& why) {
    t_fault = why;
    return false;
}

QString tooLarge(qint64 width, qint64 height) {
    return QStringLiteral("too large: %1 x %2").arg(width).arg(height);
}

// Whether a chunk's type is four ASCII letters, as every chunk's is.
bool isChunkType(const char* type) {
    return std::all_of(type, type + 4,
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

// Whether the PNG at `start` of `device` (`bytes` long) is a PNG whose chunks all lie within the file: its
// first chunk is the header (IHDR, 13 bytes), every chunk's type is four letters, and none claims to run
// past the end of the file. Qt's reader sets aside the length a chunk claims before reading it, so that a
// few bytes claiming a chunk of gigabytes would take that much memory. The chunks' headers are read from
// blocks of the file, so that a file of many empty chunks is walked in a few reads, and the walk ends at
// the end of the file. The device is left where it was (the reader may have read on).
bool pngChunksFitTheFile(QIODevice& device, qint64 start, qint64 bytes) {
    constexpr qint64 SignatureBytes = 8;
    constexpr qint64 ChunkFrameBytes = 12; // length, type, CRC
    constexpr qint64 BlockBytes = 256 * 1024;
    const qint64 was = device.pos();
    QByteArray block;
    qint64 blockAt = 0; // where the block read last starts, from `start`
    bool fits = true;
    for (qint64 at = SignatureBytes; at < bytes;) {
        if (bytes - at < ChunkFrameBytes) {
            fits = refuse(QStringLiteral("ends before its pixels"));
            break;
        }
        if (at + 8 > blockAt + block.size()) {
            blockAt = at;
            if (!device.seek(start + at) || (block = device.read(qMin(BlockBytes, bytes - at))).size() < 8) {
                fits = refuse(QStringLiteral("ends before its pixels"));
                break;
            }
        }
        const char* header = block.constData() + (at - blockAt);
        const quint32 length = qFromBigEndian<quint32>(header);
        const bool first = at == SignatureBytes;
        if (!isChunkType(header + 4) ||
            (first && (std::memcmp(header + 4, "IHDR", 4) != 0 || length != 13))) {
            fits = refuse(QStringLiteral("not a PNG file"));
            break;
        }
        if (qint64(length) > bytes - at - ChunkFrameBytes) {
            fits = refuse(QStringLiteral("ends before its pixels"));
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
// A picture of colour indexes as Qt's reader gives it can hold indexes beyond its colours (a bitmap whose
// runs end before its last row leaves the rest as they were): converted, those pixels are black, but drawn or
// scaled they would be looked up beyond the colours. The missing colours are made black.
void completeColours(QImage& image) {
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() >= 256)
        return;
    QList<QRgb> colours = image.colorTable();
    while (colours.size() < 256)
        colours.append(qRgb(0, 0, 0));
    image.setColorTable(colours);
}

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
    if (device->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length)) {
        t_fault = QStringLiteral("ends before its pixels");
        png_error(png, "the file ends early");
    }
}
[[noreturn]] void pngNoMemory(png_structp png) {
    t_fault = QStringLiteral("not enough memory");
    png_error(png, "no memory for the rows");
}

// A picture scaled down row by row: each pixel of `picture` (RGB32) the mean of the pixels it covers of a
// picture `width` x `height`, whose rows (RGB32, on white) come top to bottom.
struct RowScaler {
    QImage picture;
    int width = 0;
    int height = 0;
    QList<int> columnOf;    // the output column of each column
    QList<int> columnWidth; // how many columns each output column covers
    QList<quint64> sums;    // of the rows come for the output row being made
    int rowsSummed = 0;

    bool start(QSize from, QSize to) {
        width = from.width();
        height = from.height();
        picture = QImage(to, QImage::Format_RGB32);
        columnWidth.fill(0, to.width());
        columnOf.clear();
        for (int x = 0; x < width; ++x) {
            columnOf.append(int(qint64(x) * to.width() / width));
            ++columnWidth[columnOf.last()];
        }
        sums.fill(0, 3 * to.width());
        rowsSummed = 0;
        return !picture.isNull();
    }

    // Row `y` added to the output row it falls in, which is written when its last row has come.
    void add(int y, const QRgb* pixels) {
        for (int x = 0; x < width; ++x) {
            quint64* sum = sums.data() + 3 * columnOf[x];
            sum[0] += qRed(pixels[x]);
            sum[1] += qGreen(pixels[x]);
            sum[2] += qBlue(pixels[x]);
        }
        ++rowsSummed;
        const int outHeight = picture.height();
        const int row = int(qint64(y) * outHeight / height);
        if (y + 1 < height && int(qint64(y + 1) * outHeight / height) == row)
            return;
        auto* target = reinterpret_cast<QRgb*>(picture.scanLine(row));
        for (int x = 0; x < picture.width(); ++x) {
            const quint64 n = quint64(columnWidth[x]) * rowsSummed;
            const quint64* sum = sums.constData() + 3 * x;
            target[x] = qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
        }
        sums.fill(0);
        rowsSummed = 0;
    }

    // The rows of an interlaced picture come in passes, each with some of the pixels of some rows: the sums
    // are kept for every pixel of the scaled picture, which is made when all have come. Worth it, and kept
    // in 32 bits, when the scaled picture is at most a third of the picture (the sums take 12 bytes a pixel
    // of it, the picture read whole 8 bytes a pixel of its own) and no pixel of it covers 16 million.
    std::unique_ptr<quint32[]> allSums;
    QList<int> rowOf;     // the output row of each row
    QList<int> rowHeight; // how many rows each output row covers

    static bool passesWorthIt(QSize from, QSize to) {
        const qint64 covered =
            (qint64(from.width()) / to.width() + 1) * (qint64(from.height()) / to.height() + 1);
        return qint64(to.width()) * to.height() * 3 <= qint64(from.width()) * from.height() &&
               covered * 255 < (qint64(1) << 32);
    }
    bool startPasses(QSize from, QSize to) {
        if (!start(from, to))
            return false;
        rowHeight.fill(0, to.height());
        rowOf.clear();
        for (int y = 0; y < height; ++y) {
            rowOf.append(int(qint64(y) * to.height() / height));
            ++rowHeight[rowOf.last()];
        }
        allSums.reset(new (std::nothrow) quint32[size_t(3) * to.width() * to.height()]());
        return allSums != nullptr;
    }
    // The pixels of row `y` that a pass gives: from column `first`, every `step`.
    void addPass(int y, const QRgb* pixels, int first, int step) {
        quint32* row = allSums.get() + size_t(3) * rowOf[y] * picture.width();
        for (int x = first; x < width; x += step) {
            quint32* sum = row + 3 * columnOf[x];
            sum[0] += qRed(pixels[x]);
            sum[1] += qGreen(pixels[x]);
            sum[2] += qBlue(pixels[x]);
        }
    }
    void finishPasses() {
        for (int y = 0; y < picture.height(); ++y) {
            auto* target = reinterpret_cast<QRgb*>(picture.scanLine(y));
            const quint32* sum = allSums.get() + size_t(3) * y * picture.width();
            for (int x = 0; x < picture.width(); ++x, sum += 3) {
                const quint64 n = quint64(columnWidth[x]) * rowHeight[y];
                target[x] =
                    qRgb(int((sum[0] + n / 2) / n), int((sum[1] + n / 2) / n), int((sum[2] + n / 2) / n));
            }
        }
        allSums.reset();
    }
};

// The seven passes of an interlaced PNG: the first column and row of each, and the step between its columns
// and between its rows.
constexpr int Adam7[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                             {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}; // x, y, dx, dy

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
    // Scaling down: a row drawn on white, and the picture it is added to.
    QImage line;
    RowScaler scaler;
};

// Scaling down: the picture's row `y`, read into `into.rows`, drawn on white and added to the scaled picture
// (of an interlaced picture, the pixels of pass `pass` alone).
bool addRow(PngRows& into, int y, int pass = -1) {
    QImage line(into.line.scanLine(0), into.rows.width(), 1, into.line.bytesPerLine(), QImage::Format_RGB32);
    if (!drawOnWhite(into.rows, line))
        return false;
    const auto* pixels = reinterpret_cast<const QRgb*>(into.line.constScanLine(0));
    if (pass < 0)
        into.scaler.add(y, pixels);
    else
        into.scaler.addPass(y, pixels, Adam7[pass][0], Adam7[pass][2]);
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
        const QSize from(width, height);
        const bool inPasses =
            passes == 7 && into.scaledTo.isValid() && RowScaler::passesWorthIt(from, into.scaledTo);
        if (into.scaledTo.isValid() && (passes == 1 || inPasses)) {
            into.rows = QImage(width, 1, format);
            into.line = QImage(width, 1, QImage::Format_RGB32);
            if (into.rows.isNull() || into.line.isNull() ||
                !(inPasses ? into.scaler.startPasses(from, into.scaledTo)
                           : into.scaler.start(from, into.scaledTo)) ||
                png_get_rowbytes(png, info) != size_t(4) * width)
                pngNoMemory(png);
            into.rows.fill(0);
            if (inPasses) {
                // Each pass is read row by row, its pixels written where they stand in the row.
                for (int pass = 0; pass < passes; ++pass)
                    for (int y = 0; y < height; ++y) {
                        png_read_row(png, into.rows.scanLine(0), nullptr);
                        const int top = Adam7[pass][1], step = Adam7[pass][3];
                        if (y >= top && (y - top) % step == 0 && !addRow(into, y, pass))
                            pngNoMemory(png);
                    }
                into.scaler.finishPasses();
            } else {
                for (int y = 0; y < height; ++y) {
                    png_read_row(png, into.rows.scanLine(0), nullptr);
                    if (!addRow(into, y))
                        pngNoMemory(png);
                }
            }
            into.picture = into.scaler.picture;
            into.ok = true;
            png_destroy_read_struct(&png, &info, nullptr);
            return;
        }
        into.scaledTo = QSize();
        const QRect& part = into.part;
        const bool some = !into.onlyRows.isEmpty();
        const int strip = passes > 1 ? part.height() : some ? 1 : int(qMax<qint64>(1, StripPixels / width));
        // An interlaced file of which only some rows are wanted: each pass adds its pixels to those rows
        // alone, the others taking no memory.
        into.rows =
            passes > 1 && some ? sparseImage(QSize(width, strip), format) : QImage(width, strip, format);
        into.picture = some ? sparseImage(part.size()) : QImage(part.size(), QImage::Format_RGB32);
        if (into.rows.isNull() || into.picture.isNull() || png_get_rowbytes(png, info) != size_t(4) * width)
            pngNoMemory(png);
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
                    pngNoMemory(png);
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
    if (!rows.ok && t_fault.isEmpty())
        t_fault = QStringLiteral("its pixels cannot be read");
    return rows.ok ? rows.picture : QImage();
}

} // namespace

namespace {

// What a reading keeps of a picture it reads itself, rows of RGB32 on white given to it in any order (top to
// bottom when scaling down): the rows and columns of `part`, only some rows of the whole picture, or the
// whole picture scaled down.
class KeptRows {
public:
    KeptRows(QSize size, QRect part, const QList<bool>& onlyRows, QSize scaledTo)
        : m_size(size), m_part(part), m_onlyRows(onlyRows), m_scaledTo(scaledTo) {
        if (m_scaledTo.isValid() || !m_onlyRows.isEmpty())
            m_part = QRect(QPoint(0, 0), size);
    }

    bool start() {
        if (m_scaledTo.isValid())
            return m_scaler.start(m_size, m_scaledTo);
        // Only some rows of the whole picture: the others take no memory.
        m_picture =
            m_onlyRows.isEmpty() ? QImage(m_part.size(), QImage::Format_RGB32) : sparseImage(m_part.size());
        return !m_picture.isNull();
    }
    const QRect& part() const { return m_part; }
    bool scaling() const { return m_scaledTo.isValid(); }
    bool wanted(int y) const {
        return y >= m_part.top() && y <= m_part.bottom() && (m_onlyRows.isEmpty() || m_onlyRows.at(y));
    }
    // Row `y` of the picture, from the part's left column: as many pixels as the part is wide.
    void put(int y, const QRgb* pixels) {
        if (m_scaledTo.isValid())
            m_scaler.add(y, pixels);
        else
            std::memcpy(m_picture.scanLine(y - m_part.top()), pixels, size_t(4) * m_part.width());
    }
    QImage picture() const { return m_scaledTo.isValid() ? m_scaler.picture : m_picture; }

private:
    QSize m_size;
    QRect m_part;
    QList<bool> m_onlyRows;
    QSize m_scaledTo;
    QImage m_picture;
    RowScaler m_scaler;
};

// What a picture read by us gives: the picture, or null when it is refused; none when it is left to Qt's
// reader (a file our readers do not know how Qt's reader gives it).
using OwnReading = std::optional<QImage>;

// The colour of each palette index of a picture as Qt's reader gives it on white: the picture made of
// the file's own headers around a row of each index in turn, read by Qt's reader.
QList<QRgb> coloursOf(const QByteArray& file, const char* format, int count) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QImage row;
    if (!reader.read(&row) || row.width() < count || row.height() != 1)
        return {};
    row = onWhite(row);
    if (row.isNull())
        return {};
    const auto* pixels = reinterpret_cast<const QRgb*>(row.constScanLine(0));
    return QList<QRgb>(pixels, pixels + count);
}

// A JPEG read scanline by scanline with libjpeg, the library Qt's reader decodes it with, told the same: the
// exact integer transform and smooth upsampling (its defaults, which Qt keeps at its default quality), grey
// and RGB as they are, CMYK (stored inverted, as Adobe's programs write it) as Qt's reader turns it to RGB.
// The file's end is read as an end of the picture, as Qt's reader does: what follows decodes as grey.
struct JpegSource {
    jpeg_source_mgr manager;
    QIODevice* device;
    JOCTET buffer[4096];
};
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

boolean jpegFill(j_decompress_ptr info) {
    auto* source = reinterpret_cast<JpegSource*>(info->src);
    qint64 got = source->device->read(reinterpret_cast<char*>(source->buffer), sizeof source->buffer);
    if (got <= 0) {
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = size_t(got);
    return TRUE;
}
void jpegSkip(j_decompress_ptr info, long bytes) {
    jpeg_source_mgr* source = info->src;
    while (bytes > long(source->bytes_in_buffer)) {
        bytes -= long(source->bytes_in_buffer);
        jpegFill(info);
    }
    if (bytes > 0) {
        source->next_input_byte += bytes;
        source->bytes_in_buffer -= size_t(bytes);
    }
}
void jpegNothing(j_decompress_ptr) {}
[[noreturn]] void jpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}
void jpegMessage(j_common_ptr) {}

// Reads the JPEG of `info` (its header read) into `keep`, no further than its last row wanted; false when it
// is left to Qt's reader. (No object that needs its destructor lives in this function: an error jumps out
// of libjpeg back to the caller's setjmp.)
bool readJpegRows(jpeg_decompress_struct& info, QSize extent, KeptRows& keep) {
    if (int(info.image_width) != extent.width() || int(info.image_height) != extent.height())
        return false;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    if (info.num_components == 1)
        info.out_color_space = JCS_GRAYSCALE;
    else if (info.num_components == 3)
        info.out_color_space = JCS_RGB;
    else if (info.num_components == 4 && cmyk)
        info.out_color_space = JCS_CMYK;
    else
        return false;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width), components = info.output_components;
    JSAMPARRAY line = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                JDIMENSION(width * components), 1);
    const QRect& part = keep.part();
    auto* pixels = static_cast<QRgb*>((*info.mem->alloc_large)(reinterpret_cast<j_common_ptr>(&info),
                                                               JPOOL_IMAGE, sizeof(QRgb) * size_t(width)));
    if (!keep.start())
        jpegError(reinterpret_cast<j_common_ptr>(&info));
    int last = part.bottom();
    while (last >= part.top() && !keep.wanted(last))
        --last;
    while (int(info.output_scanline) <= last) {
        const int y = int(info.output_scanline);
        jpeg_read_scanlines(&info, line, 1);
        if (!keep.wanted(y))
            continue;
        const JSAMPLE* in = line[0] + part.left() * components;
        for (int x = 0; x < part.width(); ++x, in += components) {
            if (components == 1)
                pixels[x] = qRgb(in[0], in[0], in[0]);
            else if (components == 3)
                pixels[x] = qRgb(in[0], in[1], in[2]);
            else
                pixels[x] = qRgb(in[3] * in[0] / 255, in[3] * in[1] / 255, in[3] * in[2] / 255);
        }
        keep.put(y, pixels);
    }
    jpeg_abort_decompress(&info);
    return true;
}

// The JPEG at `start` of `device` as `keep` wants it, not scaled down and not turned.
OwnReading readJpeg(QIODevice& device, qint64 start, QSize extent, KeptRows& keep) {
    if (!device.seek(start))
        return QImage();
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegSource source;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegError;
    errors.manager.output_message = jpegMessage;
    volatile int read = -1; // -1: left to Qt's reader, 0: failed, 1: read
    jpeg_create_decompress(&info);
    source.device = &device;
    source.manager.init_source = jpegNothing;
    source.manager.fill_input_buffer = jpegFill;
    source.manager.skip_input_data = jpegSkip;
    source.manager.resync_to_restart = jpeg_resync_to_restart;
    source.manager.term_source = jpegNothing;
    source.manager.bytes_in_buffer = 0;
    source.manager.next_input_byte = nullptr;
    info.src = &source.manager;
    if (setjmp(errors.jump) == 0) {
        jpeg_read_header(&info, TRUE);
        read = readJpegRows(info, extent, keep) ? 1 : -1;
    } else {
        read = 0;
    }
    jpeg_destroy_decompress(&info);
    if (read < 0) {
        device.seek(start);
        return std::nullopt;
    }
    if (read == 0) {
        refuse(QStringLiteral("its pixels cannot be read"));
        return QImage();
    }
    return keep.picture();
}

// Bytes of a device read one at a time, through a buffer.
class ByteStream {
public:
    explicit ByteStream(QIODevice& device) : m_device(device) {}
    bool get(uchar& b) {
        if (m_at == m_buffer.size()) {
            m_buffer = m_device.read(64 * 1024);
            m_at = 0;
            if (m_buffer.isEmpty())
                return false;
        }
        b = uchar(m_buffer[m_at++]);
        return true;
    }

private:
    QIODevice& m_device;
    QByteArray m_buffer;
    qsizetype m_at = 0;
};

// Palette indexes of the kept rows of a picture, for the columns of the part: a picture read index by
// index (run-length encoded bitmaps, GIFs) holds only these until its data has been read to its end.
class IndexRows {
public:
    bool start(const KeptRows& keep, int height) {
        m_left = keep.part().left();
        m_width = keep.part().width();
        m_slotOf.fill(-1, height);
        int kept = 0;
        for (int y = 0; y < height; ++y)
            if (keep.wanted(y))
                m_slotOf[y] = kept++;
        m_indexes = QByteArray();
        m_indexes.resize(qsizetype(kept) * m_width, '\0');
        return m_indexes.size() == qsizetype(kept) * m_width;
    }
    // Index `run` pixels from (x, y) on, all within the row.
    void set(int x, int y, int run, uchar index) {
        uchar* row = rowAt(y);
        const int from = qMax(x, m_left), to = qMin(x + run, m_left + m_width);
        if (row && from < to)
            std::memset(row + (from - m_left), index, size_t(to - from));
    }
    uchar* rowAt(int y) {
        const int slot = m_slotOf.at(y);
        return slot < 0 ? nullptr : reinterpret_cast<uchar*>(m_indexes.data()) + qsizetype(slot) * m_width;
    }
    int left() const { return m_left; }
    int width() const { return m_width; }
    // The kept rows given to `keep`, top to bottom: an index's colour from `colours`, and `outside` for the
    // pixels outside `frame`.
    bool give(KeptRows& keep, const QList<QRgb>& colours, QRect frame, QRgb outside) {
        QList<QRgb> line(m_width);
        for (int y = 0; y < m_slotOf.size(); ++y) {
            const uchar* row = rowAt(y);
            if (!row)
                continue;
            for (int i = 0; i < m_width; ++i) {
                const int x = m_left + i;
                line[i] = frame.contains(x, y) ? colours.value(row[i], outside) : outside;
            }
            keep.put(y, line.constData());
        }
        return true;
    }

private:
    int m_left = 0;
    int m_width = 0;
    QList<int> m_slotOf;
    QByteArray m_indexes;
};

// A bitmap's headers, as far as reading it by parts needs them.
struct Bitmap {
    qint64 headerBytes = 0;
    qint64 offset = 0; // of the pixels, from the start of the file
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = 0;
    qint64 rowBytes = 0; // uncompressed
};

bool readBitmapHeader(const QByteArray& head, Bitmap& b) {
    if (head.size() < 26)
        return false;
    b.headerBytes = u32(head, 14);
    b.offset = u32(head, 10);
    if (b.headerBytes == 12) {
        b.width = u16(head, 18);
        b.height = u16(head, 20);
        b.bits = u16(head, 24);
        if (b.width == 0 || b.height == 0 || b.height >= 0x8000)
            return false;
    } else if (isLongBitmapHeader(b.headerBytes) && b.headerBytes != 64) { // 64: OS/2's, left to Qt
        if (head.size() < 54)
            return false;
        const qint32 width = qint32(u32(head, 18)), height = qint32(u32(head, 22));
        if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
            return false;
        b.width = width;
        b.topDown = height < 0;
        b.height = qAbs(height);
        b.bits = u16(head, 28);
        b.compression = u32(head, 30);
    } else {
        return false;
    }
    // The pixels follow the headers and colours, which the start of the file read holds.
    if (b.offset < 14 + b.headerBytes || b.offset > head.size())
        return false;
    b.rowBytes = (qint64(b.width) * b.bits + 31) / 32 * 4;
    switch (b.compression) {
    case 0: // plain
    case 3: // bit fields
        return b.bits == 1 || b.bits == 4 || b.bits == 8 || b.bits == 16 || b.bits == 24 || b.bits == 32;
    case 1:
        return b.bits == 8 && !b.topDown;
    case 2:
        return b.bits == 4 && !b.topDown;
    default:
        return false;
    }
}

// The bitmap of `rows` rows (`width` wide, stored `compression`) made of the headers and colours of the
// bitmap `head` around `pixels`.
QByteArray bitmapAround(const QByteArray& head, const Bitmap& b, int width, int rows, quint32 compression,
                        const QByteArray& pixels) {
    QByteArray file = head.left(b.offset) + pixels;
    auto put32 = [&](qsizetype at, quint32 v) { qToLittleEndian<quint32>(v, file.data() + at); };
    put32(2, quint32(file.size()));
    if (b.headerBytes == 12) {
        qToLittleEndian<quint16>(quint16(width), file.data() + 18);
        qToLittleEndian<quint16>(quint16(rows), file.data() + 20);
    } else {
        put32(18, quint32(width));
        put32(22, quint32(b.topDown ? -rows : rows));
        put32(30, compression);
        put32(34, quint32(pixels.size()));
    }
    return file;
}

// A plain bitmap: strips of the rows kept, each read from the file alone and decoded by Qt's reader in a
// bitmap of their own.
OwnReading readPlainBitmap(QIODevice& device, qint64 start, const QByteArray& head, const Bitmap& b,
                           KeptRows& keep) {
    const int strip = int(qMax<qint64>(1, 256 * 1024 / (qint64(4) * b.width)));
    for (int y = 0; y < b.height;) {
        if (!keep.wanted(y)) {
            ++y;
            continue;
        }
        int count = 1;
        while (count < strip && y + count < b.height && keep.wanted(y + count))
            ++count;
        const qint64 fileRow = b.topDown ? y : b.height - y - count;
        if (!device.seek(start + b.offset + fileRow * b.rowBytes))
            return QImage();
        const QByteArray pixels = device.read(count * b.rowBytes);
        if (pixels.size() != count * b.rowBytes)
            return QImage();
        QBuffer buffer;
        buffer.setData(bitmapAround(head, b, b.width, count, b.compression, pixels));
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        QImage rows;
        if (!reader.read(&rows) || rows.size() != QSize(b.width, count))
            return std::nullopt;
        rows = onWhite(rows);
        if (rows.isNull())
            return QImage();
        for (int i = 0; i < count; ++i)
            keep.put(y + i, reinterpret_cast<const QRgb*>(rows.constScanLine(i)) + keep.part().left());
        y += count;
    }
    return keep.picture();
}

// A run-length encoded bitmap (8 or 4 bits a pixel), its runs decoded as Qt's reader decodes them, the rows
// stored from the bottom up. Pixels that no run reaches (skipped by a jump or the end of a row or of the
// bitmap) take the first colour: Qt's reader leaves them as its memory held them, which is zeros for a
// large picture. A run or jump reaching past its row, which Qt's reader lets spill into another row or
// moves back, leaves the bitmap to Qt's reader.
OwnReading readRleBitmap(QIODevice& device, qint64 start, const QByteArray& head, const Bitmap& b,
                         KeptRows& keep) {
    const bool four = b.compression == 2;
    const int count = four ? 16 : 256;
    QByteArray indexes;
    for (int i = 0; i < count; i += four ? 2 : 1)
        indexes.append(char(four ? (i << 4) | (i + 1) : i));
    const QList<QRgb> colours = coloursOf(bitmapAround(head, b, count, 1, 0, indexes), "bmp", count);
    IndexRows rows;
    if (colours.size() != count || !rows.start(keep, b.height))
        return std::nullopt;
    if (!device.seek(start + b.offset))
        return QImage();
    ByteStream in(device);
    const int w = b.width, h = b.height;
    int x = 0, y = 0; // y counted from the bottom
    auto at = [&] { return h - 1 - y; };
    uchar n, c;
    while (y < h) {
        if (!in.get(n))
            break;
        if (n != 0) { // a run of one index, or of two nibbles in turn
            if (!in.get(c) || x + n > w)
                return std::nullopt;
            if (four) {
                for (int i = 0; i < n; ++i)
                    rows.set(x + i, at(), 1, i % 2 ? c & 0x0F : c >> 4);
            } else {
                rows.set(x, at(), n, c);
            }
            x += n;
            continue;
        }
        if (!in.get(c) || c == 1) // the end of the bitmap
            break;
        if (c == 0) { // the end of the row
            x = 0;
            ++y;
        } else if (c == 2) { // a jump
            uchar dx, dy;
            if (!in.get(dx) || !in.get(dy) || x + dx >= w || y + dy >= h)
                return std::nullopt;
            x += dx;
            y += dy;
        } else { // indexes as they are, padded to an even number of bytes
            if (x + c > w)
                return std::nullopt;
            const int bytes = four ? (c + 1) / 2 : c;
            for (int i = 0; i < bytes; ++i) {
                uchar v;
                if (!in.get(v))
                    return std::nullopt;
                if (four) {
                    rows.set(x + 2 * i, at(), 1, v >> 4);
                    if (2 * i + 1 < c)
                        rows.set(x + 2 * i + 1, at(), 1, v & 0x0F);
                } else {
                    rows.set(x + i, at(), 1, v);
                }
            }
            if (bytes % 2 && !in.get(n))
                return std::nullopt;
            x += c;
        }
    }
    if (!keep.start() || !rows.give(keep, colours, QRect(0, 0, w, h), colours.first()))
        return QImage();
    return keep.picture();
}

OwnReading readBitmap(QIODevice& device, qint64 start, KeptRows& keep) {
    if (!device.seek(start))
        return QImage();
    const QByteArray head = device.peek(HeadBytes);
    Bitmap b;
    if (!readBitmapHeader(head, b))
        return std::nullopt;
    if (b.compression == 1 || b.compression == 2)
        return readRleBitmap(device, start, head, b, keep);
    if (!keep.start())
        return QImage();
    return readPlainBitmap(device, start, head, b, keep);
}

// The GIF's first image, decoded code by code (LZW) as Qt's reader decodes it, onto its logical screen.
// The screen around the image shows the colour Qt's reader gives it (the background colour, or none). A
// file whose image does not lie within its screen, or whose codes do not give each of its pixels exactly
// once (Qt's reader shows rows it has not decoded in ways of its own), is left to Qt's reader.
OwnReading readGif(QIODevice& device, qint64 start, QSize screen, KeptRows& keep) {
    if (!device.seek(start))
        return QImage();
    ByteStream in(device);
    QByteArray headers; // up to the image's own colours
    auto take = [&](int bytes) {
        for (int i = 0; i < bytes; ++i) {
            uchar b;
            if (!in.get(b))
                return false;
            headers.append(char(b));
        }
        return true;
    };
    if (!take(13) || !headers.startsWith("GIF") || u16(headers, 6) != screen.width() ||
        u16(headers, 8) != screen.height())
        return std::nullopt;
    if ((uchar(headers[10]) & 0x80) && !take(3 << ((uchar(headers[10]) & 7) + 1)))
        return std::nullopt;
    qsizetype descriptor = -1;
    while (descriptor < 0) {
        if (!take(1) || headers.size() > 1024 * 1024)
            return std::nullopt;
        const uchar kind = uchar(headers.back());
        if (kind == ',') {
            descriptor = headers.size() - 1;
            if (!take(9))
                return std::nullopt;
        } else if (kind == '!') {
            if (!take(1))
                return std::nullopt;
            for (;;) {
                if (!take(1))
                    return std::nullopt;
                const int length = uchar(headers.back());
                if (length == 0)
                    break;
                if (!take(length))
                    return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    const QRect frame(u16(headers, descriptor + 1), u16(headers, descriptor + 3),
                      u16(headers, descriptor + 5), u16(headers, descriptor + 7));
    const uchar flags = uchar(headers[descriptor + 9]);
    const bool interlaced = flags & 0x40;
    // An interlaced image of up to 4 rows, whose second pass would start below it, Qt's reader places
    // rows of its own way.
    if (frame.isEmpty() || !QRect(QPoint(0, 0), screen).contains(frame) ||
        (interlaced && frame.height() <= 4))
        return std::nullopt;
    if ((flags & 0x80) && !take(3 << ((flags & 7) + 1)))
        return std::nullopt;
    uchar minimum;
    if (!in.get(minimum) || minimum < 2 || minimum > 8)
        return std::nullopt;

    // The colours: the same headers around an image of a row of each index in turn, beside one pixel of
    // the screen.
    QByteArray probe = headers;
    qToLittleEndian<quint16>(257, probe.data() + 6);
    qToLittleEndian<quint16>(1, probe.data() + 8);
    qToLittleEndian<quint16>(0, probe.data() + descriptor + 1);
    qToLittleEndian<quint16>(0, probe.data() + descriptor + 3);
    qToLittleEndian<quint16>(256, probe.data() + descriptor + 5);
    qToLittleEndian<quint16>(1, probe.data() + descriptor + 7);
    probe[descriptor + 9] = char(flags & ~0x40);
    UncompressedGifCodes codes;
    for (int i = 0; i < 256; ++i)
        codes.add(i);
    probe += codes.finish();
    probe.append(';');
    QList<QRgb> colours = coloursOf(probe, "gif", 257);
    if (colours.size() != 257)
        return std::nullopt;
    const QRgb outside = colours.takeLast();
    // The rows of a plain image are kept as they come; an interlaced one's indexes wait for the end of the
    // data, for the rows kept.
    const bool streaming = !interlaced;
    IndexRows rows;
    QList<QRgb> screenRow;
    QByteArray line;
    auto keepRow = [&](int y) {
        if (keep.wanted(y))
            keep.put(y, screenRow.constData() + keep.part().left());
    };
    if (streaming) {
        if (!keep.start())
            return QImage();
        screenRow.fill(outside, screen.width());
        line.resize(frame.width());
        for (int y = 0; y < frame.top(); ++y)
            keepRow(y);
    } else if (!rows.start(keep, screen.height())) {
        return QImage();
    }

    // The codes, from sub-blocks.
    int blockLeft = 0;
    bool blocksEnded = false;
    auto nextByte = [&](uchar& b) {
        while (blockLeft == 0) {
            uchar length;
            if (blocksEnded || !in.get(length) || length == 0) {
                blocksEnded = true;
                return false;
            }
            blockLeft = length;
        }
        --blockLeft;
        return in.get(b);
    };
    const int clear = 1 << minimum, end = clear + 1;
    constexpr int MaxCodes = 4096;
    std::vector<quint16> prefix(MaxCodes), length(MaxCodes);
    std::vector<uchar> suffix(MaxCodes), first(MaxCodes), string(MaxCodes);
    for (int i = 0; i < clear; ++i) {
        suffix[i] = uchar(i);
        first[i] = uchar(i);
        length[i] = 1;
    }
    int width = minimum + 1, next = end + 1, previous = -1;
    quint32 acc = 0;
    int held = 0;
    const qint64 pixels = qint64(frame.width()) * frame.height();
    qint64 done = 0;
    // The row of the frame that the stream's row `s` is, four passes for an interlaced one.
    auto frameRow = [&](int s) {
        if (!interlaced)
            return s;
        const int h = frame.height();
        const int pass1 = (h + 7) / 8, pass2 = (h + 3) / 8, pass3 = (h + 1) / 4;
        if (s < pass1)
            return 8 * s;
        s -= pass1;
        if (s < pass2)
            return 8 * s + 4;
        s -= pass2;
        if (s < pass3)
            return 4 * s + 2;
        return 2 * (s - pass3) + 1;
    };
    // The frame's columns kept, where the target row holds its first.
    const int keptFrom = streaming ? 0 : rows.left() - frame.left();
    const int keptTo = streaming ? frame.width() : keptFrom + rows.width();
    int fx = 0, streamRow = 0;
    uchar* target = streaming ? reinterpret_cast<uchar*>(line.data()) : rows.rowAt(frame.top() + frameRow(0));
    for (;;) {
        while (held < width) {
            uchar b;
            if (!nextByte(b))
                break;
            acc |= quint32(b) << held;
            held += 8;
        }
        if (held < width)
            break; // the data ends
        const int code = int(acc & ((1u << width) - 1));
        acc >>= width;
        held -= width;
        if (code == clear) {
            width = minimum + 1;
            next = end + 1;
            previous = -1;
            continue;
        }
        if (code == end)
            break;
        if (previous < 0) {
            if (code >= clear)
                return std::nullopt;
        } else {
            if (code > next || next >= MaxCodes)
                return std::nullopt;
            prefix[next] = quint16(previous);
            suffix[next] = first[code == next ? previous : code];
            first[next] = first[previous];
            length[next] = quint16(length[previous] + 1);
            ++next;
            if (next == (1 << width) && width < 12)
                ++width;
        }
        previous = code;
        const int n = length[code];
        if (done + n > pixels)
            return std::nullopt;
        uchar* from = string.data() + n;
        for (int e = code; from != string.data(); e = prefix[e])
            *--from = suffix[e];
        for (int left = n; left > 0;) {
            const int take = qMin(left, frame.width() - fx);
            const int a = qMax(fx, keptFrom), z = qMin(fx + take, keptTo);
            if (target && a < z)
                std::memcpy(target + (a - keptFrom), from + (a - fx), size_t(z - a));
            fx += take;
            from += take;
            left -= take;
            if (fx < frame.width())
                continue;
            fx = 0;
            if (streaming && keep.wanted(frame.top() + streamRow)) {
                for (int x = 0; x < frame.width(); ++x)
                    screenRow[frame.left() + x] = colours.value(uchar(line[x]), outside);
                keepRow(frame.top() + streamRow);
            }
            if (++streamRow < frame.height() && !streaming)
                target = rows.rowAt(frame.top() + frameRow(streamRow));
        }
        done += n;
    }
    if (done != pixels)
        return std::nullopt;
    if (streaming) {
        screenRow.fill(outside);
        for (int y = frame.bottom() + 1; y < screen.height(); ++y)
            keepRow(y);
        return keep.picture();
    }
    if (!keep.start() || !rows.give(keep, colours, frame, outside))
        return QImage();
    return keep.picture();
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

QImage sparseImage(QSize size, QImage::Format format) {
    struct Mapping {
        void* memory;
        size_t bytes;
    };
    const qsizetype rowBytes = qsizetype(size.width()) * 4;
    const size_t bytes = size_t(rowBytes) * size_t(size.height());
    if (size.isEmpty())
        return {};
    void* memory =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (memory == MAP_FAILED)
        return {};
    auto* mapping = new (std::nothrow) Mapping{memory, bytes};
    if (!mapping) {
        ::munmap(memory, bytes);
        return {};
    }
    return QImage(
        static_cast<uchar*>(memory), size.width(), size.height(), rowBytes, format,
        [](void* info) {
            const auto* m = static_cast<Mapping*>(info);
            ::munmap(m->memory, m->bytes);
            delete m;
        },
        mapping);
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

// The format of a picture that begins with `head`, for the formats whose first bytes tell them apart from
// every other (as Qt's reader of each tells its own); empty for the rest. Qt's reader, left to decide by the
// content, loads every image format plugin (and their libraries) to ask each whether it knows the picture;
// told the format, only that format's reader.
QByteArray formatOfHead(const QByteArray& head) {
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("BM"))
        return "bmp";
    return {};
}

// Reads the headers of the picture at the device's position and tells the reader how to read it; false for
// what is no picture or is refused before anything is decoded.
bool prepare(QIODevice& device, int maxSide, Reading& r) {
    t_fault.clear();
    r.start = device.pos();
    const qint64 bytes = device.size() - r.start;
    // The readers move through the device as they look at it: the headers we read ourselves come first.
    const QByteArray head = device.peek(HeadBytes);
    // Before Qt's reader looks at the header, which reads the chunks before the pixels.
    if (head.startsWith("\x89PNG\r\n\x1a\n") && !pngChunksFitTheFile(device, r.start, bytes))
        return false;
    // A GIF is drawn onto a canvas of its logical screen, which its reader makes whole whatever the image's
    // own size, and as long as the image reaches on a side the screen gives as 0: a screen with no side,
    // or more pixels than the file could hold, is refused before the reader sets the canvas aside.
    const bool gif = head.startsWith("GIF8") && head.size() >= 10;
    const qint64 screenWidth = gif ? u16(head, 6) : 0, screenHeight = gif ? u16(head, 8) : 0;
    if (gif &&
        (screenWidth == 0 || screenHeight == 0 || screenWidth * screenHeight > bytes * pixelsPerByte("gif")))
        return refuse(tooLarge(screenWidth, screenHeight));
    QImageReader& reader = r.reader;
    if (const QByteArray told = formatOfHead(head); !told.isEmpty()) {
        reader.setFormat(told);
        reader.setAutoDetectImageFormat(false);
    } else {
        reader.setDecideFormatFromContent(true);
    }
    r.format = reader.format();
    if (r.format.isEmpty())
        return refuse(QStringLiteral("not a picture"));
    const int count = reader.imageCount();
    if ((r.format == "ico" || r.format == "cur") && count > 1 &&
        !reader.jumpToImage(largestIcon(head, count)))
        return refuse(QStringLiteral("its images cannot be read"));
    // A bitmap stored top-down gives its height as a negative number; its size is the same either way.
    const QSize claimed = reader.size();
    r.extent = QSize(qAbs(claimed.width()), qAbs(claimed.height()));
    if (r.extent.isEmpty())
        return refuse(claimed.isValid() ? tooLarge(r.extent.width(), r.extent.height())
                                        : QStringLiteral("not a picture"));
    qint64 pixels = qint64(r.extent.width()) * r.extent.height();
    if (r.format == "gif")
        pixels = std::max(pixels, screenWidth * screenHeight);
    r.size = readingSize(r.extent, maxSide);
    if (r.format == "bmp" && !bitmapHoldsItsData(head, bytes))
        return refuse(QStringLiteral("ends before its pixels"));
    if (r.format != "bmp" && pixels > bytes * pixelsPerByte(r.format))
        return refuse(tooLarge(r.extent.width(), r.extent.height()));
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

QString readingFault() {
    return t_fault;
}

QSize readSize(QIODevice& device, int maxSide) {
    Reading r(device);
    return prepare(device, maxSide, r) ? r.whole.size() : QSize();
}

namespace {

// The picture read by our own readers, which keep only what `keep` wants: a bitmap or a GIF that is not
// scaled down (none for another picture, and for a file they leave to Qt's reader).
OwnReading readOwn(QIODevice& device, const Reading& r, KeptRows& keep) {
    if (r.size != r.extent || r.reader.transformation() != QImageIOHandler::TransformationNone)
        return std::nullopt;
    if (r.format == "bmp")
        return readBitmap(device, r.start, keep);
    if (r.format == "gif")
        return readGif(device, r.start, r.extent, keep);
    return std::nullopt;
}

// The picture, or its part, read by Qt's reader.
QImage readWithQt(QIODevice& device, int maxSide, QRect part);

} // namespace

QImage readImageRows(QIODevice& device, int maxSide, const QList<bool>& rows) {
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    if (rows.size() == r.whole.height()) {
        KeptRows keep(r.extent, r.whole, rows, QSize());
        if (const OwnReading own = readOwn(device, r, keep))
            return *own;
        // A JPEG is read scanline by scanline, keeping only the rows wanted (whole when turned).
        if (r.format == "jpeg" && r.size == r.extent &&
            r.reader.transformation() == QImageIOHandler::TransformationNone)
            if (const OwnReading own = readJpeg(device, r.start, r.extent, keep))
                return *own;
    }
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
    if (size.isValid() && size.width() < r.whole.width() && size.height() < r.whole.height()) {
        KeptRows keep(r.extent, r.whole, {}, size);
        if (const OwnReading own = readOwn(device, r, keep))
            return *own;
        if (r.format == "jpeg" && r.size == r.extent &&
            r.reader.transformation() == QImageIOHandler::TransformationNone)
            if (const OwnReading own = readJpeg(device, r.start, r.extent, keep))
                return *own;
    }
    device.seek(r.start);
    return readImage(device, maxSide);
}

QImage readImageAtMost(QIODevice& device, int maxSide, int side) {
    const qint64 start = device.pos();
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    const QSize smaller = readingSize(r.whole.size(), side);
    device.seek(start);
    if (smaller == r.whole.size())
        return readImage(device, maxSide);
    // Our readers scale a picture down row by row; Qt's reader is told the size (a JPEG is then decoded at
    // a fraction of its size), or scales what it decoded.
    const bool byRows = (r.format == "png" || r.format == "bmp" || r.format == "gif") && r.size == r.extent &&
                        r.reader.transformation() == QImageIOHandler::TransformationNone;
    QImage image =
        byRows ? readImageScaled(device, maxSide, smaller) : readImage(device, qMin(maxSide, side));
    if (!image.isNull() && image.size() != smaller)
        image = image.scaled(smaller, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage readImage(QIODevice& device, int maxSide, QRect part) {
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    const QRect keep = part.isNull() ? r.whole : part & r.whole;
    if (keep.isEmpty())
        return {};
    const bool turned = r.reader.transformation() != QImageIOHandler::TransformationNone;
    // A PNG that is not scaled down is read row by row, keeping only the part that is wanted; so are
    // bitmaps and GIFs.
    if (r.format == "png" && r.size == r.extent && !turned)
        return readPng(device, r.start, keep);
    KeptRows rows(r.extent, keep, {}, QSize());
    if (const OwnReading own = readOwn(device, r, rows))
        return *own;
    device.seek(r.start);
    return readWithQt(device, maxSide, part);
}

namespace {

QImage readWithQt(QIODevice& device, int maxSide, QRect part) {
    Reading r(device);
    if (!prepare(device, maxSide, r))
        return {};
    QImageReader& reader = r.reader;
    const QRect keep = part.isNull() ? r.whole : part & r.whole;
    if (keep.isEmpty())
        return {};
    const bool turned = reader.transformation() != QImageIOHandler::TransformationNone;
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
    if (!reader.read(&image) || image.isNull()) {
        refuse(device.atEnd() ? QStringLiteral("ends before its pixels")
                              : QStringLiteral("its pixels cannot be read"));
        return {};
    }
    completeColours(image);
    // A reader that misjudged the size before decoding: the picture still comes no larger than allowed.
    const QSize decoded = readingSize(image.size(), maxSide);
    if (decoded != image.size())
        image = image.scaled(decoded, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // What came is the part, or the whole picture the part is cut from (null when no memory was left).
    if (image.isNull() || image.size() == keep.size())
        return image;
    return image.copy(keep);
}

} // namespace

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
