// The deck window: cards added, removed, moved and given copies, the print options, each a step of its undo
// history; the PDF sheet (as --sheet writes it), the export of every card, the sheet printed, the deck file
// saved and opened again; the thumbnails are the cards' faces, drawn while the window goes on answering.
#include "common/scripteddialogs.h"
#include "common/testsupport.h"
#include "core/common/testfiles.h"
#include "core/common/workbookfiles.h"

#include "app/opencardfile.h"
#include "app/startup.h"
#include "app/windows.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/deckfile.h"
#include "core/print/printlayout.h"
#include "deck/frmdeck.h"
#include "deck/frmmerge.h"
#include "editors/face/frmadventure.h"
#include "print/printcommands.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

#include <memory>

#include <unistd.h>

using namespace kvr;
using namespace testsupport;

namespace {

// What pdfinfo says of a PDF: its pages and the size of its first page in points.
struct PdfInfo {
    int pages = 0;
    QSizeF size;
};
PdfInfo pdfInfo(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    PdfInfo info;
    const auto pages =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(out);
    const auto size = QRegularExpression(QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
                                         QRegularExpression::MultilineOption)
                          .match(out);
    if (pages.hasMatch())
        info.pages = pages.captured(1).toInt();
    if (size.hasMatch())
        info.size = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    return info;
}

// Whether qpdf finds the PDF sound.
bool qpdfChecks(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("qpdf"), {"--check", pdf});
    p.waitForFinished(60000);
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString goldenFolder() {
    return QFileInfo(QFINDTESTDATA("../data/adventure/builtinback/card.kvr")).absolutePath() + "/../..";
}

// The golden case `kindAndCase` ("adventure/builtinback") copied into `into`, its card file named after it.
QString goldenCard(const QString& kindAndCase, const QString& into) {
    const QString folder = into + QLatin1Char('/') + QString(kindAndCase).replace('/', '-');
    copyGoldenCase(goldenFolder() + QLatin1Char('/') + kindAndCase, folder);
    const QString card = folder + QLatin1Char('/') + QString(kindAndCase).replace('/', '-') + ".kvr";
    QFile::rename(folder + "/card.kvr", card);
    return card;
}

// A small card whose sides are pictures of one colour each, drawn all over it (150x254 dots), with no
// cut-out lines: made from the golden card with the user's front and back.
QString plainSmallCard(const QString& into) {
    const QString card = goldenCard("adventure/userback", into);
    const QString folder = QFileInfo(card).path();
    for (const auto& [name, colour] : {std::pair{"front.bmp", Qt::red}, {"back.bmp", Qt::blue}}) {
        QImage side(150, 254, QImage::Format_RGB32);
        side.fill(colour);
        if (!side.save(folder + "/" + name))
            qFatal("cannot write %s", name);
    }
    writeFile(card, readFile(card).replace("CARDLINES= 1", "CARDLINES= 0"));
    return card;
}

// Waits until every card of the deck is drawn.
bool waitDrawn(frmDeck* d) {
    return QTest::qWaitFor([d] { return d->allDrawn(); }, 60000);
}

QList<int> copiesOf(const frmDeck* d) {
    QList<int> copies;
    for (const deck::Card& c : d->state().cards)
        copies.append(c.copies);
    return copies;
}

QStringList namesOf(const frmDeck* d) {
    QStringList names;
    for (const deck::Card& c : d->state().cards)
        names.append(QFileInfo(c.file).completeBaseName());
    return names;
}

// A CUPS server of the test's own, on a socket, configuration and spool folder in a temporary folder, with
// one printer, "kvrtest", whose device is a file: what is printed reaches it as the PDF the print filters
// make of the job (pdftopdf of cups-filters, named by the printer's PPD), and the job's options are kept in
// the server's error_log. The program finds the server through CUPS_SERVER, set before anything prints.
class OwnCups {
public:
    explicit OwnCups(const QString& socket) : m_socket(socket) {}
    ~OwnCups() {
        if (m_cupsd.state() != QProcess::NotRunning) {
            m_cupsd.terminate();
            if (!m_cupsd.waitForFinished(10000))
                m_cupsd.kill();
        }
    }
    // Starts the server with its printer; false, with *why, where none can be started.
    bool start(QString* why) {
        const QStringList sbin = {"/usr/sbin", "/sbin", "/usr/bin"};
        const QString cupsd = QStandardPaths::findExecutable("cupsd", sbin);
        m_lpadmin = QStandardPaths::findExecutable("lpadmin", sbin);
        if (cupsd.isEmpty() || m_lpadmin.isEmpty() ||
            QStandardPaths::findExecutable("pdftopdf", {"/usr/lib/cups/filter"}).isEmpty()) {
            *why = "no CUPS server (Debian's cups, in scripts/packages.txt) is installed";
            return false;
        }
        const QString root = QFileInfo(m_socket).path();
        // The filters run as the server's user, who must reach the spool folder.
        QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther);
        for (const char* sub : {"etc/ppd", "spool", "cache", "state", "tmp", "log"})
            QDir(root).mkpath(sub);
        m_output = root + "/printed.pdf";
        m_errorLog = root + "/log/error_log";
        writeFile(m_output, QByteArray());
        QFile::setPermissions(m_output, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                            QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther);
        writeFile(root + "/cupsd.conf", "Listen " + m_socket.toUtf8() +
                                            "\nLogLevel debug\nWebInterface No\nBrowsing No\n"
                                            "DefaultAuthType None\n<Location />\n  Order allow,deny\n"
                                            "  Allow all\n</Location>\n<Policy default>\n  <Limit All>\n"
                                            "    Order deny,allow\n  </Limit>\n</Policy>\n");
        QByteArray files = "ServerRoot " + root.toUtf8() + "/etc\nRequestRoot " + root.toUtf8() +
                           "/spool\nCacheDir " + root.toUtf8() + "/cache\nStateDir " + root.toUtf8() +
                           "/state\nTempDir " + root.toUtf8() + "/tmp\nErrorLog " + m_errorLog.toUtf8() +
                           "\nAccessLog " + root.toUtf8() + "/log/access_log\nPageLog " + root.toUtf8() +
                           "/log/page_log\nFileDevice Yes\n";
        if (getuid() == 0) // the server runs its filters as an unprivileged user
            files += "User lp\nGroup lp\n";
        writeFile(root + "/cups-files.conf", files);
        writeFile(root + "/kvrtest.ppd", ppd());
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(cupsd, {"-f", "-c", root + "/cupsd.conf", "-s", root + "/cups-files.conf"});
        if (!m_cupsd.waitForStarted(10000) ||
            !QTest::qWaitFor(
                [this] { return QFileInfo::exists(m_socket) || m_cupsd.state() == QProcess::NotRunning; },
                20000) ||
            m_cupsd.state() == QProcess::NotRunning) {
            *why = "cupsd could not be started: " + QString::fromLocal8Bit(m_cupsd.readAll()).trimmed() +
                   QString::fromLocal8Bit(readFile(m_errorLog)).right(400);
            return false;
        }
        const QString device = QUrl::fromLocalFile(m_output).toString();
        QString out;
        if (!lpadmin({"-p", "kvrtest", "-v", device, "-P", root + "/kvrtest.ppd", "-E"}, &out) ||
            !lpadmin({"-d", "kvrtest"}, &out)) {
            *why = "the test's printer could not be set up: " + out;
            return false;
        }
        return true;
    }
    QString output() const { return m_output; }
    // The server's log: each job's options (argv[5] of its filters) and its end.
    QString log() const { return QString::fromUtf8(readFile(m_errorLog)); }
    // Waits until the server has finished a job.
    bool waitForJob() const {
        return QTest::qWaitFor(
            [this] { return log().contains("Job completed.") || log().contains("Job stopped"); }, 60000);
    }

private:
    bool lpadmin(const QStringList& arguments, QString* out) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CUPS_SERVER", m_socket);
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(m_lpadmin, arguments);
        const bool done = p.waitForFinished(30000);
        *out = QString::fromLocal8Bit(p.readAll());
        return done && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // A PDF printer: A4 and Letter with no margins, both sides long or short edge, and PDF handed to the
    // device as the filters make it.
    static QByteArray ppd() {
        return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"KVRTEST.PPD\"\n"
               "*Manufacturer: \"Test\"\n*Product: \"(Test PDF)\"\n*ModelName: \"Test PDF file printer\"\n"
               "*ShortNickName: \"Test PDF\"\n*NickName: \"Test PDF file printer\"\n"
               "*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: True\n"
               "*DefaultColorSpace: RGB\n*FileSystem: False\n*Throughput: \"1\"\n"
               "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
               "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n"
               "*OpenUI *PageSize/Page Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
               "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*PageSize Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageSize\n"
               "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
               "*DefaultPageRegion: A4\n*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
               "*PageRegion Letter/Letter: \"<</PageSize[612 792]>>setpagedevice\"\n*CloseUI: *PageRegion\n"
               "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"0 0 595 842\"\n"
               "*ImageableArea Letter/Letter: \"0 0 612 792\"\n*DefaultPaperDimension: A4\n"
               "*PaperDimension A4/A4: \"595 842\"\n*PaperDimension Letter/Letter: \"612 792\"\n"
               "*OpenUI *Duplex/2-Sided Printing: PickOne\n*OrderDependency: 10 AnySetup *Duplex\n"
               "*DefaultDuplex: None\n*Duplex None/Off: \"<</Duplex false>>setpagedevice\"\n"
               "*Duplex DuplexNoTumble/Long Edge: \"<</Duplex true/Tumble false>>setpagedevice\"\n"
               "*Duplex DuplexTumble/Short Edge: \"<</Duplex true/Tumble true>>setpagedevice\"\n"
               "*CloseUI: *Duplex\n*DefaultFont: Courier\n*Font Courier: Standard \"(001.004)\" Standard "
               "ROM\n";
    }

