#pragma once
// Print output in numbers: a card's pixels (96 to the inch) at another resolution, the pages of a print sheet
// with the cards laid on them at their true size, the cut marks outside each card and the places of the backs
// on the following page when a sheet is printed on both sides. Lengths on a page are points (72 to the inch),
// measured from the page's top-left corner.
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <optional>

namespace kvr::printlayout {

// The resolution of the cards as designed and exported as bitmaps.
inline constexpr int ScreenDpi = 96;
// The resolution of the PNG export.
inline constexpr int PrintDpi = 300;

// A length of `pixels` card pixels at `dpi` dots to the inch, rounded to the nearest dot (halves up): every
// edge of a card at pixel x lies at dot round(x * dpi / 96), so a 150x254 card is 469x794 dots at 300 dpi.
int toDots(int pixels, int dpi);
QSize toDots(QSize pixels, int dpi);
// Card pixels as points: 3/4 of a point each.
double toPoints(double pixels);
QSizeF toPoints(QSize pixels);

enum class Paper { A4, Letter };
// "a4" or "letter", in any letter case.
std::optional<Paper> paperFromName(const QString& name);
// A portrait page of that paper with margins of 10 mm all round.
QPageLayout sheetPageLayout(Paper paper);

// The room between two cards on a sheet, and the cut marks in it: each mark starts MarkOffset away from its
// card and is MarkLength long, so that it ends 1 mm short of the next card.
inline constexpr double MillimetrePoints = 72.0 / 25.4;
inline constexpr double CardGap = 5.0 * MillimetrePoints;
inline constexpr double MarkOffset = 1.0 * MillimetrePoints;
inline constexpr double MarkLength = 3.0 * MillimetrePoints;

// Where one card of a sheet goes: its page (from 0) and its rectangle on that page, in points.
struct Placement {
    int page = 0;
    QRectF rect;
};

// Lays cards of the given sizes (points) on pages in the order given: left to right in rows within the
// page's margins, `gap` between neighbours, each row below the tallest card of the row before; a card that
// does not fit on the rest of the page starts the next one. A card larger than the printable area has a page
// of its own, at the top-left of the margins.
QList<Placement> layOutSheet(const QPageLayout& page, const QList<QSizeF>& cards, double gap = CardGap);
// The number of pages the placements use.
int pageCount(const QList<Placement>& placements);

// The eight cut marks of a card: at each corner, each of the two edges meeting there continued outwards,
// starting `offset` beyond the card, `length` long.
QList<QLineF> cutMarks(const QRectF& card, double offset = MarkOffset, double length = MarkLength);

// The place on the following page of the back of a card whose front lies at `front`, so that the two meet
// when the sheet is printed on both sides and turned over its long edge: mirrored across the page's vertical
// middle, at the same height.
QRectF duplexPlace(const QRectF& front, const QPageLayout& page);

} // namespace kvr::printlayout
