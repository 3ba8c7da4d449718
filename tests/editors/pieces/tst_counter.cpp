// The counter sheet editor: its sheet of 25 counters and their layout, the sheet-wide colours, font and
// picture, Clear, the card file it writes and reads, and the 246x246 bitmap it exports.
#include "common/editorharness.h"
#include "core/common/testfiles.h"
#include "core/common/testpictures.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/platform/drawing/fonts.h"
#include "editors/pieces/frmcounter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// The six sheet-wide keys come first and then the 25 texts, in the order the editor writes them,
// 31 keys in all. The line counts of the saved files rest on this number: the section line,
// CARDTYPE and 31 keys make 33 lines.
const QStringList Keys = [] {
    QStringList keys{"CARDTEXTCOLOR", "CARDBGCOLOR",  "CARDFONT",
                     "CARDFONTSIZE",  "CARDFONTBOLD", "CARDBGPICTURE"};
    // The keys count from 1 and the controls from 0, so counter i is stored under CARDTEXT(i + 1):
    // index 7 is CARDTEXT8.
    for (int n = 1; n <= 25; ++n)
        keys << QStringLiteral("CARDTEXT%1").arg(n);
    return keys;
}();

// The start that a hand-made counter file needs. It ends with a line break, so that key lines can
// be appended to it directly.
const QByteArray Head = "[CARDPROPERTIES]\r\nCARDTYPE=COUNTER\r\n";

// A counter file whose keys all hold the same value.
QByteArray keysWith(const QByteArray& value, const QStringList& keys) {
    // Starts from the section and the type, so that the file is still taken for a counter card
    // whatever the values are. The value goes in as raw bytes, without a check or escaping,
    // because the tests want to store junk.
    QByteArray out = Head;
    for (const QString& key : keys)
        out += key.toLatin1() + '=' + value + "\r\n";
    return out;
}
// The file grows with all 31 keys: a value of 30,000 characters gives about 930,000 bytes, one of
// 100,000 about 3.1 million, which is past what the editor reads.
QByteArray everyKey(const QByteArray& value) {
    return keysWith(value, Keys);
}
// Eight keys, so that eight values of 100,000 characters stay within the size a card file can have.
const QStringList SomeKeys{"CARDTEXTCOLOR", "CARDBGCOLOR",   "CARDFONT",  "CARDFONTSIZE",
                           "CARDFONTBOLD",  "CARDBGPICTURE", "CARDTEXT1", "CARDTEXT25"};

// The inner area of counter i on the sheet (and in the export): between its border lines.
QRect innerArea(int i) {
    // Counters stand 49 pixels apart: 48 pixels of inner area and one border line shared with the
    // neighbour. Counter 7 is in row 1, column 2, so its area starts at (99, 50) and ends before
    // the lines at x = 147 and y = 98.
    return QRect(49 * (i % 5) + 1, 49 * (i / 5) + 1, 48, 48);
}

// The pixels of `a` and `b` differ only inside `inside`.
bool differOnlyInside(const QImage& a, const QImage& b, QRect inside) {
    // Images of different sizes have no common pixels to compare and count as a failure.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!inside.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return false;
    // Equal images pass as well, so a test that needs proof that something was drawn must check
    // for a difference itself.
    return true;
}

} // namespace

// The counter sheet editor in the harness.
struct Counter : EditorHarness<frmCounter> {
    // Ties the harness to the counter kind and its form. Each test makes its own, so queued dialog
    // answers and recorded messages do not carry over from one row to the next.
    Counter() : EditorHarness(CardKind::Counter) {}
};

// Drives the real editor window as a user would. A test queues the answer of a dialog before the
// click that opens it; a click with nothing queued counts as a cancelled dialog. The results are
// then read from three sides: the controls, the sheet image, and the files that are saved or
// exported. The messages add up in the harness, so their number is part of what is checked.
class TestCounter : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run, removed with the test object. It holds the pictures that
    // several rows share.
    QTemporaryDir m_dir;
    // Set by initTestCase, which Qt Test runs before the first data function, so the rows that
    // name this picture find the path filled in.
    QString m_hugePicture;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The unusable pictures: an empty file, a folder, text, and a picture far too large for any counter.
    void writeUnusablePictures() {
        // Called by the test bodies, once a row; writing the same files again does no harm. The
        // huge picture is not made here because it is costly: initTestCase makes it once.
        writeFile(path("empty.bmp"), "");
        QDir(m_dir.path()).mkpath("folder.bmp");
        writeFile(path("text.bmp"), "this is no picture");
    }
    // The rows hold paths and nothing else, so the test body has to create the files before it
    // uses them. The file of the last row is left out on purpose: nothing writes it.
    void addUnusablePictureRows() {
        QTest::addColumn<QString>("picture");
        QTest::newRow("0-byte file") << path("empty.bmp");
        QTest::newRow("folder") << path("folder.bmp");
        QTest::newRow("not a picture") << path("text.bmp");
        QTest::newRow("20000x20000") << m_hugePicture;
        QTest::newRow("missing") << path("nothing-here.bmp");
    }

