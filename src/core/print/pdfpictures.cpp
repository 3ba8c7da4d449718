#include "core/print/pdfpictures.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kvr {

namespace {

PdfPictures* g_current = nullptr;

// What a picture shows: a 128-bit hash of its size, format, colours and pixels (two hashes of the pixels with
// seeds of their own), with the size it is drawn at. A stencil's content leaves its colour out.
struct Content {
    size_t first = 0;
    size_t second = 0;
    QSize size; // drawn at
    bool stencil = false;
    friend bool operator==(const Content& a, const Content& b) {
        return a.first == b.first && a.second == b.second && a.size == b.size && a.stencil == b.stencil;
    }
};
size_t qHash(const Content& c, size_t seed = 0) {
    return qHashMulti(seed, c.first, c.second, c.size.width(), c.size.height(), c.stencil);
}

// The index of the colour a 1-bit image of one colour on transparency is drawn in (the other being
// transparent), or nothing when the image is not one.
std::optional<int> inkOf(const QImage& image) {
    if (image.depth() != 1 || image.colorCount() != 2)
        return std::nullopt;
    const QRgb a = image.color(0);
    const QRgb b = image.color(1);
    if (qAlpha(a) == 255 && qAlpha(b) == 0)
        return 0;
    if (qAlpha(a) == 0 && qAlpha(b) == 255)
        return 1;
    return std::nullopt;
}

// A hash of the pixels of `image` with `seed`: the bytes of each line that hold its pixels (the rest of a
// line, and of its last byte, may be anything).
size_t pixelHash(const QImage& image, size_t seed) {
    const qsizetype bits = qsizetype(image.width()) * image.depth();
    const qsizetype used = (bits + 7) / 8;
    if (bits % 8 == 0 && used == image.bytesPerLine())
        return qHashBits(image.constBits(), size_t(image.sizeInBytes()), seed);
    const int spare = int(used * 8 - bits);
    const uchar last =
        image.format() == QImage::Format_MonoLSB ? uchar(0xFFu >> spare) : uchar(0xFFu << spare);
    size_t h = seed;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* line = image.constScanLine(y);
        h = qHashBits(line, size_t(used - 1), h);
        h = qHashMulti(h, uchar(line[used - 1] & last));
    }
    return h;
}

// The hash of a picture's pixels and what they mean (for a stencil, which colour index is the shape).
Content contentOf(const QImage& image, std::optional<int> stencilInk) {
    size_t colours = 0;
    if (stencilInk)
        colours = size_t(*stencilInk) + 1;
    else
        for (const QRgb c : image.colorTable())
            colours = qHashMulti(colours, c);
    const size_t shape = qHashMulti(size_t(image.width()), image.height(), int(image.format()), colours);
    Content c;
    c.first = qHashMulti(shape, pixelHash(image, 0x6b76725f70696331u));
    c.second = qHashMulti(~shape, pixelHash(image, 0x2d7069637475726du));
    c.stencil = stencilInk.has_value();
    return c;
}

// The shape of a 1-bit image of one colour on transparency as the PDF writer takes a stencil: the shape's
// pixels black, the rest white.
QImage stencilOf(const QImage& image, int ink) {
    QImage stencil = image.convertToFormat(QImage::Format_Mono);
    if (ink == 1)
        stencil.invertPixels();
    stencil.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    return stencil;
}

// Passes what the PDF writer writes on. While a stencil is written, the bytes are held back and the 1-bit
// grey image that the writer makes of it (it writes no image masks of its own) becomes an image mask in as
// many bytes, the rest padded with blanks, so that the cross-reference table the writer keeps still holds.
class StencilDevice : public QIODevice {
public:
    explicit StencilDevice(QIODevice* out) : m_out(out) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    void hold() {
        m_holding = true;
        m_held.clear();
    }
    // Writes the bytes held back; false when they held no 1-bit grey image (they are written as they were).
    bool release() {
        m_holding = false;
        static const QByteArray grey = QByteArrayLiteral("/BitsPerComponent 1\n/ColorSpace /DeviceGray\n");
        QByteArray mask = QByteArrayLiteral("/ImageMask true");
        mask += QByteArray(grey.size() - mask.size() - 1, ' ') + '\n';
        const qsizetype dictionaryEnd = m_held.indexOf("stream\n");
        const qsizetype at = m_held.indexOf(grey);
        const bool found = at >= 0 && at < dictionaryEnd;
        if (found)
            m_held.replace(at, grey.size(), mask);
        const bool written = writeOut(m_held.constData(), m_held.size()) == m_held.size();
        m_held.clear();
        return found && written;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        if (m_holding) {
            m_held.append(data, length);
            return length;
        }
        return writeOut(data, length);
    }

private:
    qint64 writeOut(const char* data, qint64 length) {
        qint64 done = 0;
        while (done < length) {
            const qint64 n = m_out->write(data + done, length - done);
            if (n <= 0)
                return -1;
            done += n;
        }
        return length;
    }

    QIODevice* m_out;
    bool m_holding = false;
    QByteArray m_held;
};

// Draws a stencil of `image` in `colour`, its bytes turned into an image mask on their way.
void drawStencil(QPainter& painter, StencilDevice& device, const QRectF& target, const QImage& stencil,
                 QRgb colour, bool first) {
    painter.save();
    painter.setPen(QColor(colour));
    painter.setBrush(QColor(colour));
    if (first)
        device.hold();
    painter.drawImage(target, stencil);
    if (first)
        device.release();
    painter.restore();
}

