/*
 * Pads, fills, overlays and turns pictures by walking their scan lines as 32-bit QRgb values.
 * Where a caller's image is written to, makeDirect32() first brings it to a 32-bit format in
 * place, so its format may change; a source is converted only in a local copy. The fill and the
 * blit compare colours by their low 24 bits, while surfaceRegion() compares whole pixels, alpha
 * included.
 */
#include "core/platform/drawing/pixelops.h"

#include <algorithm>

#include <vector>

namespace kvr::pixelops {

QImage extendEdges(const QImage& image, int margin) {
    const QImage src = image.convertToFormat(QImage::Format_RGB32);
    // Even without a margin the caller gets the RGB32 conversion, not the image in its own format.
    if (margin <= 0 || src.isNull())
        return src;
    const int w = src.width(), h = src.height();
    QImage out(w + 2 * margin, h + 2 * margin, QImage::Format_RGB32);
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());
    for (int y = 0; y < out.height(); ++y) {
        // Clamping repeats the first and last rows: with margin 2 and h 10, output rows 0 to 2
        // read row 0 and rows 11 to 13 read row 9. The corners then follow from filling the sides
        // of those rows.
        const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(std::clamp(y - margin, 0, h - 1)));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::fill(to, to + margin, from[0]);
        std::copy(from, from + w, to + margin);
        std::fill(to + margin + w, to + out.width(), from[w - 1]);
    }
    return out;
}

namespace {

constexpr QRgb kRgbMask = 0x00FFFFFFu;

bool isDirect32(QImage::Format f) {
    return f == QImage::Format_RGB32 || f == QImage::Format_ARGB32;
}

// Brings an image into a 32-bit format whose pixels can be read and written as QRgb.
void makeDirect32(QImage& image) {
    if (!image.isNull() && !isDirect32(image.format()))
        image.convertTo(QImage::Format_RGB32);
}

QRgb* row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* row(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// RGB32 expects its unused top byte to be 0xFF, so it is forced there; an ARGB32 image takes the
// colour's own alpha.
QRgb stored(const QImage& image, QRgb colour) {
    return image.format() == QImage::Format_RGB32 ? (colour | 0xFF000000u) : colour;
}

} // namespace

std::vector<int> surfaceRegion(const QImage& image, QPoint seed) {
    std::vector<int> region;
    if (!image.rect().contains(seed))
        return region;
    const int w = image.width();
    const int h = image.height();
    // The pixels as pixel() gives them: read straight from the lines where they are stored so.
    const bool direct = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    auto at = [&](int x, int y) {
        return direct ? reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] : image.pixel(x, y);
    };
    const QRgb colour = at(seed.x(), seed.y());
    std::vector<char> reached(size_t(w) * size_t(h), 0);
    std::vector<QPoint> stack{seed};
    // A pixel is marked when it is pushed, not when it is popped, so it enters the stack once and
    // the region holds no duplicates.
    reached[size_t(seed.y()) * w + seed.x()] = 1;
    while (!stack.empty()) {
        const QPoint q = stack.back();
        stack.pop_back();
        // Pixels are listed in the order they are popped: the seed comes first and the rest are
        // not sorted.
        region.push_back(q.y() * w + q.x());
        for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const int x = q.x() + d.x();
            const int y = q.y() + d.y();
            // The bounds tests must come first, as they guard the two lookups after them.
            if (x < 0 || y < 0 || x >= w || y >= h || reached[size_t(y) * w + x] || at(x, y) != colour)
                continue;
            reached[size_t(y) * w + x] = 1;
            stack.emplace_back(x, y);
        }
    }
    return region;
}

void floodFillSurface(QImage& image, QPoint seed, QRgb surface, QRgb fill) {
    if (image.isNull() || !image.rect().contains(seed))
        return;
    surface &= kRgbMask;
    if ((fill & kRgbMask) == surface)
        return; // nothing would change, and the fill would never end
    makeDirect32(image);
    // This reads the line as QRgb, so it has to follow makeDirect32().
    if ((row(image, seed.y())[seed.x()] & kRgbMask) != surface)
        return;

    const int width = image.width();
    const int height = image.height();
    const QRgb value = stored(image, fill | 0xFF000000u);
    auto isSurface = [&](const QRgb* line, int x) { return (line[x] & kRgbMask) == surface; };

    // Scanline fill: each entry is a pixel of the surface colour; its whole horizontal run is filled, and
    // the runs above and below are queued once per run. Filled pixels no longer match, so nothing repeats.
    std::vector<QPoint> stack;
    stack.push_back(seed);
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        QRgb* line = row(image, p.y());
        // Another run may have filled this pixel since it was queued.
        if (!isSurface(line, p.x()))
            continue;
        int left = p.x();
        while (left > 0 && isSurface(line, left - 1))
            --left;
        int right = p.x();
        while (right + 1 < width && isSurface(line, right + 1))
            ++right;
        for (int x = left; x <= right; ++x)
            line[x] = value;
        for (int ny : {p.y() - 1, p.y() + 1}) {
            if (ny < 0 || ny >= height)
                continue;
            const QRgb* other = row(image, ny);
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool match = isSurface(other, x);
                // Only the first pixel of each matching run is queued: matches at 3, 4 and 7 queue
                // 3 and 7. Parts of a run beyond left or right are found when its entry is popped
                // and widened.
                if (match && !inRun)
                    stack.emplace_back(x, ny);
                inRun = match;
            }
        }
    }
}

void transparentBlit(QImage& dst, QPoint at, const QImage& src, QRgb key) {
    if (dst.isNull() || src.isNull())
        return;
    makeDirect32(dst);
    const QImage source = isDirect32(src.format()) ? src : src.convertToFormat(QImage::Format_RGB32);
    // Clipping lets `at` be negative or run past dst: with at.x() = -3, drawing starts at dst
    // column 0 from source column 3. Without an overlap the rectangle is empty and neither loop
    // runs.
    const QRect area = dst.rect().intersected(QRect(at, source.size()));
    key &= kRgbMask;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* in = row(source, y - at.y());
        QRgb* out = row(dst, y);
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb px = in[x - at.x()];
            // Pixels are copied, not blended: partial alpha in src does not mix with what dst
            // holds.
            if ((px & kRgbMask) != key)
                out[x] = stored(dst, px);
        }
    }
}

void rotateClockwise(const QImage& src, QImage& dst, int margin,
                     const std::function<void(int columnsDone)>& afterColumn) {
    const QImage source =
        src.isNull() || isDirect32(src.format()) ? src : src.convertToFormat(QImage::Format_RGB32);
    makeDirect32(dst);
    const int h = source.height();
    const QRect bounds = dst.rect();
    for (int x = 0; x < source.width(); ++x) {
        const int dstY = x + margin; // source column x becomes this row of dst
        if (dstY >= 0 && dstY < bounds.height()) {
            QRgb* out = row(dst, dstY);
            for (int y = 0; y < h; ++y) {
                // The bottom of a source column lands leftmost: with h 3 and margin 0, y = 2 goes
                // to column 0 and y = 0 to column 2.
                const int dstX = h - 1 - y + margin;
                if (dstX >= 0 && dstX < bounds.width())
                    out[dstX] = stored(dst, row(source, y)[x]);
            }
        }
        // Columns that fell outside dst are reported too, so the count always ends at the source's
        // width.
        if (afterColumn)
            afterColumn(x + 1);
    }
}

} // namespace kvr::pixelops
