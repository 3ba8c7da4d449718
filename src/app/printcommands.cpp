#include "app/printcommands.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "core/platform/filename.h"
#include "core/print/printlayout.h"
#include "platform/dialogs.h"
#include "print/cardrender.h"
#include "print/printsheet.h"
#include "shell/editorwindow.h"
#include "shell/saveexportimage.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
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

struct Options {
    QStringList files; // the card files (and first the output)
    std::optional<int> dpi;
    bool cutLines = false;
    std::optional<printlayout::Paper> paper;
    bool duplex = false;
    QString problem; // why the arguments are not understood
};

Options parse(const QStringList& arguments) {
    Options o;
    const bool exporting = arguments.value(0) == ExportMode;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (exporting && a == QLatin1String("--dpi")) {
            bool ok = false;
            const std::optional<QString> v = value();
            const int dpi = v ? v->toInt(&ok) : 0;
            if (!ok || dpi < MinDpi || dpi > MaxDpi)
                o.problem =
                    QStringLiteral("--dpi takes a whole number from %1 to %2.").arg(MinDpi).arg(MaxDpi);
            o.dpi = dpi;
        } else if (exporting && a == QLatin1String("--cut-lines")) {
            o.cutLines = true;
        } else if (!exporting && a == QLatin1String("--paper")) {
            const std::optional<QString> v = value();
            o.paper = v ? printlayout::paperFromName(*v) : std::nullopt;
            if (!o.paper)
                o.problem = QStringLiteral("--paper takes a4 or letter.");
        } else if (!exporting && a == QLatin1String("--duplex")) {
            o.duplex = true;
        } else if (a.startsWith(QLatin1String("--"))) {
            o.problem = QStringLiteral("Unknown option %1.").arg(a);
        } else {
            o.files.append(a);
        }
        if (!o.problem.isEmpty())
            return o;
    }
    auto suffix = [](const QString& path) { return QFileInfo(path).suffix().toLower(); };
    if (exporting) {
        if (o.files.size() != 2)
            o.problem = QStringLiteral("--export takes one card file and one output file.");
        else if (!QStringList{"bmp", "png", "pdf"}.contains(suffix(o.files[1])))
            o.problem = QStringLiteral("The output file must end in .bmp, .png or .pdf: %1").arg(o.files[1]);
    } else {
        if (o.files.size() < 2)
            o.problem = QStringLiteral("--sheet takes the output file and at least one card file.");
        else if (suffix(o.files[0]) != QLatin1String("pdf"))
            o.problem = QStringLiteral("The sheet must be a PDF file ending in .pdf: %1").arg(o.files[0]);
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
    PrintSheet sheet(out, printlayout::sheetPageLayout(o.paper.value_or(printlayout::Paper::A4)), o.duplex);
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
    return !arguments.isEmpty() && (arguments[0] == ExportMode || arguments[0] == SheetMode);
}

QString printCommandsHelp() {
    return QStringLiteral(
        "  --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines]\n"
        "        Draws one card file without a window: the bitmap [CREATE] writes (.bmp), a PNG at 300 dots\n"
        "        to the inch or N (.png), or a PDF of the card's true size (.pdf). --cut-lines adds the\n"
        "        cut-out lines.\n"
        "  --sheet OUT.pdf [--paper a4|letter] [--duplex] CARD.kvr...\n"
        "        Lays the card files on pages (A4 unless letter is asked for) at their true size, with cut\n"
        "        marks outside the cards. --duplex puts the backs on the following page, mirrored, so that\n"
        "        they meet their fronts when the sheet is printed on both sides.\n"
        "  Problems go to standard error, naming the file; the exit status is 1 when anything failed (the\n"
        "  rest is still drawn) and 2 when the arguments are not understood.\n");
}

int runPrintCommand(const QStringList& arguments, QTextStream& errors) {
    const Options o = parse(arguments);
    if (!o.problem.isEmpty()) {
        errors << o.problem << Qt::endl
               << Qt::endl
               << "Usage:" << Qt::endl
               << printCommandsHelp() << Qt::flush;
        return 2;
    }
    HeadlessDialogs dialogs(errors);
    if (arguments[0] == ExportMode)
        runExport(o, dialogs);
    else
        runSheet(o, dialogs);
    errors.flush();
    return dialogs.failed() ? 1 : 0;
}

} // namespace kvr