// Whether the PDF writer's images become image masks as StencilDevice turns them: a small PDF is made with a
// stencil in it, once.
bool stencilsWork() {
    static const bool work = [] {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        StencilDevice device(&buffer);
        bool released = false;
        {
            QPdfWriter pdf(&device);
            QPainter p(&pdf);
            QImage shape(8, 8, QImage::Format_Mono);
            shape.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
            shape.fill(1);
            shape.setPixel(1, 1, 0);
            device.hold();
            p.drawImage(QRectF(0, 0, 80, 80), shape);
            released = device.release();
        }
        return released && bytes.contains("/ImageMask true");
    }();
    return work;
}

} // namespace

struct PdfPictures::Store {
    struct Kept {
        QImage image; // as the PDF was given it
        quint64 used; // when it was last drawn
        bool again;   // drawn more than once
    };
    static constexpr qsizetype MostKeys = 4096;
    static constexpr qsizetype MostLetGo = 1 << 16;

    int dpi;
    StencilDevice device;
    bool stencils;
    QHash<Content, Kept> kept;
    QHash<qint64, Content> byKey; // the key of an image drawn -> what it shows (at its own size)
    QSet<Content> letGo;          // pictures let go since they were given to the PDF
    qint64 bytes = 0;
    quint64 clock = 0;

    Store(QIODevice* out, int dpiWanted) : dpi(dpiWanted), device(out), stencils(stencilsWork()) {}

    Content shown(const QImage& image, std::optional<int> stencilInk) {
        const qint64 key = image.cacheKey();
        if (const auto known = byKey.constFind(key); known != byKey.constEnd())
            return *known;
        const Content c = contentOf(image, stencilInk);
        if (byKey.size() >= MostKeys)
            byKey.clear(); // only a hash to make again
        byKey.insert(key, c);
        return c;
    }
    // The image kept for `c`, marked as drawn now; null when there is none.
    const QImage* find(const Content& c) {
        const auto it = kept.find(c);
        if (it == kept.end())
            return nullptr;
        it->used = ++clock;
        it->again = true;
        return &it->image;
    }
    void keep(const Content& c, const QImage& image) {
        const bool again = letGo.remove(c);
        kept.insert(c, Kept{image, ++clock, again});
        bytes += image.sizeInBytes();
        if (bytes > MostBytes)
            makeRoom();
    }
    // Lets go of pictures, those drawn once first and the longest unused first, until a quarter of the bound
    // is free.
    void makeRoom() {
        std::vector<std::pair<std::pair<bool, quint64>, Content>> order;
        order.reserve(size_t(kept.size()));
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            order.push_back({{it->again, it->used}, it.key()});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [when, c] : order) {
            if (bytes <= MostBytes / 4 * 3)
                break;
            bytes -= kept.value(c).image.sizeInBytes();
            kept.remove(c);
            if (letGo.size() >= MostLetGo)
                letGo.clear();
            letGo.insert(c);
        }
    }
};

PdfPictures::PdfPictures(QIODevice* out, int dpi)
    : m_store(std::make_unique<Store>(out, dpi)), m_outer(g_current) {
    g_current = this;
}

PdfPictures::~PdfPictures() {
    g_current = m_outer;
}

PdfPictures* PdfPictures::current() {
    return g_current;
}

QIODevice* PdfPictures::device() const {
    return &m_store->device;
}

qint64 PdfPictures::keptBytes() const {
    return m_store->bytes;
}

void PdfPictures::draw(QPainter& painter, const QRectF& target, const QImage& image, bool reducible) {
    if (image.isNull() || target.isEmpty())
        return;
    Store& s = *m_store;
    QSize needed = image.size();
    if (reducible) {
        // The dots the place is long each way at the picture's resolution (the place may be turned).
        const QTransform t = painter.deviceTransform();
        // (The engine's device is the PDF's: a widget drawn into it is the painter's device.)
        const double scale = double(s.dpi) / painter.paintEngine()->paintDevice()->logicalDpiX();
        auto dots = [&](QPointF to) {
            return std::max(
                1, int(std::ceil(QLineF(t.map(target.topLeft()), t.map(to)).length() * scale - 1e-6)));
        };
        // A side only a little longer than needed keeps its pixels: drawing them again with barely fewer
        // would soften them for hardly a byte.
        auto side = [](int has, int needs) { return has * 10 > needs * 11 ? needs : has; };
        needed = QSize(side(image.width(), dots(target.topRight())),
                       side(image.height(), dots(target.bottomLeft())));
    }
    const std::optional<int> ink = s.stencils && needed == image.size() ? inkOf(image) : std::nullopt;
    Content c = s.shown(image, ink);
    c.size = needed;
    QImage drawn;
    if (const QImage* known = s.find(c))
        drawn = *known;
    const bool first = drawn.isNull();
    if (first) {
        drawn = ink ? stencilOf(image, *ink)
                : needed == image.size()
                    ? image
                    : image.scaled(needed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        s.keep(c, drawn);
    }
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering);
    if (ink)
        drawStencil(painter, s.device, target, drawn, image.color(*ink), first);
    else
        painter.drawImage(target, drawn);
    painter.restore();
}

} // namespace kvr
