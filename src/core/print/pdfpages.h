#pragma once
// Page boxes added to a finished PDF file (as the toolkit writes it: a classic cross-reference table, each
// page's dictionary with its MediaBox): the TrimBox, where the print shop cuts, and the BleedBox, how far the
// art runs on past it. Lengths are points from the page's bottom-left corner, as PDF measures them.
#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <QList>
#include <QPair>
#include <QRectF>

namespace kvr::pdfpages {

// The PDF with every page naming `trim` as its TrimBox and `bleed` as its BleedBox, the cross-reference table
// moved to match; empty when the file is not built as expected (no page, or no table to mend).
QByteArray withPageBoxes(const QByteArray& pdf, const QRectF& trim, const QRectF& bleed);

// A PDF written through it to `target` names its embedded fonts as the PDF reference asks of subsets: the
// toolkit tags a subset's FontName ("ABCDEF+DejaVuSans") but not the BaseFont of the fonts that use it, which
// a print shop's preflight refuses. Each BaseFont line of a font whose FontName came before it is given the
// same tag. Every image says that it is not to be smoothed where the page enlarges it (/Interpolate false),
// as the card's bitmap and its PNG show an enlarged picture. The cross-reference table and its place are
// moved to match. The PDF passes through as it is
// written (only the start of a line that may be one of those is held back); finish() writes what is held.
class PrintReadyPdf : public QIODevice {
public:
    explicit PrintReadyPdf(QIODevice* target);
    // Writes what is held back; false when the target failed a write.
    bool finish();
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    // A whole line of what is held: rewritten where it is one of those named above.
    void line(QByteArray text);
    void pass(const QByteArray& bytes);
    qsizetype moved(qsizetype offset) const;

    QIODevice* m_target;
    QByteArray m_held;        // the start of the current line, while it may be one to rewrite
    bool m_passing = false;   // the rest of the current line passes as it is
    bool m_inTable = false;   // within the cross-reference table
    bool m_startXref = false; // the next line is the table's place
    bool m_inImage = false;   // within an image's dictionary
    qsizetype m_read = 0;     // bytes taken in so far
    QList<QPair<qsizetype, qsizetype>> m_added; // (where in the PDF as written, bytes added there)
    QHash<QByteArray, QByteArray> m_tags;       // font name -> its subset's tag and "+"
    bool m_failed = false;
};

} // namespace kvr::pdfpages
