#include "print/printmerge.h"

#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/decktable.h"
#include "core/cardfile/linebreaks.h"
#include "core/cardfile/openedcard.h"
#include "core/cardfile/picturepaths.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/files/fileidentity.h"
#include "core/platform/files/filename.h"
#include "core/print/printlayout.h"
#include "print/printrun.h"
#include "print/printsheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace kvr {

using namespace printrun;

namespace {

// A cell as the card file reader gives it back for `row`: several lines with CR LF where the row keeps line
// breaks, else as it stands (so that a line break in a one-line field is seen).
QString cellText(const CardRow& row, const QString& cell) {
    return row.lineBreaks() ? BarsToLineBreaks(decktable::cellValue(cell)) : cell;
}

// Two values alike as the card file reader gives them: the same text, or the same number however written.
bool sameValue(const QString& a, const QString& b) {
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB && x == y;
}

} // namespace

namespace merge {

Merge readMerge(const QString& templatePath, const QString& dataPath, QChar separator, const QString& sheet) {
    Merge m;
    auto failWith = [&](const QString& file, const QString& why) {
        m.failureFile = file;
        m.failure = why;
        return m;
    };
    if (const QString why = CardFileReader::unreadableReason(templatePath); !why.isEmpty())
        return failWith(templatePath, QStringLiteral("The template could not be opened: %1").arg(why));
    {
        QFile file;
        if (!filename::openForReading(file, templatePath))
            return failWith(templatePath, QStringLiteral("The template could not be read."));
        m.templateBytes = file.readAll();
    }
    const CardFileReader templateReading(templatePath, m.templateBytes);
    m.kind = cardKindOf(templateReading);
    if (!m.kind)
        return failWith(templatePath,
                        QStringLiteral("The template names no kind of card this program makes."));
    // A CSV file, or a workbook's sheet.
    m.table = decktable::readTableFile(dataPath, separator, sheet);
    const decktable::Table& table = m.table;
    if (!table.refused.isEmpty())
        return failWith(dataPath, table.refused);
    if (!table.problem.isEmpty())
        m.problem = table.problem + QStringLiteral(": the rows before it are made.");
    // The columns: COUNT, FILENAME or a key of the template's kind (spelt as the template spells it, when it
    // has it); an unknown one is reported in the rows that fill it.
    m.header = table.rows.first();
    const QStringList& header = m.header;
    auto columnLabel = [&](int c) {
        const QString name = c < header.size() ? header[c].trimmed() : QString();
        return name.isEmpty() ? QStringLiteral("column %1").arg(c + 1)
                              : QStringLiteral("column %1 (%2)").arg(c + 1).arg(name);
    };
    QList<decktable::TemplateKey> keys;
    int countColumn = -1, nameColumn = -1;
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed();
        decktable::TemplateKey key = decktable::templateKey(m.templateBytes, name);
        const CardRow* field = schemaRow(*m.kind, key.key.isEmpty() ? name : key.key);
        if (key.key.isEmpty() && field)
            key = {sectionName(field->section), field->key};
        keys.append(key);
        m.fields.append(field);
        if (name.compare(QLatin1String(decktable::CountColumn), Qt::CaseInsensitive) == 0)
            countColumn = c;
        else if (name.compare(QLatin1String(decktable::FileNameColumn), Qt::CaseInsensitive) == 0)
            nameColumn = c;
    }
    if (nameColumn >= 0)
        m.nameLabel = columnLabel(nameColumn);
    const QList<const CardRow*>& fields = m.fields;
    const QString pictureFolder = QFileInfo(templatePath).absolutePath();
    const QString base = QFileInfo(templatePath).completeBaseName();
    const QList<CardRow>& schema = cardSchema(*m.kind);
    for (int r = 1; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows[r];
        Row row;
        row.index = r;
        row.number = table.rowNumber(r);
        row.name = QStringLiteral("%1-%2").arg(base).arg(row.number);
        auto bad = [&](int c, const QString& why) { row.refused.append({c, columnLabel(c), why}); };
        QList<QPair<decktable::TemplateKey, QString>> values;
        QList<const CardRow*> valueFields;
        QList<int> valueColumns;
        for (int c = 0; c < cells.size(); ++c) {
            const QString& cell = cells[c];
            if (const QString why = table.cellProblem(r, c); !why.isEmpty()) {
                bad(c, why);
            } else if (c == countColumn) {
                row.copies = decktable::readCount(cell);
                if (row.copies < 0)
                    bad(c, QStringLiteral("\"%1\" is no number of copies from 0 to %2.")
                               .arg(cell)
                               .arg(decktable::MaxCount));
            } else if (c == nameColumn) {
                if (!cell.trimmed().isEmpty()) {
                    row.name = cell.trimmed();
                    row.named = true;
                }
                if (!decktable::isPlainFileName(row.name))
                    bad(c, QStringLiteral("\"%1\" is no plain file name.").arg(cell));
            } else if (cell.isEmpty()) {
                continue; // the template's value stays
            } else if (c >= keys.size() || keys[c].key.isEmpty()) {
                bad(c, c >= header.size()
                           ? QStringLiteral("the row has more cells than the table has columns.")
                           : QStringLiteral("the template has no such key."));
            } else if (!fields[c]) {
                bad(c, QStringLiteral("cards of this kind keep no such key."));
            } else if (const QString fault = valueFault(*fields[c], cellText(*fields[c], cell));
                       !fault.isEmpty()) {
                bad(c, fault);
            } else {
                values.append({keys[c], decktable::cellValue(cell)});
                valueFields.append(fields[c]);
                valueColumns.append(c);
                row.labelled.append({columnLabel(c), cell});
            }
        }
        if (row.refused.isEmpty()) {
            // Opened as the template would open, with the row's values in it: the values its editor holds.
            const QByteArray composed = decktable::composeCard(m.templateBytes, values);
            const CardFileReader composedReading(templatePath, composed);
            const CardValues held = openedCardValues(readCardValues(composedReading, *m.kind));
            // The card: the template's values read through the schema with the row's laid over them; a key
            // the file leaves empty, and one whose value the kind does not take, as its editor opens it.
            CardValues design = readCardValues(composedReading, held);
            for (int k = 0; k < values.size(); ++k) {
                const CardRow& field = *valueFields[k];
                const qsizetype at = &field - schema.constData();
                const QString& a = design.byRow()[at];
                const QString& b = held.byRow()[at];
                // A value the editor holds otherwise than the card gives it (a list position its list lacks,
                // a bar beyond its limits).
                const bool samePicture = picturepaths::namesPicture(field) &&
                                         fileidentity::sameFile(picturepaths::locate(a, pictureFolder),
                                                                picturepaths::locate(b, pictureFolder));
                if (!sameValue(a, b) && !samePicture) {
                    row.notKept.append(
                        {valueColumns[k], row.labelled[k].first,
                         QStringLiteral("\"%1\" is not a value this key takes (the card keeps \"%2\").")
                             .arg(values[k].second, b)});
                } else if (a != b && !samePicture) {
                    design.setValue(field, b); // the same number written as the editor writes it
                }
            }
            row.held = held;
            row.design = design;
        }
        m.rows.append(row);
    }
    return m;
}

} // namespace merge

