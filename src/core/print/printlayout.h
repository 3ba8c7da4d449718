#pragma once
// Print output in numbers: a card's pixels (96 to the inch) at another resolution, the pages of a print sheet
// with the cards laid on them at their true size, the cut marks outside each card and the places of the backs
// on the following page when a sheet is printed on both sides. Lengths on a page are points (72 to the inch),
// measured from the page's top-left corner.
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QPair>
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
// The lowest and highest resolutions the print commands draw at.
inline constexpr int MinDpi = 10;
inline constexpr int MaxDpi = 2400;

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

// Bleed: the art of every card runs on past its trim line by this much (points) for a print shop to cut
// within; the cut marks stay at the trim line, beyond the bleed.
inline constexpr double MaxBleedMillimetres = 20.0;
// `millimetres` in points; `dpi` dots of it, rounded to the nearest dot (halves up).
double bleedPoints(double millimetres);
int bleedDots(double millimetres, int dpi);

// Where one card of a sheet goes: its page (from 0) and its rectangle on that page, in points.
struct Placement {
    int page = 0;
    QRectF rect;
};

// The guillotine sheet: every page holds cards of one size only, in full rows from the top-left of the
// margins (as many across and down as fit, `gap` between neighbours), so that every cut between two rows and
// between two columns runs across the whole page. Cards are taken in the order given and keep that order
// within their size; a page is made as soon as the cards of a size fill one, and at the end the pages left
// part-filled follow in the order of their sizes' first cards. A card larger than the printable area has a
// page of its own, at the top-left of the margins. Cards are fed one by one, so that a page can be drawn
// once it is made.
class SheetLayout {
public:
    struct Page {
        QSizeF size;          // of its cards, points
        QList<int> cards;     // the numbers of its cards (from 0, in the order fed), in reading order
        QList<QRectF> places; // their rectangles, points
    };
    explicit SheetLayout(const QPageLayout& page, double gap = CardGap);
    // Feeds the next card (numbered from 0 in the order fed): the page it completes, if it does.
    std::optional<Page> add(QSizeF card);
    // The pages left part-filled, which ends the layout.
    QList<Page> finish();
    // How many cards of a size go across and down a page.
    QSize grid(QSizeF card) const;

private:
    Page make(QSizeF size, const QList<int>& cards) const;
    QRectF m_area;
    double m_gap;
    int m_next = 0;
    QList<QPair<QSizeF, QList<int>>> m_waiting; // the cards of each size not on a page yet
};

// The whole sheet laid out at once (as SheetLayout feeds it): where each card goes, in the order given.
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
