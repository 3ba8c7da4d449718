#pragma once
// A print sheet: a PDF of pages of a paper size with the sides of any number of cards laid on them at their
// true size, in the order they are added, with cut marks outside every card. Printed on both sides (duplex),
// the fronts fill the pages and each back goes on the following page at the mirrored place of its front, so
// that it meets its front when the sheet is turned over its long edge; a page of fronts without backs is
// followed by an empty page only where another page comes after it. Every page holds sides of one size in
// full rows, so that each cut runs across the whole page; with bleed, each side's art runs on past its trim
// line. The PDF is written to its file as the pages are made (its memory stays the same however many cards it
// holds) and put in place when it is ended.
#include "core/faces/face.h"
#include "core/print/printlayout.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

namespace kvr {

namespace atomicfile {
class Replacement;
}
class PdfPictures;
namespace pdfpages {
class PrintReadyPdf;
}

// Pages that a sheet is drawn on other than its PDF file (a printer's, a preview's), begun one by one.
class SheetPages {
public:
    virtual ~SheetPages() = default;
    // Begins page `number` (from 0) and gives the painter to draw it with, in points from the paper's
    // top-left corner; nullptr leaves the page undrawn (a preview showing another page).
    virtual QPainter* beginPage(int number) = 0;
    // The page begun last is drawn.
    virtual void endPage(int number) { Q_UNUSED(number); }
};

class PrintSheet {
public:
    // `bleed`: how far (millimetres) every side's art runs on past its trim line; its edge pixels continued
    // outwards. The cut marks stay at the trim line, beyond the bleed.
    // The sheet replaces `path` when written; its pictures keep no more than `dpi` dots to the inch.
    PrintSheet(const QString& path, const QPageLayout& page, bool duplex, double bleed = 0,
               int dpi = printlayout::PrintDpi);
    // The same sheet drawn on `pages` (not owned) in place of a PDF file: write() ends the last page.
    PrintSheet(SheetPages& pages, const QPageLayout& page, bool duplex, double bleed = 0);
    ~PrintSheet();
    PrintSheet(const PrintSheet&) = delete;
    PrintSheet& operator=(const PrintSheet&) = delete;

    // Adds a card by its face: the front, and the back where there is one (each side alone, without the
    // export box and its cut-out lines: the sheet has its cut marks). The sides are laid out as
    // printlayout::SheetLayout lays them (each page of one size) and drawn when their page is made. With
    // `copies`, the card is laid that many times in turn (none: nothing is laid).
    void addCard(const Face& card, int copies = 1);
    // Without cut marks, the cards are laid as with them but no mark is drawn.
    void setCutMarks(bool on) { m_cutMarks = on; }
    // The PDF pages drawn so far.
    int pageCount() const;
    // Draws the pages left part-filled and puts the PDF in place of the target in one step. False (with
    // *error) on failure, the target as it was.
    bool write(QString* error = nullptr);

private:
    // One side laid out on the sheet: a front (and its back when printing on both sides), or a back.
    struct Piece {
        std::shared_ptr<const Face> card; // kept while a side of it is to be drawn
        int side = 0;
        int back = -1; // the side drawn on the back page, or -1
    };
    void drawPage(const printlayout::SheetLayout::Page& page);
    // Begins a page and sets the painter to draw on it in points; false when the page is not drawn.
    bool beginPage();
    // Draws a side with its bleed, `trim` being its place (points) without the bleed.
    void paintAt(const QRectF& trim, const Piece& piece, int side);
    void paintMarks(const QRectF& trim);

    QPageLayout m_page;
    bool m_duplex = false;
    double m_bleed = 0; // points
    std::unique_ptr<atomicfile::Replacement> m_file;
    std::unique_ptr<PdfPictures> m_pictures;
    std::unique_ptr<pdfpages::PrintReadyPdf> m_named; // what the PDF is written through to its file
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;
    SheetPages* m_pages = nullptr; // drawn there in place of the PDF
    QPainter* m_drawing = nullptr; // the painter of the page being drawn
    bool m_cutMarks = true;
    printlayout::SheetLayout m_layout;
    QHash<int, Piece> m_waiting; // the pieces laid out but not drawn yet, by their number in the layout
    int m_fed = 0;               // the pieces fed to the layout
    int m_pdfPages = 0;
    // Printing on both sides: the last page of fronts had no backs; its empty back page is written before the
    // next page, and not at the end.
    bool m_blankBackOwed = false;
};

} // namespace kvr
