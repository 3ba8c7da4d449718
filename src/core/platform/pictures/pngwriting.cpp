#include "core/platform/pictures/pngwriting.h"

#include <QColorSpace>
#include <QIODevice>
#include <QImageWriter>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace kvr::pngwriting {

namespace {

// What libpng does for Qt, and how: the filter of each row chosen among all five as the one whose bytes,
// read as signed, add up to the least (the first of them on a tie), then deflate with the filtered strategy,
// the compressed stream cut into IDAT chunks of libpng's buffer size.
constexpr int BytesPerPixel = 3;
constexpr qsizetype ChunkBytes = 8192;
// Below this much filtered data libpng narrows the deflate window: such a picture is left to Qt.
constexpr qint64 NarrowWindowBytes = 16384;
constexpr int RowsPerBand = 16;

enum Filter : uchar { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// The sum of `n` filtered bytes read as signed (each byte's distance from 0), as libpng weighs a filtered
// row.
size_t weightOf(const uchar* v, size_t n) {
    size_t total = 0;
    // In blocks whose sum fits 32 bits, which the compiler adds up many bytes at a time.
    constexpr size_t Block = size_t(1) << 16;
    for (size_t from = 0; from < n; from += Block) {
        const size_t to = std::min(n, from + Block);
        uint32_t sum = 0;
        for (size_t i = from; i < to; ++i) {
            const uint32_t b = v[i];
            sum += b < 128 ? b : 256 - b;
        }
        total += sum;
    }
    return total;
}

// Filters one row of `bytes` bytes (`raw`, the row above `above`: zeros above the first) into `out`, its
// filter's number first. `trials` is room for four filtered rows. Every filter is made whole (each a loop
// the compiler makes many bytes at a time); the bytes left of the first pixel take 0 for the pixel before.
void filterRow(const uchar* raw, const uchar* above, size_t bytes, uchar* out, uchar* trials) {
    const size_t bpp = std::min<size_t>(BytesPerPixel, bytes);
    uchar* sub = trials;
    uchar* up = trials + bytes;
    uchar* average = trials + 2 * bytes;
    uchar* paeth = trials + 3 * bytes;
    for (size_t i = 0; i < bpp; ++i) {
        sub[i] = raw[i];
        average[i] = uchar(raw[i] - (above[i] >> 1));
        paeth[i] = uchar(raw[i] - above[i]); // the predictor of (0, above, 0) is above
    }
    for (size_t i = bpp; i < bytes; ++i)
        sub[i] = uchar(raw[i] - raw[i - bpp]);
    for (size_t i = 0; i < bytes; ++i)
        up[i] = uchar(raw[i] - above[i]);
    for (size_t i = bpp; i < bytes; ++i)
        average[i] = uchar(raw[i] - ((above[i] + raw[i - bpp]) >> 1));
    for (size_t i = bpp; i < bytes; ++i) {
        const int a = raw[i - bpp], b = above[i], c = above[i - bpp];
        const int p = b - c;
        const int q = a - c;
        const int pa = p < 0 ? -p : p;
        const int pb = q < 0 ? -q : q;
        const int pc = p + q < 0 ? -(p + q) : p + q;
        const int predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc) ? b : c;
        paeth[i] = uchar(raw[i] - predicted);
    }
    // The least sum, the first of them on a tie.
    const uchar* rows[] = {raw, sub, up, average, paeth};
    Filter chosen = None;
    size_t best = weightOf(raw, bytes);
    for (const Filter f : {Sub, Up, Average, Paeth}) {
        const size_t sum = weightOf(rows[f], bytes);
        if (sum < best) {
            best = sum;
            chosen = f;
        }
    }
    out[0] = chosen;
    std::copy(rows[chosen], rows[chosen] + bytes, out + 1);
}

// The source's rows in PNG's byte order (red, green, blue); `room` is room for one row of pixels.
void rgbRow(const RowSource& source, int y, QRgb* room, uchar* out) {
    const QRgb* line = source.row(y, room);
    const int width = source.width;
    for (int x = 0; x < width; ++x) {
        *out++ = uchar(qRed(line[x]));
        *out++ = uchar(qGreen(line[x]));
        *out++ = uchar(qBlue(line[x]));
    }
}

// The filtered rows of a picture, made by bands of rows on any thread and handed out in order: each band is
// taken by one thread only, the calling thread waiting for a band that another has taken. Bands are filtered
// no further ahead than a few of the one handed out, and each is let go once compressed, so that the
// filtered rows take little memory whatever the picture's size.
class FilteredRows {
public:
    explicit FilteredRows(const RowSource& source)
        : m_source(source), m_rowBytes(size_t(source.width) * BytesPerPixel),
          m_bands((source.height + RowsPerBand - 1) / RowsPerBand), m_data(size_t(m_bands)),
          m_state(std::make_unique<std::atomic<int>[]>(size_t(m_bands))) {
        for (int b = 0; b < m_bands; ++b)
            m_state[size_t(b)].store(Free);
    }
    int bands() const { return m_bands; }
    // Filters the bands not yet taken, in order, no further than a few ahead of the one handed out.
    void help() {
        for (int b = 0; b < m_bands; ++b) {
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [&] { return b < m_handedOut + AheadBands || m_stopped; });
                if (m_stopped)
                    return;
            }
            if (take(b))
                filter(b);
        }
    }
    // The filtered bytes of band `b` (made here when no thread has taken it), the band before it let go.
    const std::vector<uchar>& band(int b) {
        if (b > 0)
            std::vector<uchar>().swap(m_data[size_t(b - 1)]);
        {
            const std::lock_guard lock(m_mutex);
            m_handedOut = b;
        }
        m_changed.notify_all();
        if (take(b)) {
            filter(b);
        } else {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [&] { return m_state[size_t(b)].load() == Done; });
        }
        return m_data[size_t(b)];
    }
    // The helpers filter no more.
    void stop() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    enum State { Free, Taken, Done };
    static constexpr int AheadBands = 8;
    bool take(int b) {
        int expected = Free;
        return m_state[size_t(b)].compare_exchange_strong(expected, Taken);
    }
    void filter(int b) {
        const int first = b * RowsPerBand;
        const int last = std::min(first + RowsPerBand, m_source.height);
        std::vector<uchar> data(size_t(last - first) * (m_rowBytes + 1));
        std::vector<uchar> above(m_rowBytes, 0), row(m_rowBytes), trials(4 * m_rowBytes);
        std::vector<QRgb> room(size_t(m_source.width));
        if (first > 0)
            rgbRow(m_source, first - 1, room.data(), above.data());
        for (int y = first; y < last; ++y) {
            rgbRow(m_source, y, room.data(), row.data());
            filterRow(row.data(), above.data(), m_rowBytes,
                      data.data() + size_t(y - first) * (m_rowBytes + 1), trials.data());
            above.swap(row);
        }
        {
            const std::lock_guard lock(m_mutex);
            m_data[size_t(b)].swap(data);
            m_state[size_t(b)].store(Done);
        }
        m_changed.notify_all();
    }

    const RowSource& m_source;
    const size_t m_rowBytes;
    const int m_bands;
    std::vector<std::vector<uchar>> m_data;
    std::unique_ptr<std::atomic<int>[]> m_state;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_handedOut = 0;
    bool m_stopped = false;
};

