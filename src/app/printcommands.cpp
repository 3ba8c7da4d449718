#include "app/printcommands.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "controls/dialogs.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/decktable.h"
#include "core/cardfile/linebreaks.h"
#include "core/cardfile/picturepaths.h"
#include "core/faces/cardface.h"
#include "core/platform/atomicfile.h"
#include "core/platform/fileidentity.h"
#include "core/platform/filename.h"
#include "core/platform/picturefile.h"
#include "core/platform/profile.h"
#include "core/print/printlayout.h"
#include "editors/common/picturefilesteps.h"
#include "print/cardrender.h"
#include "print/printsheet.h"
#include "shell/editorwindow.h"
#include "shell/saveexportimage.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace kvr {

namespace {

// A deck's table is read whole: larger than this it is refused.
constexpr qint64 MaxTableSize = 64LL << 20;

// The dialogs of a run without a screen: every message goes to standard error, naming the card file being
// drawn (and the picture it concerns); a message titled "ERROR" counts as a failure. No dialog asks anything:
// file, colour and font dialogs are cancelled, a question is answered No.
class HeadlessDialogs : public DialogProvider {
public:
    explicit HeadlessDialogs(QTextStream& errors) : m_errors(errors) { setDialogs(this); }
    ~HeadlessDialogs() override { setDialogs(nullptr); }
    HeadlessDialogs(const HeadlessDialogs&) = delete;
    HeadlessDialogs& operator=(const HeadlessDialogs&) = delete;