private slots:
    void initTestCase() {
        // Without a usable folder every later file would fail for a reason that has nothing to do
        // with the editor, so the run stops here.
        QVERIFY(m_dir.isValid());
        // One bit a pixel keeps the picture at 50 MB in memory and small on disk.
        QImage huge(20000, 20000, QImage::Format_Mono);
        // A new QImage holds uninitialised memory. One value throughout makes the content defined
        // and lets PNG pack it tightly; at 32 bits a pixel the same picture would take 1.6 GB.
        huge.fill(0);
        m_hugePicture = path("huge.png");
        QVERIFY(huge.save(m_hugePicture, "PNG"));
    }
    // Qt Test calls this after every row, also after one that failed, so a window left open by an
    // early return does not disturb the next row.
    void cleanup() { closeAllWindows(); }

    // Early, while the process is small: a large picture, chosen or named by a card file, is read no larger
    // than a counter is ever drawn (1200 pixels, at 2400 dpi), not decoded whole (256 MB).
    void aLargePictureCostsWhatTheCountersDraw_data() {
        // The two ways a picture can enter the editor: through the file dialog, and through
        // CARDBGPICTURE when a card is opened.
        QTest::addColumn<bool>("chosen");
        QTest::newRow("chosen") << true;
        QTest::newRow("named by the card file") << false;
    }
    void aLargePictureCostsWhatTheCountersDraw() {
#ifdef KVR_ADDRESS_SANITIZER
        // QSKIP leaves the function at once, so nothing below is run or measured in such a build.
        QSKIP("the address sanitizer keeps freed memory aside, so the rows read add up in the peak");
#endif
        QFETCH(bool, chosen);
        Counter h;
        const QString large = path("large noise.png");
        // The first row makes the picture and the second finds it. Noise hardly compresses and
        // gives the decoder real data for each of the 8192 rows.
        if (!QFile::exists(large))
            writeFile(large, noisyPng(QSize(8192, 8192)));
        // A peak does not go down again, so it is read after the picture has been made. What
        // making it cost is then part of the starting value and is not charged to the editor.
        const qint64 before = peakMemoryKb();
        frmCounter* w = nullptr;
        if (chosen) {
            w = h.fresh();
            h.dialogs.queueFile(large);
            QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        } else {
            // The card names the picture and no other key. The picture is loaded while the card
            // opens, so the call to open is what gets measured.
            const QString card = path("large.kvr");
            writeFile(card,
                      "[CARDPROPERTIES]\r\nCARDTYPE=COUNTER\r\nCARDBGPICTURE=" + large.toUtf8() + "\r\n");
            w = h.open(card);
        }
        QVERIFY(w);
        // The path in the box proves that the picture was accepted. Without this check an editor
        // that refused the picture would pass the memory limit too.
        QCOMPARE(w->txtPicture->text(), large);
        // The limit is 96 MB in kilobytes. 8192 x 8192 pixels at 4 bytes are 256 MB, so a full
        // decode goes far beyond it, while normal variation stays below.
        QVERIFY2(peakMemoryKb() - before < 96 * 1024, "the whole picture was decoded");
        QVERIFY(h.dialogs.messages.isEmpty());
    }

    // Fixes the layout and the defaults of an untouched sheet, and the exact bytes it saves. The
    // other tests build on these defaults, such as bold 14 pt text in black on white.
    void newSheetSavedAtOnce() {
        Counter h;
        frmCounter* w = h.fresh();
        QCOMPARE(w->windowTitle(), QString("KESTOVAR CARD CREATOR [COUNTERS]"));
        QCOMPARE(w->size(), QSize(532, 332));
        for (int i = 0; i < 25; ++i) {
            // Neighbours share one border line; the five of a row fill the 246 pixels of the sheet.
            QCOMPARE(w->picCounter[i]->geometry(), QRect(1 + 49 * (i % 5), 1 + 49 * (i / 5), 50, 50));
            // The text boxes lie in a container, so their corner is mapped to the window before it
            // is compared. Box 7 is expected at (284 + 8 + 64, 8 + 180 + 24), which is (356, 212).
            QCOMPARE(w->txtCounter[i]->parentWidget()->mapTo(w, w->txtCounter[i]->geometry().topLeft()),
                     QPoint(284 + 8 + 32 * (i % 5), 8 + 180 + 24 * (i / 5)));
            // At 96 dpi, 14 points are 18.67 pixels, rounded to 19.
            QCOMPARE(w->lblCounter[i]->labelFont().pixelSize(), 19); // 14 pt
            QVERIFY(w->lblCounter[i]->labelFont().bold());
        }
        // The list runs from 8 to 30 points without gaps, so entry n stands for n + 8 points.
        // Tests and card files use the entry, not the size.
        QCOMPARE(w->cboFontSize->count(), 23);
        QCOMPARE(w->cboFontSize->itemText(0), QString("8"));
        QCOMPARE(w->cboFontSize->itemText(22), QString("30"));
        // Five steps of 49 pixels and the closing border line: 5 * 49 + 1 = 246.
        QCOMPARE(w->picCreate->surface().size(), QSize(246, 246));

        // Numbers are written with a blank before them and texts without one. CARDFONTSIZE holds
        // the list entry, so 6 means 14 pt, and 16777215 is white. The comparison is byte for
        // byte, so a change in key order or line ends fails here.
        const QByteArray expected =
            "[CARDPROPERTIES]\r\n"
            "CARDTYPE=COUNTER\r\n"
            "CARDTEXTCOLOR= 0\r\n"
            "CARDBGCOLOR= 16777215\r\n"
            "CARDFONT=ARIAL\r\n"
            "CARDFONTSIZE= 6\r\n"
            "CARDFONTBOLD= 1\r\n"
            "CARDBGPICTURE=\r\n"
            "CARDTEXT1=\r\nCARDTEXT2=\r\nCARDTEXT3=\r\nCARDTEXT4=\r\nCARDTEXT5=\r\n"
            "CARDTEXT6=\r\nCARDTEXT7=\r\nCARDTEXT8=\r\nCARDTEXT9=\r\nCARDTEXT10=\r\n"
            "CARDTEXT11=\r\nCARDTEXT12=\r\nCARDTEXT13=\r\nCARDTEXT14=\r\nCARDTEXT15=\r\n"
            "CARDTEXT16=\r\nCARDTEXT17=\r\nCARDTEXT18=\r\nCARDTEXT19=\r\nCARDTEXT20=\r\n"
            "CARDTEXT21=\r\nCARDTEXT22=\r\nCARDTEXT23=\r\nCARDTEXT24=\r\nCARDTEXT25=\r\n";
        QCOMPARE(readFile(h.save(w, "new.kvr")), expected);
        QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].text, QString("Your card has been saved!"));
    }

    // Follows one text through the whole chain: typed keys, label, sheet image, saved key, and the
    // reopened card.
    void aTextShowsOnItsOwnCounterOnly() {
        Counter h;
        frmCounter* w = h.fresh();
        // Real clicks and key presses need an active window, or the text box may not get the
        // focus.
        w->activateWindow();
        QTest::mouseClick(w->txtCounter[7], Qt::LeftButton);
        QTest::keyClicks(w->txtCounter[7], "K7");
        for (int i = 0; i < 25; ++i)
            QCOMPARE(w->lblCounter[i]->caption(), i == 7 ? QString("K7") : QString());
        // The image is kept for the comparison at the end, where the reopened card has to draw
        // exactly the same pixels.
        const QImage sheet = w->sheetImage();
        for (int i = 0; i < 25; ++i) // black ink on counter 7 (row 1, column 2) alone
            QCOMPARE(countColour(sheet, qRgb(0, 0, 0), innerArea(i)) > 0, i == 7);

        const QByteArray saved = readFile(h.save(w, "seven.kvr"));
        QVERIFY(saved.contains("\r\nCARDTEXT8=K7\r\n"));
        // The check before this finds the text under its own key; the count shows that no second
        // key holds it.
        QCOMPARE(saved.count("=K7"), 1);

        // From here on w is the window that shows the opened file; the checks no longer look at
        // the controls that were typed into.
        w = h.openSave(h.path("seven.kvr"));
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(w->txtCounter[i]->text(), i == 7 ? QString("K7") : QString());
            QCOMPARE(w->lblCounter[i]->caption(), i == 7 ? QString("K7") : QString());
        }
        QCOMPARE(w->sheetImage(), sheet);
    }

    void clickingIntoATextBoxSelectsItWhole() {
        Counter h;
        frmCounter* w = h.fresh();
        w->activateWindow();
        w->txtCounter[3]->setText("ABC");
        // A plain click near the left edge would just place the cursor there. The editor is
        // expected to select the whole text instead, so that typing replaces it.
        QTest::mouseClick(w->txtCounter[3], Qt::LeftButton, {}, QPoint(3, 5));
        // Focus and selection can arrive after the click returns, so both are polled while events
        // are processed.
        QTRY_VERIFY(w->txtCounter[3]->hasFocus());
        QTRY_COMPARE(w->txtCounter[3]->selectedText(), QString("ABC"));
    }

    // Entry 6 is 14 pt, entry 0 is 8 pt and entry 22 is 30 pt. The empty text and the one that is
    // too wide show that the label's place depends on the font and not on what it holds.
    void labelStandsOnePixelBelowTheMiddle_data() {
        QTest::addColumn<int>("sizeEntry");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::newRow("14 pt bold") << 6 << true << QString("12");
        QTest::newRow("14 pt bold, empty") << 6 << true << QString();
        QTest::newRow("14 pt, too wide") << 6 << false << QString("WWWWWWWWWW");
        QTest::newRow("8 pt") << 0 << true << QString("8");
        QTest::newRow("9 pt, an odd line") << 1 << false << QString("9");
        QTest::newRow("30 pt") << 22 << true << QString("30");
    }
    void labelStandsOnePixelBelowTheMiddle() {
        Counter h;
        QFETCH(int, sizeEntry);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        frmCounter* w = h.fresh();
        w->cboFontSize->setCurrentIndex(sizeEntry);
        w->chkBold->setChecked(bold);
        w->txtCounter[12]->setText(text);
        // The text goes to counter 12 alone, but size and weight belong to the sheet. The two
        // outer corners and the centre show that the settings reach counters with and without
        // text.
        for (int i : {0, 12, 24}) {
            const Label* l = w->lblCounter[i];
            QCOMPARE(l->labelFont().pixelSize(), pointsToPixels(8 + sizeEntry));
            QCOMPARE(l->labelFont().bold(), bold);
            // The expected place comes from the measured line height, because it differs from one
            // installed font to another. This h hides the harness inside the loop.
            const int h = QFontMetrics(l->labelFont()).height();
            QCOMPARE(l->height(), double(h));
            // The exact middle of the 48 pixel inner area would be (48 - h) / 2, so this is one
            // pixel lower. Dividing by 2.0 keeps the half pixel of an odd height: a line of 15
            // pixels stands at 17.5.
            QCOMPARE(l->top(), (50 - h) / 2.0);
            QCOMPARE(l->left(), 0.0);
            QCOMPARE(l->width(), 48.0);
        }
    }

    // However long a text is, and whatever it holds, it stays inside its counter's inner area; the export
    // shows what the preview shows, and a text wider than the counter shows its beginning, cut at the right.
    void textNeverReachesAnotherCounter_data() {
        QTest::addColumn<int>("sizeEntry");
        QTest::addColumn<QString>("text");
        // The caption expected for the text. Each carriage return and each line feed turns into
        // one blank, so a pair gives two: "A\r\nB" becomes "A  B".
        QTest::addColumn<QString>("shown");
        const QString wide(16, 'W');
        const QString tenThousand(10000, 'W');
        QTest::newRow("wide, 8 pt") << 0 << wide << wide;
        QTest::newRow("wide, 30 pt") << 22 << wide << wide;
        QTest::newRow("line breaks") << 22 << QString("A\r\nB\nC\rD") << QString("A  B C D");
        QTest::newRow("10,000 characters") << 6 << tenThousand << tenThousand;
        QTest::newRow("10,000 with line breaks")
            << 6 << QString("W\n").repeated(5000) << QString("W ").repeated(5000);
    }
    void textNeverReachesAnotherCounter() {
        Counter h;
        QFETCH(int, sizeEntry);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        frmCounter* w = h.fresh();
        w->cboFontSize->setCurrentIndex(sizeEntry);
        h.dialogs.queueColour(rgb(255, 0, 0)); // a text colour that the black lines would not hide
        QTest::mouseClick(w->cmdTextColor, Qt::LeftButton);
        // Taken after size and colour are set, so that the text is the one thing that differs
        // between the two images.
        const QImage empty = w->sheetImage();
        w->txtCounter[12]->setText(text);
        QCOMPARE(w->lblCounter[12]->caption(), shown);
        const QImage sheet = w->sheetImage();
        // Needed beside the next check, which a sheet with no text drawn at all would pass too.
        QVERIFY(sheet != empty);
        QVERIFY(differOnlyInside(sheet, empty, innerArea(12)));
        // The beginning stands at the left edge: what follows the visible part changes nothing.
        w->txtCounter[12]->setText(text + "MORE");
        QCOMPARE(w->sheetImage(), sheet);
        // Takes the added word away again, so that the export and the saved file come from the
        // text of the row.
        w->txtCounter[12]->setText(text);
        // The exported bitmap must match the preview pixel for pixel, cut text included.
        QCOMPARE(h.create(w, "wide.bmp"), sheet);

        // Stored and opened again, the counter looks the same (a long text comes back as its first 254
        // characters, which fill the counter as before; a line break comes back as the blank it showed).
        h.save(w, "wide.kvr");
        w = h.openSave(h.path("wide.kvr"));
        QCOMPARE(w->sheetImage(), sheet);
    }

    // A font whose line is taller than the counter still draws inside the counter only.
    void tallFontsStayInsideTheCounter() {
        Counter h;
        QString tallest;
        int tallestHeight = 0;
        // Which fonts are installed depends on the machine, so the tallest is searched for. It is
        // measured bold at 30 points, which is how the sheet draws it below: entry 22, with the
        // bold box left at its default.
        for (const QString& family : QFontDatabase::families()) {
            const int h = QFontMetrics(makeFont(family, 30, true)).height();
            if (h > tallestHeight) {
                tallest = family;
                tallestHeight = h;
            }
        }
        if (tallestHeight <= 48)
            QSKIP("no installed font has a line taller than a counter at 30 points");
        frmCounter* w = h.fresh();
        h.dialogs.queueFont(tallest);
        QTest::mouseClick(w->cmdFont, Qt::LeftButton);
        h.dialogs.queueColour(rgb(255, 0, 0)); // a text colour that the black lines would not hide
        QTest::mouseClick(w->cmdTextColor, Qt::LeftButton);
        w->cboFontSize->setCurrentIndex(22);
        // As the font, size and colour are set by now, a difference from this image can come from
        // the text alone.
        const QImage empty = w->sheetImage();
        // Accented capitals reach to the top of the line and descenders to its bottom, so the text
        // puts ink at both ends that have to be cut.
        w->txtCounter[12]->setText(QString::fromUtf8("\u01FA\u00C9gjpq|\u00C5"));
        // Makes sure the case is a real one: the label has to begin above the counter. With a top
        // of (50 - h) / 2, a line of 60 pixels starts at -5.
        QVERIFY(w->lblCounter[12]->top() < 0);
        QVERIFY(differOnlyInside(w->sheetImage(), empty, innerArea(12)));
    }

    void colours_data() {
        QTest::addColumn<bool>("text");
        QTest::newRow("text colour") << true;
        QTest::newRow("background colour") << false;
    }
    // Both rows run the same steps and differ in the button, the swatch and what must turn green.
    // A cancelled dialog comes first and has to leave the sheet as it was.
    void colours() {
        Counter h;
        QFETCH(bool, text);
        frmCounter* w = h.fresh();
        // Every counter gets ink, or the text colour would leave no trace to count on the empty
        // ones.
        for (int i = 0; i < 25; ++i)
            w->txtCounter[i]->setText("8");
        const QImage before = w->sheetImage();
        QPushButton* button = text ? w->cmdTextColor : w->cmdBackColor;
        PictureBox* swatch = text ? w->picTextColor : w->picBackColor;
        QTest::mouseClick(button, Qt::LeftButton); // cancelled
        QCOMPARE(w->sheetImage(), before);

        h.dialogs.queueColour(rgb(0, 160, 0));
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(swatch->backColor(), rgb(0, 160, 0));
        const QImage sheet = w->sheetImage();
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(w->lblCounter[i]->foreColor(), text ? rgb(0, 160, 0) : colours::Black);
            // Counting inside the inner area leaves out the border lines, which stay black
            // whatever colours are chosen.
            const int green = countColour(sheet, qRgb(0, 160, 0), innerArea(i));
            QVERIFY(green > 0);
            if (text) {
                // No pixel of the old text colour may be left over.
                QCOMPARE(countColour(sheet, qRgb(0, 0, 0), innerArea(i)), 0);
            } else {
                // The whole inner area takes the colour, under the text.
                QCOMPARE(countColour(sheet, qRgb(255, 255, 255), innerArea(i)), 0);
                // The background is painted on the surface of the box, while the box's own
                // backColor stays white, as the next check shows. Code that wants the chosen
                // colour has to take it from the swatch.
                QCOMPARE(w->picCounter[i]->surface().pixel(0, 0), qRgb(0, 160, 0));
                QCOMPARE(w->picCounter[i]->backColor(), colours::White);
            }
        }
    }

    // A cancelled font dialog must leave the name alone. After that the name, the size and the
    // weight are changed one by one, and each label must carry all three at the end.
    void fontNameAndSize() {
        Counter h;
        frmCounter* w = h.fresh();
        QTest::mouseClick(w->cmdFont, Qt::LeftButton); // cancelled
        QCOMPARE(w->txtFont->text(), QString("ARIAL"));
        h.dialogs.queueFont("DejaVu Serif");
        QTest::mouseClick(w->cmdFont, Qt::LeftButton);
        QCOMPARE(w->txtFont->text(), QString("DejaVu Serif"));
        w->cboFontSize->setCurrentIndex(2);
        w->chkBold->setChecked(false);
        for (const Label* l : w->lblCounter) {
            QCOMPARE(l->labelFont().family(), QString("DejaVu Serif"));
            // Entry 2 of the list is 8 + 2 = 10 points.
            QCOMPARE(l->labelFont().pixelSize(), pointsToPixels(10));
            QVERIFY(!l->labelFont().bold());
        }
    }

    // A picture of two plain halves shows where stretching puts each part, whatever its own
    // proportions are: 10 x 4 pixels have to fill 48 x 48.
    void pictureIsStretchedIntoEveryCounter() {
        Counter h;
        frmCounter* w = h.fresh();
        QImage picture(10, 4, QImage::Format_RGB32); // left half red, right half blue
        picture.fill(Qt::red);
        for (int y = 0; y < 4; ++y)
            for (int x = 5; x < 10; ++x)
                picture.setPixel(x, y, qRgb(0, 0, 255));
        QVERIFY(picture.save(h.path("halves.bmp")));
        // The path is given with blanks around it, and the text box is expected to hold it without
        // them.
        h.dialogs.queueFile("  " + h.path("halves.bmp") + " ");
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
        QCOMPARE(h.dialogs.fileDialogs.last().filterPattern, QString("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico"));
        QCOMPARE(w->txtPicture->text(), h.path("halves.bmp"));
        const QImage sheet = w->sheetImage();
        for (int i = 0; i < 25; ++i) {
            const QRect r = innerArea(i);
            // The halves meet in the middle, at column 24. Twenty columns are checked on each
            // side, and the eight between them are left out because scaling may mix the colours
            // there.
            QCOMPARE(countColour(sheet, qRgb(255, 0, 0), QRect(r.left(), r.top(), 20, 48)), 20 * 48);
            QCOMPARE(countColour(sheet, qRgb(0, 0, 255), QRect(r.left() + 28, r.top(), 20, 48)), 20 * 48);
        }
        QVERIFY(h.dialogs.messages.isEmpty());
    }

    void pictureThatCannotBeUsedKeepsTheOneBefore_data() {
        addUnusablePictureRows();
    }
    // A usable picture is chosen first, so that there is something to lose. After the refused one,
    // both the path in the box and the drawn sheet must still be those of the first.
    void pictureThatCannotBeUsedKeepsTheOneBefore() {
        Counter h;
        QFETCH(QString, picture);
        writeUnusablePictures();
        frmCounter* w = h.fresh();
        writePicture(h.path("good.bmp"), QSize(8, 8), Qt::yellow);
        h.dialogs.queueFile(h.path("good.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        const QImage before = w->sheetImage();

        h.dialogs.queueFile(picture);
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        // Choosing the good picture gave no message, so the one counted here belongs to the
        // refused picture.
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        // The message shows the path as the platform writes it, so the separators are converted
        // before the search.
        QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(picture)));
        QCOMPARE(w->txtPicture->text(), h.path("good.bmp"));
        QCOMPARE(w->sheetImage(), before);
    }

    void storedPictureThatCannotBeLoaded_data() {
        addUnusablePictureRows();
    }
    // Unlike a picture chosen in the dialog, one named by a card has no earlier picture to fall
    // back on: the box ends up empty and the counters without a picture.
    void storedPictureThatCannotBeLoaded() {
        Counter h;
        QFETCH(QString, picture);
        writeUnusablePictures();
        // The picture stands between other keys, so the test can tell whether a failed load stops
        // the reading. Colours keep red in the lowest byte, so 255 is pure red, as the pixel check
        // at the end expects.
        writeFile(h.path("pic.kvr"), Head + "CARDBGCOLOR= 255\r\nCARDFONTSIZE= 3\r\nCARDBGPICTURE=" +
                                         picture.toLocal8Bit() + "\r\nCARDTEXT1=T\r\n");
        frmCounter* w = h.openSave(h.path("pic.kvr"));
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].text, QString("The picture file for the counters was not found!"));
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        QCOMPARE(h.dialogs.messages[0].buttons, MsgButtons::Ok);
        QCOMPARE(h.dialogs.messages[0].icon, MsgIcon::None);
        QCOMPARE(w->txtPicture->text(), QString());
        for (const ImageControl* image : w->imgCounter)
            QVERIFY(!image->hasPicture());
        // The rest of the file is applied.
        QCOMPARE(w->cboFontSize->currentIndex(), 3);
        QCOMPARE(w->txtCounter[0]->text(), QString("T"));
        QCOMPARE(w->picCounter[0]->surface().pixel(5, 5), qRgb(255, 0, 0));
    }

    // Every setting is first moved away from its default, or a value that Clear left alone could
    // not be told from one it reset.
    void clear() {
        Counter h;
        frmCounter* w = h.fresh();
        writePicture(h.path("p.bmp"), QSize(8, 8), Qt::yellow);
        h.dialogs.queueFile(h.path("p.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        h.dialogs.queueColour(rgb(0, 0, 200));
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        h.dialogs.queueColour(rgb(200, 0, 0));
        QTest::mouseClick(w->cmdTextColor, Qt::LeftButton);
        h.dialogs.queueFont("DejaVu Sans");
        QTest::mouseClick(w->cmdFont, Qt::LeftButton);
        w->cboFontSize->setCurrentIndex(12);
        w->chkBold->setChecked(false);
        for (int i = 0; i < 25; ++i)
            w->txtCounter[i]->setText(QString::number(i));
        const QImage before = w->sheetImage();

        // The answer No comes first and has to leave everything in place; the answer Yes is then
        // given on the same sheet.
        h.dialogs.queueAnswer(MsgResult::No);
        QTest::mouseClick(w->cmdClear, Qt::LeftButton);
        QCOMPARE(h.dialogs.messages.last().text,
                 QString("Are you sure that you want to clear these counters?"));
        QCOMPARE(h.dialogs.messages.last().title, QString("KESTOVAR CARD CREATOR"));
        QCOMPARE(h.dialogs.messages.last().buttons, MsgButtons::YesNo);
        QCOMPARE(h.dialogs.messages.last().icon, MsgIcon::Question);
        QCOMPARE(w->sheetImage(), before);
        QCOMPARE(w->txtCounter[4]->text(), QString("4"));

        h.dialogs.queueAnswer(MsgResult::Yes);
        QTest::mouseClick(w->cmdClear, Qt::LeftButton);
        QCOMPARE(w->picTextColor->backColor(), colours::Black);
        QCOMPARE(w->picBackColor->backColor(), colours::White);
        QCOMPARE(w->txtPicture->text(), QString());
        QVERIFY(w->chkBold->isChecked());
        // The font name and the size outlive Clear, while the colours, the picture, the bold box
        // and the texts go back to their defaults.
        QCOMPARE(w->txtFont->text(), QString("DejaVu Sans"));
        QCOMPARE(w->cboFontSize->currentIndex(), 12);
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(w->txtCounter[i]->text(), QString());
            QCOMPARE(w->lblCounter[i]->caption(), QString());
            QCOMPARE(w->lblCounter[i]->foreColor(), colours::Black);
            QVERIFY(w->lblCounter[i]->labelFont().bold());
            QCOMPARE(w->lblCounter[i]->labelFont().family(), QString("DejaVu Sans"));
            QVERIFY(!w->imgCounter[i]->hasPicture());
        }
        // White counters with their black lines, as a new sheet has.
        const QImage sheet = w->sheetImage();
        // All 48 * 48 = 2304 pixels must be white, which leaves no room for remains of a text, a
        // colour or the picture.
        for (int i = 0; i < 25; ++i)
            QCOMPARE(countColour(sheet, qRgb(255, 255, 255), innerArea(i)), 48 * 48);
    }

    void exportedSheet() {
        Counter h;
        frmCounter* w = h.fresh();
        h.dialogs.queueColour(rgb(0, 128, 255));
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        const QImage sheet = h.create(w, "sheet.bmp");
        QCOMPARE(sheet.size(), QSize(246, 246));
        QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
        QCOMPARE(h.dialogs.fileDialogs.last().filterDescription, QString("Bitmaps (*.bmp)"));
        QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.bmp"));
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].text, QString("Your counters have been created!"));
        QCOMPARE(h.dialogs.messages[0].title, QString("KESTOVAR CARD CREATOR"));
        QCOMPARE(h.dialogs.messages[0].icon, MsgIcon::Information);
        QCOMPARE(h.dialogs.messages[0].buttons, MsgButtons::Ok);
        // The six lines stand at multiples of 49, from 0 to 245, and run through the full length
        // of the sheet in both directions.
        for (int line : {0, 49, 98, 147, 196, 245}) {
            QCOMPARE(countColour(sheet, qRgb(0, 0, 0), QRect(line, 0, 1, 246)), 246);
            QCOMPARE(countColour(sheet, qRgb(0, 0, 0), QRect(0, line, 246, 1)), 246);
        }
        for (int i = 0; i < 25; ++i)
            QCOMPARE(countColour(sheet, qRgb(0, 128, 255), innerArea(i)), 48 * 48);
        // Twelve lines of 246 pixels are 2952. The 36 crossings are counted twice in that and
        // taken off once, which leaves 2916. More black than this would mean ink inside a counter.
        QCOMPARE(countColour(sheet, qRgb(0, 0, 0)), 2 * 6 * 246 - 36);

        // A cancelled dialog writes nothing and says nothing.
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        // Nothing was queued for the second click, so the count stays at the one message of the
        // first export.
        QCOMPARE(h.dialogs.messages.size(), 1);
    }

    void failuresToWriteAreReported() {
        Counter h;
        frmCounter* w = h.fresh();
        w->txtCounter[0]->setText("KEEP");
        // A folder that already has the name of the card file makes saving fail without any change
        // to access rights, which would not stop every user.
        QDir(h.folder()).mkpath("taken.kvr");
        h.dialogs.queueFile(h.path("taken.kvr"));
        QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        // Here it is the parent folder that does not exist. The editor must report this and not
        // create the folder.
        h.dialogs.queueFile(h.path("no-such-folder/sheet.bmp"));
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        // The messages come in the order of the clicks: the first belongs to the card file, the
        // second to the bitmap.
        QCOMPARE(h.dialogs.messages.size(), 2);
        for (const MessageRecord& m : h.dialogs.messages)
            QCOMPARE(m.title, QString("ERROR"));
        QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(h.path("taken.kvr"))));
        QVERIFY(h.dialogs.messages[1].text.contains("sheet.bmp"));
        QVERIFY(!QFile::exists(h.path("no-such-folder/sheet.bmp")));
        // A failed save must not cost the user the text that was typed.
        QCOMPARE(w->txtCounter[0]->text(), QString("KEEP"));
    }

    void saveThenOpenGivesBackTheSheet_data() {
        QTest::addColumn<bool>("picture");
        QTest::newRow("background colour") << false;
        QTest::newRow("background picture") << true;
    }
    // Compares the reopened sheet in three ways: the values of the controls, the exported pixels,
    // and the bytes of a second save. A value that is read wrongly but shown correctly would still
    // be caught by the last one.
    void saveThenOpenGivesBackTheSheet() {
        Counter h;
        QFETCH(bool, picture);
        frmCounter* w = h.fresh();
        h.dialogs.queueColour(rgb(10, 20, 30));
        QTest::mouseClick(w->cmdTextColor, Qt::LeftButton);
        h.dialogs.queueColour(rgb(250, 240, 200));
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        h.dialogs.queueFont("DejaVu Serif");
        QTest::mouseClick(w->cmdFont, Qt::LeftButton);
        w->cboFontSize->setCurrentIndex(3);
        w->chkBold->setChecked(false);
        if (picture) {
            QImage image(30, 30, QImage::Format_RGB32);
            image.fill(qRgb(200, 220, 255));
            for (int x = 0; x < 30; ++x)
                image.setPixel(x, x, qRgb(0, 0, 128));
            image.save(h.path("diagonal.png"), "PNG");
            h.dialogs.queueFile(h.path("diagonal.png"));
            QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        }
        // Every third counter gets its row and column, the others their number from 1. Index 0
        // becomes R0C0, index 23 becomes 24 and index 24 becomes R4C4, so a text that moved to
        // another counter is noticed.
        for (int i = 0; i < 25; ++i)
            w->txtCounter[i]->setText(i % 3 ? QString::number(i + 1)
                                            : QString("R%1C%2").arg(i / 5).arg(i % 5));

        const QByteArray saved = readFile(h.save(w, "sheet.kvr"));
        const QImage exported = h.create(w, "before.bmp");
        QCOMPARE(saved.count("\r\n"), 2 + 31); // the section, CARDTYPE and the 31 keys
        // A colour is stored as red + 256 * green + 65536 * blue. For (10, 20, 30) that is 10 +
        // 5120 + 1966080 = 1971210.
        QVERIFY(saved.startsWith("[CARDPROPERTIES]\r\nCARDTYPE=COUNTER\r\n"
                                 "CARDTEXTCOLOR= 1971210\r\nCARDBGCOLOR= 13168890\r\n"
                                 "CARDFONT=DejaVu Serif\r\nCARDFONTSIZE= 3\r\nCARDFONTBOLD= 0\r\n"));
        QVERIFY(saved.contains("\r\nCARDBGPICTURE=" + (picture ? h.path("diagonal.png").toLocal8Bit() : "") +
                               "\r\nCARDTEXT1=R0C0\r\nCARDTEXT2=2\r\n"));
        QVERIFY(saved.endsWith("\r\nCARDTEXT24=24\r\nCARDTEXT25=R4C4\r\n"));

        // Saving and exporting have left their own messages. They are removed so that the check
        // after opening sees just what opening adds.
        h.dialogs.messages.clear();
        frmCounter* again = h.openSave(h.path("sheet.kvr"));
        QVERIFY(again->isVisible());
        QVERIFY(h.dialogs.messages.isEmpty());
        QCOMPARE(again->picTextColor->backColor(), rgb(10, 20, 30));
        QCOMPARE(again->picBackColor->backColor(), rgb(250, 240, 200));
        QCOMPARE(again->txtFont->text(), QString("DejaVu Serif"));
        QCOMPARE(again->cboFontSize->currentIndex(), 3);
        QVERIFY(!again->chkBold->isChecked());
        QCOMPARE(again->txtPicture->text(), picture ? h.path("diagonal.png") : QString());
        for (int i = 0; i < 25; ++i) {
            QCOMPARE(again->txtCounter[i]->text(),
                     i % 3 ? QString::number(i + 1) : QString("R%1C%2").arg(i / 5).arg(i % 5));
            QCOMPARE(again->lblCounter[i]->foreColor(), rgb(10, 20, 30));
            QCOMPARE(again->lblCounter[i]->labelFont().family(), QString("DejaVu Serif"));
            // Without a picture the path is stored empty, and opening it must neither load
            // anything nor show an error.
            QCOMPARE(again->imgCounter[i]->hasPicture(), picture);
        }
        QCOMPARE(h.create(again, "after.bmp"), exported);
        // Saved again, key for key the same file.
        QCOMPARE(readFile(h.save(again, "again.kvr")), saved);
    }

    // Bad values give what the key rules give: a missing or empty key reads as 0 (black, entry 0, not
    // bold), a number too large for its control is skipped, a list position outside the list keeps the list.
    void badFilesOpenWithTheValuesTheRulesGive_data() {
        // The two colour columns are the stored numbers, and counterPixel is what gets painted.
        // They are kept apart because -1 stays -1 in the swatch and is still drawn black.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("textColour");
        QTest::addColumn<int>("backColour");
        QTest::addColumn<QRgb>("counterPixel");
        QTest::addColumn<QString>("font");
        QTest::addColumn<int>("sizeEntry");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pictureMessage");
        const QRgb black = qRgb(0, 0, 0);
        const QRgb white = qRgb(255, 255, 255);
        const QString none; // the font box empty, the counters in the sheet's "ARIAL"
        // An opened card does not start from the look of a new sheet: with no keys the background
        // is 0, so the counters are black, and the text is 8 pt and not bold.
        QTest::newRow("every key missing")
            << Head << 0 << 0 << black << none << 0 << false << QString() << false;
        QTest::newRow("every key empty")
            << everyKey("") << 0 << 0 << black << none << 0 << false << QString() << false;
        QTest::newRow("junk") << everyKey("junk") << 0 << 0 << black << QString("junk") << 0 << false
                              << QString("junk") << true;
        // The number fits neither a colour nor the list, so those controls keep the new sheet's
        // values: white background, entry 6 and bold. As a text or a font name the same characters
        // are taken as they are.
        QTest::newRow("1e308") << everyKey("1e308") << 0 << 0xFFFFFF << white << QString("1e308") << 6 << true
                               << QString("1e308") << true;
        QTest::newRow("-1") << everyKey("-1") << -1 << -1 << black << QString("-1") << 6 << true
                            << QString("-1") << true;
        // Texts and the font name come back cut to 254 characters. The file itself is still small
        // enough to be read.
        QTest::newRow("30,000 characters in every key")
            << everyKey(QByteArray(30000, 'x')) << 0 << 0 << black << QString(254, 'x') << 0 << false
            << QString(254, 'x') << true;
        // Eight keys of 100,000 characters keep the file near 800,000 bytes, so the length of a
        // single value is tested and not the size of the file.
        QTest::newRow("100,000 characters") << keysWith(QByteArray(100000, 'x'), SomeKeys) << 0 << 0 << black
                                            << QString(254, 'x') << 0 << false << QString(254, 'x') << true;
        QTest::newRow("100,000 digits")
            << keysWith(QByteArray(100000, '7'), SomeKeys) << 0 << 0xFFFFFF << white << QString(254, '7') << 6
            << true << QString(254, '7') << true;
        // A file larger than any card file can be is not read: every key is missing.
        QTest::newRow("100,000 characters in every key") << everyKey(QByteArray(100000, 'x')) << 0 << 0
                                                         << black << none << 0 << false << QString() << false;
        // The list has entries 0 to 22, so 99 leaves it at entry 6. The other keys are missing and
        // read as 0, which is why the rest of this row looks like an empty file.
        QTest::newRow("size 99") << Head + "CARDFONTSIZE=99\r\n"
                                 << 0 << 0 << black << none << 6 << false << QString() << false;
        QTest::newRow("size -3") << Head + "CARDFONTSIZE=-3\r\n"
                                 << 0 << 0 << black << none << 6 << false << QString() << false;
        // A fraction is no reason to skip the value: 22.5 gives 22, the last entry.
        QTest::newRow("size 22.5") << Head + "CARDFONTSIZE=22.5\r\n"
                                   << 0 << 0 << black << none << 22 << false << QString() << false;
        QTest::newRow("bold 2 keeps the box") << Head + "CARDFONTBOLD= 2\r\n"
                                              << 0 << 0 << black << none << 0 << true << QString() << false;
        QTest::newRow("texts carry no encoding")
            << Head + "CARDTEXT1=A|B\r\n"
            << 0 << 0 << black << none << 0 << false << QString("A|B") << false;
        // A font that is not installed keeps its name in the box and in the labels, so saving the
        // card on such a machine does not lose it.
        QTest::newRow("unknown font")
            << Head + "CARDFONT=No Such Face\r\nCARDTEXT1=8\r\n"
            << 0 << 0 << black << QString("No Such Face") << 0 << false << QString("8") << false;
    }
    void badFilesOpenWithTheValuesTheRulesGive() {
        Counter h;
        QFETCH(QByteArray, content);
        QFETCH(int, textColour);
        QFETCH(int, backColour);
        QFETCH(QRgb, counterPixel);
        QFETCH(QString, font);
        QFETCH(int, sizeEntry);
        QFETCH(bool, bold);
        QFETCH(QString, text);
        QFETCH(bool, pictureMessage);
        // The bytes are written unchanged, so the editor gets exactly what the row describes.
        writeFile(h.path("bad.kvr"), content);
        frmCounter* w = h.openSave(h.path("bad.kvr"));
        QCOMPARE(w->picTextColor->backColor(), textColour);
        QCOMPARE(w->picBackColor->backColor(), backColour);
        QCOMPARE(w->txtFont->text(), font);
        QCOMPARE(w->cboFontSize->currentIndex(), sizeEntry);
        QCOMPARE(w->chkBold->isChecked(), bold);
        QCOMPARE(w->txtPicture->text(), QString());
        // A picture value that is not empty names no usable file in these rows and gives one
        // message; a missing or empty value gives none.
        QCOMPARE(h.dialogs.messages.size(), pictureMessage ? 1 : 0);
        if (pictureMessage)
            QCOMPARE(h.dialogs.messages[0].text, QString("The picture file for the counters was not found!"));
        const QImage sheet = w->sheetImage();
        for (int i = 0; i < 25; ++i) {
            // The corner of the surface shows the background, as the label's text does not reach
            // it.
            QCOMPARE(w->picCounter[i]->surface().pixel(0, 0), counterPixel);
            QCOMPARE(w->lblCounter[i]->foreColor(), textColour);
            QCOMPARE(w->lblCounter[i]->labelFont().pixelSize(), pointsToPixels(8 + sizeEntry));
            QCOMPARE(w->lblCounter[i]->labelFont().bold(), bold);
            QCOMPARE(w->lblCounter[i]->labelFont().family(), font.isEmpty() ? QString("ARIAL") : font);
            // Not every row stores all the texts, so the file is asked which counters have one.
            // The equals sign keeps CARDTEXT1 from matching CARDTEXT10. For the file that is too
            // large to be read, the expected text is empty anyway.
            const bool stored = content.contains(QStringLiteral("CARDTEXT%1=").arg(i + 1).toLatin1());
            QCOMPARE(w->txtCounter[i]->text(), stored ? text : QString());
            QCOMPARE(w->lblCounter[i]->caption(), stored ? text : QString());
        }
        // Whatever was read, the sheet keeps its lines.
        for (int line : {0, 49, 98, 147, 196, 245})
            QCOMPARE(countColour(sheet, qRgb(0, 0, 0), QRect(line, 0, 1, 246)), 246);
        // And it saves again in the key order of the kind.
        const QByteArray saved = readFile(h.save(w, "resaved.kvr"));
        QCOMPARE(saved.count("\r\n"), 2 + 31); // the section, CARDTYPE and the 31 keys
        // The name goes back as the box holds it. An empty box is saved as an empty value,
        // although the labels are drawn in ARIAL.
        QVERIFY(saved.contains("\r\nCARDFONT=" + font.toLatin1() + "\r\n"));
    }
};

// Supplies main with an application object, which widgets need, and runs the private slots in the
// order they are declared. The memory test counts on that order to come early.
QTEST_MAIN(TestCounter)
#include "tst_counter.moc"
