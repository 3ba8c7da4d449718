/*
 * Numbers the connected pieces of the frame colour, then lets each seed claim the piece it stands
 * on. A piece claimed twice or left unclaimed fails the check, and the first fault found ends it.
 */
#include "frameseedcheck.h"

#include "core/platform/drawing/pixelops.h"

#include <cstdio>
#include <vector>

bool eachPieceHoldsOneSeed(const QImage& img, const QList<QPoint>& seeds, QRgb frame) {
    const int w = img.width();
    const int h = img.height();
    // The 4-connected pieces, as a surface fill sees them.
    std::vector<int> piece(size_t(w) * size_t(h), -1);
    int pieces = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // A pixel that already has a number belongs to a piece flooded earlier in the scan, so
            // one flood is run per piece and `pieces` ends as their count.
            if (img.pixel(x, y) != frame || piece[size_t(y) * w + x] >= 0)
                continue;
            for (int p : kvr::pixelops::surfaceRegion(img, QPoint(x, y)))
                piece[size_t(p)] = pieces;
            ++pieces;
        }
    std::vector<int> seedOf(size_t(pieces), -1);
    for (int s = 0; s < seeds.size(); ++s) {
        const QPoint seed = seeds.at(s);
        if (!img.rect().contains(seed) || img.pixel(seed) != frame) {
            std::fprintf(stderr, "frame %dx%d: seed (%d,%d) is not on the frame\n", w, h, seed.x(), seed.y());
            return false;
        }
        int& owner = seedOf[size_t(piece[size_t(seed.y()) * w + seed.x()])];
        // The slot holds the index of the seed that claimed the piece first, which lets the
        // message name both seeds.
        if (owner >= 0) {
            std::fprintf(stderr, "frame %dx%d: seeds (%d,%d) and (%d,%d) lie in one piece\n", w, h,
                         seeds.at(owner).x(), seeds.at(owner).y(), seed.x(), seed.y());
            return false;
        }
        owner = s;
    }
    for (int p = 0; p < pieces; ++p)
        if (seedOf[size_t(p)] < 0) {
            std::fprintf(stderr, "frame %dx%d: a piece holds no seed (%d pieces, %d seeds)\n", w, h, pieces,
                         int(seeds.size()));
            return false;
        }
    return true;
}
