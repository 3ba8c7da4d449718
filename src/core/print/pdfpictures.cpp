#include "core/print/pdfpictures.h"

#include <QHash>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace kvr {

namespace {

// What a picture shows: a 128-bit hash of its size, format, colours and pixels (two hashes of the pixels with
// seeds of their own), with the size it is drawn at.
struct Content {
    size_t first = 0;
    size_t second = 0;
    QSize size; // drawn at
    friend bool operator==(const Content& a, const Content& b) {
        return a.first == b.first && a.second == b.second && a.size == b.size;
    }
};
size_t qHash(const Content& c, size_t seed = 0) {
    return qHashMulti(seed, c.first, c.second, c.size.width(), c.size.height());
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

// The index of the colour a 1-bit picture of one colour on transparency is drawn in (its other colour being
// transparent), or nothing when the picture is not one.
std::optional<int> inkOf(const QImage& image) {
    if (image.depth() != 1 || image.colorCount() != 2)
        return std::nullopt;
    const int a = qAlpha(image.color(0));
    const int b = qAlpha(image.color(1));
    if (a == 255 && b == 0)
        return 0;
    if (a == 0 && b == 255)
        return 1;
    return std::nullopt;
}

// The hash of a picture's pixels and what they mean; of a stencil (`ink`: the index of its colour), the
// shape alone, whatever its colour.
Content contentOf(const QImage& image, std::optional<int> ink = std::nullopt) {
    size_t colours = 0;
    if (ink)
        colours = size_t(*ink) + 1;
    else
        for (const QRgb c : image.colorTable())
            colours = qHashMulti(colours, c);
    const size_t shape = qHashMulti(size_t(image.width()), image.height(), int(image.format()), colours);
    Content c;
    c.first = qHashMulti(shape, pixelHash(image, 0x6b76725f70696331u));
    c.second = qHashMulti(~shape, pixelHash(image, 0x2d7069637475726du));
    return c;
}

// The pixels of colour `ink` of a 1-bit picture as rectangles: the runs of each row, a run of rows with the
// same runs one band of rectangles. None when they would be more than `most` (a dithered picture, say, which
// is smaller as a picture).
QList<QRectF> shapeOf(const QImage& image, int ink, qsizetype most) {
    QList<QRectF> rects;
    const QImage bits =
        image.format() == QImage::Format_Mono ? image : image.convertToFormat(QImage::Format_Mono);
    const bool set = ink == 1;
    QList<std::pair<int, int>> band; // the runs of the rows of the band begun at bandTop
    QList<std::pair<int, int>> runs;
    int bandTop = 0;
    auto close = [&](int bottom) {
        for (const auto& [from, to] : band)
            rects.append(QRectF(from, bandTop, to - from, bottom - bandTop));
    };
    for (int y = 0; y < bits.height(); ++y) {
        runs.clear();
        const uchar* line = bits.constScanLine(y);
        int x = 0;
        const int w = bits.width();
        while (x < w) {
            // Whole bytes of the other colour are passed at once.
            if ((x & 7) == 0 && x + 8 <= w && line[x >> 3] == (set ? 0x00 : 0xFF)) {
                x += 8;
                continue;
            }
            if (bool((line[x >> 3] >> (7 - (x & 7))) & 1) != set) {
                ++x;
                continue;
            }
            const int from = x;
            while (x < w && bool((line[x >> 3] >> (7 - (x & 7))) & 1) == set)
                ++x;
            runs.append({from, x});
        }
        if (runs != band) {
            close(y);
            if (rects.size() > most)
                return {};
            band = runs;
            bandTop = y;
        }
    }
    close(bits.height());
    if (rects.size() > most)
        return {};
    return rects;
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
    static constexpr qsizetype MostShapes = 64;
    static constexpr qsizetype MostRects = 16384; // of a shape filled (a card back's frame has 2,000)

    int dpi;
    QHash<Content, Kept> kept;
    QHash<qint64, Content> byKey;         // the key of an image drawn -> what it shows (at its own size)
    QHash<qint64, Content> shapeByKey;    // the key of a stencil drawn -> its shape
    QSet<Content> letGo;                  // pictures let go since they were given to the PDF
    QHash<Content, QList<QRectF>> shapes; // of the stencils drawn
    qint64 bytes = 0;
    qint64 onceBytes = 0; // of the pictures drawn once so far
    quint64 clock = 0;

    // What `image` shows; for a stencil's shape (`ink`), its shape alone.
    Content shown(const QImage& image, std::optional<int> ink = std::nullopt) {
        QHash<qint64, Content>& known = ink ? shapeByKey : byKey;
        const qint64 key = image.cacheKey();
        if (const auto found = known.constFind(key); found != known.constEnd())
            return *found;
        const Content c = contentOf(image, ink);
        if (known.size() >= MostKeys)
            known.clear(); // only a hash to make again
        known.insert(key, c);
        return c;
    }
    // The rectangles of a stencil's shape, found once for every colour it is drawn in; none when it is
    // drawn as a picture.
    const QList<QRectF>& shape(const QImage& image, int ink) {
        const Content c = shown(image, ink);
        auto it = shapes.find(c);
        if (it == shapes.end()) {
            if (shapes.size() >= MostShapes)
                shapes.clear(); // only rectangles to find again
            it = shapes.insert(c, shapeOf(image, ink, MostRects));
        }
        return *it;
    }
    // The image kept for `c`, marked as drawn now; null when there is none.
    const QImage* find(const Content& c) {
        const auto it = kept.find(c);
        if (it == kept.end())
            return nullptr;
        it->used = ++clock;
        if (!it->again)
            onceBytes -= it->image.sizeInBytes();
        it->again = true;
        return &it->image;
    }
    void keep(const Content& c, const QImage& image) {
        const bool again = letGo.remove(c);
        kept.insert(c, Kept{image, ++clock, again});
        bytes += image.sizeInBytes();
        if (!again)
            onceBytes += image.sizeInBytes();
        if (bytes > MostBytes || onceBytes > MostOnceBytes)
            makeRoom();
    }
    // Lets go of pictures, those drawn once first and the longest unused first, until a quarter of each bound
    // is free.
    void makeRoom() {
        std::vector<std::pair<std::pair<bool, quint64>, Content>> order;
        order.reserve(size_t(kept.size()));
        for (auto it = kept.cbegin(); it != kept.cend(); ++it)
            order.push_back({{it->again, it->used}, it.key()});
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [when, c] : order) {
            const bool again = when.first;
            if (bytes <= MostBytes / 4 * 3 && (again || onceBytes <= MostOnceBytes / 4 * 3))
                break;
            const qint64 size = kept.value(c).image.sizeInBytes();
            bytes -= size;
            if (!again)
                onceBytes -= size;
            kept.remove(c);
            if (letGo.size() >= MostLetGo)
                letGo.clear();
            letGo.insert(c);
        }
    }
};

PdfPictures::PdfPictures(int dpi) : m_store(std::make_unique<Store>()) {
    m_store->dpi = dpi;
}

PdfPictures::~PdfPictures() = default;

void PdfPictures::draw(QPainter& painter, const QRectF& target, const QImage& image, bool reducible) {
    if (image.isNull() || target.isEmpty())
        return;
    Store& s = *m_store;
    const std::optional<int> ink = inkOf(image);
    if (const QList<QRectF>* rects = ink ? &s.shape(image, *ink) : nullptr; rects && !rects->isEmpty()) {
        // A stencil: its shape filled with its colour, as rectangles of its pixels, so that no picture is
        // written for each colour it comes in. All in one fill: where two fills meet inside the shape, a
        // renderer that smooths edges would show a seam.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(image.color(*ink)));
        painter.translate(target.topLeft());
        painter.scale(target.width() / image.width(), target.height() / image.height());
        painter.drawRects(rects->constData(), int(rects->size()));
        painter.restore();
        return;
    }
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
    Content c = s.shown(image);
    c.size = needed;
    QImage drawn;
    if (const QImage* known = s.find(c))
        drawn = *known;
    if (drawn.isNull()) {
        drawn = needed == image.size()
                    ? image
                    : image.scaled(needed, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        s.keep(c, drawn);
    }
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, drawn);
    painter.restore();
}

} // namespace kvr