// A helper on the thread pool filtering bands; `finished` is released when it has run.
class Helper : public QRunnable {
public:
    Helper(FilteredRows& rows, QSemaphore& finished) : m_rows(rows), m_finished(finished) {
        setAutoDelete(false);
    }
    void run() override {
        m_rows.help();
        m_finished.release();
    }

private:
    FilteredRows& m_rows;
    QSemaphore& m_finished;
};

class ChunkWriter {
public:
    explicit ChunkWriter(QIODevice* device) : m_device(device) {}
    bool ok() const { return m_ok; }
    void chunk(const char type[4], const uchar* data, size_t size) {
        std::array<uchar, 8> head{};
        put32(head.data(), uint32_t(size));
        std::copy(type, type + 4, head.begin() + 4);
        uLong crc = crc32(0L, head.data() + 4, 4);
        if (size > 0)
            crc = crc32(crc, data, uInt(size));
        std::array<uchar, 4> tail{};
        put32(tail.data(), uint32_t(crc));
        write(head.data(), head.size());
        write(data, size);
        write(tail.data(), tail.size());
    }
    void write(const uchar* data, size_t size) {
        if (m_ok && size > 0)
            m_ok = m_device->write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size);
    }
    static void put32(uchar* at, uint32_t v) {
        at[0] = uchar(v >> 24);
        at[1] = uchar(v >> 16);
        at[2] = uchar(v >> 8);
        at[3] = uchar(v);
    }

private:
    QIODevice* m_device;
    bool m_ok = true;
};

