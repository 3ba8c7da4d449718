#include "print/printsheet.h"

#include "controls/controls.h"
#include "core/platform/atomicfile.h"
#include "core/print/printlayout.h"
#include "print/cardrender.h"

#include <QPen>

namespace kvr {

namespace {
// Cut marks: thin black lines.
constexpr double MarkWidth = 0.5; // points
} // namespace

PrintSheet::PrintSheet(const QString& path, const QPageLayout& page, bool duplex, int dpi)
    : m_page(page), m_duplex(duplex), m_file(std::make_unique<atomicfile::Replacement>(path)) {
    m_pdf = std::make_unique<QPdfWriter>(m_file->device());
    cardrender::preparePdf(*m_pdf);
    m_pictures = std::make_unique<PdfPictures>(dpi, m_pdf->resolution());
    // The painter draws on the whole page: the cards are placed within the margins by the layout.
    QPageLayout full = page;
    full.setMinimumMargins(QMarginsF());
    full.setMargins(QMarginsF());
    m_pdf->setPageLayout(full);
}

PrintSheet::~PrintSheet() {
    if (m_painter.isActive())
        m_painter.end();
    qDeleteAll(m_owners);
}

void PrintSheet::beginFrontPage() {
    if (!m_painter.isActive()) {
        m_painter.begin(m_pdf.get());
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
    } else {
        flushBacks();
        m_pdf->newPage();
    }
    startPage();
    ++m_sheetPage;
}

void PrintSheet::startPage() {
    ++m_pdfPages;
    m_painter.resetTransform();
    m_painter.scale(m_pdf->resolution() / 72.0, m_pdf->resolution() / 72.0); // points
}

void PrintSheet::flushBacks() {
    if (!m_duplex)
        return;
    m_pdf->newPage();
    startPage();
    for (const Back& back : std::as_const(m_backs)) {
        if (back.side.beforeCopy)
            back.side.beforeCopy();
        paintAt(back.place, back.side);
    }
    m_backs.clear();
    qDeleteAll(m_owners);
    m_owners.clear();
}

QRectF PrintSheet::place(QSizeF size) {
    m_placed.append(size);
    // The layout is made card by card: a card's place depends only on the cards before it.
    const printlayout::Placement where = printlayout::layOutSheet(m_page, m_placed).constLast();
    while (m_sheetPage < where.page)
        beginFrontPage();
    return where.rect;
}

void PrintSheet::paintAt(const QRectF& rect, const ExportSide& side) {
    m_painter.save();
    m_painter.translate(rect.topLeft());
    m_painter.scale(72.0 / printlayout::ScreenDpi, 72.0 / printlayout::ScreenDpi);
    cardrender::paintSide(m_painter, side);
    m_painter.restore();
}

void PrintSheet::paintMarks(const QRectF& rect) {
    m_painter.save();
    m_painter.setPen(QPen(Qt::black, MarkWidth, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLines(printlayout::cutMarks(rect));
    m_painter.restore();
}

void PrintSheet::addCard(const ExportLayout& card, QObject* owner) {
    if (card.sides.isEmpty()) {
        delete owner;
        return;
    }
    if (card.before)
        card.before();
    for (int i = 0; i < card.sides.size(); ++i) {
        const ExportSide& side = card.sides[i];
        if (side.beforeCopy)
            side.beforeCopy();
        const QSizeF size = printlayout::toPoints(side.size());
        if (m_duplex && i > 0) {
            // A back: drawn on the back page, at the mirrored place of its front.
            m_backs.append({printlayout::duplexPlace(m_lastFront, m_page), side});
            continue;
        }
        const QRectF rect = place(size);
        paintAt(rect, side);
        paintMarks(rect);
        m_lastFront = rect;
    }
    if (card.after)
        card.after();
    if (m_duplex && card.sides.size() > 1)
        m_owners.append(owner);
    else
        delete owner;
}

int PrintSheet::pageCount() const {
    return m_pdfPages + (m_duplex && m_sheetPage >= 0 ? 1 : 0);
}

bool PrintSheet::write(QString* error) {
    if (!m_painter.isActive())
        beginFrontPage(); // an empty sheet is one empty page
    flushBacks();
    m_painter.end();
    m_pdf.reset();
    return m_file->commit(error);
}

} // namespace kvr
