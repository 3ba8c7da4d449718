#include "core/platform/drawing/printframe.h"

#include "core/platform/drawing/frameseeds.h"
#include "core/platform/drawing/pixelops.h"
#include "core/platform/pictures/resources.h"
#include "core/print/printlayout.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRunnable>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace kvr::resources {

namespace {

// The piece of `image` that holds `seed`, as a surface fill from it reaches it; empty when the seed is
// outside the image or on the colour at `keyAt`.
std::vector<int> regionAt(const QImage& image, QPoint seed, QPoint keyAt) {
    if (!image.rect().contains(seed) || !image.rect().contains(keyAt) ||
        image.pixel(seed) == image.pixel(keyAt))
        return {};
    return pixelops::surfaceRegion(image, seed);
}

// A frame picture's pieces, each as the fill from its seed reaches it, in the order of the seeds: in the
// picture's own pixels and in its 300-dpi drawing.
struct FramePieces {
    QSize size;
    QSize printSize;
    std::vector<std::vector<int>> pixels;
    std::vector<std::vector<int>> dots;
};

FramePieces makePieces(int bitmap, const QImage& frame, const QImage& print) {
    FramePieces f;
    const QList<QPoint> seeds = frameSeeds(bitmap);
    const QList<QPoint> printSeeds = printFrameSeeds(bitmap);
    if (!frame.isNull() && !print.isNull()) {
        f.size = frame.size();
        f.printSize = print.size();
        for (qsizetype i = 0; i < seeds.size(); ++i) {
            f.pixels.push_back(regionAt(frame, seeds.at(i), QPoint(2, 2)));
            f.dots.push_back(regionAt(print, printSeeds.at(i), printDotOf(QPoint(2, 2))));
        }
    }
    return f;
}

// The pieces of a frame's 300-dpi drawing as the art generator stored them beside it
// (":/print/<number>-pieces"): little-endian 16-bit numbers, the drawing's width and height and its number of
// pieces, then for each piece its number of runs and each run (row, first column, length), the runs in the
// order of the dots. None when they are not stored (or do not fit the drawing).
std::optional<std::vector<std::vector<int>>> storedPrintPieces(int bitmap, QSize printSize) {
    QFile file(QStringLiteral(":/print/%1-pieces").arg(bitmap));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    qsizetype at = 0;
    bool fits = true;
    const auto next = [&]() -> int {
        if (at + 2 > data.size()) {
            fits = false;
            return 0;
        }
        const int n = uchar(data[at]) | uchar(data[at + 1]) << 8;
        at += 2;
        return n;
    };
    const int width = next();
    const int height = next();
    const int count = next();
    if (!fits || QSize(width, height) != printSize)
        return std::nullopt;
    std::vector<std::vector<int>> pieces(static_cast<size_t>(count));
    for (std::vector<int>& piece : pieces) {
        const int runs = next();
        for (int r = 0; r < runs && fits; ++r) {
            const int y = next();
            const int x = next();
            const int length = next();
            if (y >= height || x + length > width)
                return std::nullopt;
            for (int d = y * width + x; d < y * width + x + length; ++d)
                piece.push_back(d);
        }
    }
    if (!fits || at != data.size())
        return std::nullopt;
    return pieces;
}

// The pieces of the frame picture `bitmap` (its pixels `frame`): at 300 dpi as stored, else found in the
// 300-dpi drawing that `print` decodes.
FramePieces piecesOfFrame(int bitmap, const QImage& frame, const std::function<QImage()>& print) {
    if (!frame.isNull()) {
        using printlayout::PrintDpi;
        const QSize printSize = printlayout::toDots(frame.size(), PrintDpi);
        const QList<QPoint> seeds = frameSeeds(bitmap);
        if (std::optional<std::vector<std::vector<int>>> dots = storedPrintPieces(bitmap, printSize);
            dots && dots->size() == size_t(seeds.size())) {
            FramePieces f;
            f.size = frame.size();
            f.printSize = printSize;
            for (const QPoint& seed : seeds)
                f.pixels.push_back(regionAt(frame, seed, QPoint(2, 2)));
            f.dots = std::move(*dots);
            return f;
        }
    }
    return makePieces(bitmap, frame, print());
}

// The pieces of each frame picture, found once: on the thread pool when prepared, else where first needed.
struct PiecesFound {
    std::shared_future<FramePieces> pieces;
    std::unique_ptr<QRunnable> finding; // on the pool, when prepared
};
std::mutex& piecesMutex() {
    static std::mutex mutex;
    return mutex;
}
std::map<int, PiecesFound>& piecesFound() {
    // Never taken down: a finding still on the pool when the program ends keeps its task.
    static auto& found = *new std::map<int, PiecesFound>;
    return found;
}

const FramePieces& piecesOf(int bitmap) {
    std::unique_lock lock(piecesMutex());
    auto found = piecesFound().find(bitmap);
    if (found == piecesFound().end()) {
        lock.unlock();
        const QImage frame = resources::bitmap(bitmap);
        std::promise<FramePieces> made;
        made.set_value(piecesOfFrame(bitmap, frame, [&frame] { return printBitmapOf(frame); }));
        lock.lock();
        found = piecesFound().try_emplace(bitmap, PiecesFound{made.get_future().share(), nullptr}).first;
    }
    const std::shared_future<FramePieces> pieces = found->second.pieces;
    QRunnable* finding = found->second.finding.get();
    lock.unlock();
    // Found here when the pool has not begun finding them.
    if (finding && pieces.wait_for(std::chrono::seconds(0)) != std::future_status::ready &&
        QThreadPool::globalInstance()->tryTake(finding))
        finding->run();
    return pieces.get();
}

// The 300-dpi frame with each piece that has a colour in it, the rest transparent. When every such piece has
// the same colour (a frame recoloured as a whole), a 1-bit image, its colour 0 that colour and its colour 1
// transparent: the same pixels in a 32nd of the memory, which a PDF fills with that colour as the shape of
// its pixels (no picture for each colour). Kept by its colours, so that a frame printed again and again is
// one picture (which a PDF holds once).
QImage frameLayer(int bitmap, const FramePieces& f, const std::vector<std::optional<QRgb>>& colours) {
    static QHash<QByteArray, QImage> cache;
    QByteArray key = QByteArray::number(bitmap);
    std::optional<QRgb> only;
    bool one = true;
    for (const std::optional<QRgb>& c : colours) {
        key += c ? ':' + QByteArray::number(*c & 0xFFFFFFu, 16) : QByteArray(":-");
        if (c && only && (*c & 0xFFFFFFu) != (*only & 0xFFFFFFu))
            one = false;
        if (c && !only)
            only = c;
    }
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    QImage layer;
    if (one && only) {
        // The shape of the pieces drawn, made once for all the colours it comes in.
        static QHash<QByteArray, QImage> shapes;
        QByteArray drawn = QByteArray::number(bitmap) + ':';
        for (const std::optional<QRgb>& c : colours)
            drawn += c ? '1' : '0';
        QImage shape = shapes.value(drawn);
        if (shape.isNull()) {
            shape = QImage(f.printSize, QImage::Format_Mono);
            std::fill(shape.bits(), shape.bits() + shape.sizeInBytes(), uchar(0xFF));
            const int w = shape.width();
            uchar* bits = shape.bits();
            const qsizetype line = shape.bytesPerLine();
            for (size_t i = 0; i < colours.size(); ++i)
                if (colours[i])
                    for (int d : f.dots[i])
                        bits[(d / w) * line + (d % w) / 8] &= uchar(~(0x80u >> ((d % w) % 8)));
            if (shapes.size() >= 16)
                shapes.clear();
            shapes.insert(drawn, shape);
        }
        layer = shape;
        layer.setColorTable({*only | 0xFF000000u, qRgba(0, 0, 0, 0)});
    } else {
        layer = QImage(f.printSize, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        auto* out = reinterpret_cast<QRgb*>(layer.bits());
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i])
                for (int d : f.dots[i])
                    out[d] = *colours[i] | 0xFF000000u;
    }
    if (cache.size() >= 16)
        cache.clear();
    cache.insert(key, layer);
    return layer;
}

} // namespace

