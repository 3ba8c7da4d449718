// Loading the user's picture files: every format the picture dialogs offer, decided by content; large
// pictures read scaled down; decompression bombs refused before decoding; metafiles drawn shape by shape.
#include "core/common/testfiles.h"
#include "core/common/testpictures.h"

#include "core/platform/pictures/imagereading.h"
#include "core/platform/pictures/picturefile.h"
#include "core/platform/system/sanitizer.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kvr;
using namespace testsupport;

namespace {

constexpr QRgb Red = 0xffff0000u;
constexpr QRgb Green = 0xff00ff00u;
constexpr QRgb Blue = 0xff0000ffu;
constexpr QRgb Yellow = 0xffffff00u;
constexpr QRgb Magenta = 0xffff00ffu;
constexpr QRgb Black = 0xff000000u;
constexpr QRgb White = 0xffffffffu;

// A 24-bit bitmap of 2x3 pixels whose top row is red and the rest blue, stored top-down (negative height)
// or bottom-up.
QByteArray bitmap(bool topDown, int claimedWidth = 2, int claimedHeight = 3) {
    const int w = 2, h = 3, row = 8; // 6 bytes of pixels, padded to 8
    QByteArray b(54 + row * h, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(claimedWidth));
    put32(22, quint32(topDown ? -claimedHeight : claimedHeight));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(row * h));
    for (int y = 0; y < h; ++y) {
        const int stored = topDown ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            char* px = b.data() + 54 + stored * row + 3 * x;
            const bool red = y == 0;
            px[0] = red ? 0 : char(0xFF); // blue
            px[1] = 0;                    // green
            px[2] = red ? char(0xFF) : 0; // red
        }
    }
    return b;
}

// 16x8: the left half red, the right half blue (or, in grey, black and white).
QImage halves(QImage::Format format = QImage::Format_RGB32, QSize size = QSize(16, 8)) {
    QImage image(size, format);
    const bool grey = format == QImage::Format_Grayscale8;
    image.fill(grey ? Qt::white : Qt::blue);
    for (int y = 0; y < size.height(); ++y) {
        if (grey)
            memset(image.scanLine(y), 0, size.width() / 2);
        else
            for (int x = 0; x < size.width() / 2; ++x)
                image.setPixel(x, y, Red);
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

const QList<Run> HalfRedHalfBlue{{8, 0}, {8, 1}};

QByteArray rleHalves(int bits) {
    return rleBitmap(bits, 16, QList<QList<Run>>(8, HalfRedHalfBlue), {Red, Blue});
}

QByteArray gifHalves() {
    QList<int> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels << (x < 8 ? 0 : 1);
    return gif(QSize(16, 8), QSize(16, 8), pixels, {Red, Blue});
}

// A picture with detail everywhere, so that a pixel out of place shows.
QImage detailed(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255));
    return image;
}

// The same halves as a placeable metafile, 10 units to a pixel.
QByteArray metafileHalves(int unitsPerInch = 960) {
    MetafileWriter w(QRect(0, 0, 160, 80), unitsPerInch);
    w.windowOrigin(0, 0);
    w.windowExtent(160, 80);
    w.select(w.pen(5, 0, 0)); // no pen
    w.select(w.brush(0, Red));
    w.rectangle(QRect(0, 0, 80, 80));
    w.select(w.brush(0, Blue));
    w.rectangle(QRect(80, 0, 80, 80));
    return w.bytes();
}

// A JPEG whose frame claims `size`, with only the first bytes of its data.
QByteArray jpegClaiming(QSize size) {
    QByteArray jpeg = encoded(halves(), "jpg");
    for (qsizetype at = 2; at + 9 < jpeg.size();) {
        const quint8 marker = quint8(jpeg[at + 1]);
        const int length = qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (marker == 0xC0 || marker == 0xC2) {
            qToBigEndian<quint16>(quint16(size.height()), jpeg.data() + at + 5);
            qToBigEndian<quint16>(quint16(size.width()), jpeg.data() + at + 7);
        }
        if (marker == 0xDA)
            return jpeg.left(at + 2 + length + 16);
        at += 2 + length;
    }
    return {};
}

// A png whose header claims `size`, with the data of a picture of 16x8.
QByteArray pngClaiming(QSize size) {
    QByteArray png = encoded(halves(), "png");
    // The header chunk follows the 8-byte signature: length, "IHDR", width, height, ..., CRC.
    qToBigEndian<quint32>(quint32(size.width()), png.data() + 16);
    qToBigEndian<quint32>(quint32(size.height()), png.data() + 20);
    qToBigEndian<quint32>(pngCrc(png.mid(12, 17)), png.data() + 29);
    return png;
}

// A 1x1 png with a chunk of `type` after its header that claims `length` bytes but holds a few.
QByteArray pngWithChunkClaiming(const QByteArray& type, quint32 length) {
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Red);
    const QByteArray png = encoded(dot, "png");
    constexpr int AfterHeader = 8 + 25; // the signature and the header chunk
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(length, chunk.data());
    chunk += type + QByteArray("Comment\0text", 12);
    return png.left(AfterHeader) + chunk + png.mid(AfterHeader);
}

// A PNG's signature and chunks, each given as its type and data.
QByteArray pngOfChunks(const QList<QPair<QByteArray, QByteArray>>& chunks) {
    QByteArray bytes("\x89PNG\r\n\x1a\n");
    for (const auto& [type, data] : chunks)
        bytes += pngChunk(type, data);
    return bytes;
}

// `image` (ARGB32) as an interlaced 8-bit RGBA png: its pixels in the seven passes of Adam7.
QByteArray interlacedPng(const QImage& image) {
    static constexpr int Passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                         {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}; // x, y, dx, dy
    QByteArray raw;
    for (const auto& pass : Passes) {
        for (int y = pass[1]; y < image.height(); y += pass[3]) {
            if (pass[0] >= image.width())
                continue;
            raw.append('\0'); // no filter
            for (int x = pass[0]; x < image.width(); x += pass[2]) {
                const QRgb c = image.pixel(x, y);
                raw.append(char(qRed(c)))
                    .append(char(qGreen(c)))
                    .append(char(qBlue(c)))
                    .append(char(qAlpha(c)));
            }
        }
    }
    return png(image.size(), 8, 6, true, raw);
}

// A picture with detail and every alpha.
QImage translucent(QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(
                x, y, qRgba((x * 37) & 255, (y * 11) & 255, ((x ^ y) * 5) & 255, (x * 7 + y * 13) & 255));
    return image;
}

// What Qt's own reader gives, drawn on white as a card shows it.
// How a test JPEG is written with libjpeg.
struct JpegLayout {
    J_COLOR_SPACE colours = JCS_YCbCr; // JCS_GRAYSCALE, JCS_CMYK, JCS_YCCK
    int horizontal = 2, vertical = 2;  // the first component's sampling: 2 x 2 is 4:2:0, 1 x 1 4:4:4
    int restartRows = 0;               // a restart marker every so many rows of blocks
    bool progressive = false;
};

// `image` as a JPEG of `layout` at quality 90; CMYK from the RGB as Adobe's programs store it (inverted).
QByteArray jpegFile(const QImage& image, const JpegLayout& layout) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long bytes = 0;
    jpeg_mem_dest(&info, &out, &bytes);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    const bool grey = layout.colours == JCS_GRAYSCALE;
    const bool cmyk = layout.colours == JCS_CMYK || layout.colours == JCS_YCCK;
    info.input_components = grey ? 1 : cmyk ? 4 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, layout.colours);
    jpeg_set_quality(&info, 90, TRUE);
    info.comp_info[0].h_samp_factor = layout.horizontal;
    info.comp_info[0].v_samp_factor = layout.vertical;
    info.restart_in_rows = layout.restartRows;
    if (layout.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(image.width()) * 4);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            JSAMPLE* at = row.data() + size_t(x) * info.input_components;
            if (grey) {
                at[0] = JSAMPLE(qGray(p));
            } else if (cmyk) {
                const int k = 255 - std::max({qRed(p), qGreen(p), qBlue(p)}) / 2;
                at[0] = JSAMPLE(255 - qRed(p) / 2);
                at[1] = JSAMPLE(255 - qGreen(p) / 2);
                at[2] = JSAMPLE(255 - qBlue(p) / 2);
                at[3] = JSAMPLE(k);
            } else {
                at[0] = JSAMPLE(qRed(p));
                at[1] = JSAMPLE(qGreen(p));
                at[2] = JSAMPLE(qBlue(p));
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray file(reinterpret_cast<const char*>(out), qsizetype(bytes));
    std::free(out);
    return file;
}

// Qt's reader on white (before other helpers: a JPEG's rows are compared with it).
QImage qtOnWhite(const QByteArray& bytes) {
    const QImage image = QImage::fromData(bytes);
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter p(&flat);
    p.drawImage(0, 0, image);
    return flat;
}

// Runs `work` in a child process, its address space bounded to what it has plus `extraMb`; whether it ended
// within `seconds` (it is killed otherwise).
template <typename Work> bool endsInTime(Work work, qint64 extraMb, int seconds) {
    const pid_t child = fork();
    if (child == 0) {
        qint64 pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t bound = rlim_t(pages * sysconf(_SC_PAGESIZE) + extraMb * 1024 * 1024);
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
        work();
        _exit(0);
    }
    for (int tenths = 0; tenths < 10 * seconds; ++tenths) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return true;
        usleep(100 * 1000);
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return false;
}

// Bytes that look like noise, the same in every run.
QByteArray noise(qsizetype bytes, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray b(bytes, '\0');
    for (char& c : b)
        c = char(random.bounded(256));
    return b;
}

