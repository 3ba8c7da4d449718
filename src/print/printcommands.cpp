/*
 * Runs the print modes of the command line: the arguments are parsed once and handed to the
 * function of their mode. The two exports first gather what the run reads in a RunInputs, so that
 * an output can be refused before it replaces one of those files. The sheet instead collects its
 * faces in one PrintSheet, written after the last card. Failures go to one PrintReport, which the
 * loops over cards carry on past and from which the exit status is taken.
 */
#include "print/printcommands.h"

#include "core/platform/system/sanitizer.h"
#include "core/print/printlayout.h"
#include "print/deckcards.h"
#include "print/printmerge.h"
#include "print/printrun.h"
#include "print/printsheet.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

namespace kvr {

namespace {

using namespace printrun;

// The export of the card file `card` to `out`; false (reported) when it fails.
bool exportCard(const QString& card, const QString& out, const PrintOptions& o, PrintReport& report) {
    const std::optional<CardValues> values = openCard(card, report, o.cutLines);
    if (!values)
        return false; // its message has been given
    const std::optional<Face> face = printFace(*values, QFileInfo(card.trimmed()).absolutePath(), report);
    // Without a face the right side is not evaluated, so nothing is written and the face is not
    // dereferenced.
    return face && writeExport(*face, *values, out, o, report);
}

void runExport(const PrintOptions& o, PrintReport& report) {
    const QString& card = o.files[0];
    const QString& out = o.files[1];
    report.setCard(card);
    RunInputs inputs;
    inputs.addCard(card);
    if (inputs.mayWrite(out, report))
        exportCard(card, out, o, report);
}

void runExportAll(const PrintOptions& given, PrintReport& report) {
    const QString& folder = given.files[0];
    if (!makeFolder(folder, report))
        return;
    // The card files (those of its decks too) and the pictures they name, which no export may replace.
    RunInputs inputs;
    const RunCards run = runCards(given, given.files.mid(1), report, &inputs);
    const PrintOptions& o = run.options;
    // Every card is added before the first export is written: if b.kvr names the picture a.png in
    // the target folder, exporting a.kvr as PNG must already be refused.
    for (const RunCard& card : run.cards)
        inputs.addCard(card.file);
    OutputNames names;
    // Copies play no part here: a card its deck lists with 3 copies is exported once.
    for (const RunCard& each : run.cards) {
        const QString& card = each.file;
        report.setCard(card);
        const QString name = QFileInfo(card.trimmed()).completeBaseName() + QLatin1Char('.') + o.format;
        // The folder of the card is dropped, so x/hero.kvr and y/hero.kvr both come to hero.png,
        // and the one OutputNames of the run is asked about each. A name that mayWrite refuses is
        // not taken.
        if (!inputs.mayWrite(QDir(folder).filePath(name), report) || !names.take(name, report))
            continue;
        exportCard(card, QDir(folder).filePath(name), o, report);
    }
}

void runSheet(const PrintOptions& given, PrintReport& report) {
    const QString& out = given.files[0];
    const RunCards run = runCards(given, given.files.mid(1), report);
    const PrintOptions& o = run.options;
    // The fallbacks apply where neither the command line nor the first deck gave a value.
    PrintSheet sheet(out, printlayout::sheetPageLayout(o.paper.value_or(printlayout::Paper::A4)), o.duplex,
                     o.bleed.value_or(0), o.dpi.value_or(printlayout::PrintDpi));
    sheet.setCutMarks(run.cutMarks); // as the deck window's sheet of the deck
    int cards = 0;                   // laid on the sheet
    for (const RunCard& each : run.cards) {
        const QString& card = each.file;
        report.setCard(card);
        if (const std::optional<CardValues> values = openCard(card, report))
            if (const std::optional<Face> face =
                    printFace(*values, QFileInfo(card.trimmed()).absolutePath(), report)) {
                sheet.addCard(*face, each.copies);
                cards += each.copies;
            }
    }
    // What follows concerns the whole sheet, so the last card is cleared from the report.
    report.setCard(QString());
    if (cards == 0) {
        // Nothing to print: no sheet of one empty page (the sheet's file, not put in place, goes with it).
        report.fail(QStringLiteral("%1: no card could be read; nothing was written.")
                        .arg(QDir::toNativeSeparators(out)));
        return;
    }
    QString error;
    if (!sheet.write(&error))
        report.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
}

} // namespace

void quietToolkitMessages() {
    // Notes of the toolkit about the missing screen are no problem of the user's.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

int endPrintProcess(int status, QTextStream& errors) {
    errors.flush();
#if !defined(KVR_ADDRESS_SANITIZER)
    // _Exit runs no destructors and flushes no buffers, so both flushes come before it, the text
    // stream first in case it writes through a C stream.
    std::fflush(nullptr);
    std::_Exit(status);
#endif
    return status;
}

void runPrintCommand(const PrintOptions& o, PrintReport& report) {
    switch (o.mode) {
    case PrintMode::Export:
        runExport(o, report);
        break;
    case PrintMode::Sheet:
        runSheet(o, report);
        break;
    case PrintMode::ExportAll:
        runExportAll(o, report);
        break;
    case PrintMode::Deck:
        report.fail(QStringLiteral("--deck opens the deck window: it prints nothing."));
        break;
    case PrintMode::Merge:
        runMerge(o, report);
        break;
    case PrintMode::None:
        break;
    }
}

int runPrintCommand(const QStringList& arguments, QTextStream& errors) {
    const PrintOptions o = parsePrintOptions(arguments);
    if (!understood(o))
        return reportUsage(o, errors);
    PrintReport report(errors);
    runPrintCommand(o, report);
    errors.flush();
    // One failed card is enough for 1, even when the others were written.
    return report.failed() ? 1 : 0;
}

} // namespace kvr