void prepareFramedAreaForPrint(int bitmap) {
    const std::lock_guard lock(piecesMutex());
    if (piecesFound().count(bitmap))
        return;
    auto task = std::make_shared<std::packaged_task<FramePieces()>>([bitmap] {
        return piecesOfFrame(bitmap, decodeBitmap(bitmap, false),
                             [bitmap] { return decodeBitmap(bitmap, true); });
    });
    PiecesFound& found = piecesFound()[bitmap];
    found.pieces = task->get_future().share();
    found.finding.reset(QRunnable::create([task] { (*task)(); }));
    found.finding->setAutoDelete(false);
    QThreadPool::globalInstance()->start(found.finding.get());
}

QList<QList<int>> printFramePieces(int bitmap, bool stored) {
    const QImage frame = decodeBitmap(bitmap, false);
    std::vector<std::vector<int>> dots;
    if (stored) {
        if (frame.isNull())
            return {};
        dots = storedPrintPieces(bitmap, printlayout::toDots(frame.size(), printlayout::PrintDpi))
                   .value_or(std::vector<std::vector<int>>());
    } else {
        dots = makePieces(bitmap, frame, decodeBitmap(bitmap, true)).dots;
    }
    QList<QList<int>> pieces;
    for (std::vector<int>& piece : dots) {
        std::sort(piece.begin(), piece.end());
        pieces.append(QList<int>(piece.begin(), piece.end()));
    }
    return pieces;
}

