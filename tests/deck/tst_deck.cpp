// The deck window: cards added, removed, moved and given copies, the print options, each a step of its undo
// history; the PDF sheet (as --sheet writes it), the export of every card, the sheet printed, the deck file
// saved and opened again; the thumbnails are the cards' faces, drawn while the window goes on answering.
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "app/startup.h"
#include "app/windows.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/deckfile.h"
#include "core/print/printlayout.h"
#include "deck/frmdeck.h"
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
#include <QTemporaryDir>
#include <QTextStream>
#include <QUndoStack>
#include <QUrl>
#include <QtTest>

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

} // namespace

class TestDeck : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_small, m_small2, m_character, m_counter;
    frmDeck* m_deck = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;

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
        QVERIFY(!o.cutMarks);
        d->undoStack->undo();
        d->undoStack->undo();
        QCOMPARE(d->state().options.dpi, 300);
        QVERIFY(d->state().options.cutMarks);
        QVERIFY(d->chkCutMarks->isChecked());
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
};

QTEST_MAIN(TestDeck)
#include "tst_deck.moc"
