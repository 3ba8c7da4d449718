#include "print/printsheet.h"

#include "core/faces/facepainter.h"
#include "core/platform/files/atomicfile.h"
#include "core/print/pdfpages.h"
#include "core/print/pdfpictures.h"
#include "core/print/printlayout.h"
#include "print/cardrender.h"

#include <QPen>

#include <algorithm>

namespace kvr {

namespace {
// Cut marks: thin black lines.
constexpr double MarkWidth = 0.5; // points
} // namespace

PrintSheet::PrintSheet(const QString& path, const QPageLayout& page, bool duplex, double bleed, int dpi)
    : m_page(page), m_duplex(duplex), m_bleed(printlayout::bleedPoints(bleed)),
      m_file(std::make_unique<atomicfile::Replacement>(path)), m_layout(page) {
    m_pictures = std::make_unique<PdfPictures>(dpi);
    m_named = std::make_unique<pdfpages::PrintReadyPdf>(m_file->device());
    m_pdf = std::make_unique<QPdfWriter>(m_named.get());
    cardrender::preparePdf(*m_pdf);
    // The painter draws on the whole page: the cards are placed within the margins by the layout.
    QPageLayout full = page;
    full.setMinimumMargins(QMarginsF());
    full.setMargins(QMarginsF());
    m_pdf->setPageLayout(full);
}

PrintSheet::PrintSheet(SheetPages& pages, const QPageLayout& page, bool duplex, double bleed)
    : m_page(page), m_duplex(duplex), m_bleed(printlayout::bleedPoints(bleed)), m_layout(page) {
    m_pages = &pages;
}

PrintSheet::~PrintSheet() {
    if (m_painter.isActive())
        m_painter.end();
}

bool PrintSheet::beginPage() {
    if (m_pages) {
        if (m_pdfPages > 0)
            m_pages->endPage(m_pdfPages - 1);
        m_drawing = m_pages->beginPage(m_pdfPages++);
        return m_drawing != nullptr;
    }
    if (!m_painter.isActive()) {
        m_painter.begin(m_pdf.get());
        m_painter.setRenderHint(QPainter::LosslessImageRendering);
    } else {
        m_pdf->newPage();
    }
    ++m_pdfPages;
    m_drawing = &m_painter;
    m_painter.resetTransform();
    m_painter.scale(m_pdf->resolution() / 72.0, m_pdf->resolution() / 72.0); // points
    return true;
}

void PrintSheet::paintAt(const QRectF& trim, const Piece& piece, int side) {
    const Face alone = cardrender::sideAlone(piece.card->sides[side]);
    if (m_bleed > 0) // the side's edge pixels at print resolution, continued outwards
        cardrender::paintBleed(*m_drawing, trim, m_bleed,
                               facepainter::faceAtDpi(alone, printlayout::PrintDpi));
    m_drawing->save();
    m_drawing->translate(trim.topLeft());
    m_drawing->scale(72.0 / printlayout::ScreenDpi, 72.0 / printlayout::ScreenDpi);
    // A PDF's pictures go through its store; a printer's or a preview's are drawn as they are.
    facepainter::paintFace(*m_drawing, alone, true, drawing::PrintTarget{m_pictures.get()});
    m_drawing->restore();
}

void PrintSheet::paintMarks(const QRectF& trim) {
    if (!m_cutMarks)
        return;
    m_drawing->save();
    m_drawing->setPen(QPen(Qt::black, MarkWidth, Qt::SolidLine, Qt::FlatCap));
    m_drawing->drawLines(printlayout::cutMarks(trim, m_bleed + printlayout::MarkOffset));
    m_drawing->restore();
}

void PrintSheet::drawPage(const printlayout::SheetLayout::Page& page) {
    auto trimOf = [this](const QRectF& box) { return box.adjusted(m_bleed, m_bleed, -m_bleed, -m_bleed); };
    if (m_blankBackOwed) {
        // The back of the page of fronts before, which has nothing on it: this page of fronts goes on a sheet
        // of its own, not on the back of that one.
        beginPage();
        m_blankBackOwed = false;
    }
    if (beginPage()) {
        for (int i = 0; i < page.cards.size(); ++i) {
            const QRectF trim = trimOf(page.places[i]);
            paintAt(trim, m_waiting[page.cards[i]], m_waiting[page.cards[i]].side);
            paintMarks(trim);
        }
    }
    const bool backs = std::any_of(page.cards.cbegin(), page.cards.cend(),
                                   [this](int number) { return m_waiting[number].back >= 0; });
    if (m_duplex && backs) {
        // The backs, each at the mirrored place of its front.
        if (beginPage()) {
            for (int i = 0; i < page.cards.size(); ++i) {
                const Piece& piece = m_waiting[page.cards[i]];
                if (piece.back >= 0)
                    paintAt(printlayout::duplexPlace(trimOf(page.places[i]), m_page), piece, piece.back);
            }
        }
    } else if (m_duplex) {
        m_blankBackOwed = true; // written only when another page follows
    }
    for (int number : page.cards)
        m_waiting.remove(number); // a face goes with the last of its pieces
}

void PrintSheet::addCard(const Face& card, int copies) {
    if (card.sides.isEmpty() || copies <= 0)
        return;
    const auto shared = std::make_shared<const Face>(card);
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < card.sides.size(); ++i) {
            if (m_duplex && i > 0)
                break; // the backs go on the back pages with their fronts
            Piece piece{shared, i, m_duplex && card.sides.size() > 1 ? 1 : -1};
            const QSizeF size =
                printlayout::toPoints(card.sides[i].exportSize()) + QSizeF(2 * m_bleed, 2 * m_bleed);
            m_waiting.insert(m_fed++, piece); // numbered as the layout numbers them
            if (const std::optional<printlayout::SheetLayout::Page> page = m_layout.add(size))
                drawPage(*page);
        }
    }
}

int PrintSheet::pageCount() const {
    return m_pdfPages;
}

bool PrintSheet::write(QString* error) {
    for (const printlayout::SheetLayout::Page& page : m_layout.finish())
        drawPage(page);
    if (m_pages) {
        if (m_pdfPages == 0)
            beginPage(); // an empty sheet is one empty page
        m_pages->endPage(m_pdfPages - 1);
        return true;
    }
    if (!m_painter.isActive())
        beginPage(); // an empty sheet is one empty page
    m_painter.end();
    m_pdf.reset();
    m_named->finish();
    return m_file->commit(error);
}

} // namespace kvr