// A plain bitmap of `size` (top-down when the height is negative) of noise in every row.
QByteArray noisyBitmap(BitmapLayout layout) {
    const qsizetype rowBytes = (qsizetype(layout.size.width()) * layout.bits + 31) / 32 * 4;
    return bitmapFile(layout,
                      noise(rowBytes * layout.size.height(), quint32(layout.bits * 7 + layout.headerBytes)));
}

BitmapLayout bitmapLayout(int bits, QSize size, QList<QRgb> palette = {}, int headerBytes = 40) {
    BitmapLayout l;
    l.headerBytes = headerBytes;
    l.bits = bits;
    l.size = size;
    l.palette = palette;
    return l;
}

// `count` colours of every kind, some translucent.
QList<QRgb> colours(int count) {
    QList<QRgb> c;
    for (int i = 0; i < count; ++i)
        c.append(qRgb((i * 73) & 255, (i * 151) & 255, (i * 37 + 11) & 255));
    return c;
}

// Run-length encoded codes, with what they leave unwritten: the cursor followed as the codes move it (rows
// counted from the bottom).
struct RleCodes {
    int height = 0;
    QByteArray bytes;
    QList<QRect> written; // in rows from the top
    int x = 0, y = 0;
    void run(int count, int value) {
        bytes.append(char(count)).append(char(value));
        mark(count);
    }
    void absolute(const QByteArray& values, int count) {
        bytes.append('\0').append(char(count)).append(values);
        if (values.size() % 2)
            bytes.append('\0');
        mark(count);
    }
    void endOfLine() {
        bytes.append('\0').append('\0');
        x = 0;
        ++y;
    }
    void jump(int dx, int dy) {
        bytes.append('\0').append('\2').append(char(dx)).append(char(dy));
        x += dx;
        y += dy;
    }
    void endOfBitmap() { bytes.append('\0').append('\1'); }
    void mark(int count) {
        written.append(QRect(x, height - 1 - y, count, 1));
        x += count;
    }
};

struct Expect {
    QPoint at;
    QRgb colour;
};

bool near(QRgb a, QRgb b, int tolerance) {
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
           qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

void checkColours(const QImage& image, const QList<Expect>& expected, int tolerance = 0) {
    for (const Expect& e : expected) {
        const QRgb got = image.pixel(e.at);
        QVERIFY2(near(got, e.colour, tolerance), qPrintable(QStringLiteral("at (%1,%2): %3, expected %4")
                                                                .arg(e.at.x())
                                                                .arg(e.at.y())
                                                                .arg(got, 8, 16)
                                                                .arg(e.colour, 8, 16)));
    }
}

const QList<Expect> RedLeftBlueRight{{{1, 1}, Red}, {{6, 6}, Red}, {{9, 1}, Blue}, {{14, 6}, Blue}};

} // namespace

Q_DECLARE_METATYPE(QList<Expect>)

class TestPictureFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString write(const QString& name, const QByteArray& bytes) {
        return writeFile(m_dir.filePath(name), bytes);
    }

    // A transparent png of 8192x8192 pixels with a translucent blue square at its top-left, made once by a
    // child process of its own, so that this process stays small and has started no threads.
    // A grey picture longer than the program reads pictures, so read scaled down.
    QString largeGreyPng() {
        const QString path = m_dir.filePath("large grey.png");
        if (QFileInfo(path).size() > 0)
            return path;
        endsInTime(
            [&] {
                QImage picture(16384, 4096, QImage::Format_Grayscale8);
                picture.fill(200);
                for (int y = 0; y < 4096; y += 7)
                    picture.setPixel(y % 16384, y, 0);
                picture.save(path, "png");
            },
            4096, 120);
        return QFileInfo(path).size() > 0 ? path : QString();
    }

    QString largeTransparentPng() {
        const QString path = m_dir.filePath("large transparent.png");
        if (QFileInfo(path).size() > 0)
            return path;
        endsInTime(
            [&] {
                QImage picture(8192, 8192, QImage::Format_ARGB32);
                picture.fill(Qt::transparent);
                for (int y = 0; y < 64; ++y)
                    for (int x = 0; x < 64; ++x)
                        picture.setPixel(x, y, qRgba(0, 0, 255, 128));
                picture.save(path, "png");
            },
            4096, 120);
        return QFileInfo(path).size() > 0 ? path : QString();
    }

    // A bitmap or GIF as large as a card's largest pictures, a 64x64 square of blue at its top-left and red
    // around, made once by a child process of its own (as largeTransparentPng).
    QString largeIndexedPicture(const QString& kind) {
        const QString path = m_dir.filePath("large " + kind);
        if (QFileInfo(path).size() > 0)
            return path;
        endsInTime(
            [&] {
                if (kind == "bmp") {
                    const int side = 8192, rowBytes = side / 2; // 4 bits a pixel
                    QByteArray pixels(qsizetype(rowBytes) * side, '\0');
                    for (int y = side - 64; y < side; ++y) // the top rows come last
                        std::memset(pixels.data() + qsizetype(y) * rowBytes, 0x11, 32);
                    BitmapLayout layout;
                    layout.bits = 4;
                    layout.size = QSize(side, side);
                    layout.palette = {Red, Blue};
                    writeFile(path, bitmapFile(layout, pixels));
                } else if (kind == "rle") {
                    QList<Run> plain, square{{64, 1}};
                    for (int x = 0; x < 8192; x += 255)
                        plain.append({qMin(255, 8192 - x), 0});
                    for (int x = 64; x < 8192; x += 255)
                        square.append({qMin(255, 8192 - x), 0});
                    QList<QList<Run>> rows(8192, plain);
                    for (int y = 0; y < 64; ++y)
                        rows[y] = square;
                    writeFile(path, rleBitmap(8, 8192, rows, {Red, Blue}));
                } else {
                    const int side = 4096;
                    QList<int> pixels(qsizetype(side) * side, 0);
                    for (int y = 0; y < 64; ++y)
                        for (int x = 0; x < 64; ++x)
                            pixels[qsizetype(y) * side + x] = 1;
                    GifLayout layout;
                    layout.screen = QSize(side, side);
                    layout.frame = QRect(0, 0, side, side);
                    layout.globalPalette = {Red, Blue};
                    writeFile(path, gifFile(layout, pixels));
                }
            },
            4096, 120);
        return QFileInfo(path).size() > 0 ? path : QString();
    }