void runMerge(const PrintOptions& o, PrintReport& report) {
    const MergeOutput output = o.mergeOutput;
    const QString templatePath = o.files[0].trimmed();
    const QString dataPath = o.files[1];
    const QString target = o.files[2];
    report.setCard(templatePath);
    const merge::Merge m = merge::readMerge(templatePath, dataPath, o.separator, o.sheet);
    if (!m.failure.isEmpty()) {
        report.setCard(m.failureFile);
        report.fail(m.failure);
        return;
    }
    report.setCard(dataPath);
    if (!m.problem.isEmpty())
        report.fail(m.problem);
    const CardFileReader templateReading(templatePath, m.templateBytes);
    const QList<const CardRow*>& fields = m.fields;

    // What the deck reads, which none of its outputs may replace.
    const QString pictureFolder = QFileInfo(templatePath).absolutePath();
    RunInputs inputs;
    inputs.add(templatePath, QStringLiteral("the template of this deck"));
    inputs.add(dataPath, QStringLiteral("the table of this deck"));
    const QString deckPicture = QStringLiteral("a picture of this deck");
    for (const QString& picture :
         picturepaths::pictureFiles(readCardValues(templateReading, *m.kind), pictureFolder))
        inputs.add(picture, deckPicture);
    for (int r = 1; r < m.table.rows.size(); ++r) {
        const QStringList& cells = m.table.rows[r];
        for (int c = 0; c < std::min(cells.size(), fields.size()); ++c)
            if (fields[c] && picturepaths::namesPicture(*fields[c]) && !cells[c].trimmed().isEmpty())
                inputs.add(picturepaths::locate(cells[c].trimmed(), pictureFolder), deckPicture);
    }

    const bool files = output != MergeOutput::Sheet;
    report.setCard(QString());
    if (!files) {
        if (const QString what = inputs.replaced(target); !what.isEmpty()) {
            report.fail(QStringLiteral("The sheet %1 is %2: it is not written.")
                            .arg(QDir::toNativeSeparators(target), what));
            return;
        }
    }
    if (files && !makeFolder(target, report))
        return;
    std::optional<PrintSheet> sheet;
    if (output == MergeOutput::Sheet)
        sheet.emplace(target, printlayout::sheetPageLayout(o.paper.value_or(printlayout::Paper::A4)),
                      o.duplex, o.bleed.value_or(0), o.dpi.value_or(printlayout::PrintDpi));
    {
        // A merge writes nothing there now, but the scratch folders that killed merges of earlier runs left
        // are removed as one is made.
        const atomicfile::ScratchFolder cleaned;
    }
    const QString suffix = output == MergeOutput::CardFiles ? QStringLiteral("kvr") : o.format;
    OutputNames names;
    // A picture that cannot be read is looked for where the card has it, to say why.
    const picturepaths::CardFolderScope pictures(templatePath);
    report.setOneFailureEach(true);
    for (const merge::Row& row : m.rows) {
        report.setCard(QStringLiteral("%1, row %2").arg(dataPath).arg(row.number));
        report.setCells({});
        const int failuresBefore = report.failures();
        auto failed = [&] { return report.failures() > failuresBefore; };
        if (!row.refused.isEmpty()) { // reported by its first
            report.fail(row.refused.first().message());
            continue;
        }
        QString fileName = row.name;
        if (files && QFileInfo(row.name).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
            fileName += QLatin1Char('.') + suffix;
        const QString out = QDir(target).filePath(fileName);
        if (files) {
            if (const QString what = inputs.replaced(out); !what.isEmpty()) {
                const QString why = QStringLiteral("Its output %1 is %2: it is not written.")
                                        .arg(QDir::toNativeSeparators(out), what);
                if (row.named)
                    report.fail(m.nameLabel + QStringLiteral(": ") + why);
                else
                    report.fail(why);
                continue;
            }
            if (!names.take(fileName, report))
                continue;
        }

        // Its face, to see its pictures load (the first that does not is reported, naming its cells).
        report.setCells(row.labelled);
        const std::optional<Face> face =
            printFace(withCutLines(*row.held, o.cutLines), pictureFolder, report);
        if (!face || failed())
            continue;
        report.setCells({}); // what follows names its cells itself
        if (!row.notKept.isEmpty()) {
            report.fail(row.notKept.first().message());
            continue;
        }
        if (output == MergeOutput::CardFiles) {
            QString why;
            if (!picturepaths::writeCardFile(*row.design, out, pictureFolder, &why))
                report.fail(
                    QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), why));
        } else {
            // Drawn from its face: the values its editor holds, its pictures read from the template's folder.
            if (output == MergeOutput::Exports)
                writeExport(*face, withCutLines(*row.held, o.cutLines), out, o, report);
            else
                sheet->addCard(*face, row.copies);
        }
    }
    report.setOneFailureEach(false);
    report.setCard(QString());
    report.setCells({});
    QString error;
    if (sheet && !sheet->write(&error))
        report.fail(
            QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), error));
}

} // namespace kvr
