/*
 * Turns card sizes into dots and points and works out where cards, cut marks and backs go on a
 * printed page. SheetLayout collects card numbers by size in m_waiting: add() hands out a page as
 * soon as one size fills it, and finish() hands out the rest. grid() sets both how many cards fill
 * a page and where a row ends in make(), so the two agree. layOutSheet() drives the same class
 * over a whole list and turns its pages back into one placement for each card.
 */
#include "core/print/printlayout.h"

#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace kvr::printlayout {

// Adding a half before floor() rounds halves up: 4 pixels at 300 dpi are 12.5 dots and give 13.
// The product is made in double, so it neither overflows int nor loses its fraction.
int toDots(int pixels, int dpi) {
    return int(std::floor(double(pixels) * dpi / ScreenDpi + 0.5));
}

QSize toDots(QSize pixels, int dpi) {
    return {toDots(pixels.width(), dpi), toDots(pixels.height(), dpi)};
}

double toPoints(double pixels) {
    return pixels * 72.0 / ScreenDpi;
}

QSizeF toPoints(QSize pixels) {
    return {toPoints(pixels.width()), toPoints(pixels.height())};
}

double bleedPoints(double millimetres) {
    return millimetres * MillimetrePoints;
}

int bleedDots(double millimetres, int dpi) {
    return int(std::floor(millimetres / 25.4 * dpi + 0.5));
}

std::optional<Paper> paperFromName(const QString& name) {
    const QString n = name.toLower();
    if (n == QLatin1String("a4"))
        return Paper::A4;
    if (n == QLatin1String("letter"))
        return Paper::Letter;
    return std::nullopt;
}

QPageLayout sheetPageLayout(Paper paper) {
    const QPageSize size(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
    // In points: Qt rounds margins given in millimetres to whole points.
    const double m = 10 * MillimetrePoints;
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(m, m, m, m), QPageLayout::Point);
}

SheetLayout::SheetLayout(const QPageLayout& page, double gap)
    : m_area(page.paintRect(QPageLayout::Point)), m_gap(gap) {}

// n cards take n lengths and n - 1 gaps, so a gap is added to the room before dividing: room 100,
// length 30 and gap 5 give 105 / 35 = 3. The 1e-6 keeps such an exact fit from dropping to 2 by
// rounding. The least is 1, so a card larger than the page still gets a place.
QSize SheetLayout::grid(QSizeF card) const {
    auto fit = [this](double room, double length) {
        return std::max(1, int(std::floor((room + m_gap + 1e-6) / (length + m_gap))));
    };
    return {fit(m_area.width(), card.width()), fit(m_area.height(), card.height())};
}

SheetLayout::Page SheetLayout::make(QSizeF size, const QList<int>& cards) const {
    const int across = grid(size).width();
    Page page{size, cards, {}};
    // Row by row from the top-left: with 3 across, card 4 is in column 1 of row 1. m_area starts
    // at the margins, so the places are measured from the corner of the paper.
    for (int i = 0; i < cards.size(); ++i)
        page.places.append(QRectF(QPointF(m_area.left() + (i % across) * (size.width() + m_gap),
                                          m_area.top() + (i / across) * (size.height() + m_gap)),
                                  size));
    return page;
}

std::optional<SheetLayout::Page> SheetLayout::add(QSizeF card) {
    const int number = m_next++;
    auto waiting = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const auto& w) {
        // Sizes come from calculations in double, so tiny differences must not start a new group.
        return qFuzzyCompare(w.first.width(), card.width()) && qFuzzyCompare(w.first.height(), card.height());
    });
    if (waiting == m_waiting.end()) {
        m_waiting.append({card, {}});
        waiting = m_waiting.end() - 1;
    }
    waiting->second.append(number);
    const QSize g = grid(waiting->first);
    // A page holds at least one card, so an oversized card completes its page at once.
    if (waiting->second.size() < g.width() * g.height())
        return std::nullopt;
    // The page gets its own list of the numbers, so it must be made before the list is cleared.
    Page page = make(waiting->first, waiting->second);
    waiting->second.clear(); // the size keeps its place among the part-filled pages
    return page;
}

QList<SheetLayout::Page> SheetLayout::finish() {
    QList<Page> pages;
    // A size whose last page was filled exactly has an empty list here and adds no page.
    for (const auto& [size, cards] : std::as_const(m_waiting))
        if (!cards.isEmpty())
            pages.append(make(size, cards));
    m_waiting.clear();
    return pages;
}

QList<Placement> layOutSheet(const QPageLayout& page, const QList<QSizeF>& cards, double gap) {
    SheetLayout layout(page, gap);
    QList<Placement> out(cards.size());
    int pageIndex = 0;
    auto place = [&](const SheetLayout::Page& p) {
        // The numbers given by add() start at 0 and so are the indexes into `cards`. If two cards
        // fill a page, sizes A, B, A put cards 0 and 2 on page 0 and card 1 on page 1.
        for (int i = 0; i < p.cards.size(); ++i)
            out[p.cards[i]] = {pageIndex, p.places[i]};
        ++pageIndex;
    };
    for (const QSizeF& card : cards)
        if (const std::optional<SheetLayout::Page> p = layout.add(card))
            place(*p);
    for (const SheetLayout::Page& p : layout.finish())
        place(p);
    return out;
}

int pageCount(const QList<Placement>& placements) {
    int pages = 0;
    // The highest page is sought, as the last card need not be on the last page; an empty list
    // gives 0.
    for (const Placement& p : placements)
        pages = std::max(pages, p.page + 1);
    return pages;
}

QList<QLineF> cutMarks(const QRectF& card, double offset, double length) {
    const double l = card.left(), r = card.right(), t = card.top(), b = card.bottom();
    // Distances outwards from the edge: with offset 2 and length 6, a left edge at 100 has its
    // marks from 92 to 98.
    const double near = offset, far = offset + length;
    return {// the top and bottom edges continued to the left and the right
            QLineF(l - far, t, l - near, t), QLineF(r + near, t, r + far, t), QLineF(l - far, b, l - near, b),
            QLineF(r + near, b, r + far, b),
            // the left and right edges continued upwards and downwards
            QLineF(l, t - far, l, t - near), QLineF(r, t - far, r, t - near), QLineF(l, b + near, l, b + far),
            QLineF(r, b + near, r, b + far)};
}

QRectF duplexPlace(const QRectF& front, const QPageLayout& page) {
    // The full paper width, margins included, since the paper turns about its own middle: on a
    // page 600 wide, a front from 50 to 150 has its back from 450 to 550.
    const double width = page.fullRect(QPageLayout::Point).width();
    return QRectF(width - front.right(), front.top(), front.width(), front.height());
}

} // namespace kvr::printlayout