private slots:
    // Run as a child by lowMemoryNeverHangsTheLoading: prepares the threads, bounds the address space to
    // what the process has plus KVR_LOW_MEMORY_MB, loads the picture and ends.
    void initTestCase() {
        const QByteArray picture = qgetenv("KVR_LOW_MEMORY_PICTURE");
        if (picture.isEmpty())
            return;
        prepareImageThreads();
        qint64 pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t bound = rlim_t(pages * sysconf(_SC_PAGESIZE) +
                                    qEnvironmentVariableIntValue("KVR_LOW_MEMORY_MB") * 1048576LL);
        const rlimit limit{bound, bound};
        setrlimit(RLIMIT_AS, &limit);
        loadPictureFile(QString::fromLocal8Bit(picture));
        std::_Exit(0);
    }

    // First of all, while the process has not used much memory yet: a file whose header claims far more
    // pixels than its data could hold is refused without decoding it, so memory stays low.
    void bombsAreRefusedBeforeDecoding_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("bmp") << bitmap(false, 60000, 60000);
        QTest::newRow("bmp 20000x20000") << bitmap(false, 20000, 20000);
        QByteArray rle = rleBitmap(8, 60000, {{{255, 1}}}, {Red, Blue});
        qToLittleEndian<quint32>(60000, rle.data() + 22);
        QTest::newRow("rle") << rle;
        QTest::newRow("jpg") << jpegClaiming(QSize(60000, 60000));
        QTest::newRow("jpg 8000x8000") << jpegClaiming(QSize(8000, 8000));
        QTest::newRow("png") << pngClaiming(QSize(60000, 60000));
        QTest::newRow("gif") << gif(QSize(60000, 60000), QSize(1, 1), {1}, {Red, Blue});
        // Found by fuzzing: 60 bytes whose image has no size, on a logical screen of 65535x3327 that Qt's
        // reader makes whole (872 MB).
        QTest::newRow("gif with an empty image on a large screen") << QByteArray::fromBase64(
            "R0lGODlh////DPEAAACA/lSqAKrVAP8CACH5BAAQAAAALAAtCwAAAAAAAAAAAAYXbwYAcMapPQAACAA7");
        // Qt's reader sets aside what a chunk claims before it reads it.
        QTest::newRow("png text chunk longer than the file") << pngWithChunkClaiming("tEXt", 0x7FFFFFF0u);
        QTest::newRow("png compressed text chunk longer than the file")
            << pngWithChunkClaiming("zTXt", 0x7FFFFFF0u);
        QTest::newRow("gif whose logical screen has no height") << gifOnAScreenWithoutHeight();
        // Found by fuzzing: 88 bytes of a bitmap whose header is 9 bytes long, which Qt's reader reads as
        // the 12-byte header of a 4-bit bitmap of 23296x4608 (660 MB).
        QTest::newRow("bitmap with a header of 9 bytes")
            << QByteArray::fromBase64("Qk0AYgAAAAAAAEYAAAAJAAAAAFsAEgEABAACAAAAHAASAAAABTASAAAABTASPQAAABIAAA"
                                      "BNA+gAIQAAAAAAMQBbAAno6OjoCejo6Ojo"
                                      "6AAtAIlQR+0AAQ==");
    }
    void bombsAreRefusedBeforeDecoding() {
        QFETCH(QByteArray, bytes);
        const qint64 before = peakMemoryKb();
        QVERIFY(loadPictureFile(write("bomb", bytes)).isNull());
        QVERIFY2(peakMemoryKb() - before < 64 * 1024, "a bomb was decoded");
    }

    // A picture that is refused says why, in a few words for the print commands' messages. A sparse file
    // of 2 GB holding only a PNG's signature is refused at its first chunk, not walked through 12 bytes at
    // a time.
    void refusedPicturesSayWhy_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("sparseTo"); // the file's length, past what `bytes` holds; 0: as it is
        QTest::addColumn<QString>("why");
        const QByteArray signature("\x89PNG\r\n\x1a\n");
        QTest::newRow("a PNG's signature, then 2 GB of nothing")
            << signature << (qint64(2) << 30) << "not a PNG file";
        const QByteArray dot = encoded(halves(), "png");
        QTest::newRow("png whose first chunk is not its header")
            << signature + pngChunk("tEXt", "Comment") + dot.mid(8) << qint64(0) << "not a PNG file";
        QTest::newRow("png whose header is 12 bytes")
            << pngOfChunks({{"IHDR", dot.mid(16, 12)}, {"IEND", {}}}) << qint64(0) << "not a PNG file";
        QTest::newRow("png with a chunk whose type is no letters")
            << dot.left(33) + pngChunk(QByteArray("t\0Xt", 4), "x") + dot.mid(33) << qint64(0)
            << "not a PNG file";
        QTest::newRow("png cut short in its pixels")
            << dot.left(dot.size() - 20) << qint64(0) << "ends before its pixels";
        QTest::newRow("png claiming 60000x60000")
            << pngClaiming(QSize(60000, 60000)) << qint64(0) << "too large: 60000 x 60000";
        QTest::newRow("gif whose logical screen has no height")
            << gifOnAScreenWithoutHeight() << qint64(0) << "too large: 63745 x 0";
        QTest::newRow("bitmap cut short") << bitmap(false).left(70) << qint64(0) << "ends before its pixels";
        QTest::newRow("text") << QByteArray("these are words") << qint64(0) << "not a picture";
        QTest::newRow("empty file") << QByteArray() << qint64(0) << "an empty file";
        QTest::newRow("a picture that loads") << dot << qint64(0) << QString();
    }
    void refusedPicturesSayWhy() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, sparseTo);
        QFETCH(QString, why);
        const QString path = write("refused", bytes);
        if (sparseTo > 0)
            QVERIFY(QFile::resize(path, sparseTo));
        QCOMPARE(loadPictureFile(path).isNull(), !why.isEmpty());
        QCOMPARE(pictureFileFault(path), why);
        QFile::remove(path);
    }
    void aMissingPictureSaysWhy() {
        QCOMPARE(pictureFileFault(m_dir.filePath("no such picture.png")), QString("no such file"));
        QDir(m_dir.path()).mkpath("a folder.png");
        QCOMPARE(pictureFileFault(m_dir.filePath("a folder.png")), QString("a folder"));
    }

    // A picture stretched over a small box is read no larger than the box is drawn: a large one costs the
    // memory of what is drawn, and is the picture scaled down; a small one is the picture itself.
    void aPictureDrawnSmallCostsWhatIsDrawn_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("png, 8192x8192") << "png";
        QTest::newRow("bmp, 4 bits, 8192x8192") << "bmp";
        QTest::newRow("gif, 4096x4096") << "gif";
    }
    void aPictureDrawnSmallCostsWhatIsDrawn() {
#ifdef KVR_ADDRESS_SANITIZER
        QSKIP("the address sanitizer keeps freed memory aside, so the rows read add up in the peak");
#endif
        QFETCH(QString, kind);
        const QString path = kind == "png" ? largeTransparentPng() : largeIndexedPicture(kind);
        QVERIFY(!path.isEmpty());
        const qint64 before = peakMemoryKb();
        const QImage drawn = loadPictureAtMost(path, 1024);
        QVERIFY2(peakMemoryKb() - before < 32 * 1024, "the whole picture was decoded");
        QCOMPARE(drawn.size(), QSize(1024, 1024));
        // The blue square of 64 pixels at the top-left, on red (or, in the PNG, translucent on white).
        const int square = 64 * 1024 / QImageReader(path).size().width();
        const QRgb blue = kind == "png" ? qRgb(127, 127, 255) : Blue;
        QCOMPARE(drawn.pixel(0, 0), blue);
        QCOMPARE(drawn.pixel(square - 1, square - 1), blue);
        QCOMPARE(drawn.pixel(square + 1, 0), kind == "png" ? White : Red);
        const QString small = write("small.png", encoded(detailed(QSize(300, 200)), "png"));
        QCOMPARE(loadPictureAtMost(small, 1024), loadPictureFile(small));
    }
    // So is a metafile whose frame is large (5120x2560 at 3 units to the inch), drawn at the smaller size.
    void aMetafileDrawnSmallIsDrawnSmall() {
        const QString path = write("large.wmf", metafileHalves(3));
        const QImage drawn = loadPictureAtMost(path, 64);
        QCOMPARE(drawn.size(), QSize(64, 32));
        checkColours(drawn, {{QPoint(1, 1), Red}, {QPoint(62, 30), Blue}});
    }

    // A part of a large PNG costs the memory of the part, not of the picture.
    void aPartOfALargePngCostsThePart() {
        const QString path = largeTransparentPng();
        QVERIFY(!path.isEmpty());
        const qint64 before = peakMemoryKb();
        const QImage part = loadPictureFile(path, QRect(32, 32, 300, 200));
        QVERIFY2(peakMemoryKb() - before < 64 * 1024, "the whole picture was decoded");
        QCOMPARE(part.size(), QSize(300, 200));
        QCOMPARE(part.pixel(0, 0), qRgb(127, 127, 255));
        QCOMPARE(part.pixel(32, 0), qRgb(255, 255, 255));
    }

    // So does a part of a large bitmap (plain or run-length encoded) or GIF, which Qt's readers decode whole.
    void aPartOfALargeBitmapOrGifCostsThePart_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("bmp, 4 bits, 8192x8192") << "bmp";
        QTest::newRow("bmp, run-length encoded, 8192x8192") << "rle";
        QTest::newRow("gif, 4096x4096") << "gif";
    }
    void aPartOfALargeBitmapOrGifCostsThePart() {
#ifdef KVR_ADDRESS_SANITIZER
        QSKIP("the address sanitizer keeps freed memory aside, so the strips read add up in the peak");
#endif
        QFETCH(QString, kind);
        const QString path = largeIndexedPicture(kind);
        QVERIFY(!path.isEmpty());
        const qint64 before = peakMemoryKb();
        const QImage part = loadPictureFile(path, QRect(32, 32, 300, 200));
        QVERIFY2(peakMemoryKb() - before < 16 * 1024, "the whole picture was decoded");
        QCOMPARE(part.size(), QSize(300, 200));
        QCOMPARE(part.pixel(0, 0), Blue);
        QCOMPARE(part.pixel(32, 0), Red);
    }

    // A large picture loaded when little memory is left (the address space bounded, as by "ulimit -v") is
    // either loaded or refused, within seconds, at any bound: a thread that cannot be made, or memory that
    // cannot be had, never leaves the loading waiting for ever. Each loading runs in a new process of this
    // program (see initTestCase), which prepares its threads at its start as the program does.
    void lowMemoryNeverHangsTheLoading_data() {
        QTest::addColumn<QString>("picture");
        QTest::newRow("8192x8192, transparent") << largeTransparentPng();
        QTest::newRow("16384x4096, read scaled down") << largeGreyPng();
    }
    void lowMemoryNeverHangsTheLoading() {
#ifdef KVR_ADDRESS_SANITIZER
        QSKIP("the address sanitizer needs more address space than any such bound leaves");
#endif
        QFETCH(QString, picture);
        QVERIFY(!picture.isEmpty());
        for (qint64 extraMb = 100; extraMb <= 900; extraMb += 200) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("KVR_LOW_MEMORY_PICTURE", picture);
            env.insert("KVR_LOW_MEMORY_MB", QString::number(extraMb));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {"lowMemoryNeverHangsTheLoading"});
            QVERIFY(child.waitForStarted());
            const bool ended = child.waitForFinished(30000);
            if (!ended)
                child.kill();
            QVERIFY2(ended, qPrintable(QStringLiteral("hung with %1 MB to spare").arg(extraMb)));
            // Loaded or refused, it ended by itself (a crash for want of memory is no ending either).
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                     qPrintable(QStringLiteral("ended with %1 MB to spare: status %2")
                                    .arg(extraMb)
                                    .arg(child.exitCode())));
        }
    }

    void formatsLoadAsRgb32_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("tolerance"); // JPEG is lossy
        const QImage picture = halves();
        QTest::newRow("bmp") << "halves.bmp" << encoded(picture, "bmp") << 0;
        QTest::newRow("bmp with a colour table")
            << "halves.bmp" << encoded(picture.convertToFormat(QImage::Format_Indexed8), "bmp") << 0;
        QTest::newRow("png") << "halves.png" << encoded(picture, "png") << 0;
        QTest::newRow("gif") << "halves.gif" << gifHalves() << 0;
        QTest::newRow("ico") << "halves.ico" << icon({picture}) << 0;
        QTest::newRow("jpg") << "halves.jpg" << encoded(picture, "jpg") << 48;
        QTest::newRow("jpg progressive") << "halves.jpg" << encoded(picture, "jpg", true) << 48;
        QTest::newRow("jpg cmyk") << "halves.jpg" << readFile(QFINDTESTDATA("../../data/pictures/cmyk.jpg"))
                                  << 48;
        QTest::newRow("rle 8 bits") << "halves.rle" << rleHalves(8) << 0;
        QTest::newRow("rle 4 bits") << "halves.rle" << rleHalves(4) << 0;
        QTest::newRow("rle named .bmp") << "halves.bmp" << rleHalves(8) << 0;
        QTest::newRow("bmp named .rle") << "halves.rle" << encoded(picture, "bmp") << 0;
        QTest::newRow("wmf") << "halves.wmf" << metafileHalves() << 0;
        QTest::newRow("wmf named .bmp") << "halves.bmp" << metafileHalves() << 0;
        QTest::newRow("png named .dat") << "halves.dat" << encoded(picture, "png") << 0;
    }
    void formatsLoadAsRgb32() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(int, tolerance);
        QVERIFY(!bytes.isEmpty());
        const QImage image = loadPictureFile(write(name, bytes));
        QCOMPARE(image.size(), QSize(16, 8));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        checkColours(image, RedLeftBlueRight, tolerance);
    }

    void greyPicturesStayGrey_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QImage grey = halves(QImage::Format_Grayscale8);
        QTest::newRow("jpg") << encoded(grey, "jpg");
        QTest::newRow("png") << encoded(grey, "png");
    }
    void greyPicturesStayGrey() {
        QFETCH(QByteArray, bytes);
        const QImage image = loadPictureFile(write("grey", bytes));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        checkColours(image, {{{1, 1}, Black}, {{14, 6}, White}}, 8);
    }

    // As photo viewers show them: the tag turns the picture, its stored rows stay.
    void jpegOrientationIsApplied_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<Expect>>("expected");
        QTest::newRow("upright") << 1 << QSize(16, 8) << RedLeftBlueRight;
        QTest::newRow("upside down") << 3 << QSize(16, 8) << QList<Expect>{{{1, 1}, Blue}, {{14, 6}, Red}};
        QTest::newRow("turned right") << 6 << QSize(8, 16) << QList<Expect>{{{1, 1}, Red}, {{6, 14}, Blue}};
        QTest::newRow("turned left") << 8 << QSize(8, 16) << QList<Expect>{{{1, 1}, Blue}, {{6, 14}, Red}};
    }
    void jpegOrientationIsApplied() {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QList<Expect>, expected);
        const QImage image =
            loadPictureFile(write("turned.jpg", withOrientation(encoded(halves(), "jpg"), orientation)));
        QCOMPARE(image.size(), size);
        checkColours(image, expected, 48);
    }

    // An icon opens with its largest image; of two as large, the one with more colours.
    void iconsOpenWithTheirLargestImage() {
        QImage small(16, 16, QImage::Format_ARGB32);
        small.fill(Red);
        QImage large(48, 48, QImage::Format_ARGB32);
        large.fill(Blue);
        for (int x = 0; x < 48; ++x)
            large.setPixel(x, 0, qRgba(0, 0, 0, 0)); // a transparent top row
        QImage middle(32, 32, QImage::Format_ARGB32);
        middle.fill(Green);
        const QImage image = loadPictureFile(write("three.ico", icon({small, large, middle})));
        QCOMPARE(image.size(), QSize(48, 48));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        checkColours(image, {{{10, 0}, White}, {{10, 10}, Blue}, {{47, 47}, Blue}});
    }

    void transparentPartsShowWhite() {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(1, 1, qRgba(0, 0, 255, 255));
        const QString path = m_dir.filePath("alpha.png");
        QVERIFY(picture.save(path, "png"));
        const QImage image = loadPictureFile(path);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 255));
        QCOMPARE(countColour(image, qRgb(255, 255, 255)), 15);
    }

    void bitmapsOpenTheRightWayUp_data() {
        QTest::addColumn<bool>("topDown");
        QTest::newRow("bottom-up") << false;
        QTest::newRow("top-down") << true;
    }
    void bitmapsOpenTheRightWayUp() {
        QFETCH(bool, topDown);
        const QImage image = loadPictureFile(writeFile(m_dir.filePath("b.bmp"), bitmap(topDown)));
        QCOMPARE(image.size(), QSize(2, 3));
        QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(0, 2), qRgb(0, 0, 255));
        // A top-down header claiming a picture larger than its data holds is refused like any other.
        QVERIFY(
            loadPictureFile(writeFile(m_dir.filePath("huge.bmp"), bitmap(topDown, 20000, 20000))).isNull());
    }

    // A file whose pixels end before its header says they do is refused, however small: its reader would
    // give the rows missing as black.
    void brokenBitmapsAreRefused_data() {
        QTest::addColumn<QByteArray>("whole");
        QTest::addColumn<QByteArray>("broken");
        const QByteArray large = encoded(detailed({100, 100}), "bmp");
        QTest::newRow("cut to 2000 bytes") << large << large.left(2000);
        QTest::newRow("last row short of a byte") << large << large.chopped(1);
        const QByteArray small = bitmap(true);
        QTest::newRow("small, top-down, a row missing") << small << small.chopped(8);
        QByteArray offset = large;
        qToLittleEndian<quint32>(quint32(large.size() + 10), offset.data() + 10);
        QTest::newRow("pixels past the end of the file") << large << offset;
    }
    // Found by fuzzing: a bitmap whose 12-byte header gives a width of 0, which our reader divided by, is
    // left to Qt's reader.
    void aBitmapWithoutWidthIsSafe() {
        const QImage image = loadPictureFile(
            write("no width.bmp", QByteArray::fromBase64("Qk1iAAAAAAAAAEYAAAAMAAAAAAAcAB0HIAADAAQAAgAAABz9///"
                                                         "/AAIAAAD///////////8/AAEA//////8XFxcXFxcXAQ==")));
        QVERIFY(image.isNull() || image.format() == QImage::Format_RGB32);
    }
    void brokenBitmapsAreRefused() {
        QFETCH(QByteArray, whole);
        QFETCH(QByteArray, broken);
        QVERIFY(!loadPictureFile(write("whole.bmp", whole)).isNull());
        QVERIFY(loadPictureFile(write("broken.bmp", broken)).isNull());
    }

    // A picture larger than a card could use is read scaled down to 8192 pixels on its longer side.
    void largePicturesAreReadScaledDown_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("jpg 12000x9000")
            << encoded(halves(QImage::Format_Grayscale8, {12000, 9000}), "jpg") << QSize(8192, 6144);
        QTest::newRow("bmp 10000x60")
            << encoded(halves(QImage::Format_Grayscale8, {10000, 60}), "bmp") << QSize(8192, 49);
        QTest::newRow("png 60x20000")
            << encoded(halves(QImage::Format_Grayscale8, {60, 20000}), "png") << QSize(25, 8192);
        QTest::newRow("png 8193x1") << encoded(halves(QImage::Format_Grayscale8, {8193, 1}), "png")
                                    << QSize(8192, 1);
    }
    void largePicturesAreReadScaledDown() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const QImage image = loadPictureFile(write("large", bytes));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        const int y = size.height() / 2;
        checkColours(image, {{{0, y}, Black}, {{size.width() - 1, y}, White}}, 8);
    }

    // A use that can show only the top-left part of a picture (a texture tiled from the corner) loads that
    // part alone: the pixels of that part of the whole picture, turned or scaled down as the whole is.
    void aPartIsTheTopLeftOfThePicture_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("part");
        QTest::addColumn<QSize>("size");
        const QSize card(235, 133);
        QTest::newRow("jpg") << encoded(detailed({400, 300}), "jpg") << card << card;
        QTest::newRow("progressive jpg") << encoded(detailed({400, 300}), "jpg", true) << card << card;
        QTest::newRow("png") << encoded(detailed({400, 300}), "png") << card << card;
        QTest::newRow("bmp") << encoded(detailed({400, 300}), "bmp") << card << card;
        QTest::newRow("turned jpg") << withOrientation(encoded(detailed({300, 400}), "jpg"), 6) << card
                                    << card;
        QTest::newRow("jpg scaled down") << encoded(detailed({9000, 120}), "jpg") << card << QSize(235, 109);
        QTest::newRow("wider than the card")
            << encoded(detailed({400, 100}), "png") << card << QSize(235, 100);
        QTest::newRow("smaller than the card")
            << encoded(detailed({100, 50}), "png") << card << QSize(100, 50);
        QTest::newRow("metafile") << metafileHalves() << QSize(10, 4) << QSize(10, 4);
    }
    void aPartIsTheTopLeftOfThePicture() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, part);
        QFETCH(QSize, size);
        const QString path = write("part", bytes);
        const QImage whole = loadPictureFile(path);
        const QImage image = loadPictureFile(path, part);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image, whole.copy(QRect(QPoint(0, 0), size)));
    }

    // A picture loaded again is the file as it is now: rewritten in place with another picture of the same
    // size in bytes (at once, or replaced by another file under its name), it loads as the new picture.
    void aPictureChangedLoadsAnew_data() {
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("rewritten in place") << true;
        QTest::newRow("replaced by another file") << false;
    }
    void aPictureChangedLoadsAnew() {
        QFETCH(bool, inPlace);
        auto bitmap = [](const QColor& colour) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(colour);
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "BMP");
            return bytes;
        };
        const QString path = write("changing.bmp", bitmap(Qt::red));
        QCOMPARE(loadPictureFile(path).pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(loadPictureFile(path).pixel(0, 0), qRgb(255, 0, 0));
        if (inPlace) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            file.write(bitmap(Qt::blue));
        } else {
            QVERIFY(QFile::remove(path));
            write("changing.bmp", bitmap(Qt::blue));
        }
        QCOMPARE(loadPictureFile(path).pixel(0, 0), qRgb(0, 0, 255));
    }

    // A PNG is read row by row, keeping only the part wanted: the pixels are those of Qt's own reader on
    // white, in every colour type, the whole picture or any part of it.
    void pngsReadByRowsAreQtsPixels_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QRect>("part");
        const QSize size(61, 37);
        QImage palette = translucent(size).convertToFormat(QImage::Format_Indexed8);
        QTest::newRow("rgb") << encoded(detailed(size), "png") << QRect();
        QTest::newRow("rgba") << encoded(translucent(size), "png") << QRect();
        QTest::newRow("rgba, a part") << encoded(translucent(size), "png") << QRect(13, 5, 20, 17);
        QTest::newRow("palette with transparency") << encoded(palette, "png") << QRect(1, 30, 60, 7);
        QTest::newRow("grey") << encoded(halves(QImage::Format_Grayscale8), "png") << QRect(3, 2, 5, 5);
        QTest::newRow("grey, 16 bits")
            << encoded(detailed(size).convertToFormat(QImage::Format_Grayscale16), "png") << QRect();
        QTest::newRow("rgb, 16 bits")
            << encoded(detailed(size).convertToFormat(QImage::Format_RGBX64), "png") << QRect();
        QTest::newRow("interlaced") << interlacedPng(translucent(size)) << QRect();
        QTest::newRow("interlaced, a part") << interlacedPng(translucent(size)) << QRect(7, 9, 30, 20);
        // A file gamma is kept with the picture, not applied to its pixels.
        QByteArray gamma = encoded(translucent(size), "png");
        QByteArray g(4, '\0');
        qToBigEndian<quint32>(45455, g.data());
        gamma.insert(8 + 25, pngChunk("gAMA", g));
        QTest::newRow("with a gamma") << gamma << QRect();
    }
    void pngsReadByRowsAreQtsPixels() {
        QFETCH(QByteArray, bytes);
        QFETCH(QRect, part);
        const QImage expected = qtOnWhite(bytes);
        QVERIFY(!expected.isNull());
        const QString path = write("rows.png", bytes);
        const QImage image = loadPictureFile(path, part);
        QCOMPARE(image, part.isNull() ? expected : expected.copy(part));
        // Some rows of the whole picture (an interlaced one pass by pass into those rows alone).
        QList<bool> rows(expected.height(), false);
        for (int y = 2; y < expected.height(); y += 5)
            rows[y] = true;
        const QImage sampled = loadPictureRows(path, rows);
        QCOMPARE(sampled.size(), expected.size());
        for (int y = 2; y < expected.height(); y += 5)
            QVERIFY2(std::memcmp(sampled.constScanLine(y), expected.constScanLine(y),
                                 4 * size_t(expected.width())) == 0,
                     qPrintable(QStringLiteral("row %1").arg(y)));
    }

    // A JPEG of which only some rows are wanted is read scanline by scanline: those rows are the pixels of
    // Qt's reader for the whole picture, in every kind of JPEG.
    void jpegRowsAreQtsPixels_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QImage odd = detailed(QSize(61, 37));
        JpegLayout l;
        QTest::newRow("4:2:0") << jpegFile(odd, l);
        JpegLayout full = l;
        full.horizontal = full.vertical = 1;
        QTest::newRow("4:4:4") << jpegFile(odd, full);
        JpegLayout wide = l;
        wide.vertical = 1;
        QTest::newRow("4:2:2") << jpegFile(odd, wide);
        JpegLayout restarts = l;
        restarts.restartRows = 1;
        QTest::newRow("restart markers") << jpegFile(odd, restarts);
        JpegLayout progressive = l;
        progressive.progressive = true;
        QTest::newRow("progressive") << jpegFile(odd, progressive);
        JpegLayout grey = full;
        grey.colours = JCS_GRAYSCALE;
        QTest::newRow("grey") << jpegFile(odd, grey);
        JpegLayout cmyk = full;
        cmyk.colours = JCS_CMYK;
        QTest::newRow("cmyk") << jpegFile(odd, cmyk);
        JpegLayout ycck = l;
        ycck.colours = JCS_YCCK;
        QTest::newRow("ycck") << jpegFile(odd, ycck);
        QTest::newRow("one pixel") << jpegFile(detailed(QSize(1, 1)), l);
        QTest::newRow("from Qt's writer") << encoded(odd, "jpg");
        QTest::newRow("from Qt's writer, progressive") << encoded(odd, "jpg", true);
        // Cut short: what the file lacks decodes as Qt's reader decodes it.
        const QByteArray whole = jpegFile(detailed(QSize(64, 64)), l);
        QTest::newRow("cut short") << whole.left(whole.size() * 2 / 3);
    }
    void jpegRowsAreQtsPixels() {
        QFETCH(QByteArray, bytes);
        const QImage expected = qtOnWhite(bytes);
        QVERIFY(!expected.isNull());
        const QString path = write("rows.jpg", bytes);
        const int height = expected.height();
        for (const int step : {1, 3, 7}) {
            QList<bool> rows(height, false);
            for (int y = step / 2; y < height; y += step)
                rows[y] = true;
            const QImage sampled = loadPictureRows(path, rows);
            QCOMPARE(sampled.size(), expected.size());
            for (int y = step / 2; y < height; y += step)
                QVERIFY2(std::memcmp(sampled.constScanLine(y), expected.constScanLine(y),
                                     4 * size_t(expected.width())) == 0,
                         qPrintable(QStringLiteral("every %1th row: row %2").arg(step).arg(y)));
        }
        // Scaled down (for a PDF) as a PNG of the same pixels is, each pixel the mean of those it covers.
        const QSize smaller(expected.width() / 3 + 1, expected.height() / 3 + 1);
        const QImage scaled = loadPictureScaled(path, smaller);
        if (expected.width() > smaller.width())
            QCOMPARE(scaled, loadPictureScaled(write("rows.png", encoded(expected, "png")), smaller));
        else
            QCOMPARE(scaled, expected);
    }

    // An interlaced PNG scaled down well below its size is read pass by pass, never whole: the picture is
    // the one its plain form gives.
    void interlacedPngsScaleDownAsPlainOnes_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("scaledTo");
        QTest::newRow("61x37 to 20x12") << QSize(61, 37) << QSize(20, 12);
        QTest::newRow("61x37 to 7x30") << QSize(61, 37) << QSize(7, 30);
        QTest::newRow("3x2 to 1x1") << QSize(3, 2) << QSize(1, 1);
    }
    void interlacedPngsScaleDownAsPlainOnes() {
        QFETCH(QSize, size);
        QFETCH(QSize, scaledTo);
        const QImage plain =
            loadPictureScaled(write("plain.png", encoded(translucent(size), "png")), scaledTo);
        QCOMPARE(plain.size(), scaledTo);
        QCOMPARE(loadPictureScaled(write("interlaced.png", interlacedPng(translucent(size))), scaledTo),
                 plain);
    }

    // Bitmaps and GIFs are read by our own readers, keeping only what is wanted: the pixels are those of Qt's
    // own reader on white (the whole picture, parts of it, some rows), and the picture scaled down is the
    // mean of those pixels. Pixels that no code of a run-length encoded bitmap reaches, which Qt's reader
    // leaves as its memory held them, take the first colour.
    void bitmapsAndGifsReadByPartsAreQtsPixels_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QRect>>("written"); // empty: all
        // False for a picture left to Qt's reader, which comes whole when scaled down.
        QTest::addColumn<bool>("scaledDown");
        const QSize odd(61, 37);
        QTest::newRow("bmp, 1 bit") << noisyBitmap(bitmapLayout(1, odd, {Yellow, Blue})) << QList<QRect>()
                                    << true;
        QTest::newRow("bmp, 4 bits") << noisyBitmap(bitmapLayout(4, odd, colours(16))) << QList<QRect>()
                                     << true;
        QTest::newRow("bmp, 4 bits, 5 colours")
            << noisyBitmap(bitmapLayout(4, odd, colours(5))) << QList<QRect>() << true;
        QTest::newRow("bmp, 8 bits") << noisyBitmap(bitmapLayout(8, odd, colours(256))) << QList<QRect>()
                                     << true;
        QTest::newRow("bmp, 8 bits, 40 colours")
            << noisyBitmap(bitmapLayout(8, odd, colours(40))) << QList<QRect>() << true;
        QTest::newRow("bmp, 8 bits, core header")
            << noisyBitmap(bitmapLayout(8, odd, colours(256), 12)) << QList<QRect>() << true;
        QTest::newRow("bmp, 16 bits") << noisyBitmap(bitmapLayout(16, odd)) << QList<QRect>() << true;
        BitmapLayout b565 = bitmapLayout(16, odd);
        b565.compression = 3;
        b565.masks = {0xF800, 0x07E0, 0x001F};
        QTest::newRow("bmp, 16 bits, 565 fields") << noisyBitmap(b565) << QList<QRect>() << true;
        QTest::newRow("bmp, 24 bits") << noisyBitmap(bitmapLayout(24, odd)) << QList<QRect>() << true;
        QTest::newRow("bmp, 32 bits") << noisyBitmap(bitmapLayout(32, odd)) << QList<QRect>() << true;
        BitmapLayout alpha = bitmapLayout(32, odd, {}, 108);
        alpha.compression = 3;
        alpha.masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
        QTest::newRow("bmp, 32 bits, alpha field") << noisyBitmap(alpha) << QList<QRect>() << true;
        BitmapLayout v5 = alpha;
        v5.headerBytes = 124;
        QTest::newRow("bmp, 32 bits, alpha field, header of 124 bytes")
            << noisyBitmap(v5) << QList<QRect>() << true;
        BitmapLayout topDown = bitmapLayout(24, odd);
        topDown.topDown = true;
        QTest::newRow("bmp, 24 bits, top-down") << noisyBitmap(topDown) << QList<QRect>() << true;
        BitmapLayout topDown8 = bitmapLayout(8, odd, colours(256));
        topDown8.topDown = true;
        QTest::newRow("bmp, 8 bits, top-down") << noisyBitmap(topDown8) << QList<QRect>() << true;
        BitmapLayout gap = bitmapLayout(8, odd, colours(256));
        gap.gap = 10;
        QTest::newRow("bmp, 8 bits, pixels after a gap") << noisyBitmap(gap) << QList<QRect>() << true;
        QTest::newRow("bmp from Qt, indexed")
            << encoded(detailed(odd).convertToFormat(QImage::Format_Indexed8), "bmp") << QList<QRect>()
            << true;
        QTest::newRow("bmp from Qt, translucent")
            << encoded(translucent(odd), "bmp") << QList<QRect>() << true;

        for (int bits : {8, 4}) {
            const QByteArray name = "rle" + QByteArray::number(bits);
            const int values = bits == 8 ? 256 : 16;
            BitmapLayout l = bitmapLayout(bits, odd, colours(bits == 8 ? 200 : 12));
            l.compression = bits == 8 ? 1 : 2;
            // Every row written: runs and indexes as they are (of odd and even counts), ends of rows.
            RleCodes full;
            full.height = odd.height();
            for (int y = 0; y < odd.height(); ++y) {
                full.run(7 + y % 5, (y * 29) % values);
                const int count = 3 + y % 4;
                full.absolute(noise(bits == 8 ? count : (count + 1) / 2, quint32(y)), count);
                full.run(odd.width() - full.x, (y * 13 + 5) % 256);
                if (y + 1 < odd.height())
                    full.endOfLine();
            }
            full.endOfBitmap();
            QTest::newRow(name + ", every pixel") << bitmapFile(l, full.bytes) << QList<QRect>() << true;
            // Jumps, rows ended early, the bitmap ended early.
            RleCodes holes;
            holes.height = odd.height();
            holes.run(20, 3);
            holes.jump(5, 2);
            holes.run(9, 7);
            holes.endOfLine();
            for (int y = 0; y < 20; ++y) {
                holes.run(30 - y, y % values);
                holes.absolute(noise(bits == 8 ? 5 : 3, quint32(y + 100)), 5);
                holes.endOfLine();
            }
            holes.jump(40, 3);
            holes.run(21, 9);
            holes.endOfBitmap();
            QTest::newRow(name + ", jumps and early ends")
                << bitmapFile(l, holes.bytes) << holes.written << true;
            // The data ends with no end of the bitmap.
            RleCodes cut;
            cut.height = odd.height();
            for (int y = 0; y < 20; ++y) {
                cut.run(61, y);
                cut.endOfLine();
            }
            cut.run(13, 1);
            QTest::newRow(name + ", cut short") << bitmapFile(l, cut.bytes) << cut.written << true;
        }

        const QSize size(67, 45);
        QList<int> detail, runs;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                detail.append((x * 7 + y * 31 + x * y) % 256);
                runs.append((x / 9 + y / 4) % 4);
            }
        GifLayout g;
        g.screen = size;
        g.frame = QRect(QPoint(0, 0), size);
        g.globalPalette = colours(256);
        QTest::newRow("gif") << gifFile(g, detail) << QList<QRect>() << true;
        GifLayout small = g;
        small.globalPalette = colours(4);
        small.minimumCodeBits = 2;
        QTest::newRow("gif, 2-bit codes") << gifFile(small, runs) << QList<QRect>() << true;
        GifLayout interlaced = g;
        interlaced.interlaced = true;
        QTest::newRow("gif, interlaced") << gifFile(interlaced, detail) << QList<QRect>() << true;
        for (int h : {1, 2, 3, 5, 9}) {
            GifLayout thin = g;
            thin.interlaced = true;
            thin.screen = QSize(size.width(), h);
            thin.frame = QRect(QPoint(0, 0), thin.screen);
            QTest::newRow(qPrintable(QStringLiteral("gif, interlaced, %1 rows").arg(h)))
                << gifFile(thin, detail.mid(0, qsizetype(h) * size.width())) << QList<QRect>() << (h > 4);
        }
        GifLayout transparent = g;
        transparent.transparent = 3;
        QTest::newRow("gif, transparent") << gifFile(transparent, runs) << QList<QRect>() << true;
        GifLayout offset = g;
        offset.screen = QSize(90, 70);
        offset.frame = QRect(QPoint(11, 17), size);
        offset.background = 5;
        QTest::newRow("gif, offset on a larger screen") << gifFile(offset, detail) << QList<QRect>() << true;
        GifLayout local = offset;
        local.globalPalette.clear();
        local.localPalette = colours(256);
        QTest::newRow("gif, local colours, offset") << gifFile(local, detail) << QList<QRect>() << true;
        GifLayout both = offset;
        both.localPalette = colours(100);
        both.transparent = 7;
        QTest::newRow("gif, both tables, transparent, offset")
            << gifFile(both, detail) << QList<QRect>() << true;
        // Long strings of one index: the table of strings fills and is cleared.
        const QSize large(400, 300);
        QList<int> flat(qsizetype(large.width()) * large.height(), 1);
        for (qsizetype i = 0; i < flat.size(); i += 997)
            flat[i] = 2;
        GifLayout full = small;
        full.screen = large;
        full.frame = QRect(QPoint(0, 0), large);
        QTest::newRow("gif, table filled") << gifFile(full, flat) << QList<QRect>() << true;
        QList<int> busy;
        for (int i = 0; i < large.width() * large.height(); ++i)
            busy.append(int((i * 2654435761u) >> 24));
        GifLayout wide = g;
        wide.screen = large;
        wide.frame = QRect(QPoint(0, 0), large);
        QTest::newRow("gif, 12-bit codes, cleared") << gifFile(wide, busy) << QList<QRect>() << true;
    }
    void bitmapsAndGifsReadByPartsAreQtsPixels() {
        QFETCH(QByteArray, bytes);
        QFETCH(QList<QRect>, written);
        QFETCH(bool, scaledDown);
        QImage expected = onWhite(QImage::fromData(bytes));
        QVERIFY(!expected.isNull());
        if (!written.isEmpty()) {
            QImage first = expected.copy();
            first.fill(QImage::fromData(bytes).colorTable().value(0));
            for (const QRect& r : written)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    for (int x = r.left(); x <= r.right(); ++x)
                        first.setPixel(x, y, expected.pixel(x, y));
            expected = first;
        }
        const QString path = write("parts", bytes);
        const QRect whole = expected.rect();
        QCOMPARE(loadPictureFile(path), expected);
        for (const QRect& part :
             {QRect(whole.width() / 3, whole.height() / 4, whole.width() / 2, whole.height() / 2),
              QRect(whole.width() - 5, whole.height() - 3, 10, 10), QRect(0, 0, 1, 1)}) {
            const QRect kept = part & whole;
            if (kept.isEmpty())
                continue;
            QCOMPARE(loadPictureFile(path, part), expected.copy(kept));
        }
        QList<bool> rows(whole.height(), false);
        for (int y = 1; y < whole.height(); y += 3)
            rows[y] = true;
        const QImage sampled = loadPictureRows(path, rows);
        QCOMPARE(sampled.size(), whole.size());
        for (int y = 1; y < whole.height(); y += 3)
            QVERIFY2(std::memcmp(sampled.constScanLine(y), expected.constScanLine(y),
                                 4 * size_t(whole.width())) == 0,
                     qPrintable(QStringLiteral("row %1").arg(y)));
        // Scaled down as a PNG of the same pixels is.
        const QSize smaller(whole.width() / 3, whole.height() / 3 + 1);
        const QImage scaled = loadPictureScaled(path, smaller);
        QCOMPARE(scaled, scaledDown ? loadPictureScaled(write("parts.png", encoded(expected, "png")), smaller)
                                    : expected);
    }

    void whatIsNotAPictureGivesNone_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QString("missing.bmp");
        QTest::newRow("folder") << QString("folder");
        QTest::newRow("empty file") << QString("empty.bmp");
        QTest::newRow("text") << QString("words.bmp");
        QTest::newRow("empty path") << QString();
    }
    void whatIsNotAPictureGivesNone() {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkpath("folder");
        writeFile(m_dir.filePath("empty.bmp"), QByteArray());
        writeFile(m_dir.filePath("words.bmp"), "these are words");
        QVERIFY(loadPictureFile(name.isEmpty() ? QString() : m_dir.filePath(name)).isNull());
    }

    // Each metafile is drawn at the size of its frame (10 units to a pixel here) with its shapes where the
    // metafile puts them.
    void metafilesAreDrawnShapeByShape_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<Expect>>("expected");

        MetafileWriter shapes(QRect(0, 0, 2000, 1000), 960);
        shapes.windowOrigin(0, 0);
        shapes.windowExtent(2000, 1000);
        shapes.select(shapes.pen(0, 0, Black));
        shapes.select(shapes.brush(0, Red));
        shapes.rectangle(QRect(100, 100, 500, 500));
        shapes.record(0x0999, {1, 2, 3}); // no such record: skipped
        const int blue = shapes.brush(0, Blue);
        shapes.select(blue);
        shapes.ellipse(QRect(800, 100, 400, 400));
        shapes.select(shapes.brush(0, Green));
        shapes.remove(blue);
        shapes.polygon(QPolygon({QPoint(1400, 100), QPoint(1900, 100), QPoint(1650, 500)}));
        shapes.select(shapes.pen(0, 40, Black));
        shapes.moveTo(QPoint(100, 800));
        shapes.lineTo(QPoint(1900, 800));
        QTest::newRow("rectangle, ellipse, polygon, line")
            << shapes.bytes() << QSize(200, 100)
            << QList<Expect>{{{35, 35}, Red},    {{5, 35}, White},   {{100, 30}, Blue},
                             {{82, 12}, White},  {{165, 20}, Green}, {{145, 45}, White},
                             {{100, 80}, Black}, {{100, 72}, White}, {{100, 95}, White}};

        // Pie from 3 o'clock counter-clockwise to 12: the top right quarter. Chord from 12 to 9: the segment
        // at the top left.
        MetafileWriter arcs(QRect(0, 0, 2000, 1000), 960);
        arcs.select(arcs.pen(5, 0, 0));
        arcs.select(arcs.brush(0, Magenta));
        arcs.pie(QRect(100, 100, 800, 800), QPoint(900, 500), QPoint(500, 100));
        arcs.chord(QRect(1100, 100, 800, 800), QPoint(1500, 100), QPoint(1100, 500));
        QTest::newRow("pie, chord") << arcs.bytes() << QSize(200, 100)
                                    << QList<Expect>{{{70, 30}, Magenta},  {{30, 30}, White},
                                                     {{30, 70}, White},    {{70, 70}, White},
                                                     {{125, 25}, Magenta}, {{140, 40}, White},
                                                     {{170, 30}, White}};

        // A bitmap of 2x2 pixels stretched over a square, its right column beside it, and its top row (the
        // second from the bottom, as the bitmap is stored) beside that.
        QImage four(2, 2, QImage::Format_RGB32);
        four.setPixel(0, 0, Red);
        four.setPixel(1, 0, Green);
        four.setPixel(0, 1, Blue);
        four.setPixel(1, 1, Yellow);
        MetafileWriter bitmaps(QRect(0, 0, 2000, 1000), 960);
        bitmaps.stretchDib(QRect(100, 100, 800, 800), four);
        bitmaps.stretchDib(QRect(1100, 100, 400, 800), four, QRect(1, 0, 1, 2));
        bitmaps.stretchDib(QRect(1600, 100, 400, 400), four, QRect(0, 1, 2, 1));
        QTest::newRow("bitmap") << bitmaps.bytes() << QSize(200, 100)
                                << QList<Expect>{{{30, 30}, Red},    {{70, 30}, Green},  {{30, 70}, Blue},
                                                 {{70, 70}, Yellow}, {{130, 30}, Green}, {{130, 70}, Yellow},
                                                 {{170, 30}, Red},   {{190, 30}, Green}, {{180, 70}, White},
                                                 {{155, 50}, White}};

        // The frame lies where the window origin puts it, whether the metafile sets it or not.
        for (bool origin : {true, false}) {
            MetafileWriter offset(QRect(1000, 1000, 2000, 1000), 960);
            if (origin)
                offset.windowOrigin(1000, 1000);
            offset.select(offset.brush(0, Red));
            offset.rectangle(QRect(1100, 1100, 500, 500));
            QTest::newRow(origin ? "frame away from 0, origin set" : "frame away from 0, no origin")
                << offset.bytes() << QSize(200, 100)
                << QList<Expect>{{{35, 35}, Red}, {{5, 5}, White}, {{100, 50}, White}};
        }

        // A window that counts upwards: the rectangle near y = 0 lies at the bottom.
        MetafileWriter upwards(QRect(0, 0, 2000, 1000), 960);
        upwards.windowOrigin(0, 1000);
        upwards.windowExtent(2000, -1000);
        upwards.select(upwards.brush(0, Red));
        upwards.rectangle(QRect(100, 100, 500, 500));
        QTest::newRow("window counting upwards")
            << upwards.bytes() << QSize(200, 100) << QList<Expect>{{{35, 70}, Red}, {{35, 30}, White}};

        // Without a placeable header: the size of what it draws, 1440 units to the inch.
        MetafileWriter plain;
        plain.windowOrigin(0, 0);
        plain.windowExtent(1440, 1440);
        plain.select(plain.pen(5, 0, 0));
        plain.select(plain.brush(0, Red));
        plain.rectangle(QRect(0, 0, 720, 1440));
        plain.select(plain.brush(0, Blue));
        plain.rectangle(QRect(720, 0, 720, 1440));
        QTest::newRow("not placeable")
            << plain.bytes() << QSize(96, 96) << QList<Expect>{{{10, 48}, Red}, {{85, 48}, Blue}};

        // A frame far larger than a picture may be: drawn at 8192 pixels on its longer side.
        MetafileWriter large(QRect(0, 0, 20000, 10000), 96);
        large.select(large.brush(0, Red));
        large.rectangle(QRect(10000, 5000, 10000, 5000));
        QTest::newRow("larger than a picture may be")
            << large.bytes() << QSize(8192, 4096)
            << QList<Expect>{{{6000, 3000}, Red}, {{2000, 1000}, White}, {{6000, 1000}, White}};
    }
    void metafilesAreDrawnShapeByShape() {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QList<Expect>, expected);
        const QImage image = loadPictureFile(write("drawing.wmf", bytes));
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        checkColours(image, expected);
    }

    // Text in the font, colour and place the metafile gives (its top at y = 10, 30 pixels high).
    void metafileText() {
        MetafileWriter w(QRect(0, 0, 2000, 1000), 960);
        w.select(w.font(-300, "Arial", 700));
        w.textColour(Blue);
        w.backgroundMode(1); // transparent
        w.textOut(QPoint(100, 100), "HH");
        const QImage image = loadPictureFile(write("text.wmf", w.bytes()));
        QCOMPARE(image.size(), QSize(200, 100));
        auto blueish = [&](QRect r) {
            int n = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    n += qBlue(image.pixel(x, y)) > 200 && qRed(image.pixel(x, y)) < 100;
            return n;
        };
        QVERIFY(blueish(QRect(10, 10, 50, 30)) > 200);
        QCOMPARE(blueish(QRect(0, 0, 200, 8)), 0);
        QCOMPARE(blueish(QRect(0, 45, 200, 55)), 0);
        QCOMPARE(blueish(QRect(70, 0, 130, 100)), 0);
    }

    // A part of a metafile is drawn by itself, pixel for pixel as that part of the whole picture: shapes
    // smoothed at a scale that is no whole number, dashed and wide pens, hatches, raster operations, text
    // turned and not, stretched bitmaps, a window counting upwards, a metafile without a placeable header.
    void aPartOfAMetafileIsThatPartOfTheWhole_data() {
        QTest::addColumn<QByteArray>("bytes");
        QImage four(2, 2, QImage::Format_RGB32);
        four.setPixel(0, 0, Red);
        four.setPixel(1, 0, Green);
        four.setPixel(0, 1, Blue);
        four.setPixel(1, 1, Yellow);

        MetafileWriter shapes(QRect(0, 0, 2003, 1001), 997);
        shapes.select(shapes.pen(0, 7, Black));
        shapes.select(shapes.brush(0, Red));
        shapes.ellipse(QRect(103, 97, 511, 489));
        shapes.roundRect(QRect(700, 110, 400, 300), 90, 70);
        shapes.select(shapes.pen(1, 0, Blue));    // dashed
        shapes.select(shapes.brush(2, Green, 3)); // hatched
        shapes.polygon(
            QPolygon({QPoint(1203, 101), QPoint(1907, 133), QPoint(1651, 517), QPoint(1300, 900)}));
        shapes.pie(QRect(101, 501, 403, 397), QPoint(500, 700), QPoint(300, 501));
        shapes.chord(QRect(601, 501, 403, 397), QPoint(800, 501), QPoint(601, 700));
        shapes.arc(QRect(1001, 501, 403, 397), QPoint(1400, 700), QPoint(1200, 501));
        shapes.rop2(7); // xor
        shapes.select(shapes.pen(0, 31, Magenta));
        shapes.moveTo(QPoint(17, 950));
        shapes.lineTo(QPoint(1990, 13));
        shapes.polyline(QPolygon({QPoint(50, 50), QPoint(1950, 980), QPoint(1000, 20)}));
        QTest::newRow("shapes") << shapes.bytes();

        MetafileWriter texts(QRect(0, 0, 2000, 1000), 960);
        texts.select(texts.font(-230, "Arial", 700));
        texts.textColour(Blue);
        texts.textOut(QPoint(113, 107), "Hag");
        texts.select(texts.font(-170, "Times New Roman", 400, 450));
        texts.backgroundMode(1);
        texts.textColour(Red);
        texts.textOut(QPoint(900, 800), "turned");
        QTest::newRow("text") << texts.bytes();

        MetafileWriter bitmaps(QRect(0, 0, 2000, 1000), 1013);
        bitmaps.stretchDib(QRect(101, 103, 797, 801), four);
        bitmaps.stretchDib(QRect(1100, 100, 400, 800), four, QRect(1, 0, 1, 2));
        bitmaps.stretchDib(QRect(1300, 300, 600, 600), four, QRect(), 0x00660046); // xor
        QTest::newRow("bitmaps") << bitmaps.bytes();

        MetafileWriter upwards(QRect(0, 0, 2000, 1000), 960);
        upwards.windowOrigin(0, 1000);
        upwards.windowExtent(2000, -1000);
        upwards.select(upwards.brush(2, Red, 5));
        upwards.ellipse(QRect(100, 100, 1500, 700));
        QTest::newRow("window counting upwards") << upwards.bytes();

        MetafileWriter plain;
        plain.windowOrigin(0, 0);
        plain.windowExtent(1440, 1440);
        plain.select(plain.brush(0, Red));
        plain.ellipse(QRect(0, 0, 1440, 1440));
        QTest::newRow("not placeable") << plain.bytes();

        QTest::newRow("halves") << metafileHalves(97);

        // Drawn within a clip of the metafile's own, then without it.
        MetafileWriter clipped(QRect(0, 0, 2000, 1000), 960);
        clipped.record(0x0416, {800, 1500, 150, 300}); // IntersectClipRect: bottom, right, top, left
        clipped.record(0x0415, {500, 900, 400, 700});  // ExcludeClipRect
        clipped.select(clipped.pen(0, 9, Black));
        clipped.select(clipped.brush(0, Green));
        clipped.ellipse(QRect(100, 100, 1600, 800));
        clipped.stretchDib(QRect(1200, 500, 600, 450), four);
        clipped.select(clipped.font(-200, "Arial"));
        clipped.textColour(Red);
        clipped.textOut(QPoint(250, 700), "clipped");
        clipped.record(0x012C, {0}); // SelectClipRgn: none
        clipped.select(clipped.brush(2, Blue, 1));
        clipped.rectangle(QRect(1000, 50, 900, 300));
        QTest::newRow("clipped") << clipped.bytes();
    }
    void aPartOfAMetafileIsThatPartOfTheWhole() {
        QFETCH(QByteArray, bytes);
        const QString path = write("whole.wmf", bytes);
        const QImage whole = loadPictureFile(path);
        QVERIFY(whole.width() > 20 && whole.height() > 20);
        const QSize size = whole.size();
        const QList<QRect> parts = {
            QRect(0, 0, 1, 1),
            QRect(0, 0, size.width() / 2, size.height() / 3),
            QRect(size.width() / 3 + 1, size.height() / 4 + 3, size.width() / 2 - 5, size.height() / 2 + 1),
            QRect(7, 5, 3, size.height() - 5),
            QRect(size.width() - 9, size.height() - 6, 40, 30), // beyond the picture: its part within it
        };
        for (const QRect& part : parts) {
            const QImage drawn = loadPictureFile(path, part);
            QCOMPARE(drawn.format(), QImage::Format_RGB32);
            QCOMPARE(drawn, whole.copy(part & whole.rect()));
        }
        QCOMPARE(loadPictureFile(path, size / 2), whole.copy(QRect(QPoint(0, 0), size / 2)));
        QVERIFY(loadPictureFile(path, QRect(QPoint(size.width(), 0), QSize(5, 5))).isNull());
        // Its size known without its pixels, and the rows a stretched drawing samples, as in the whole.
        QCOMPARE(metafilePictureSize(path), size);
        QList<bool> rows(size.height(), false);
        for (int y = 1; y < size.height(); y += 7)
            rows[y] = true;
        const QImage sampled = loadPictureRows(path, rows);
        QCOMPARE(sampled.size(), size);
        QCOMPARE(sampled.format(), QImage::Format_RGB32);
        for (int y = 1; y < size.height(); y += 7)
            QCOMPARE(sampled.copy(0, y, size.width(), 1), whole.copy(0, y, size.width(), 1));
        QVERIFY(loadPictureRows(path, QList<bool>(size.height() + 1, true)).isNull());
    }

    // A metafile claiming a picture of 8192 pixels a side that draws little is drawn only as far as it is
    // used: a part of it, and the check that it can be used, take the memory of what they draw.
    void aPartOfALargeMetafileTakesThePartsMemory() {
        MetafileWriter large(QRect(0, 0, 8192, 8192), 96);
        large.select(large.pen(5, 0, 0));
        large.select(large.brush(0, Red));
        large.rectangle(QRect(100, 4000, 50, 50));
        const QString path = write("large.wmf", large.bytes());
        const qint64 before = peakMemoryKb();
        QCOMPARE(pictureFileFault(path), QString());
        const QImage part = loadPictureFile(path, QRect(90, 4000, 20, 10));
        QCOMPARE(part.size(), QSize(20, 10));
        QCOMPARE(part.pixel(5, 5), White);
        QCOMPARE(part.pixel(15, 5), Red);
        QCOMPARE(loadPictureFile(path, QSize(300, 200)).size(), QSize(300, 200));
        // Its size, the rows a drawing stretched over a small box samples, and the drawing again from its
        // records for print.
        QCOMPARE(metafilePictureSize(path), QSize(8192, 8192));
        QList<bool> rows(8192, false);
        for (int y = 0; y < 8192; y += 80)
            rows[y] = true;
        const QImage sampled = loadPictureRows(path, rows);
        QCOMPARE(sampled.size(), QSize(8192, 8192));
        QCOMPARE(sampled.pixel(120, 4000), Red);
        QCOMPARE(sampled.pixel(8000, 4000), White);
        QImage printed(1700, 1700, QImage::Format_RGB32); // the picture 82 pixels a side, at 20 times
        printed.fill(Qt::black);
        {
            QPainter painter(&printed);
            painter.scale(20, 20);
            QVERIFY(drawMetafileFile(painter, QRectF(0, 0, 82, 82), path));
        }
        QCOMPARE(printed.pixel(25, 820), White);
        QCOMPARE(printed.pixel(25, 805), Red);
        QCOMPARE(printed.pixel(1680, 1680), qRgb(0, 0, 0)); // outside its place
        QVERIFY(peakMemoryKb() - before < 64 * 1024);
    }

    // A metafile claiming 8192 pixels a side that covers all of it is drawn only where it is used: a part
    // of it, and the rows a stretched drawing samples, take the memory of those pixels.
    void aPartOfALargeMetafileThatDrawsAllOverTakesThePartsMemory() {
        MetafileWriter large(QRect(0, 0, 8192, 8192), 96);
        large.select(large.pen(5, 0, 0));
        large.select(large.brush(0, Red));
        large.rectangle(QRect(0, 0, 8192, 8192));
        large.select(large.brush(0, Blue));
        large.ellipse(QRect(10, 10, 8170, 8170));
        const QString path = write("all-over.wmf", large.bytes());
        const qint64 before = peakMemoryKb();
        const QImage part = loadPictureFile(path, QRect(0, 4000, 300, 200));
        QCOMPARE(part.size(), QSize(300, 200));
        QCOMPARE(part.pixel(2, 100), Red);
        QCOMPARE(part.pixel(200, 100), Blue);
        QList<bool> rows(8192, false);
        for (int y = 0; y < 8192; y += 80)
            rows[y] = true;
        const QImage sampled = loadPictureRows(path, rows);
        QCOMPARE(sampled.size(), QSize(8192, 8192));
        QCOMPARE(sampled.pixel(4000, 4000), Blue);
        QCOMPARE(sampled.pixel(8190, 4000), Red);
        QVERIFY2(peakMemoryKb() - before < 64 * 1024, "the whole picture was drawn");
    }

    // A metafile that breaks off, at whatever byte, or whose bytes are damaged, never brings the program
    // down; one that breaks off is refused.
    // A header claiming a longest record of gigabytes (the interpreter would set aside that much before
    // reading a record) is taken as claiming no more than the file: the picture is drawn as it is.
    void aMetafileClaimingAHugeRecordIsDrawnAsItIs() {
        const QByteArray halves = metafileHalves();
        const QImage expected = loadPictureFile(write("halves.wmf", halves));
        QVERIFY(!expected.isNull());
        QByteArray claiming = halves;
        qToLittleEndian<quint32>(0xC0000000u, claiming.data() + 22 + 12); // after the placeable header
        const qint64 before = peakMemoryKb();
        QCOMPARE(loadPictureFile(write("claiming.wmf", claiming)), expected);
        QVERIFY(peakMemoryKb() - before < 64 * 1024);
    }

    void damagedMetafilesAreSafe() {
        QImage four(2, 2, QImage::Format_RGB32);
        four.fill(Red);
        MetafileWriter w(QRect(0, 0, 2000, 1000), 960);
        w.select(w.pen(0, 10, Black));
        w.select(w.brush(2, Blue, 4));
        w.select(w.font(-200, "Arial"));
        w.polygon(QPolygon({QPoint(100, 100), QPoint(900, 100), QPoint(500, 900)}));
        w.stretchDib(QRect(1000, 100, 800, 800), four);
        w.textOut(QPoint(100, 500), "text");
        w.arc(QRect(100, 100, 800, 800), QPoint(900, 500), QPoint(500, 100));
        const QByteArray whole = w.bytes();
        QVERIFY(!loadPictureFile(write("whole.wmf", whole)).isNull());
        for (qsizetype n = 1; n < whole.size(); ++n)
            QVERIFY2(loadPictureFile(write("cut.wmf", whole.left(n))).isNull(),
                     qPrintable(QString::number(n)));
        QRandomGenerator random(14);
        for (int i = 0; i < 300; ++i) {
            QByteArray damaged = whole;
            for (int k = 0; k < 4; ++k)
                damaged[22 + random.bounded(int(damaged.size()) - 22)] = char(random.bounded(256));
            loadPictureFile(write("damaged.wmf", damaged));
        }
    }
};

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