bool writeHere(const RowSource& image, QIODevice* device, int level) {
    FilteredRows rows(image);
    QThreadPool* pool = QThreadPool::globalInstance();
    QSemaphore finished;
    const int helpers = std::min({3, pool->maxThreadCount() - 1, rows.bands() - 1});
    std::vector<std::unique_ptr<Helper>> started;
    for (int i = 0; i < helpers; ++i) {
        started.push_back(std::make_unique<Helper>(rows, finished));
        pool->start(started.back().get());
    }

    ChunkWriter out(device);
    static const uchar signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.write(signature, sizeof signature);
    uchar header[13] = {};
    ChunkWriter::put32(header, uint32_t(image.width));
    ChunkWriter::put32(header + 4, uint32_t(image.height));
    header[8] = 8; // bits per sample
    header[9] = 2; // red, green, blue
    out.chunk("IHDR", header, sizeof header);
    if (image.dotsPerMeterX > 0 || image.dotsPerMeterY > 0) {
        uchar physical[9] = {};
        ChunkWriter::put32(physical, uint32_t(image.dotsPerMeterX));
        ChunkWriter::put32(physical + 4, uint32_t(image.dotsPerMeterY));
        physical[8] = 1; // per metre
        out.chunk("pHYs", physical, sizeof physical);
    }

    z_stream z{};
    bool ok = deflateInit2(&z, level, Z_DEFLATED, 15, 8, Z_FILTERED) == Z_OK;
    std::vector<uchar> buffer(ChunkBytes);
    z.next_out = buffer.data();
    z.avail_out = uInt(buffer.size());
    // As libpng gives them to zlib: each row on its own, then the end of the stream.
    auto compress = [&](const uchar* data, size_t size, int flush) {
        z.next_in = const_cast<uchar*>(data);
        z.avail_in = uInt(size);
        while (ok) {
            const int result = deflate(&z, flush);
            if (result == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            if (z.avail_out == 0) {
                out.chunk("IDAT", buffer.data(), buffer.size());
                z.next_out = buffer.data();
                z.avail_out = uInt(buffer.size());
                continue;
            }
            if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0)
                break;
        }
    };
    const size_t rowBytes = size_t(image.width) * BytesPerPixel + 1;
    for (int b = 0; ok && b < rows.bands(); ++b) {
        const std::vector<uchar>& band = rows.band(b);
        for (size_t at = 0; at < band.size(); at += rowBytes)
            compress(band.data() + at, rowBytes, Z_NO_FLUSH);
    }
    compress(nullptr, 0, Z_FINISH);
    if (ok && z.avail_out < buffer.size())
        out.chunk("IDAT", buffer.data(), buffer.size() - z.avail_out);
    deflateEnd(&z);
    out.chunk("IEND", nullptr, 0);

    // Every helper that has begun is waited for; one that never began is taken back.
    rows.stop();
    int running = 0;
    for (const auto& helper : started)
        if (!pool->tryTake(helper.get()))
            ++running;
    finished.acquire(running);
    return ok && out.ok();
}

// Whether the rows of an opaque picture of `width` by `height` are written here rather than by Qt.
bool writtenHere(int width, int height, int dotsPerMeterX, int dotsPerMeterY) {
    const qint64 filtered = (qint64(width) * BytesPerPixel + 1) * height;
    return dotsPerMeterX >= 0 && dotsPerMeterY >= 0 && height >= 2 && filtered > NarrowWindowBytes &&
           filtered <= (qint64(1) << 31);
}

int levelOf(int quality) {
    return quality < 0 ? Z_DEFAULT_COMPRESSION : (100 - std::min(quality, 100)) * 9 / 91;
}

} // namespace

bool write(const QImage& image, QIODevice* device, int quality) {
    if (image.format() != QImage::Format_RGB32 || !image.textKeys().isEmpty() ||
        image.colorSpace().isValid() ||
        !writtenHere(image.width(), image.height(), image.dotsPerMeterX(), image.dotsPerMeterY())) {
        QImageWriter writer(device, "png");
        writer.setQuality(quality);
        return writer.write(image);
    }
    RowSource source{
        image.width(), image.height(), image.dotsPerMeterX(), image.dotsPerMeterY(),
        [&image](int y, QRgb*) { return reinterpret_cast<const QRgb*>(image.constScanLine(y)); }};
    return writeHere(source, device, levelOf(quality));
}

bool write(const RowSource& source, QIODevice* device, int quality) {
    if (!writtenHere(source.width, source.height, source.dotsPerMeterX, source.dotsPerMeterY)) {
        // Small enough to be made whole for Qt's writer.
        QImage image(source.width, source.height, QImage::Format_RGB32);
        if (image.isNull() && source.width > 0 && source.height > 0)
            return false;
        image.setDotsPerMeterX(source.dotsPerMeterX);
        image.setDotsPerMeterY(source.dotsPerMeterY);
        for (int y = 0; y < source.height; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            const QRgb* from = source.row(y, line);
            if (from != line)
                std::copy(from, from + source.width, line);
        }
        return write(image, device, quality);
    }
    return writeHere(source, device, levelOf(quality));
}

} // namespace kvr::pngwriting
