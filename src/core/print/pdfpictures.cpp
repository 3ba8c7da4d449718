#include "core/print/pdfpictures.h"

#include <QHash>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <cmath>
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

// The hash of a picture's pixels and what they mean.
Content contentOf(const QImage& image) {
    size_t colours = 0;
    for (const QRgb c : image.colorTable())
        colours = qHashMulti(colours, c);
    const size_t shape = qHashMulti(size_t(image.width()), image.height(), int(image.format()), colours);
    Content c;
    c.first = qHashMulti(shape, pixelHash(image, 0x6b76725f70696331u));
    c.second = qHashMulti(~shape, pixelHash(image, 0x2d7069637475726du));
    return c;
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
    QHash<Content, Kept> kept;
    QHash<qint64, Content> byKey; // the key of an image drawn -> what it shows (at its own size)
    QSet<Content> letGo;          // pictures let go since they were given to the PDF
    qint64 bytes = 0;
    qint64 onceBytes = 0; // of the pictures drawn once so far
    quint64 clock = 0;

    Content shown(const QImage& image) {
        const qint64 key = image.cacheKey();
        if (const auto known = byKey.constFind(key); known != byKey.constEnd())
            return *known;
        const Content c = contentOf(image);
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