    void setCard(const QString& path) {
        m_card = path;
        m_reportedCard = false;
    }
    // Whether only the first failure of each card is reported (the rows of a deck: one line a row).
    void setOneFailureEach(bool on) { m_oneFailureEach = on; }
    // The cells of the row of a deck being made (label, value): a message that names a cell's value is
    // reported with that cell.
    void setCells(const QList<QPair<QString, QString>>& cells) { m_cells = cells; }
    // The next dialog that asks for a file to write is answered with `path`, and the message that confirms
    // the writing is not reported.
    void answerSave(const QString& path) { m_savePath = path; }
    bool failed() const { return m_failures > 0; }
    int failures() const { return m_failures; }
    void fail(const QString& text) {
        ++m_failures;
        reportFailure(text);
    }
    // While on, the "ERROR" messages are kept, not reported (they still count as failures), so that the
    // caller reports what failed in its own words; turning it off gives back the reason of the first one
    // (what follows the message's file), empty when there was none.
    void keepErrors() {
        m_keeping = true;
        m_kept.clear();
    }
    QString keptReason() {
        m_keeping = false;
        const qsizetype cut = m_kept.indexOf(QLatin1String("\n\n"));
        return cut < 0 ? m_kept : m_kept.mid(cut + 2).replace(QLatin1Char('\n'), QLatin1Char(' '));
    }

    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return std::exchange(m_savePath, QString());
    }
    Colour chooseColour(QWidget*) override { return -1; }
    QString chooseFontFace(QWidget*) override { return {}; }
    MsgResult message(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon) override {
        if (text == texts::Saved && title != texts::ErrorTitle)
            return MsgResult::Ok; // a card of a deck written: as asked
        if (title == texts::ErrorTitle)
            failure(text, oneLine(text));
        else
            report(oneLine(text));
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
    // A picture that cannot be loaded: the message, the picture as the card names it, and why it was
    // refused.
    MsgResult fileMessage(QWidget*, const QString& text, const QString& title, const QString& path) override {
        QString line = QStringLiteral("%1 (%2)").arg(oneLine(text), QDir::toNativeSeparators(path));
        // Looked for where the card being opened has it, or (when the card is drawn) beside the card file.
        QString folder = picturepaths::cardFolder();
        if (folder.isEmpty() && !m_card.isEmpty())
            folder = QFileInfo(m_card).absolutePath();
        if (const QString why = pictureFileFault(picturepaths::locate(path, folder)); !why.isEmpty())
            line += QStringLiteral(": ") + why;
        if (title == texts::ErrorTitle)
            failure(text, line);
        else
            report(line);
        return MsgResult::Ok;
    }

private:
    // "The card file could not be opened:\n<path>\n\n<why>" as "...: <path>: <why>".
    static QString oneLine(QString text) {
        text.replace(QLatin1String("\n\n"), QLatin1String(": "));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    // An "ERROR" message (`text` as shown, `line` as reported).
    void failure(const QString& text, const QString& line) {
        ++m_failures;
        if (!m_keeping)
            reportFailure(line);
        else if (m_kept.isEmpty())
            m_kept = text;
    }
    void reportFailure(const QString& text) {
        if (m_oneFailureEach && std::exchange(m_reportedCard, true))
            return;
        report(text);
    }
    void report(const QString& text) {
        QString where = QDir::toNativeSeparators(m_card);
        for (const auto& [label, value] : std::as_const(m_cells)) {
            if (!value.trimmed().isEmpty() && (text.contains(value.trimmed()) ||
                                               text.contains(QDir::toNativeSeparators(value.trimmed())))) {
                where += QStringLiteral(", ") + label;
                break;
            }
        }
        if (where.isEmpty())
            m_errors << text << Qt::endl;
        else
            m_errors << where << ": " << text << Qt::endl;
    }

    QTextStream& m_errors;
    QString m_card;
    QList<QPair<QString, QString>> m_cells;
    QString m_savePath;
    int m_failures = 0;
    bool m_oneFailureEach = false;
    bool m_reportedCard = false;
    bool m_keeping = false;
    QString m_kept;
};

using Mode = PrintMode;
using Options = PrintOptions;

// The card file opened in an editor of its kind, which goes when this goes (unless taken). The window table
// forgets the editor, so that the next card of the kind has one of its own.
class OpenedCard {
public:
    explicit OpenedCard(const QString& path) : OpenedCard(openCardFileEditor(path)) {}
    explicit OpenedCard(EditorWindow* editor) : m_editor(editor) { windows().release(m_editor); }
    ~OpenedCard() {
        delete m_editor; // not closed: a closed editor would bring up the menu
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    OpenedCard(const OpenedCard&) = delete;
    OpenedCard& operator=(const OpenedCard&) = delete;
    EditorWindow* editor() const { return m_editor; }
    EditorWindow* take() { return std::exchange(m_editor, nullptr); }

private:
    EditorWindow* m_editor;
};

const QString NoExport = QStringLiteral("Cards of this kind cannot be drawn from the command line yet.");

// Writes the export of the card file `card`, opened in `e`, to `out` as its name asks; false (reported) when
// it fails. The card is drawn from its face (core/faces): the values its editor holds, its pictures read from
// the card's folder, a frame's picture only as far as the card shows it; no control is drawn.
bool exportCard(EditorWindow* e, const QString& card, const QString& out, const Options& o,
                HeadlessDialogs& dialogs) {
    if (o.cutLines) {
        // As the user would: "[ADD CUT-OUT LINES]" checked. The counter sheet has none.
        if (auto* box = e->findChild<QCheckBox*>(QStringLiteral("chkCut")))
            box->setChecked(true);
    }
    const FaceResources pictures = picturesOfCardIn(QFileInfo(card.trimmed()).absolutePath(), true);
    const std::optional<Face> face = cardFace(e->values(), pictures);
    if (!face) {
        dialogs.fail(NoExport);
        return false;
    }
    QString error;
    if (!cardexport::writeFaceExport(*face, out, o.dpi.value_or(printlayout::PrintDpi), &error,
                                     o.bleed.value_or(0))) {
        dialogs.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
        return false;
    }
    // A frame's picture that could not be read when it was drawn is named as a picture not found.
    if (face->lackedAPart()) {
        ShowPictureNotFound(e, texts::PictureNotFound, e->values().text(keys::Picture));
        return false;
    }
    return true;
}

// The files a run reads, each with what it is to the run, so that no output of the run replaces one. A
// file is known however a path reaches it (links, "./", another letter case where the file system ignores
// it).
class RunInputs {
public:
    void add(const QString& path, const QString& what) {
        if (const std::optional<fileidentity::Identity> id = fileidentity::identity(path))
            if (!m_inputs.contains(*id))
                m_inputs.insert(*id, what);
    }
    // What the file at `output` is to the run, empty when it is none of its inputs.
    QString replaced(const QString& output) const {
        const std::optional<fileidentity::Identity> id = fileidentity::identity(output);
        return id ? m_inputs.value(*id) : QString();
    }

    // A card file given to the run and the pictures it names.
    void addCard(const QString& card) {
        const QString path = card.trimmed();
        add(path, QStringLiteral("the card file %1").arg(QDir::toNativeSeparators(card)));
        if (!CardFileReader::unreadableReason(path).isEmpty())
            return; // nothing of it is read
        const CardFileReader reading(path);
        if (const std::optional<CardKind> kind = cardKindOf(reading))
            for (const QString& picture :
                 picturepaths::pictureFiles(readCardValues(reading, *kind), QFileInfo(path).absolutePath()))
                add(picture, QStringLiteral("a picture of %1").arg(QDir::toNativeSeparators(card)));
    }
    // False (reported) when writing `output` would replace an input.
    bool mayWrite(const QString& output, HeadlessDialogs& dialogs) const {
        const QString what = replaced(output);
        if (what.isEmpty())
            return true;
        dialogs.fail(QStringLiteral("Its output %1 is %2: it is not written.")
                         .arg(QDir::toNativeSeparators(output), what));
        return false;
    }

private:
    QHash<fileidentity::Identity, QString> m_inputs;
};

void runExport(const Options& o, HeadlessDialogs& dialogs) {
    const QString& card = o.files[0];
    const QString& out = o.files[1];
    dialogs.setCard(card);
    RunInputs inputs;
    inputs.addCard(card);
    if (!inputs.mayWrite(out, dialogs))
        return;
    const OpenedCard opened(card);
    if (EditorWindow* e = opened.editor())
        exportCard(e, card, out, o, dialogs); // else its message has been given
}

// The output folder of --export-all or a merge, made when missing; false (reported) when it cannot be.
bool makeFolder(const QString& folder, HeadlessDialogs& dialogs) {
    if (filename::status(folder).isFolder || filename::makeFolders(folder))
        return true;
    dialogs.setCard(QString());
    dialogs.fail(QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
    return false;
}

// The names already given to outputs of a folder (a name matched without regard to letter case, so that two
// cards never write one file on a desktop whose names ignore it).
class OutputNames {
public:
    // False (reported) when an earlier card has the name.
    bool take(const QString& name, HeadlessDialogs& dialogs) {
        if (m_taken.contains(name.toCaseFolded())) {
            dialogs.fail(
                QStringLiteral("Its output %1 is that of an earlier card: it is not written.").arg(name));
            return false;
        }
        m_taken.insert(name.toCaseFolded());
        return true;
    }

private:
    QSet<QString> m_taken;
};

void runExportAll(const Options& o, HeadlessDialogs& dialogs) {
    const QString& folder = o.files[0];
    if (!makeFolder(folder, dialogs))
        return;
    // The card files and the pictures they name, which no export may replace.
    RunInputs inputs;
    for (const QString& card : o.files.mid(1))
        inputs.addCard(card);
    OutputNames names;
    for (const QString& card : o.files.mid(1)) {
        dialogs.setCard(card);
        const QString name = QFileInfo(card.trimmed()).completeBaseName() + QLatin1Char('.') + o.format;
        if (!inputs.mayWrite(QDir(folder).filePath(name), dialogs) || !names.take(name, dialogs))
            continue;
        const OpenedCard opened(card);
        if (EditorWindow* e = opened.editor())
            exportCard(e, card, QDir(folder).filePath(name), o, dialogs);
    }
}

// The editors of a sheet's cards, kept by kind once the sheet has drawn their card, for the next card of the
// kind to be opened in: values given to an editor that held another card make the card a fresh editor makes,
// and building an editor costs more than giving it values. Declared before the sheet, which gives them back.
class SheetEditors {
public:
    SheetEditors() = default;
    ~SheetEditors() {
        qDeleteAll(m_free);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SheetEditors(const SheetEditors&) = delete;
    SheetEditors& operator=(const SheetEditors&) = delete;

    // A free editor of that kind, or nullptr.
    EditorWindow* take(CardKind kind) {
        const auto found = std::find_if(m_free.begin(), m_free.end(),
                                        [&](EditorWindow* e) { return e->cardKind() == kind; });
        if (found == m_free.end())
            return nullptr;
        EditorWindow* e = *found;
        m_free.erase(found);
        return e;
    }
    // `e` owned by the sheet until its card is drawn, then free again.
    std::shared_ptr<QObject> lend(EditorWindow* e) {
        return std::shared_ptr<QObject>(e,
                                        [this](QObject* o) { m_free.append(static_cast<EditorWindow*>(o)); });
    }

private:
    QList<EditorWindow*> m_free;
};

void runSheet(const Options& o, HeadlessDialogs& dialogs) {
    const QString& out = o.files[0];
    SheetEditors editors;
    PrintSheet sheet(out, printlayout::sheetPageLayout(o.paper.value_or(printlayout::Paper::A4)), o.duplex,
                     o.bleed.value_or(0), o.dpi.value_or(printlayout::PrintDpi));
    const EditorFor reuse = [&](CardKind kind) { return editors.take(kind); };
    for (const QString& card : o.files.mid(1)) {
        dialogs.setCard(card);
        OpenedCard opened(openCardFileEditor(card, reuse));
        if (EditorWindow* e = opened.editor()) {
            const ExportLayout layout = e->exportLayout();
            if (layout.isEmpty())
                dialogs.fail(NoExport);
            else
                sheet.addCard(layout, editors.lend(static_cast<EditorWindow*>(opened.take())));
        }
    }
    dialogs.setCard(QString());
    QString error;
    if (!sheet.write(&error))
        dialogs.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
}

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

// --merge TEMPLATE.kvr DATA.csv: one card a row, each the template with the row's values written into it:
// every cell checked against the value its kind's schema takes for the column's key, the card opened by the
// normal road to see its pictures load, then made into `output` (card files written through the schema, not
// by the editor's "[SAVE]"; exports and sheets still drawn by the editor). Each row that fails is reported
// once, by its first fault.
void runMerge(const Options& o, MergeOutput output, HeadlessDialogs& dialogs) {
    const QString templatePath = o.files[0].trimmed();
    const QString dataPath = o.files[1];
    const QString target = o.files[2];
    dialogs.setCard(templatePath);
    if (const QString why = CardFileReader::unreadableReason(templatePath); !why.isEmpty()) {
        dialogs.fail(QStringLiteral("The template could not be opened: %1").arg(why));
        return;
    }
    QByteArray templateBytes;
    {
        QFile file;
        if (!filename::openForReading(file, templatePath)) {
            dialogs.fail(QStringLiteral("The template could not be read."));
            return;
        }
        templateBytes = file.readAll();
    }
    const CardFileReader templateReading(templatePath, templateBytes);
    const std::optional<CardKind> kind = cardKindOf(templateReading);
    if (!kind) {
        dialogs.fail(QStringLiteral("The template names no kind of card this program makes."));
        return;
    }
    dialogs.setCard(dataPath);
    decktable::Table table;
    {
        QFile file;
        const filename::Status status = filename::status(dataPath);
        if (!status.isFile || !filename::openForReading(file, dataPath)) {
            dialogs.fail(QStringLiteral("The table could not be read."));
            return;
        }
        if (file.size() > MaxTableSize) {
            dialogs.fail(QStringLiteral("The table is larger than %1 MB.").arg(MaxTableSize >> 20));
            return;
        }
        table = decktable::readTable(file.readAll(), o.separator);
    }
    if (!table.refused.isEmpty()) {
        dialogs.fail(table.refused);
        return;
    }
    if (!table.problem.isEmpty())
        dialogs.fail(table.problem + QStringLiteral(": the rows before it are made."));
    // The columns: COUNT, FILENAME or a key of the template's kind (spelt as the template spells it, when it
    // has it); an unknown one is reported in the rows that fill it.
    const QStringList header = table.rows.first();
    QList<decktable::TemplateKey> keys;
    QList<const CardRow*> fields; // the key's row in the kind's card file
    int countColumn = -1, nameColumn = -1;
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed();
        decktable::TemplateKey key = decktable::templateKey(templateBytes, name);
        const CardRow* field = schemaRow(*kind, key.key.isEmpty() ? name : key.key);
        if (key.key.isEmpty() && field)
            key = {sectionName(field->section), field->key};
        keys.append(key);
        fields.append(field);
        if (name.compare(QLatin1String(decktable::CountColumn), Qt::CaseInsensitive) == 0)
            countColumn = c;
        else if (name.compare(QLatin1String(decktable::FileNameColumn), Qt::CaseInsensitive) == 0)
            nameColumn = c;
    }
    auto columnLabel = [&](int c) {
        const QString name = c < header.size() ? header[c].trimmed() : QString();
        return name.isEmpty() ? QStringLiteral("column %1").arg(c + 1)
                              : QStringLiteral("column %1 (%2)").arg(c + 1).arg(name);
    };

    // What the deck reads, which none of its outputs may replace.
    const QString pictureFolder = QFileInfo(templatePath).absolutePath();
    RunInputs inputs;
    inputs.add(templatePath, QStringLiteral("the template of this deck"));
    inputs.add(dataPath, QStringLiteral("the table of this deck"));
    const QString deckPicture = QStringLiteral("a picture of this deck");
    for (const QString& picture :
         picturepaths::pictureFiles(readCardValues(templateReading, *kind), pictureFolder))
        inputs.add(picture, deckPicture);
    for (int r = 1; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows[r];
        for (int c = 0; c < std::min(cells.size(), fields.size()); ++c)
            if (fields[c] && picturepaths::namesPicture(*fields[c]) && !cells[c].trimmed().isEmpty())
                inputs.add(picturepaths::locate(cells[c].trimmed(), pictureFolder), deckPicture);
    }

    const bool files = output != MergeOutput::Sheet;
    dialogs.setCard(QString());
    if (!files) {
        if (const QString what = inputs.replaced(target); !what.isEmpty()) {
            dialogs.fail(QStringLiteral("The sheet %1 is %2: it is not written.")
                             .arg(QDir::toNativeSeparators(target), what));
            return;
        }
    }
    if (files && !makeFolder(target, dialogs))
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
    const QString base = QFileInfo(templatePath).completeBaseName();
    const QString suffix = output == MergeOutput::CardFiles ? QStringLiteral("kvr") : o.format;
    OutputNames names;
    dialogs.setOneFailureEach(true);
    for (int r = 1; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows[r];
        const QString row = QStringLiteral("%1, row %2").arg(dataPath).arg(r + 1);
        dialogs.setCard(row);
        dialogs.setCells({});
        const int failuresBefore = dialogs.failures();
        auto failed = [&] { return dialogs.failures() > failuresBefore; };
        auto bad = [&](int c, const QString& why) {
            dialogs.fail(columnLabel(c) + QStringLiteral(": ") + why);
        };
        QList<QPair<decktable::TemplateKey, QString>> values;
        QList<const CardRow*> valueFields;
        QList<QPair<QString, QString>> labelled;
        int copies = 1;
        QString name = QStringLiteral("%1-%2").arg(base).arg(r + 1);
        for (int c = 0; c < cells.size() && !failed(); ++c) {
            const QString& cell = cells[c];
            if (const QString why = table.cellProblem(r, c); !why.isEmpty()) {
                bad(c, why);
            } else if (c == countColumn) {
                copies = decktable::readCount(cell);
                if (copies < 0)
                    bad(c, QStringLiteral("\"%1\" is no number of copies from 0 to %2.")
                               .arg(cell)
                               .arg(decktable::MaxCount));
            } else if (c == nameColumn) {
                if (!cell.trimmed().isEmpty())
                    name = cell.trimmed();
                if (!decktable::isPlainFileName(name))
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
                labelled.append({columnLabel(c), cell});
            }
        }
        if (failed())
            continue;
        QString fileName = name;
        if (files && QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
            fileName += QLatin1Char('.') + suffix;
        const QString out = QDir(target).filePath(fileName);
        if (files) {
            if (const QString what = inputs.replaced(out); !what.isEmpty()) {
                const QString why = QStringLiteral("Its output %1 is %2: it is not written.")
                                        .arg(QDir::toNativeSeparators(out), what);
                if (nameColumn >= 0 && !cells.value(nameColumn).trimmed().isEmpty())
                    bad(nameColumn, why);
                else
                    dialogs.fail(why);
                continue;
            }
            if (!names.take(fileName, dialogs))
                continue;
        }

        // Opened as the template would open, with the row's values in it, to see its pictures load (the
        // first that does not is reported, naming its cells).
        const QByteArray composed = decktable::composeCard(templateBytes, values);
        const CardFileReader composedReading(templatePath, composed);
        dialogs.setCells(labelled);
        OpenedCard opened(openCardReading(composedReading));
        EditorWindow* e = opened.editor();
        if (!e || failed())
            continue;         // a missing picture, say: reported
        dialogs.setCells({}); // what follows names its cells itself
        // The card: the template's values read through the schema with the row's laid over them; a key
        // the file leaves empty, and one whose value the kind does not take, as its editor opened it.
        const CardValues held = e->values();
        CardValues design = readCardValues(composedReading, held);
        const QList<CardRow>& schema = cardSchema(*kind);
        for (int k = 0; k < values.size() && !failed(); ++k) {
            const CardRow& field = *valueFields[k];
            const qsizetype at = &field - schema.constData();
            const QString& a = design.byRow()[at];
            const QString& b = held.byRow()[at];
            // A value the editor shows otherwise than the card gives it (a list position its list lacks).
            const bool samePicture = picturepaths::namesPicture(field) &&
                                     fileidentity::sameFile(picturepaths::locate(a, pictureFolder),
                                                            picturepaths::locate(b, pictureFolder));
            if (!sameValue(a, b) && !samePicture)
                dialogs.fail(labelled[k].first +
                             QStringLiteral(": \"%1\" is not a value this key takes (the card keeps \"%2\").")
                                 .arg(values[k].second, b));
            else if (a != b && !samePicture)
                design.setValue(field, b); // the same number written as the editor writes it
        }
        if (failed())
            continue;
        if (output == MergeOutput::CardFiles) {
            QString why;
            if (!picturepaths::writeCardFile(design, out, pictureFolder, &why))
                dialogs.fail(
                    QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), why));
        } else if (output == MergeOutput::Exports) {
            exportCard(e, templatePath, out, o, dialogs);
        } else {
            const ExportLayout layout = e->exportLayout();
            if (layout.isEmpty())
                dialogs.fail(NoExport);
            else
                sheet->addCard(layout, opened.take(), copies);
        }
    }
    dialogs.setOneFailureEach(false);
    dialogs.setCard(QString());
    dialogs.setCells({});
    QString error;
    if (sheet && !sheet->write(&error))
        dialogs.fail(
            QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), error));
}

} // namespace

void quietToolkitMessages() {
    // Notes of the toolkit about the missing screen are no problem of the user's.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

int runPrintCommand(const QStringList& arguments, QTextStream& errors) {
    const Options o = parsePrintOptions(arguments);
    if (!understood(o))
        return reportUsage(o, errors);
    HeadlessDialogs dialogs(errors);
    // The cards are opened only to be drawn: a picture in a frame is read as far as the card shows it.
    setDrawingWithoutWindow(true);
    const OffScreenEditors offScreen; // nothing of a card's editor is painted but what is drawn of it
    switch (o.mode) {
    case Mode::Export:
        runExport(o, dialogs);
        break;
    case Mode::Sheet:
        runSheet(o, dialogs);
        break;
    case Mode::ExportAll:
        runExportAll(o, dialogs);
        break;
    case Mode::Merge:
        runMerge(o, o.mergeOutput, dialogs);
        break;
    case Mode::None:
        break;
    }
    setDrawingWithoutWindow(false);
    errors.flush();
    return dialogs.failed() ? 1 : 0;
}

} // namespace kvr