QList<QImage> framedAreaForPrint(const QImage& area, int bitmap) {
    const FramePieces& f = piecesOf(bitmap);
    if (area.isNull() || f.pixels.empty() || area.size() != f.size)
        return {area};
    const QImage pixels = area.convertToFormat(QImage::Format_RGB32);
    const auto* in = reinterpret_cast<const QRgb*>(pixels.constBits());

    // The colour of each piece that shows one colour all over.
    std::vector<std::optional<QRgb>> colours(f.pixels.size());
    bool any = false;
    for (size_t i = 0; i < f.pixels.size(); ++i) {
        const std::vector<int>& piece = f.pixels[i];
        if (piece.empty() || f.dots[i].empty())
            continue;
        const QRgb c = in[piece.front()];
        if (std::all_of(piece.begin(), piece.end(), [&](int p) { return in[p] == c; })) {
            colours[i] = c;
            any = true;
        }
    }
    if (!any)
        return {area};

    // The background: each pixel of a piece drawn again takes the colour of a pixel beside it, from the
    // piece's edge inwards.
    QImage background = pixels.copy();
    auto* out = reinterpret_cast<QRgb*>(background.bits());
    const int w = background.width();
    const int h = background.height();
    std::vector<char> known(size_t(w) * size_t(h), 1);
    std::vector<int> open;
    for (size_t i = 0; i < colours.size(); ++i)
        if (colours[i])
            for (int p : f.pixels[i]) {
                known[size_t(p)] = 0;
                open.push_back(p);
            }
    while (!open.empty()) {
        std::vector<int> still;
        std::vector<std::pair<int, QRgb>> filled;
        for (int p : open) {
            const int x = p % w;
            const int y = p / w;
            std::optional<QRgb> beside;
            if (x > 0 && known[size_t(p - 1)])
                beside = out[p - 1];
            else if (y > 0 && known[size_t(p - w)])
                beside = out[p - w];
            else if (x + 1 < w && known[size_t(p + 1)])
                beside = out[p + 1];
            else if (y + 1 < h && known[size_t(p + w)])
                beside = out[p + w];
            if (beside)
                filled.emplace_back(p, *beside);
            else
                still.push_back(p);
        }
        if (filled.empty())
            break; // nothing beside them: they keep their pixels
        for (const auto& [p, c] : filled) {
            out[p] = c;
            known[size_t(p)] = 1;
        }
        open.swap(still);
    }
    return {background, frameLayer(bitmap, f, colours)};
}

} // namespace kvr::resources
