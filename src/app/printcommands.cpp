#include "app/printcommands.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "controls/dialogs.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/decktable.h"
#include "core/cardfile/picturepaths.h"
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
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace kvr {

namespace {

const QString ExportMode = QStringLiteral("--export");
const QString SheetMode = QStringLiteral("--sheet");
const QString ExportAllMode = QStringLiteral("--export-all");
const QString MergeMode = QStringLiteral("--merge");
const QString OutOption = QStringLiteral("--out");
constexpr int MinDpi = 10;
constexpr int MaxDpi = printlayout::MaxDpi;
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

    void setCard(const QString& path) { m_card = path; }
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
        report(text);
    }

    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return std::exchange(m_savePath, QString());
    }
    Colour chooseColour(QWidget*) override { return -1; }
    QString chooseFontFace(QWidget*) override { return {}; }
    MsgResult message(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon) override {
        if (title == texts::ErrorTitle)
            ++m_failures;
        else if (text == texts::Saved)
            return MsgResult::Ok; // a card of a deck written: as asked
        report(oneLine(text));
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
    // A picture that cannot be loaded: the message, the picture as the card names it, and why it was
    // refused.
    MsgResult fileMessage(QWidget*, const QString& text, const QString& title, const QString& path) override {
        if (title == texts::ErrorTitle)
            ++m_failures;
        QString line = QStringLiteral("%1 (%2)").arg(oneLine(text), QDir::toNativeSeparators(path));
        // Looked for where the card being opened has it, or (when the card is drawn) beside the card file.
        QString folder = picturepaths::cardFolder();
        if (folder.isEmpty() && !m_card.isEmpty())
            folder = QFileInfo(m_card).absolutePath();
        if (const QString why = pictureFileFault(picturepaths::locate(path, folder)); !why.isEmpty())
            line += QStringLiteral(": ") + why;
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
};

enum class Mode { None, Export, Sheet, ExportAll, Merge };

// What a merge makes of its rows: card files in a folder, a sheet, or an export of each card in a folder.
enum class MergeOutput { CardFiles, Sheet, Exports };

struct Options {
    Mode mode = Mode::None;
    MergeOutput mergeOutput = MergeOutput::CardFiles;
    std::optional<double> bleed;            // millimetres
    QString format = QStringLiteral("png"); // of --export-all
    std::optional<Option> asked;            // --help or --version
    // The card file and the output (--export), the output and the cards (--sheet, --export-all), the
    // template, the table and the output (--merge).
    QStringList files;
    std::optional<int> dpi;
    bool cutLines = false;
    std::optional<printlayout::Paper> paper;
    bool duplex = false;
    QString problem; // why the arguments are not understood
};

// The arguments read as options, in any order and as "--dpi 300" or "--dpi=300"; "--" ends the options.
Options parse(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption exportOption(QStringLiteral("export"), {}, QStringLiteral("CARD.kvr"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"), {}, QStringLiteral("OUT.pdf"));
    const QCommandLineOption exportAllOption(QStringLiteral("export-all"), {}, QStringLiteral("FOLDER"));
    const QCommandLineOption mergeOption(QStringLiteral("merge"), {}, QStringLiteral("TEMPLATE.kvr"));
    const QCommandLineOption outOption(QStringLiteral("out"), {}, QStringLiteral("FOLDER"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"), {}, QStringLiteral("N"));
    const QCommandLineOption cutLinesOption(QStringLiteral("cut-lines"));
    const QCommandLineOption formatOption(QStringLiteral("format"), {}, QStringLiteral("bmp|png|pdf"));
    const QCommandLineOption bleedOption(QStringLiteral("bleed"), {}, QStringLiteral("MM"));
    const QCommandLineOption paperOption(QStringLiteral("paper"), {}, QStringLiteral("a4|letter"));
    const QCommandLineOption duplexOption(QStringLiteral("duplex"));
    const QCommandLineOption helpOption(QStringLiteral("help"));
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({exportOption, sheetOption, exportAllOption, mergeOption, outOption, dpiOption,
                       cutLinesOption, formatOption, bleedOption, paperOption, duplexOption, helpOption,
                       versionOption});
    Options o;
    if (!parser.parse(QStringList{QStringLiteral("kestovar-card-creator")} + arguments)) {
        o.problem = parser.errorText();
        return o;
    }
    if (parser.isSet(versionOption))
        o.asked = Option::Version;
    else if (parser.isSet(helpOption))
        o.asked = Option::Help;
    if (o.asked)
        return o;
    auto problem = [&](const QString& text) {
        if (o.problem.isEmpty())
            o.problem = text;
    };
    const QStringList exports = parser.values(exportOption);
    const QStringList sheets = parser.values(sheetOption);
    const QStringList exportAlls = parser.values(exportAllOption);
    const QStringList merges = parser.values(mergeOption);
    const QStringList outs = parser.values(outOption);
    // What is asked: one mode; a merge with one of its outputs.
    const bool merging = !merges.isEmpty();
    const qsizetype modes = exports.size() + sheets.size() + exportAlls.size() + (merging ? 0 : outs.size());
    if (merging ? merges.size() != 1 || exports.size() + sheets.size() + exportAlls.size() + outs.size() != 1
                : modes != 1) {
        problem(merging
                    ? QStringLiteral("--merge takes a template card file and a CSV file, once, and one of "
                                     "--out, --sheet and --export-all, once.")
                : modes == 0
                    ? QStringLiteral(
                          "Nothing to do: give --export, --export-all, --sheet or --merge, or a card file "
                          "ending in .kvr.")
                    : QStringLiteral("Give one of --export, --export-all, --sheet and --merge, once."));
        return o;
    }
    if (merging) {
        o.mode = Mode::Merge;
        o.mergeOutput = !sheets.isEmpty()       ? MergeOutput::Sheet
                        : !exportAlls.isEmpty() ? MergeOutput::Exports
                                                : MergeOutput::CardFiles;
    } else {
        o.mode = !exports.isEmpty() ? Mode::Export : !sheets.isEmpty() ? Mode::Sheet : Mode::ExportAll;
    }
    // The options each output takes.
    const bool toSheet = o.mode == Mode::Sheet || (merging && o.mergeOutput == MergeOutput::Sheet);
    const bool toExports = o.mode == Mode::ExportAll || (merging && o.mergeOutput == MergeOutput::Exports);
    const bool toExport = o.mode == Mode::Export || toExports;
    const QString modeName = merging                  ? MergeMode
                             : o.mode == Mode::Export ? ExportMode
                             : o.mode == Mode::Sheet  ? SheetMode
                                                      : ExportAllMode;
    auto refuse = [&](const QCommandLineOption& option, const QString& goesWith) {
        if (parser.isSet(option))
            problem(QStringLiteral("--%1 goes with %2, not with %3.")
                        .arg(option.names().constFirst(), goesWith, modeName));
    };
    if (!toExport && !toSheet)
        refuse(dpiOption, QStringLiteral("--export, --export-all and --sheet"));
    if (!toExport)
        refuse(cutLinesOption, QStringLiteral("--export and --export-all"));
    if (!toExports)
        refuse(formatOption, ExportAllMode);
    if (!toSheet) {
        refuse(paperOption, SheetMode);
        refuse(duplexOption, SheetMode);
    }
    if (!toSheet && !toExport)
        refuse(bleedOption, QStringLiteral("--export, --export-all and --sheet"));
    for (const QCommandLineOption* once : {&dpiOption, &paperOption, &formatOption, &bleedOption}) {
        if (parser.values(*once).size() > 1)
            problem(QStringLiteral("--%1 is given more than once.").arg(once->names().constFirst()));
    }
    if ((toExport || toSheet) && parser.isSet(dpiOption)) {
        bool ok = false;
        const int dpi = parser.value(dpiOption).toInt(&ok);
        if (!ok || dpi < MinDpi || dpi > MaxDpi)
            problem(QStringLiteral("--dpi takes a whole number from %1 to %2.").arg(MinDpi).arg(MaxDpi));
        o.dpi = dpi;
    }
    o.cutLines = parser.isSet(cutLinesOption);
    if (toExports && parser.isSet(formatOption)) {
        o.format = parser.value(formatOption).toLower();
        if (!QStringList{"bmp", "png", "pdf"}.contains(o.format))
            problem(QStringLiteral("--format takes bmp, png or pdf."));
    }
    if (parser.isSet(bleedOption)) {
        bool ok = false;
        const double mm = parser.value(bleedOption).toDouble(&ok);
        if (!ok || !(mm >= 0 && mm <= printlayout::MaxBleedMillimetres))
            problem(QStringLiteral("--bleed takes millimetres from 0 to %1.")
                        .arg(printlayout::MaxBleedMillimetres));
        o.bleed = mm;
    }
    if (toSheet && parser.isSet(paperOption)) {
        o.paper = printlayout::paperFromName(parser.value(paperOption));
        if (!o.paper)
            problem(QStringLiteral("--paper takes a4 or letter."));
    }
    o.duplex = parser.isSet(duplexOption);
    auto suffix = [](const QString& path) { return QFileInfo(path).suffix().toLower(); };
    const QStringList positional = parser.positionalArguments();
    const QString bitmapBleed =
        QStringLiteral("--bleed is for PNG and PDF output: the bitmap is the card as created.");
    switch (o.mode) {
    case Mode::Export:
        o.files = QStringList{exports[0]} + positional;
        if (o.files.size() != 2 || o.files[0].isEmpty() || o.files[1].isEmpty())
            problem(QStringLiteral("--export takes one card file and one output file."));
        else if (!QStringList{"bmp", "png", "pdf"}.contains(suffix(o.files[1])))
            problem(QStringLiteral("The output file must end in .bmp, .png or .pdf: %1").arg(o.files[1]));
        else if (o.bleed.value_or(0) > 0 && suffix(o.files[1]) == QLatin1String("bmp"))
            problem(bitmapBleed);
        break;
    case Mode::Sheet:
        o.files = QStringList{sheets[0]} + positional;
        if (o.files.size() < 2 || o.files.contains(QString()))
            problem(QStringLiteral("--sheet takes the output file and at least one card file."));
        else if (suffix(o.files[0]) != QLatin1String("pdf"))
            problem(QStringLiteral("The sheet must be a PDF file ending in .pdf: %1").arg(o.files[0]));
        break;
    case Mode::ExportAll:
        o.files = QStringList{exportAlls[0]} + positional;
        if (o.files.size() < 2 || o.files.contains(QString()))
            problem(QStringLiteral("--export-all takes the output folder and at least one card file."));
        break;
    case Mode::Merge: {
        const QString target = !sheets.isEmpty()       ? sheets[0]
                               : !exportAlls.isEmpty() ? exportAlls[0]
                                                       : outs[0];
        o.files = QStringList{merges[0]} + positional + QStringList{target};
        if (o.files.size() != 3 || o.files.contains(QString()))
            problem(QStringLiteral("--merge takes a template card file, a CSV file and one output."));
        else if (o.mergeOutput == MergeOutput::Sheet && suffix(target) != QLatin1String("pdf"))
            problem(QStringLiteral("The sheet must be a PDF file ending in .pdf: %1").arg(target));
        break;
    }
    case Mode::None:
        break;
    }
    if (toExports && o.bleed.value_or(0) > 0 && o.format == QLatin1String("bmp"))
        problem(bitmapBleed);
    return o;
}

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

// Writes the export of an opened card to `out` as its name asks; false (reported) when it fails.
bool exportCard(EditorWindow* e, const QString& out, const Options& o, HeadlessDialogs& dialogs) {
    if (o.cutLines) {
        // As the user would: "[ADD CUT-OUT LINES]" checked. The counter sheet has none.
        if (auto* box = e->findChild<QCheckBox*>(QStringLiteral("chkCut")))
            box->setChecked(true);
    }
    const ExportLayout layout = e->exportLayout();
    if (layout.isEmpty()) {
        dialogs.fail(NoExport);
        return false;
    }
    QImage bitmap;
    if (cardexport::exportTypeOf(out) == cardexport::ExportType::Bitmap) {
        bitmap = cardrender::composeBitmap(layout);
        if (bitmap.isNull()) {
            dialogs.fail(texts::ExportNotComposed);
            return false;
        }
    }
    QString error;
    if (!cardexport::writeExport(layout, bitmap, out, o.dpi.value_or(printlayout::PrintDpi), &error,
                                 o.bleed.value_or(0))) {
        dialogs.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
        return false;
    }
    return true;
}

void runExport(const Options& o, HeadlessDialogs& dialogs) {
    const QString& card = o.files[0];
    const QString& out = o.files[1];
    dialogs.setCard(card);
    const OpenedCard opened(card);
    if (EditorWindow* e = opened.editor())
        exportCard(e, out, o, dialogs); // else its message has been given
}

// The output folder of --export-all or a merge, made when missing; false (reported) when it cannot be.
bool makeFolder(const QString& folder, HeadlessDialogs& dialogs) {
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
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
    OutputNames names;
    for (const QString& card : o.files.mid(1)) {
        dialogs.setCard(card);
        const QString name = QFileInfo(card.trimmed()).completeBaseName() + QLatin1Char('.') + o.format;
        if (!names.take(name, dialogs))
            continue;
        const OpenedCard opened(card);
        if (EditorWindow* e = opened.editor())
            exportCard(e, QDir(folder).filePath(name), o, dialogs);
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

// Two values alike as the card file reader gives them: the same text, or the same number however written.
bool sameValue(const QString& a, const QString& b) {
    if (a == b)
        return true;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA), y = b.toDouble(&okB);
    return okA && okB && x == y;
}

// --merge TEMPLATE.kvr DATA.csv: one card a row, each the template with the row's values written into it,
// opened by the normal road, checked against what its editor takes and saves, then made into `output`.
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
    if (!cardKindOf(CardFileReader(templatePath, templateBytes))) {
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
        table = decktable::parseCsv(decktable::decodeText(file.readAll()));
    }
    if (!table.problem.isEmpty())
        dialogs.fail(table.problem + QStringLiteral(": the rows before it are made."));
    if (table.rows.isEmpty()) {
        dialogs.fail(QStringLiteral("The table has no row naming its columns."));
        return;
    }
    // The columns: COUNT, FILENAME or a key of the template; an unknown one is reported in the rows that fill
    // it.
    const QStringList header = table.rows.first();
    QList<decktable::TemplateKey> keys;
    int countColumn = -1, nameColumn = -1;
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed();
        keys.append(decktable::templateKey(templateBytes, name));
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

    const bool files = output != MergeOutput::Sheet;
    if (files && !makeFolder(target, dialogs))
        return;
    std::optional<PrintSheet> sheet;
    if (output == MergeOutput::Sheet)
        sheet.emplace(target, printlayout::sheetPageLayout(o.paper.value_or(printlayout::Paper::A4)),
                      o.duplex, o.bleed.value_or(0), o.dpi.value_or(printlayout::PrintDpi));
    QTemporaryDir scratch; // where each card is saved once to see what its editor took
    if (!scratch.isValid()) {
        dialogs.setCard(QString());
        dialogs.fail(QStringLiteral("No temporary folder could be made."));
        return;
    }
    const QString base = QFileInfo(templatePath).completeBaseName();
    const QString suffix = output == MergeOutput::CardFiles ? QStringLiteral("kvr") : o.format;
    OutputNames names;
    for (int r = 1; r < table.rows.size(); ++r) {
        const QStringList& cells = table.rows[r];
        const QString row = QStringLiteral("%1, row %2").arg(dataPath).arg(r + 1);
        dialogs.setCard(row);
        dialogs.setCells({});
        const int failuresBefore = dialogs.failures();
        auto bad = [&](int c, const QString& why) {
            dialogs.fail(columnLabel(c) + QStringLiteral(": ") + why);
        };
        QList<QPair<decktable::TemplateKey, QString>> values;
        QList<QPair<QString, QString>> labelled;
        int copies = 1;
        QString name = QStringLiteral("%1-%2").arg(base).arg(r + 1);
        for (int c = 0; c < cells.size(); ++c) {
            const QString& cell = cells[c];
            if (c == countColumn) {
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
            } else {
                values.append({keys[c], decktable::cellValue(cell)});
                labelled.append({columnLabel(c), cell});
            }
        }
        QString fileName = name;
        if (files && QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) != 0)
            fileName += QLatin1Char('.') + suffix;
        if (dialogs.failures() > failuresBefore || (files && !names.take(fileName, dialogs)))
            continue;

        // Opened as the template would open, with the row's values in it.
        const QByteArray composed = decktable::composeCard(templateBytes, values);
        dialogs.setCells(labelled);
        OpenedCard opened(openCardReading(CardFileReader(templatePath, composed)));
        EditorWindow* e = opened.editor();
        if (!e || dialogs.failures() > failuresBefore)
            continue; // a missing picture, say: reported
        // Saved once, to see that the editor took every value as it stands.
        const QString saved = scratch.filePath(QStringLiteral("card.kvr"));
        QFile::remove(saved);
        auto save = [&](const QString& path) {
            auto* button = e->findChild<QPushButton*>(QStringLiteral("cmdSave"));
            if (!button)
                return false;
            dialogs.answerSave(path);
            button->click();
            dialogs.answerSave(QString());
            return dialogs.failures() == failuresBefore && QFileInfo::exists(path);
        };
        if (!save(saved)) {
            dialogs.fail(QStringLiteral("The card could not be saved."));
            continue;
        }
        dialogs.setCells({}); // the check names its cells itself
        const profile::Document given = profile::Document::fromBytes(composed);
        const profile::Document taken = profile::Document::load(saved);
        for (int k = 0; k < values.size(); ++k) {
            const decktable::TemplateKey& key = values[k].first;
            const QString a = given.read(key.section, key.key, QString(), CardFileReader::LongBuffer);
            const QString b = taken.read(key.section, key.key, QString(), CardFileReader::LongBuffer);
            if (!sameValue(a, b))
                dialogs.fail(labelled[k].first +
                             QStringLiteral(": \"%1\" is not a value this key takes (the card keeps \"%2\").")
                                 .arg(values[k].second, b));
        }
        if (dialogs.failures() > failuresBefore)
            continue;
        if (output == MergeOutput::CardFiles) {
            if (!save(QDir(target).filePath(fileName)))
                dialogs.fail(QStringLiteral("%1 could not be written.")
                                 .arg(QDir::toNativeSeparators(QDir(target).filePath(fileName))));
        } else if (output == MergeOutput::Exports) {
            exportCard(e, QDir(target).filePath(fileName), o, dialogs);
        } else {
            const ExportLayout layout = e->exportLayout();
            if (layout.isEmpty())
                dialogs.fail(NoExport);
            else
                sheet->addCard(layout, opened.take(), copies);
        }
    }
    dialogs.setCard(QString());
    dialogs.setCells({});
    QString error;
    if (sheet && !sheet->write(&error))
        dialogs.fail(
            QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(target), error));
}

} // namespace

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(filename::fromBytes(argv[i]));
    return arguments;
}

void quietToolkitMessages() {
    // Notes of the toolkit about the missing screen are no problem of the user's.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
}

bool isPrintCommand(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--"))
            return false; // what follows are files
        for (const QString& mode : {ExportMode, SheetMode, ExportAllMode, MergeMode}) {
            if (a == mode || a.startsWith(mode + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

std::optional<Option> optionOf(const QStringList& arguments) {
    return parse(arguments).asked;
}

QString printCommandsHelp() {
    return QStringLiteral(
        "  --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]\n"
        "        Draws one card file without a window: the bitmap [CREATE] writes (.bmp), a PNG at 300 dots\n"
        "        to the inch or N (.png), or a PDF of the card's true size (.pdf), its pictures at no more\n"
        "        than 300 dots to the inch or N. --cut-lines adds the cut-out lines. --bleed (PNG and PDF)\n"
        "        runs the card's edges on by MM millimetres all round; the PDF names the card as its trim "
        "box.\n"
        "  --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...\n"
        "        The same for many card files in one run, each written into FOLDER under its card file's\n"
        "        name (PNG unless another format is asked for).\n"
        "  --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] [--dpi N] CARD.kvr...\n"
        "        Lays the card files on pages (A4 unless letter is asked for) at their true size, with cut\n"
        "        marks outside the cards: each page holds cards of one size in full rows and columns, so\n"
        "        that every cut runs across the page. --duplex puts the backs on the following page,\n"
        "        mirrored, so that they meet their fronts when the sheet is printed on both sides. --bleed\n"
        "        runs every card's edges on by MM millimetres, the cut marks at the trim line. Its pictures\n"
        "        keep no more than 300 dots to the inch, or N.\n"
        "  --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]\n"
        "        One card a row of a CSV file whose first row names card file keys of the template's kind:\n"
        "        each row's values written into the template, as card files in FOLDER, on a sheet or\n"
        "        exported (with the options of --sheet or --export-all). A COUNT column gives the copies\n"
        "        on a sheet, a FILENAME column the files' names (else the template's name and the row).\n"
        "        An empty cell keeps the template's value.\n"
        "  Problems go to standard error, naming the file (and row and column of a table); the exit status\n"
        "  is 1 when anything failed (the rest is still drawn) and 2 when the arguments are not "
        "understood.\n");
}

int runPrintCommand(const QStringList& arguments, QTextStream& errors) {
    const Options o = parse(arguments);
    if (!o.problem.isEmpty() || o.asked) {
        errors
            << (o.asked ? QStringLiteral("--help and --version are not print commands.") : o.problem)
            << Qt::endl
            << Qt::endl
            << "Usage: kestovar-card-creator [CARD FILE]" << Qt::endl
            << "       kestovar-card-creator --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] "
               "[--cut-lines] [--bleed MM]"
            << Qt::endl
            << "       kestovar-card-creator --export-all FOLDER [--format bmp|png|pdf] [--dpi N] "
               "[--cut-lines] [--bleed MM] CARD.kvr..."
            << Qt::endl
            << "       kestovar-card-creator --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] "
               "[--dpi N] CARD.kvr..."
            << Qt::endl
            << "       kestovar-card-creator --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | "
               "--export-all FOLDER) [options]"
            << Qt::endl
            << "       kestovar-card-creator --help | --version" << Qt::endl
            << Qt::flush;
        return 2;
    }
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
