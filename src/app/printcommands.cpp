#include "app/printcommands.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "controls/dialogs.h"
#include "core/platform/filename.h"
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
#include <QTextStream>

#include <cstdio>
#include <optional>
#include <utility>

namespace kvr {

namespace {

const QString ExportMode = QStringLiteral("--export");
const QString SheetMode = QStringLiteral("--sheet");
constexpr int MinDpi = 10;
constexpr int MaxDpi = 2400;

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
    bool failed() const { return m_failures > 0; }
    void fail(const QString& text) {
        ++m_failures;
        report(text);
    }

    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    Colour chooseColour(QWidget*) override { return -1; }
    QString chooseFontFace(QWidget*) override { return {}; }
    MsgResult message(QWidget*, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon) override {
        if (title == texts::ErrorTitle)
            ++m_failures;
        report(oneLine(text));
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
    MsgResult fileMessage(QWidget*, const QString& text, const QString& title, const QString& path) override {
        if (title == texts::ErrorTitle)
            ++m_failures;
        report(QStringLiteral("%1 (%2)").arg(oneLine(text), QDir::toNativeSeparators(path)));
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
        if (m_card.isEmpty())
            m_errors << text << Qt::endl;
        else
            m_errors << QDir::toNativeSeparators(m_card) << ": " << text << Qt::endl;
    }

    QTextStream& m_errors;
    QString m_card;
    int m_failures = 0;
};

enum class Mode { None, Export, Sheet };

struct Options {
    Mode mode = Mode::None;
    std::optional<Option> asked; // --help or --version
    QStringList files; // the card file and the output (--export), the output and the cards (--sheet)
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
    const QCommandLineOption dpiOption(QStringLiteral("dpi"), {}, QStringLiteral("N"));
    const QCommandLineOption cutLinesOption(QStringLiteral("cut-lines"));
    const QCommandLineOption paperOption(QStringLiteral("paper"), {}, QStringLiteral("a4|letter"));
    const QCommandLineOption duplexOption(QStringLiteral("duplex"));
    const QCommandLineOption helpOption(QStringLiteral("help"));
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({exportOption, sheetOption, dpiOption, cutLinesOption, paperOption, duplexOption,
                       helpOption, versionOption});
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
    if (exports.size() + sheets.size() != 1) {
        problem(
            exports.isEmpty() && sheets.isEmpty()
                ? QStringLiteral("Nothing to do: give --export or --sheet, or a card file ending in .kvr.")
                : QStringLiteral("Give one of --export and --sheet, once."));
        return o;
    }
    o.mode = exports.isEmpty() ? Mode::Sheet : Mode::Export;
    const bool exporting = o.mode == Mode::Export;
    const QList<const QCommandLineOption*> exportOnly{&cutLinesOption};
    const QList<const QCommandLineOption*> sheetOnly{&paperOption, &duplexOption};
    for (const QCommandLineOption* other : exporting ? sheetOnly : exportOnly) {
        if (parser.isSet(*other))
            problem(QStringLiteral("--%1 goes with %2, not with %3.")
                        .arg(other->names().constFirst(), exporting ? SheetMode : ExportMode,
                             exporting ? ExportMode : SheetMode));
    }
    for (const QCommandLineOption* once : {&dpiOption, &paperOption}) {
        if (parser.values(*once).size() > 1)
            problem(QStringLiteral("--%1 is given more than once.").arg(once->names().constFirst()));
    }
    if (parser.isSet(dpiOption)) {
        bool ok = false;
        const int dpi = parser.value(dpiOption).toInt(&ok);
        if (!ok || dpi < MinDpi || dpi > MaxDpi)
            problem(QStringLiteral("--dpi takes a whole number from %1 to %2.").arg(MinDpi).arg(MaxDpi));
        o.dpi = dpi;
    }
    o.cutLines = parser.isSet(cutLinesOption);
    if (!exporting && parser.isSet(paperOption)) {
        o.paper = printlayout::paperFromName(parser.value(paperOption));
        if (!o.paper)
            problem(QStringLiteral("--paper takes a4 or letter."));
    }
    o.duplex = parser.isSet(duplexOption);
    o.files = QStringList{exporting ? exports[0] : sheets[0]} + parser.positionalArguments();
    auto suffix = [](const QString& path) { return QFileInfo(path).suffix().toLower(); };
    if (exporting) {
        if (o.files.size() != 2 || o.files[0].isEmpty() || o.files[1].isEmpty())
            problem(QStringLiteral("--export takes one card file and one output file."));
        else if (!QStringList{"bmp", "png", "pdf"}.contains(suffix(o.files[1])))
            problem(QStringLiteral("The output file must end in .bmp, .png or .pdf: %1").arg(o.files[1]));
    } else {
        if (o.files.size() < 2 || o.files.contains(QString()))
            problem(QStringLiteral("--sheet takes the output file and at least one card file."));
        else if (suffix(o.files[0]) != QLatin1String("pdf"))
            problem(QStringLiteral("The sheet must be a PDF file ending in .pdf: %1").arg(o.files[0]));
    }
    return o;
}

// The card file opened in a fresh editor of its kind, which goes when this goes (unless taken). The window
// table forgets the editor, so that the next card of the kind has a fresh one of its own.
class OpenedCard {
public:
    explicit OpenedCard(const QString& path) : m_editor(openCardFileEditor(path)) {
        windows().release(m_editor);
    }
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

void runExport(const Options& o, HeadlessDialogs& dialogs) {
    const QString& card = o.files[0];
    const QString& out = o.files[1];
    dialogs.setCard(card);
    const OpenedCard opened(card);
    EditorWindow* e = opened.editor();
    if (!e)
        return; // its message has been given
    if (o.cutLines) {
        // As the user would: "[ADD CUT-OUT LINES]" checked. The counter sheet has none.
        if (auto* box = e->findChild<QCheckBox*>(QStringLiteral("chkCut")))
            box->setChecked(true);
    }
    const ExportLayout layout = e->exportLayout();
    if (layout.isEmpty()) {
        dialogs.fail(NoExport);
        return;
    }
    QImage bitmap;
    if (cardexport::exportTypeOf(out) == cardexport::ExportType::Bitmap) {
        bitmap = cardrender::composeBitmap(layout);
        if (bitmap.isNull()) {
            dialogs.fail(texts::ExportNotComposed);
            return;
        }
    }
    QString error;
    if (!cardexport::writeExport(layout, bitmap, out, o.dpi.value_or(printlayout::PrintDpi), &error)) {
        dialogs.setCard(QString());
        dialogs.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
    }
}

void runSheet(const Options& o, HeadlessDialogs& dialogs) {
    const QString& out = o.files[0];
    PrintSheet sheet(out, printlayout::sheetPageLayout(o.paper.value_or(printlayout::Paper::A4)), o.duplex,
                     o.dpi.value_or(printlayout::PrintDpi));
    for (const QString& card : o.files.mid(1)) {
        dialogs.setCard(card);
        OpenedCard opened(card);
        if (EditorWindow* e = opened.editor()) {
            const ExportLayout layout = e->exportLayout();
            if (layout.isEmpty())
                dialogs.fail(NoExport);
            else
                sheet.addCard(layout, opened.take());
        }
    }
    dialogs.setCard(QString());
    QString error;
    if (!sheet.write(&error))
        dialogs.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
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
        for (const QString& mode : {ExportMode, SheetMode}) {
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
        "  --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines]\n"
        "        Draws one card file without a window: the bitmap [CREATE] writes (.bmp), a PNG at 300 dots\n"
        "        to the inch or N (.png), or a PDF of the card's true size (.pdf), its pictures at no more\n"
        "        than 300 dots to the inch or N. --cut-lines adds the cut-out lines.\n"
        "  --sheet OUT.pdf [--paper a4|letter] [--duplex] [--dpi N] CARD.kvr...\n"
        "        Lays the card files on pages (A4 unless letter is asked for) at their true size, with cut\n"
        "        marks outside the cards, its pictures at no more than 300 dots to the inch or N. --duplex\n"
        "        puts the backs on the following page, mirrored, so that they meet their fronts when the\n"
        "        sheet is printed on both sides.\n"
        "  The options may come in any order, before, among or after the files, as --dpi 300 or --dpi=300;\n"
        "  -- ends them, so that a file whose name begins with \"-\" can follow. Problems go to standard\n"
        "  error, naming the file; the exit status is 1 when anything failed (the rest is still drawn) and "
        "2\n"
        "  when the arguments are not understood (unknown options, missing values), with the usage.\n");
}

int runPrintCommand(const QStringList& arguments, QTextStream& errors) {
    const Options o = parse(arguments);
    if (!o.problem.isEmpty() || o.asked) {
        errors << (o.asked ? QStringLiteral("--help and --version are not print commands.") : o.problem)
               << Qt::endl
               << Qt::endl
               << "Usage: kestovar-card-creator [CARD FILE]" << Qt::endl
               << "       kestovar-card-creator --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] "
                  "[--cut-lines]"
               << Qt::endl
               << "       kestovar-card-creator --sheet OUT.pdf [--paper a4|letter] [--duplex] [--dpi N] "
                  "CARD.kvr..."
               << Qt::endl
               << "       kestovar-card-creator --help | --version" << Qt::endl
               << Qt::flush;
        return 2;
    }
    HeadlessDialogs dialogs(errors);
    // The cards are opened only to be drawn: a picture in a frame is read as far as the card shows it.
    setDrawingWithoutWindow(true);
    if (o.mode == Mode::Export)
        runExport(o, dialogs);
    else
        runSheet(o, dialogs);
    setDrawingWithoutWindow(false);
    errors.flush();
    return dialogs.failed() ? 1 : 0;
}

} // namespace kvr
