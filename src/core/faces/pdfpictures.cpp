#include "core/faces/pdfpictures.h"

#include <QHash>
#include <QLineF>
#include <QMultiHash>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace kvr {

namespace {
PdfPictures* g_pdfPictures = nullptr;
} // namespace

// The pictures handed to the PDF so far: each distinct picture by its pixels, and the images made of them at
// fewer dots. Held while the PDF is written, up to a bound: past it they are let go (the PDF already holds
// them; a picture seen again afterwards is handed over again).
struct PdfPictures::Store {
    static constexpr qint64 MostBytes = qint64(64) << 20;
    int dpi;
    int resolution;
    QHash<qint64, QImage> byKey;          // the key of an image drawn -> the picture of its pixels
    QMultiHash<size_t, QImage> byContent; // the pictures by a hash of their pixels
    QHash<QString, QImage> reduced;       // by picture key and size
    qint64 bytes = 0;

    void keep(const QImage& image) {
        bytes += image.sizeInBytes();
        if (bytes > MostBytes) {
            byKey.clear();
            byContent.clear();
            reduced.clear();
            bytes = 0;
        }
    }
    QImage canonical(const QImage& image) {
        if (const auto known = byKey.constFind(image.cacheKey()); known != byKey.constEnd())
            return *known;
        const size_t hash = qHashMulti(qHashBits(image.constBits(), size_t(image.sizeInBytes())),
                                       image.width(), image.height(), int(image.format()));
        QImage found;
        for (auto it = byContent.constFind(hash); it != byContent.constEnd() && it.key() == hash; ++it)
            if (*it == image) {
                found = *it;
                break;
            }
        if (found.isNull()) {
            found = image;
            keep(image);
            byContent.insert(hash, image);
        }
        byKey.insert(image.cacheKey(), found);
        return found;
    }
    QImage reducedTo(const QImage& picture, QSize dots) {
        const QString key =
            QStringLiteral("%1:%2x%3").arg(picture.cacheKey()).arg(dots.width()).arg(dots.height());
        if (const auto known = reduced.constFind(key); known != reduced.constEnd())
            return *known;
        const QImage made = picture.scaled(dots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        keep(made);
        reduced.insert(key, made);
        return made;
    }
};

PdfPictures::PdfPictures(int dpi, int pdfResolution)
    : m_store(std::make_unique<Store>(Store{dpi, pdfResolution, {}, {}, {}, 0})), m_outer(g_pdfPictures) {
    g_pdfPictures = this;
}

PdfPictures::~PdfPictures() {
    g_pdfPictures = m_outer;
}

PdfPictures* PdfPictures::current() {
    return g_pdfPictures;
}

void PdfPictures::draw(QPainter& painter, const QRectF& target, const QImage& image, bool reducible) {
    if (image.isNull() || target.isEmpty())
        return;
    QImage drawn = m_store->canonical(image);
    if (reducible) {
        // The dots the place is long each way at the picture's resolution (the place may be turned).
        const QTransform t = painter.deviceTransform();
        const double scale = double(m_store->dpi) / m_store->resolution;
        auto dots = [&](QPointF to) {
            return std::max(
                1, int(std::ceil(QLineF(t.map(target.topLeft()), t.map(to)).length() * scale - 1e-6)));
        };
        // A side only a little longer than needed keeps its pixels: drawing them again with barely fewer
        // would soften them for hardly a byte.
        auto side = [](int has, int needs) { return has * 10 > needs * 11 ? needs : has; };
        const QSize needed(side(drawn.width(), dots(target.topRight())),
                           side(drawn.height(), dots(target.bottomLeft())));
        if (needed != drawn.size())
            drawn = m_store->reducedTo(drawn, needed);
    }
    painter.save();
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.drawImage(target, drawn);
    painter.restore();
}

} // namespace kvr