    QString m_socket, m_lpadmin, m_output, m_errorLog;
    QProcess m_cupsd;
};

// The box of what is drawn on a page (every pixel not the paper's colour), in millimetres from its corner.
QRectF drawnMillimetres(const QImage& page, int dpi) {
    const QRgb paper = qRgb(255, 255, 255);
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixel(x, y) != paper)
                box |= QRect(x, y, 1, 1);
    const double mm = 25.4 / dpi;
    return QRectF(box.x() * mm, box.y() * mm, box.width() * mm, box.height() * mm);
}

} // namespace

class TestDeck : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_small, m_small2, m_character, m_counter;
    frmDeck* m_deck = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;
    QTemporaryDir m_cupsDir{QDir::tempPath() + "/kvrcups-XXXXXX"};
    std::unique_ptr<OwnCups> m_cups;

    // A new deck window holding `files`, drawn.
    frmDeck* deckOf(const QStringList& files) {
        m_deck = new frmDeck();
        m_deck->show();
        m_deck->addFiles(files);
        waitDrawn(m_deck);
        return m_deck;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QVERIFY(m_cupsDir.isValid());
        // The printers are those of the test's own CUPS server (printToCups), from the first QPrinter on.
        qputenv("CUPS_SERVER", m_cupsDir.filePath("cups.sock").toLocal8Bit());
        m_small = goldenCard("adventure/builtinback", m_dir.path());
        m_small2 = goldenCard("adventure/texts", m_dir.path());
        m_character = goldenCard("character/designed", m_dir.path());
        m_counter = goldenCard("counter/designed", m_dir.path());
    }
    void init() { m_dialogs = new ScriptedDialogs(); }
    void cleanup() {
        if (m_deck)
            closeWindow(m_deck);
        m_deck = nullptr;
        closeAllWindows();
        delete m_dialogs;
    }

    // [ADD CARDS] takes several files at once, each shown with its name and one copy.
    void addCards() {
        frmDeck* d = deckOf({});
        m_dialogs->queueFiles({m_small, m_character, m_counter});
        d->cmdAdd->click();
        QCOMPARE(namesOf(d),
                 QStringList({"adventure-builtinback", "character-designed", "counter-designed"}));
        QCOMPARE(d->lstCards->count(), 3);
        QVERIFY(waitDrawn(d));
        QVERIFY(d->lstCards->item(1)->text().startsWith("character-designed.kvr\n1 COPY"));
        QCOMPARE(m_dialogs->fileDialogs.last().filterPattern, QString("*.kvr"));
        d->undoStack->undo();
        QCOMPARE(d->lstCards->count(), 0);
    }

    // Delete removes the selected cards; Ctrl+Up and Ctrl+Down move them; a card dragged to another place
    // moves there; each is undone.
    void removeAndReorder() {
        frmDeck* d = deckOf({m_small, m_character, m_counter});
        d->lstCards->setFocus();
        d->lstCards->clearSelection();
        d->lstCards->item(0)->setSelected(true);
        QTest::keyClick(d->lstCards, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(namesOf(d),
                 QStringList({"character-designed", "adventure-builtinback", "counter-designed"}));
        QTest::keyClick(d->lstCards, Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(namesOf(d),
                 QStringList({"character-designed", "counter-designed", "adventure-builtinback"}));
        QTest::keyClick(d->lstCards, Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(namesOf(d),
                 QStringList({"character-designed", "adventure-builtinback", "counter-designed"}));
        // Dragged: the list moves the row, the deck follows.
        d->lstCards->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0);
        QTRY_COMPARE(namesOf(d),
                     QStringList({"counter-designed", "character-designed", "adventure-builtinback"}));
        d->lstCards->clearSelection();
        d->lstCards->item(1)->setSelected(true);
        QTest::keyClick(d->lstCards, Qt::Key_Delete);
        QCOMPARE(namesOf(d), QStringList({"counter-designed", "adventure-builtinback"}));
        d->undoStack->undo();
        QCOMPARE(namesOf(d),
                 QStringList({"counter-designed", "character-designed", "adventure-builtinback"}));
        d->undoStack->undo();
        QCOMPARE(namesOf(d),
                 QStringList({"character-designed", "adventure-builtinback", "counter-designed"}));
    }

    void copies_data() {
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("kept");
        QTest::newRow("none") << 0 << 0;
        QTest::newRow("some") << 7 << 7;
        QTest::newRow("most") << 1000 << 1000;
    }
    // The copies of the selected cards, one step however many keys typed them.
    void copies() {
        QFETCH(int, typed);
        QFETCH(int, kept);
        frmDeck* d = deckOf({m_small, m_character});
        d->lstCards->clearSelection();
        d->lstCards->item(1)->setSelected(true);
        d->spnCopies->setFocus();
        d->spnCopies->selectAll();
        QTest::keyClicks(d->spnCopies, QString::number(typed));
        QTest::keyClick(d->spnCopies, Qt::Key_Return);
        QCOMPARE(copiesOf(d), QList<int>({1, kept}));
        QVERIFY(d->lstCards->item(1)->text().contains(kept == 1 ? "1 COPY" : QString("%1 COPIES").arg(kept)));
        d->undoStack->undo();
        QCOMPARE(copiesOf(d), QList<int>({1, 1}));
    }

    // The options, each change a step.
    void options() {
        frmDeck* d = deckOf({m_small});
        // A new deck starts with a deck file's defaults: no cut marks.
        QVERIFY(!d->chkCutMarks->isChecked());
        d->cboPaper->setCurrentIndex(1);
        d->chkDuplex->click();
        d->spnBleed->setValue(3);
        d->spnDpi->setValue(150);
        d->chkCutMarks->click();
        const deck::Options o = d->state().options;
        QCOMPARE(o.paper, printlayout::Paper::Letter);
        QVERIFY(o.duplex);
        QCOMPARE(o.bleed, 3.0);
        QCOMPARE(o.dpi, 150);
        QVERIFY(o.cutMarks);
        d->undoStack->undo();
        d->undoStack->undo();
        QCOMPARE(d->state().options.dpi, 300);
        QVERIFY(!d->state().options.cutMarks);
        QVERIFY(!d->chkCutMarks->isChecked());
        QCOMPARE(d->spnDpi->value(), 300);
    }

    // [SAVE PDF] writes the sheet --sheet writes for the same cards: as many pages of the paper, and sound.
    void savePdf() {
        const QString sheet = m_dir.filePath("sheet.pdf");
        QString errors;
        QTextStream stream(&errors);
        // 10 small cards and 2 large ones, as --sheet lays them.
        QStringList files;
        for (int i = 0; i < 10; ++i)
            files.append(m_small);
        files += QStringList{m_character, m_character};
        QCOMPARE(runPrintCommand(QStringList{"--sheet", sheet} + files, stream), 0);
        const PdfInfo expected = pdfInfo(sheet);
        QCOMPARE(expected.pages, 3); // 9 small cards a page, then the large ones

        frmDeck* d = deckOf({m_small, m_character});
        d->lstCards->clearSelection();
        d->lstCards->item(0)->setSelected(true);
        d->spnCopies->setValue(10);
        d->lstCards->clearSelection();
        d->lstCards->item(1)->setSelected(true);
        d->spnCopies->setValue(2);
        const QString out = m_dir.filePath("deck.pdf");
        m_dialogs->queueFile(out);
        d->cmdSavePdf->click();
        QVERIFY(qpdfChecks(out));
        const PdfInfo written = pdfInfo(out);
        QCOMPARE(written.pages, expected.pages);
        QCOMPARE(written.size.toSize(), QSize(595, 842));
        QCOMPARE(m_dialogs->messages.last().text, QString("Your PDF sheet has been saved!"));
        // Letter paper.
        d->cboPaper->setCurrentIndex(1);
        m_dialogs->queueFile(out);
        d->cmdSavePdf->click();
        QCOMPARE(pdfInfo(out).size.toSize(), QSize(612, 792));
    }

    // A deck of which no card can be read writes no sheet of one empty page, and says so.
    void savePdfOfNothing() {
        frmDeck* d = deckOf({m_dir.filePath("gone.kvr")});
        const QString out = m_dir.filePath("nothing.pdf");
        m_dialogs->queueFile(out);
        d->cmdSavePdf->click();
        QVERIFY(!QFile::exists(out));
        QVERIFY(m_dialogs->messages.last().text.contains("nothing was written"));
        QCOMPARE(m_dialogs->messages.last().icon, MsgIcon::Exclamation);
    }

    // Cancelled, the sheet leaves no file under its name, nor any beside it.
    void savePdfCancelled() {
        frmDeck* d = deckOf({m_small, m_character, m_counter});
        QTemporaryDir folder;
        const QString out = folder.filePath("cancelled.pdf");
        m_dialogs->queueFile(out);
        QTimer::singleShot(0, d->cmdCancel, &QPushButton::click);
        d->cmdSavePdf->click();
        QVERIFY(!QFile::exists(out));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList());
        QCOMPARE(d->lblStatus->text(), QString("CANCELLED"));
    }

    // [EXPORT CARDS] writes each card into the folder as --export-all does, at the deck's resolution.
    void exportCards() {
        frmDeck* d = deckOf({m_small, m_character});
        d->cboFormat->setCurrentText("PNG");
        d->spnDpi->setValue(300);
        QTemporaryDir folder;
        m_dialogs->queueFile(folder.path());
        d->cmdExport->click();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
                 QStringList({"adventure-builtinback.png", "character-designed.png"}));
        QCOMPARE(
            QImage(folder.filePath("adventure-builtinback.png")).size(),
            printlayout::toDots(QImage(m_dir.filePath("adventure-builtinback/expected.bmp")).size(), 300));
        QCOMPARE(QImage(folder.filePath("character-designed.png")).size(),
                 printlayout::toDots(QImage(m_dir.filePath("character-designed/expected.bmp")).size(), 300));
    }

    void exportCutLines_data() {
        QTest::addColumn<bool>("cutMarks");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("cut marks") << true << QSize(152, 256);
        QTest::newRow("none") << false << QSize(150, 254);
    }
    // With cut marks, each card is exported with its cut-out lines, as --export-all exports a deck's cards.
    void exportCutLines() {
        QFETCH(bool, cutMarks);
        QFETCH(QSize, pixels);
        frmDeck* d = deckOf({m_small2}); // a card saved without its lines
        if (d->chkCutMarks->isChecked() != cutMarks)
            d->chkCutMarks->click();
        d->cboFormat->setCurrentText("BMP");
        QTemporaryDir folder;
        m_dialogs->queueFile(folder.path());
        d->cmdExport->click();
        QCOMPARE(QImage(folder.filePath("adventure-texts.bmp")).size(), pixels);
    }

    // The deck saved as a deck file and opened again: its cards, copies and options.
    void saveAndOpen() {
        frmDeck* d = deckOf({m_small, m_counter});
        d->lstCards->clearSelection();
        d->lstCards->item(1)->setSelected(true);
        d->spnCopies->setValue(12);
        d->chkDuplex->click();
        d->spnBleed->setValue(2.5);
        const QString file = m_dir.filePath("my.kvrdeck");
        m_dialogs->queueFile(file);
        d->cmdSave->click();
        QVERIFY(QFile::exists(file));
        closeWindow(d);
        frmDeck* again = deckOf({});
        m_dialogs->queueFile(file);
        again->cmdOpen->click();
        QCOMPARE(namesOf(again), QStringList({"adventure-builtinback", "counter-designed"}));
        QCOMPARE(copiesOf(again), QList<int>({1, 12}));
        QVERIFY(again->state().options.duplex);
        QCOMPARE(again->state().options.bleed, 2.5);
        QVERIFY(again->chkDuplex->isChecked());
    }

    // A deck kept in a folder with its cards opens again, every card found, after the folder has moved.
    void savedMovedAndReopened() {
        const QString folder = m_dir.filePath("travelling");
        QVERIFY(QDir().mkpath(folder));
        frmDeck* d =
            deckOf({goldenCard("adventure/builtinback", folder), goldenCard("counter/designed", folder)});
        d->lstCards->clearSelection();
        d->lstCards->item(1)->setSelected(true);
        d->spnCopies->setValue(3);
        m_dialogs->queueFile(folder + "/my.kvrdeck");
        d->cmdSave->click();
        closeWindow(d);
        const QString moved = m_dir.filePath("moved");
        QVERIFY(QDir().rename(folder, moved));
        frmDeck* again = deckOf({});
        m_dialogs->queueFile(moved + "/my.kvrdeck");
        again->cmdOpen->click();
        QCOMPARE(namesOf(again), QStringList({"adventure-builtinback", "counter-designed"}));
        QCOMPARE(copiesOf(again), QList<int>({1, 3}));
        for (int i = 0; i < again->lstCards->count(); ++i)
            QVERIFY2(!again->lstCards->item(i)->text().endsWith("MISSING"),
                     qPrintable(again->lstCards->item(i)->text()));
    }

    void thumbnails_data() {
        QTest::addColumn<QString>("kindAndCase");
        for (const QString& c : goldenCases(goldenFolder(), GoldenKinds))
            QTest::newRow(qPrintable(c.section('/', -2))) << c.section('/', -2);
    }
    // A card's thumbnail is its front as its export shows it, at half its pixels.
    void thumbnails() {
        QFETCH(QString, kindAndCase);
        const QString card = goldenCard(kindAndCase, m_dir.path() + "/thumbs");
        frmDeck* d = deckOf({card});
        const deck::Drawn* drawn = d->drawn(d->state().cards[0].id);
        QVERIFY(drawn && drawn->face);
        const FaceSide& front = drawn->face->sides[0];
        const QImage expected = QImage(QFileInfo(card).absolutePath() + "/expected.bmp")
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(QRect(front.at, front.exportSize()));
        QCOMPARE(drawn->thumbnail.convertToFormat(QImage::Format_RGB32),
                 expected.scaled(expected.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }

    // A card file that is not there is shown as missing, and left off the sheet.
    void missingCard() {
        frmDeck* d = deckOf({m_dir.filePath("gone.kvr"), m_small});
        QVERIFY(d->lstCards->item(0)->text().endsWith("MISSING"));
        QVERIFY(!d->lstCards->item(1)->text().contains("MISSING"));
        d->updatePreview();
        QCOMPARE(d->previewPages(), 1);
    }

    // While 200 cards are drawn, the window goes on taking events and shows the cards as they come.
    void staysResponsive() {
        QStringList files;
        for (int i = 0; i < 200; ++i)
            files.append(i % 2 ? m_character : m_small);
        m_deck = new frmDeck();
        m_deck->show();
        m_deck->addFiles(files);
        // A timer's ticks come while the cards are drawn, and some of them see part of the deck drawn.
        int ticksWhileDrawing = 0;
        int ticksSeeingPart = 0;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, [&] {
            if (m_deck->allDrawn())
                return;
            ++ticksWhileDrawing;
            const int shown = m_deck->barProgress->value();
            if (shown > 0 && shown < 200)
                ++ticksSeeingPart;
        });
        timer.start();
        QVERIFY(!m_deck->allDrawn());
        QVERIFY(m_deck->barProgress->isVisible());
        QVERIFY(waitDrawn(m_deck));
        QVERIFY2(ticksWhileDrawing > 0 && ticksSeeingPart > 0,
                 qPrintable(QStringLiteral("%1 %2").arg(ticksWhileDrawing).arg(ticksSeeingPart)));
        QVERIFY(!m_deck->barProgress->isVisible());
    }

    // The page preview shows the sheet's pages one by one.
    void preview() {
        QStringList files;
        for (int i = 0; i < 13; ++i)
            files.append(m_small); // a front and a back each, 12 sides a page
        frmDeck* d = deckOf(files);
        d->updatePreview();
        QCOMPARE(d->previewPages(), 3);
        QCOMPARE(d->lblPage->text(), QString("PAGE 1 OF 3"));
        QVERIFY(!d->cmdPrevPage->isEnabled());
        d->cmdNextPage->click();
        d->cmdNextPage->click();
        QCOMPARE(d->lblPage->text(), QString("PAGE 3 OF 3"));
        QVERIFY(!d->cmdNextPage->isEnabled());
        d->chkDuplex->click(); // two pages of fronts, each followed by its backs
        d->updatePreview();
        QCOMPARE(d->previewPages(), 4);
    }

    // The cut marks are drawn outside each card unless the deck has them off.
    void cutMarks_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void cutMarks() {
        QFETCH(bool, on);
        frmDeck* d = deckOf({m_counter});
        deck::Options options;
        options.cutMarks = on;
        const deck::PreviewPage page =
            deck::previewPage({{&*d->drawn(d->state().cards[0].id)->face, 1}}, options, 0, 4.0);
        QCOMPARE(page.pages, 1);
        // The first card's top-left corner lies at the margins, 10 mm in; its top edge's mark runs from 4 mm
        // to 2 mm left of it (21 points in), on the edge's line.
        const double corner = 10 * printlayout::MillimetrePoints;
        const QColor mark = page.image.pixelColor(qRound(21 * 4.0), qRound(corner * 4.0));
        QCOMPARE(mark.lightness() < 128, on);
    }

    void print_data() {
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QSize>("page");
        QTest::newRow("A4 as the deck has it") << false << QSize(595, 842);
        QTest::newRow("letter chosen in the dialog") << true << QSize(612, 792);
    }
    // [PRINT] prints the sheet at its true size on the paper the print dialog gives.
    void print() {
        QFETCH(bool, letter);
        QFETCH(QSize, page);
        frmDeck* d = deckOf({m_small, m_character});
        const QString out = m_dir.filePath("printed.pdf");
        QFile::remove(out);
        m_dialogs->printerAnswer = [out, letter](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(out);
            if (letter)
                printer.setPageSize(QPageSize(QPageSize::Letter));
            return true;
        };
        d->cmdPrint->click();
        QCOMPARE(m_dialogs->printDialogs, 1);
        const PdfInfo printed = pdfInfo(out);
        QCOMPARE(printed.pages, 2);
        QCOMPARE(printed.size.toSize(), page);
        // The small card at its true size: 150x254 pixels are 112.5 x 190.5 points, here at 72 dots to the
        // inch. Its back, drawn all over, lies beside its front, 5 mm on.
        QProcess render;
        render.start(
            QStandardPaths::findExecutable("pdftoppm"),
            {"-png", "-r", "72", "-f", "1", "-l", "1", "-singlefile", out, m_dir.filePath("printed")});
        QVERIFY(render.waitForFinished(60000));
        const QImage shown(m_dir.filePath("printed.png"));
        QVERIFY(!shown.isNull());
        const double margin = 10 * printlayout::MillimetrePoints;
        const double left = margin + 112.5 + printlayout::CardGap;
        const QRgb paper = shown.pixel(shown.width() - 5, shown.height() - 5);
        QVERIFY(shown.pixel(qRound(left + 2), qRound(margin + 2)) != paper);
        QVERIFY(shown.pixel(qRound(left + 110), qRound(margin + 188)) != paper);
        QCOMPARE(shown.pixel(qRound(left + 115), qRound(margin + 100)), paper);
        QCOMPARE(shown.pixel(qRound(left + 50), qRound(margin + 193)), paper);
    }

    void printToCups_data() {
        QTest::addColumn<bool>("duplex");
        QTest::newRow("one side") << false;
        QTest::newRow("both sides") << true;
    }
    // [PRINT] on a printer of the system (a CUPS server's PDF printer, chosen by name in the print dialog):
    // the sheet arrives on A4 with the card at its true size and place, 39.7 x 67.2 mm at the 10 mm margins,
    // its back beside it or, printed on both sides, on the next page at the mirrored place, the job printed
    // on both sides.
    void printToCups() {
        QFETCH(bool, duplex);
        if (!m_cups) {
            m_cups = std::make_unique<OwnCups>(m_cupsDir.filePath("cups.sock"));
            QString why;
            if (!m_cups->start(&why)) {
                m_cups.reset();
                QSKIP(qPrintable("No CUPS server of the test's own: " + why));
            }
        }
        const qsizetype logged = m_cups->log().size();
        writeFile(m_cups->output(), QByteArray());
        frmDeck* d = deckOf({plainSmallCard(m_cupsDir.path())});
        if (d->chkDuplex->isChecked() != duplex)
            d->chkDuplex->click();
        QString chosen;
        m_dialogs->printerAnswer = [&chosen](QPrinter& printer) {
            printer.setPrinterName("kvrtest");
            chosen = printer.printerName();
            return true;
        };
        d->cmdPrint->click();
        QCOMPARE(chosen, QString("kvrtest"));
        QVERIFY2(QTest::qWaitFor([&] { return m_cups->log().mid(logged).contains("Job completed."); }, 60000),
                 qPrintable(m_cups->log().mid(logged).right(2000)));
        const QString job = m_cups->log().mid(logged);
        const PdfInfo printed = pdfInfo(m_cups->output());
        QCOMPARE(printed.size.toSize(), QSize(595, 842));
        QCOMPARE(printed.pages, duplex ? 2 : 1);
        // The job's options, as its filters were given them.
        const QString options = QRegularExpression("argv\\[5\\]=\"([^\"]*)\"").match(job).captured(1);
        QVERIFY2(options.contains("sides=two-sided-long-edge") == duplex, qPrintable(options));

        const int dpi = 150;
        QProcess render;
        render.start(QStandardPaths::findExecutable("pdftoppm"),
                     {"-png", "-r", QString::number(dpi), m_cups->output(), m_cupsDir.filePath("page")});
        QVERIFY(render.waitForFinished(60000));
        const QList<QRectF> expected = {
            QRectF(10, 10, 39.7, 67.2),                      // the front at the margins
            duplex ? QRectF(210 - 10 - 39.7, 10, 39.7, 67.2) // the back, mirrored, on the next page
                   : QRectF(10, 10, 2 * 39.7 + 5, 67.2)};    // the back beside the front, 5 mm on
        for (int page = 0; page < expected.size(); ++page) {
            if (page == 1 && !duplex)
                continue;
            const QImage shown(m_cupsDir.filePath(QStringLiteral("page-%1.png").arg(page + 1)));
            QVERIFY(!shown.isNull());
            const QRectF drawn = drawnMillimetres(shown.convertToFormat(QImage::Format_RGB32), dpi);
            const QRectF want = page == 0 && !duplex ? expected[1] : expected[page];
            for (const auto& [got, wanted] : {std::pair{drawn.left(), want.left()},
                                              {drawn.top(), want.top()},
                                              {drawn.right(), want.right()},
                                              {drawn.bottom(), want.bottom()}})
                QVERIFY2(qAbs(got - wanted) < 0.5,
                         qPrintable(QStringLiteral("page %1: drawn at %2,%3 %4x%5 mm")
                                        .arg(page + 1)
                                        .arg(drawn.x())
                                        .arg(drawn.y())
                                        .arg(drawn.width())
                                        .arg(drawn.height())));
            QFile::remove(m_cupsDir.filePath(QStringLiteral("page-%1.png").arg(page + 1)));
        }
    }

    // [MERGE] reads a template and a spreadsheet as --merge reads them: each row with the template's face
    // holding its values, each refused cell marked with the reason --merge gives; the rows kept become card
    // files (the same as --merge writes) in the folder chosen, added with their copies, and open in their
    // editor.
    void mergeFromSpreadsheet_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("csv") << "deck.csv"
                             << QByteArray("CARDTITLE,CARDDETAILS,FILENAME,COUNT\r\n"
                                           "ONE,\"two\r\nlines\",one,2\r\n\"BAD\r\nTITLE\",,bad,x\r\n");
        QTest::newRow("xlsx") << "deck.xlsx"
                              << xlsxOf(
                                     {{"Deck", "<sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c>"
                                               "<c t=\"s\"><v>1</v></c><c t=\"s\"><v>2</v></c>"
                                               "<c t=\"s\"><v>3</v></c></row><row r=\"2\">"
                                               "<c t=\"s\"><v>4</v></c><c t=\"inlineStr\"><is><t>two\nlines"
                                               "</t></is></c><c t=\"s\"><v>5</v></c><c><v>2</v></c></row>"
                                               "<row r=\"3\"><c t=\"s\"><v>6</v></c><c/><c t=\"s\"><v>7"
                                               "</v></c><c t=\"s\"><v>8</v></c></row></sheetData>"}},
                                     {"<t>CARDTITLE</t>", "<t>CARDDETAILS</t>", "<t>FILENAME</t>",
                                      "<t>COUNT</t>", "<t>ONE</t>", "<t>one</t>", "<t>BAD\nTITLE</t>",
                                      "<t>bad</t>", "<t>x</t>"});
        auto cell = [](const QByteArray& text) {
            return "<table:table-cell><text:p>" + QByteArray(text).replace("\n", "</text:p><text:p>") +
                   "</text:p></table:table-cell>";
        };
        QTest::newRow("ods") << "deck.ods"
                             << odsOf("<table:table table:name=\"Deck\"><table:table-row>" +
                                      cell("CARDTITLE") + cell("CARDDETAILS") + cell("FILENAME") +
                                      cell("COUNT") + "</table:table-row><table:table-row>" + cell("ONE") +
                                      cell("two\nlines") + cell("one") +
                                      "<table:table-cell office:value-type=\"float\" office:value=\"2\">"
                                      "<text:p>2</text:p></table:table-cell></table:table-row>"
                                      "<table:table-row>" +
                                      cell("BAD\nTITLE") + "<table:table-cell/>" + cell("bad") + cell("x") +
                                      "</table:table-row></table:table>");
    }
    void mergeFromSpreadsheet() {
        QFETCH(QString, name);
        QFETCH(QByteArray, table);
        QTemporaryDir dir;
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString data = writeFile(dir.filePath(name), table);
        frmDeck* d = deckOf({});
        m_dialogs->queueFile(data);
        m_dialogs->queueFile(templ);
        d->cmdMerge->click();
        auto* m = d->findChild<frmMerge*>();
        QVERIFY(m && m->isVisible());
        QCOMPARE(m_dialogs->fileDialogs.size(), 2);
        QCOMPARE(m_dialogs->fileDialogs[0].filterPattern, QString("*.csv *.txt *.xlsx *.ods"));
        QCOMPARE(m_dialogs->fileDialogs[1].filterPattern, QString("*.kvr"));
        QCOMPARE(m->tblRows->rowCount(), 2);
        QCOMPARE(m->tblRows->item(0, frmMerge::NameColumn)->text(), QString("one"));
        QCOMPARE(m->tblRows->item(0, frmMerge::ProblemColumn)->text(), QString());
        // The second row: its title and its copies refused, each cell marked with why.
        QCOMPARE(m->tblRows->item(1, frmMerge::ProblemColumn)->text(),
                 QString("column 1 (CARDTITLE): a one-line field takes no line break.\n"
                         "column 4 (COUNT): \"x\" is no number of copies from 0 to 1000."));
        const QTableWidgetItem* title = m->tblRows->item(1, frmMerge::FirstCellColumn);
        QCOMPARE(title->toolTip(), QString("a one-line field takes no line break."));
        QCOMPARE(title->background().color(), QColor(0xFF, 0xC8, 0xC8));
        QCOMPARE(m->tblRows->item(1, frmMerge::FirstCellColumn + 2)->toolTip(), QString());
        QVERIFY(QTest::qWaitFor([m] { return m->allDrawn(); }, 60000));
        const QImage preview = m->thumbnail(0);
        QVERIFY(!preview.isNull());
        QVERIFY(m->thumbnail(1).isNull());

        const QString folder = dir.filePath("cards");
        QVERIFY(QDir().mkpath(folder));
        m_dialogs->queueFile(folder);
        m->cmdAddRows->click();
        QCOMPARE(m_dialogs->messages.last().text, QString("1 card has been added to the deck."));
        QCOMPARE(namesOf(d), QStringList{"one"});
        QCOMPARE(copiesOf(d), QList<int>{2});
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"one.kvr"});
        // The card file is the one --merge writes, and the deck draws it as the merge showed it.
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(runPrintCommand({"--merge", templ, data, "--out", dir.filePath("merged")}, stream), 1);
        QCOMPARE(readFile(folder + "/one.kvr"), readFile(dir.filePath("merged/one.kvr")));
        QVERIFY(waitDrawn(d));
        QCOMPARE(d->drawn(d->state().cards[0].id)->thumbnail, preview);
        // It opens in its editor with the row's title.
        QVERIFY(OpenCardFile(folder + "/one.kvr"));
        auto* e = qobject_cast<frmAdventure*>(editor(CardKind::Adventure));
        QVERIFY(e);
        QCOMPARE(e->txtTitle->text(), QString("ONE"));
    }

    // A row whose card file is already in the folder keeps that file and is not added.
    void mergeKeepsFilesThere() {
        QTemporaryDir dir;
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString data =
            writeFile(dir.filePath("deck.csv"), "CARDTITLE,FILENAME\r\nONE,one\r\nTWO,two\r\n");
        writeFile(dir.filePath("one.kvr"), "kept");
        frmDeck* d = deckOf({});
        frmMerge* m = d->mergeFrom(templ, data);
        m_dialogs->queueFile(dir.path());
        m->cmdAddRows->click();
        QCOMPARE(readFile(dir.filePath("one.kvr")), QByteArray("kept"));
        QCOMPARE(namesOf(d), QStringList{"two"});
        QVERIFY(m_dialogs->messages.last().text.contains(
            "Row 2: " + QDir::toNativeSeparators(dir.filePath("one.kvr")) + " is already there"));
    }

    // Ctrl+P in an editor makes its design, as it stands and not saved, a card of the deck.
    void fromEditor() {
        auto* e = qobject_cast<frmAdventure*>(editor(CardKind::Adventure));
        QVERIFY(e);
        e->showEditor();
        QTest::keyClick(e, Qt::Key_P, Qt::ControlModifier);
        auto* d = windows().existing<frmDeck>(WindowId::Deck);
        QVERIFY(d && d->isVisible());
        QCOMPARE(d->state().cards.size(), 1);
        QVERIFY(d->state().cards[0].design.has_value());
        QVERIFY(waitDrawn(d));
        QVERIFY(d->drawn(d->state().cards[0].id)->face);
        QVERIFY(d->lstCards->item(0)->text().startsWith("(ADVENTURE, NOT SAVED)"));
        // Saving the deck asks for the design to be saved first.
        d->cmdSave->click();
        QVERIFY(m_dialogs->messages.last().text.contains("not saved"));
        closeWindow(d);
    }

    // --deck DECK opens the deck window with the deck; closing it shows the menu.
    void fromTheCommandLine() {
        deckfile::Deck written;
        written.cards = {{m_small, 2, false}, {m_character, 1, false}};
        written.duplex = true;
        const QString file = m_dir.filePath("command.kvrdeck");
        QVERIFY(deckfile::writeDeck(written, file));
        QVERIFY(MainDeck(file));
        auto* d = windows().existing<frmDeck>(WindowId::Deck);
        QVERIFY(d && d->isVisible());
        QCOMPARE(namesOf(d), QStringList({"adventure-builtinback", "character-designed"}));
        QCOMPARE(copiesOf(d), QList<int>({2, 1}));
        QVERIFY(d->state().options.duplex);
        closeWindow(d);
        QVERIFY(menu()->isVisible());
    }

    // Ctrl+P in the menu opens the deck window; several card files dropped on the menu make a deck.
    void fromMenu() {
        frmMenu* m = menu();
        m->show();
        QTest::keyClick(m, Qt::Key_P, Qt::ControlModifier);
        auto* d = windows().existing<frmDeck>(WindowId::Deck);
        QVERIFY(d && d->isVisible());
        QVERIFY(!m->isVisible());
        closeWindow(d);
        QVERIFY(m->isVisible());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_small), QUrl::fromLocalFile(m_counter)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &drop);
        QTRY_VERIFY(windows().existing<frmDeck>(WindowId::Deck));
        d = windows().existing<frmDeck>(WindowId::Deck);
        QCOMPARE(namesOf(d), QStringList({"adventure-builtinback", "counter-designed"}));
        closeWindow(d);
    }

    // A spreadsheet dropped on the menu is merged into a new deck once its template is chosen; another file
    // that is neither a card file nor a spreadsheet is not taken.
    void spreadsheetDroppedOnTheMenu_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("csv") << "deck.csv" << true;
        QTest::newRow("txt") << "deck.TXT" << true;
        QTest::newRow("xlsx") << "deck.xlsx" << true;
        QTest::newRow("ods") << "deck.ods" << true;
        QTest::newRow("png") << "deck.png" << false;
    }
    void spreadsheetDroppedOnTheMenu() {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString data = writeFile(dir.filePath(name), "CARDTITLE\r\nONE\r\n");
        frmMenu* m = menu();
        m->show();
        m_dialogs->queueFile(m_small);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(data)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &enter);
        QCOMPARE(enter.isAccepted(), taken);
        if (!taken)
            return;
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &drop);
        QTRY_VERIFY(windows().existing<frmDeck>(WindowId::Deck));
        auto* d = windows().existing<frmDeck>(WindowId::Deck);
        QVERIFY(d->isVisible());
        QVERIFY(!m->isVisible());
        QCOMPARE(m_dialogs->fileDialogs.last().filterPattern, QString("*.kvr"));
        auto* merged = d->findChild<frmMerge*>();
        QVERIFY(merged);
        QCOMPARE(merged->tblRows->rowCount(), 1);
        QCOMPARE(merged->tblRows->item(0, frmMerge::FirstCellColumn)->text(), QString("ONE"));
        closeWindow(d);
    }
};

QTEST_MAIN(TestDeck)
#include "tst_deck.moc"
