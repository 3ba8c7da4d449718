#include "core/print/printlayout.h"

#include <QPageSize>

#include <algorithm>
#include <cmath>

namespace kvr::printlayout {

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

QList<Placement> layOutSheet(const QPageLayout& page, const QList<QSizeF>& cards, double gap) {
    const QRectF area = page.paintRect(QPageLayout::Point);
    QList<Placement> out;
    out.reserve(cards.size());
    int pageIndex = 0;
    double x = area.left();
    double rowTop = area.top();
    double rowHeight = 0;
    bool pageEmpty = true;
    for (const QSizeF& card : cards) {
        const bool fitsAcross = x + card.width() <= area.right() + 1e-6;
        if (!fitsAcross && rowHeight > 0) { // a new row
            rowTop += rowHeight + gap;
            x = area.left();
            rowHeight = 0;
        }
        if (!pageEmpty && rowTop + card.height() > area.bottom() + 1e-6) { // a new page
            ++pageIndex;
            x = area.left();
            rowTop = area.top();
            rowHeight = 0;
        }
        out.append({pageIndex, QRectF(QPointF(x, rowTop), card)});
        pageEmpty = false;
        x += card.width() + gap;
        rowHeight = std::max(rowHeight, card.height());
    }
    return out;
}

int pageCount(const QList<Placement>& placements) {
    int pages = 0;
    for (const Placement& p : placements)
        pages = std::max(pages, p.page + 1);
    return pages;
}

QList<QLineF> cutMarks(const QRectF& card, double offset, double length) {
    const double l = card.left(), r = card.right(), t = card.top(), b = card.bottom();
    const double near = offset, far = offset + length;
    return {// the top and bottom edges continued to the left and the right
            QLineF(l - far, t, l - near, t), QLineF(r + near, t, r + far, t), QLineF(l - far, b, l - near, b),
            QLineF(r + near, b, r + far, b),
            // the left and right edges continued upwards and downwards
            QLineF(l, t - far, l, t - near), QLineF(r, t - far, r, t - near), QLineF(l, b + near, l, b + far),
            QLineF(r, b + near, r, b + far)};
}

QRectF duplexPlace(const QRectF& front, const QPageLayout& page) {
    const double width = page.fullRect(QPageLayout::Point).width();
    return QRectF(width - front.right(), front.top(), front.width(), front.height());
}

} // namespace kvr::printlayout
