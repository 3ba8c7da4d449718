#pragma once
// A print sheet: a PDF of pages of a paper size with the sides of any number of cards laid on them at their
// true size, in the order they are added, with cut marks outside every card. Printed on both sides (duplex),
// the fronts fill the pages and each back goes on the following page at the mirrored place of its front, so
// that it meets its front when the sheet is turned over its long edge. The PDF is written to its file as the
// pages are made (its memory stays the same however many cards it holds) and put in place when it is ended.
#include "core/print/printlayout.h"
#include "print/exportlayout.h"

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

class PrintSheet {
public:
    // The sheet that replaces `path` when written, its pictures at no more than `dpi` dots to the inch.
    PrintSheet(const QString& path, const QPageLayout& page, bool duplex, int dpi = printlayout::PrintDpi);
    ~PrintSheet();
    PrintSheet(const PrintSheet&) = delete;
    PrintSheet& operator=(const PrintSheet&) = delete;

    // Adds a card as its export describes it: the front, and the back where there is one (without the cut-out
    // lines of the bitmap: the sheet has its cut marks). The front is drawn at once; the back, when printing
    // on both sides, once the page of fronts is full. The sheet owns `owner` (the card's editor, whose faces
    // the layout draws) and deletes it when the card is drawn.
    void addCard(const ExportLayout& card, QObject* owner);
    // The pages so far (with the back page of the last fronts when printing on both sides).
    int pageCount() const;
    // Ends the last page and puts the PDF in place of the target in one step. False (with *error) on failure,
    // the target as it was.
    bool write(QString* error = nullptr);

private:
    struct Back {
        QRectF place; // on the back page, points
        ExportSide side;
    };
    // Places one side (points) and returns its rectangle; begins a new sheet page when it does not fit.
    QRectF place(QSizeF size);
    void paintAt(const QRectF& rect, const ExportSide& side);
    void paintMarks(const QRectF& rect);
    void beginFrontPage();
    // Counts the PDF page just begun and sets the painter to draw on it in points.
    void startPage();
    void flushBacks();

    QPageLayout m_page;
    bool m_duplex = false;
    std::unique_ptr<atomicfile::Replacement> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::unique_ptr<PdfPictures> m_pictures;
    QList<QObject*> m_owners; // of the backs still to be drawn
    QPainter m_painter;
    QList<QSizeF> m_placed; // the sizes of the sides placed so far, for the layout
    int m_sheetPage = -1;   // the sheet page being filled (a front and a back page each when duplex)
    int m_pdfPages = 0;
    QList<Back> m_backs; // of the fronts on the current page
    QRectF m_lastFront;
};

} // namespace kvr
