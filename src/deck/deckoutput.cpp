#include "deck/deckoutput.h"

#include "core/commandline/printoptions.h"
#include "core/print/pdfpictures.h"
#include "print/printrun.h"
#include "print/printsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTextStream>

namespace kvr::deck {

namespace {

// A run's account, kept as text for the window to show.
struct Account {
    QString text;
    QTextStream stream{&text};
    PrintReport report{stream};

    RunResult result(bool cancelled) {
        stream.flush();
        return RunResult{cancelled, report.failed(), text.trimmed()};
    }
};

// Lays every card on `sheet`, counting in `laid` those laid; false when cancelled.
bool layCards(PrintSheet& sheet, const QList<Card>& cards, PrintReport& report, const Progress& progress,
              int& laid) {
    laid = 0;
    for (int i = 0; i < cards.size(); ++i) {
        if (cards[i].copies > 0)
            if (const std::optional<Face> face = faceOf(cards[i], report)) {
                sheet.addCard(*face, cards[i].copies);
                ++laid;
            }
        if (progress && !progress(i + 1, int(cards.size())))
            return false;
    }
    report.setCard(QString());
    return true;
}

// The pages of a printer, each drawn in points from the paper's corner.
class PrinterPages : public SheetPages {
public:
    explicit PrinterPages(QPrinter& printer) : m_printer(printer) {}
    ~PrinterPages() override {
        if (m_painter.isActive())
            m_painter.end();
    }
    QPainter* beginPage(int number) override {
        if (number == 0) {
            if (!m_painter.begin(&m_printer))
                return nullptr;
        } else if (!m_printer.newPage()) {
            return nullptr;
        }
        m_painter.resetTransform();
        m_painter.scale(m_printer.resolution() / 72.0, m_printer.resolution() / 72.0);
        return &m_painter;
    }
    bool end() { return !m_painter.isActive() || m_painter.end(); }

private:
    QPrinter& m_printer;
    QPainter m_painter;
};

// One page of a sheet drawn on an image; the others are only counted.
class PreviewPages : public SheetPages {
public:
    PreviewPages(int wanted, QSizeF page, double dotsPerPoint)
        : m_wanted(wanted), m_page(page), m_scale(dotsPerPoint) {}
    QPainter* beginPage(int number) override {
        if (number != m_wanted)
            return nullptr;
        image = QImage((m_page * m_scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        m_painter.begin(&image);
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_painter.scale(m_scale, m_scale);
        return &m_painter;
    }
    void endPage(int number) override {
        if (number == m_wanted && m_painter.isActive())
            m_painter.end();
    }
    QImage image;

private:
    int m_wanted;
    QSizeF m_page;
    double m_scale;
    QPainter m_painter;
};

} // namespace

QPageLayout pageLayoutOf(const Options& options) {
    return printlayout::sheetPageLayout(options.paper);
}

RunResult savePdfSheet(const QList<Card>& cards, const Options& options, const QString& path,
                       const Progress& progress) {
    Account account;
    PrintSheet sheet(path, pageLayoutOf(options), options.duplex, options.bleed, options.dpi);
    sheet.setCutMarks(options.cutMarks);
    int laid = 0;
    if (!layCards(sheet, cards, account.report, progress, laid))
        return account.result(true); // the sheet goes without replacing anything
    if (laid == 0) {
        // Nothing to print, as --sheet has it: no sheet of one empty page.
        account.report.fail(QStringLiteral("%1: no card could be read; nothing was written.")
                                .arg(QDir::toNativeSeparators(path)));
        return account.result(false);
    }
    QString error;
    if (!sheet.write(&error))
        account.report.fail(
            QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(path), error));
    return account.result(false);
}

RunResult exportCards(const QList<Card>& cards, const Options& options, const QString& folder,
                      const QString& format, const Progress& progress) {
    Account account;
    PrintReport& report = account.report;
    if (!printrun::makeFolder(folder, report))
        return account.result(false);
    PrintOptions o;
    o.mode = PrintMode::ExportAll;
    o.format = format;
    o.dpi = options.dpi;
    o.bleed = options.bleed;
    // The card files and the pictures they name, which no export may replace.
    printrun::RunInputs inputs;
    for (const Card& card : cards)
        if (!card.design)
            inputs.addCard(card.file);
    printrun::OutputNames names;
    for (int i = 0; i < cards.size(); ++i) {
        const Card& card = cards[i];
        report.setCard(card.file);
        const QString base = card.design ? QStringLiteral("card-%1").arg(i + 1)
                                         : QFileInfo(card.file.trimmed()).completeBaseName();
        const QString name = base + QLatin1Char('.') + format;
        const QString out = QDir(folder).filePath(name);
        if (inputs.mayWrite(out, report) && names.take(name, report))
            if (std::optional<CardValues> values = valuesOf(card, report)) {
                // The deck's cut marks are the cards' cut-out lines, as --export-all takes a deck's.
                values = printrun::withCutLines(*values, options.cutMarks);
                if (const std::optional<Face> face = faceOf(card, *values, report))
                    printrun::writeExport(*face, *values, out, o, report);
            }
        if (progress && !progress(i + 1, int(cards.size())))
            return account.result(true);
    }
    return account.result(false);
}

RunResult printSheet(const QList<Card>& cards, const Options& options, QPrinter& printer,
                     const Progress& progress) {
    Account account;
    // The cards at their true size from the paper's corner, on the paper the printer was given.
    printer.setFullPage(true);
    const QPageLayout chosen = printer.pageLayout();
    const QPageLayout page(chosen.pageSize(), chosen.orientation(), QMarginsF(10, 10, 10, 10),
                           QPageLayout::Millimeter);
    PrinterPages pages(printer);
    {
        PrintSheet sheet(pages, page, options.duplex, options.bleed);
        sheet.setCutMarks(options.cutMarks);
        int laid = 0;
        const bool whole = layCards(sheet, cards, account.report, progress, laid);
        if (!whole || laid == 0) {
            printer.abort();
            if (whole) // nothing to print, as --sheet has it
                account.report.fail(
                    QStringLiteral("No card of the deck could be read; nothing was printed."));
            return account.result(!whole);
        }
        sheet.write();
    }
    if (!pages.end() || printer.printerState() == QPrinter::Error)
        account.report.fail(QStringLiteral("The sheet could not be printed."));
    return account.result(false);
}

PreviewPage previewPage(const QList<Laid>& cards, const Options& options, int page, double dotsPerPoint) {
    const QPageLayout layout = pageLayoutOf(options);
    PreviewPages pages(page, layout.fullRect(QPageLayout::Point).size(), dotsPerPoint);
    PrintSheet sheet(pages, layout, options.duplex, options.bleed);
    sheet.setCutMarks(options.cutMarks);
    for (const Laid& laid : cards)
        if (laid.face)
            sheet.addCard(*laid.face, laid.copies);
    sheet.write();
    return PreviewPage{pages.image, sheet.pageCount()};
}

} // namespace kvr::deck
