// The small card back editor: its defaults, the drawing of background, frame and texture, the card file it
// writes and reads, and the upright bitmap it exports.
#include "common/editorharness.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "core/cardfile/cardfile.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/pictures/resources.h"
#include "editors/cardback/frmsmallcardback.h"
#include "shell/frmmenu.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

using namespace kvr;
using namespace testsupport;

namespace {
// Marks the pixels of bitmap 130 that do not belong to the frame. The tests compare it with the
// alpha byte masked off (& 0xFFFFFF), because qRgb sets that byte to 255 while a picture's own
// pixels may carry another value there.
const QRgb KeyColour = qRgb(224, 23, 223);

// The small card back editor in the harness.
struct SmallCardBack : EditorHarness<frmSmallCardBack> {
    SmallCardBack() : EditorHarness(CardKind::SmallCardBack) {}
};
} // namespace

// Each test builds its own harness, drives the editor through its widgets, and then checks
// captions, drawn pixels or the bytes of written files. Answers to dialogs are queued before the
// click that opens the dialog, since the click runs the whole handler. A file dialog with nothing
// queued counts as cancelled. Pixel positions such as (6, 30) on the frame and (1, 1) beside it
// recur through the tests and depend on the shape in bitmap 130.
class TestSmallCardBack : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this after each test and each data row, also when a check failed and the test
    // returned early. Resetting the file operations at the end of the test itself would be skipped
    // in that case, and the failing write would stay installed for the tests that follow.
    void cleanup() {
        closeAllWindows();
        atomicfile::setOperations(nullptr);
    }

    // A save or an export that cannot be written completely says so with the system's reason, and the old
    // file stays as it was.
    void aFailedSaveOrExportIsNeverReportedDone() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        const QByteArray oldCard = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=OLD\r\n";
        writeFile(h.path("full.kvr"), oldCard);
        writeFile(h.path("full.bmp"), "old bitmap");
        // Static because setOperations takes a pointer that is still in use until cleanup resets
        // it, which is after this function has returned. The write replacement fails the way POSIX
        // write does, with errno set and -1 returned. The fsync and close entries stay those of
        // the system, so a file that was really opened is also really closed.
        static const atomicfile::Operations diskFull{[](int, const void*, size_t) -> ssize_t {
                                                         errno = ENOSPC;
                                                         return -1;
                                                     },
                                                     atomicfile::systemOperations().fsync,
                                                     atomicfile::systemOperations().close};
        atomicfile::setOperations(&diskFull);
        h.save(w, "full.kvr");
        h.create(w, "full.bmp");
        // Exactly two messages: one for the save and one for the export. A success message after a
        // failed write would make it three or more.
        QCOMPARE(h.dialogs.messages.size(), 2);
        for (const MessageRecord& m : h.dialogs.messages) {
            QCOMPARE(m.title, QString("ERROR"));
            // strerror gives bytes in the local encoding, hence fromLocal8Bit before the search.
            QVERIFY2(m.text.contains(QString::fromLocal8Bit(strerror(ENOSPC))), qPrintable(m.text));
        }
        QVERIFY(h.dialogs.messages[0].text.contains(h.path("full.kvr")));
        QVERIFY(h.dialogs.messages[1].text.contains(h.path("full.bmp")));
        // The whole old content is compared, so a file cut to nothing before the write failed
        // would be noticed as well.
        QCOMPARE(readFile(h.path("full.kvr")), oldCard);
        QCOMPARE(readFile(h.path("full.bmp")), QByteArray("old bitmap"));
    }

    // A title beyond Windows-1252 (it came in from a UTF-8 file) is saved without losing a character.
    void aTitleBeyondWindows1252SurvivesASave() {
        SmallCardBack h;
        // Of these characters only the euro sign exists in Windows-1252; the others have no byte
        // there. A save in that code page would have to replace or drop them, so the title comes
        // back equal only if the file is written in an encoding that holds them.
        const QString title = QString::fromUtf8("\u65E5\u672C \u010C\u0151 \u2713 \u20AC");
        // The three bytes EF BB BF in front mark the file as UTF-8. The escape \xBF ends at the
        // "[" because that is no hex digit; a letter from A to F in its place would be taken into
        // the escape.
        writeFile(h.path("utf8.kvr"), "\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=" +
                                          title.toUtf8() + "\r\n");
        frmSmallCardBack* w = h.open(h.path("utf8.kvr"));
        QVERIFY(w);
        QCOMPARE(w->txtTitle->text(), title);
        h.save(w, "utf8-saved.kvr");
        QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been saved!"));
        frmSmallCardBack* r = h.open(h.path("utf8-saved.kvr"));
        QVERIFY(r);
        QCOMPARE(r->txtTitle->text(), title);
    }

    void newCardSavedAtOnceGivesTheExampleFile() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        QCOMPARE(w->lblTitle->caption(), QString("CARDBACK"));
        // At 96 dots per inch 14 pt are 14 * 96 / 72 = 18.67 pixels, rounded to 19.
        QCOMPARE(w->lblTitle->labelFont().pixelSize(), 19); // 14 pt
        QVERIFY(w->lblTitle->labelFont().bold());
        QCOMPARE(w->picCreate->size(), QSize(150, 254));

        h.save(w, "new.kvr");
        // Numbers that are not negative have a blank where a minus sign would stand. CARDFONTSIZE
        // holds the position in the size list and not the points: position 6 is 14 pt. Colours
        // have red in the lowest byte, and 16777215 is 0xFFFFFF, white.
        const QByteArray expected = "[CARDPROPERTIES]\r\n"
                                    "CARDTYPE=SMALLCARDBACK\r\n"
                                    "CARDTITLE=CARDBACK\r\n"
                                    "CARDFONT=ARIAL\r\n"
                                    "CARDFONTSIZE= 6\r\n"
                                    "CARDFONTBOLD= 1\r\n"
                                    "CARDPICTURE=\r\n"
                                    "CARDBORDER= 0\r\n"
                                    "CARDLINES= 0\r\n"
                                    "CARDTEXTCOLOR= 0\r\n"
                                    "CARDBGCOLOR= 16777215\r\n"
                                    "CARDBORDERCOLOR= 0\r\n";
        QCOMPARE(readFile(h.path("new.kvr")), expected);
        QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
        QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.kvr"));
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].text, QString("Your card has been saved!"));
        QCOMPARE(h.dialogs.messages[0].icon, MsgIcon::Information);
    }

    void clickingIntoTheTitleSelectsItWhole() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        w->activateWindow();
        // The line break counts as one character in a text cursor's selection, so the whole title
        // is 3 + 1 + 3 = 7 characters, although the string set here has 8.
        w->txtTitle->setText("ONE\r\nTWO");
        // The click goes to the viewport, the child widget that receives a text box's mouse
        // events. A plain click would leave just a caret at that point, so the selection has to
        // outlast the mouse handling; the QTRY checks below give the event loop time for it.
        QTest::mouseClick(w->txtTitle->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(w->txtTitle->hasFocus());
        QTRY_COMPARE(w->txtTitle->textCursor().selectedText().size(), 7);
    }

    void frameAndBackgroundColours() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        const QImage frame = resources::bitmap(130);
        // A deep copy, so that the drawing which follows cannot change the reference picture.
        const QImage before = w->picCardBack->surface().copy();

        h.dialogs.queueColour(rgb(255, 0, 0));
        QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
        const QImage after = w->picCardBack->surface();
        // Runs over the whole frame bitmap, laid at the surface's top left corner. A pixel that is
        // not in the key colour must have turned red, and a pixel in the key colour must still
        // show what it showed before. This finds both gaps in the recoloured frame and paint that
        // ran beyond it.
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const bool onFrame = (frame.pixel(x, y) & 0xFFFFFF) != (KeyColour & 0xFFFFFF);
                QCOMPARE(after.pixel(x, y) & 0xFFFFFF, onFrame ? 0xFF0000u : before.pixel(x, y) & 0xFFFFFF);
            }
        QCOMPARE(w->picBorderColor->backColor(), rgb(255, 0, 0));

        h.dialogs.queueColour(rgb(0, 128, 0));
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        const QImage filled = w->picCardBack->surface();
        QCOMPARE(filled.pixel(1, 1) & 0xFFFFFF, 0x008000u);    // outside the frame
        QCOMPARE(filled.pixel(117, 66) & 0xFFFFFF, 0x008000u); // inside it
        QCOMPARE(filled.pixel(32, 6) & 0xFFFFFF, 0x008000u);   // in a gap between two pieces
        QCOMPARE(filled.pixel(6, 30) & 0xFFFFFF, 0xFF0000u);   // the frame keeps its colour

        // The key colour as frame colour leaves the frame as it was drawn before.
        h.dialogs.queueColour(fromRgb(KeyColour));
        QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
        QCOMPARE(w->picCardBack->surface(), filled);
    }

    void textureIsTiledFromTheTopLeftAndAColourEmptiesThePath() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        // Tiles of 100 by 50 start at x = 0, 100, 200 and y = 0, 50, 100. The column x = 210
        // checked below is therefore column 10 of the third tile, and its blue rows are y = 0, 50
        // and 100. A stretched or centred texture would put the blue elsewhere.
        QImage tile(100, 50, QImage::Format_RGB32);
        tile.fill(Qt::white);
        for (int x = 0; x < 100; ++x)
            tile.setPixel(x, 0, qRgb(0, 0, 200)); // a blue top row in each tile
        tile.save(h.path("tile.bmp"));
        // The blanks around the path stand for a sloppy dialog result; the path box must show the
        // path without them.
        h.dialogs.queueFile("  " + h.path("tile.bmp") + " ");
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        QCOMPARE(w->txtPicture->text(), h.path("tile.bmp"));
        const QImage s = w->picCardBack->surface();
        for (int y : {0, 50, 100})
            QCOMPARE(s.pixel(210, y) & 0xFFFFFF, 0x0000C8u); // third column of tiles, cut at the right
        QCOMPARE(s.pixel(210, 1) & 0xFFFFFF, 0xFFFFFFu);
        // The loaded picture is let go once it has been tiled onto the card, so the surface is
        // what holds the texture from then on.
        QVERIFY(!w->picTexture->hasPicture());

        // A card has either a texture or a background colour. Choosing a colour therefore empties
        // the path, and a later save does not name the texture.
        h.dialogs.queueColour(colours::Black);
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        QCOMPARE(w->txtPicture->text(), QString());
    }

    // A texture larger than the card area shows only its top-left part, and that part is all the editor
    // keeps of it, whether chosen or opened from a card file.
    void aLargeTextureKeepsOnlyWhatTheCardShows() {
        SmallCardBack h;
        QImage photo(1200, 900, QImage::Format_RGB32);
        // Each pixel's colour tells its place: (180, 100) is coloured (180, 100, 90). A texture
        // that was scaled or shifted would show another colour at the points checked below. PNG is
        // used for the file because it keeps the pixels exactly.
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb(x & 255, y & 255, 90));
        QVERIFY(photo.save(h.path("photo.png")));
        const QSize card = frmSmallCardBack::smallLayout().cardArea;
        // A failed QVERIFY in here leaves the lambda and not the test. The failure is still
        // recorded, but the lines after the call run on. The points must lie where the frame does
        // not cover the background.
        auto check = [&](frmSmallCardBack* w) {
            QVERIFY(!w->picTexture->hasPicture());
            QVERIFY(w->picTexture->width() <= card.width() && w->picTexture->height() <= card.height());
            const QImage s = w->picCardBack->surface();
            for (const QPoint at : {QPoint(50, 40), QPoint(180, 100), QPoint(200, 70)})
                QCOMPARE(s.pixel(at) & 0xFFFFFF, photo.pixel(at) & 0xFFFFFF);
        };
        frmSmallCardBack* chosen = h.fresh();
        h.dialogs.queueFile(h.path("photo.png"));
        QTest::mouseClick(chosen->cmdPicture, Qt::LeftButton);
        check(chosen);
        // Opening a card file loads the texture by itself, without the click on the picture
        // button, so the same limits are checked for this way too.
        check(h.open(h.cardFile("photo.kvr", {{"CARDPROPERTIES/CARDPICTURE", h.path("photo.png")}})));
    }

    // The names of the last two rows end in .bmp, so the content has to decide whether the file is
    // a picture.
    void pictureThatCannotBeOpenedChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QString("missing.bmp");
        QTest::newRow("folder") << QString("folder");
        QTest::newRow("not a picture") << QString("text.bmp");
        QTest::newRow("empty file") << QString("empty.bmp");
    }
    // The path and the drawing must be as they were before the click, with one message as the sole
    // effect. The missing file is not created; the other three paths exist, so a plain check for
    // existence would not be enough.
    void pictureThatCannotBeOpenedChangesNothing() {
        SmallCardBack h;
        QFETCH(QString, name);
        QDir(h.folder()).mkpath("folder");
        writeFile(h.path("text.bmp"), "this is no picture");
        writeFile(h.path("empty.bmp"), "");
        frmSmallCardBack* w = h.fresh();
        const QImage before = w->picCardBack->surface().copy();
        h.dialogs.queueFile(h.path(name));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        QCOMPARE(w->txtPicture->text(), QString());
        QCOMPARE(w->picCardBack->surface(), before);
        QCOMPARE(h.dialogs.messages.size(), 1);
        QVERIFY(h.dialogs.messages[0].text.contains("not a picture"));
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
    }

    // The first question is answered No and nothing may change; the second is answered Yes. The
    // size list and the cut box are moved away from their starting values first, because a Clear
    // that reset them would otherwise go unnoticed.
    void clearAsksFirstAndKeepsFontSizeCutAndPicture() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        writePicture(h.path("p.bmp"), QSize(20, 20), Qt::yellow);
        h.dialogs.queueFile(h.path("p.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        w->cboFontSize->setCurrentIndex(10);
        w->chkCut->setChecked(true);
        w->chkBold->setChecked(false);
        w->chkBorder->setChecked(true);

        h.clear(w, MsgResult::No);
        QCOMPARE(h.dialogs.messages.last().text, QString("Are you sure that you want to clear this card?"));
        QCOMPARE(h.dialogs.messages.last().buttons, MsgButtons::YesNo);
        QCOMPARE(h.dialogs.messages.last().icon, MsgIcon::Question);
        QCOMPARE(w->lblTitle->caption(), QString("CARDBACK"));
        QVERIFY(w->chkBorder->isChecked());

        h.clear(w, MsgResult::Yes);
        // The cleared title has a blank in it, unlike the "CARDBACK" of a fresh editor.
        QCOMPARE(w->lblTitle->caption(), QString("CARD BACK"));
        QVERIFY(w->chkBold->isChecked());
        QVERIFY(!w->chkBorder->isChecked());
        QVERIFY(w->shpBorder->isHidden());
        QCOMPARE(w->cboFontSize->currentIndex(), 10);
        QVERIFY(w->chkCut->isChecked());
        QCOMPARE(w->txtPicture->text(), h.path("p.bmp"));
        QCOMPARE(w->picCardBack->surface().pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu); // the texture is gone
        QCOMPARE(w->picCardBack->surface().pixel(6, 30) & 0xFFFFFF, 0u);
    }

    // Whatever colour the frame was given before, even the key colour that draws no frame, "[CLEAR]" gives
    // the built-in frame in black on white.
    void clearGivesTheBlackFrameAfterTheKeyColour_data() {
        QTest::addColumn<int>("frameColour");
        QTest::newRow("key colour") << fromRgb(KeyColour);
        QTest::newRow("red") << rgb(255, 0, 0);
    }
    void clearGivesTheBlackFrameAfterTheKeyColour() {
        SmallCardBack h;
        QFETCH(int, frameColour);
        frmSmallCardBack* w = h.fresh();
        h.dialogs.queueColour(frameColour);
        QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
        // The blue background makes the white expected below the work of Clear, as a fresh card is
        // white already.
        h.dialogs.queueColour(rgb(0, 0, 200));
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        h.clear(w, MsgResult::Yes);

        QCOMPARE(w->picBorderColor->backColor(), colours::Black);
        // The expected picture comes from the built-in bitmap and not from the card drawn earlier.
        // With the key colour chosen, the card had no newly coloured frame to compare with.
        const QImage frame = resources::bitmap(130);
        const QImage card = w->picCardBack->surface();
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const bool onFrame = (frame.pixel(x, y) & 0xFFFFFF) != (KeyColour & 0xFFFFFF);
                QCOMPARE(card.pixel(x, y) & 0xFFFFFF, onFrame ? 0u : 0xFFFFFFu);
            }
        // And the frame colour chosen next starts from it.
        h.dialogs.queueColour(rgb(0, 128, 0));
        QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
        QCOMPARE(w->picCardBack->surface().pixel(6, 30) & 0xFFFFFF, 0x008000u);
    }

    void saveThenOpenGivesBackTheDesign_data() {
        QTest::addColumn<bool>("texture");
        QTest::addColumn<int>("fontSize");
        QTest::newRow("texture, 11 pt") << true << 3;
        // The size list keeps its index on opening, so the font alone lays the title out; the background
        // colour filled on opening reaches every part of the card area, as the colour button's does.
        QTest::newRow("background colour, 14 pt") << false << 6;
    }
    // The design is built through the widgets, saved and exported, and the editor closed. The file
    // is then opened in a new window, where the widgets, the exported pixels and a second save are
    // compared with the first. The pixel comparison covers what the widget checks do not look at,
    // such as the place of the title.
    void saveThenOpenGivesBackTheDesign() {
        SmallCardBack h;
        QFETCH(bool, texture);
        QFETCH(int, fontSize);
        frmSmallCardBack* w = h.fresh();
        if (texture) {
            writePicture(h.path("bg.png"), QSize(30, 40), QColor(10, 200, 30), "png");
            h.dialogs.queueFile(h.path("bg.png"));
            QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
        } else {
            h.dialogs.queueColour(rgb(0, 90, 200));
            QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        }
        h.dialogs.queueFont("DejaVu Serif");
        QTest::mouseClick(w->cmdFont, Qt::LeftButton);
        w->txtTitle->setText("FIRST\r\nSECOND & THIRD");
        w->cboFontSize->setCurrentIndex(fontSize);
        w->chkBold->setChecked(false);
        w->chkBorder->setChecked(true);
        w->chkCut->setChecked(true);
        h.dialogs.queueColour(rgb(200, 0, 0));
        QTest::mouseClick(w->cmdTextColor, Qt::LeftButton);
        h.dialogs.queueColour(rgb(0, 0, 90));
        QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);

        h.save(w, "design.kvr");
        const QByteArray saved = readFile(h.path("design.kvr"));
        // The title's line break is stored as "|", since a value in the card file takes one line.
        // The "&" is stored as it is.
        QVERIFY(saved.contains("CARDTITLE=FIRST|SECOND & THIRD\r\n"));
        QVERIFY(saved.contains("CARDFONT=DejaVu Serif\r\n"));
        QVERIFY(saved.contains("CARDTEXTCOLOR= 200\r\n"));
        // Blue is the third byte: 90 * 65536 = 5898240.
        QVERIFY(saved.contains("CARDBORDERCOLOR= 5898240\r\n"));
        const QImage exported = h.create(w, "before.bmp");

        closeWindow(w);
        QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isVisible());
        // Dropping the message of the first save leaves only what opening the file reports, which
        // must be nothing.
        h.dialogs.messages.clear();
        QVERIFY(OpenCardFile(h.path("design.kvr")));
        w = windows().window<frmSmallCardBack>(CardKind::SmallCardBack);
        QVERIFY(w->isVisible());
        QVERIFY(!windows().existing<frmMenu>(WindowId::Menu)->isVisible());
        QCOMPARE(w->txtTitle->text(), QString("FIRST\r\nSECOND & THIRD"));
        QCOMPARE(w->txtFont->text(), QString("DejaVu Serif"));
        QCOMPARE(w->lblTitle->labelFont().family(), QString("DejaVu Serif"));
        QCOMPARE(w->cboFontSize->currentIndex(), fontSize);
        QVERIFY(!w->chkBold->isChecked());
        QVERIFY(w->chkBorder->isChecked());
        QVERIFY(w->chkCut->isChecked());
        QCOMPARE(w->picTextColor->backColor(), rgb(200, 0, 0));
        QCOMPARE(w->lblTitle->foreColor(), rgb(200, 0, 0));
        QCOMPARE(w->picBorderColor->backColor(), rgb(0, 0, 90));
        QCOMPARE(w->txtPicture->text(), texture ? h.path("bg.png") : QString());
        // The texture row never chose a background colour, so its colour is still the white of a
        // fresh card.
        QCOMPARE(w->picBackColor->backColor(), texture ? colours::White : rgb(0, 90, 200));
        QVERIFY(h.dialogs.messages.isEmpty());
        QCOMPARE(h.create(w, "after.bmp"), exported);

        // Saving the same design again gives the same file.
        h.save(w, "again.kvr");
        QCOMPARE(readFile(h.path("again.kvr")), saved);
    }

    void longTitleComesBackCut() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        const QString title(300, QChar('W'));
        w->txtTitle->setText(title);
        h.save(w, "long.kvr");
        // The length limit applies to reading: the file holds the title's 300 characters, and the
        // editor takes the first 254 of them on opening.
        QVERIFY(readFile(h.path("long.kvr")).contains(title.toLatin1()));
        frmSmallCardBack* r = h.open(h.path("long.kvr"));
        QVERIFY(r);
        QCOMPARE(r->txtTitle->text(), title.left(254));
    }

    void badFilesOpenWithTheValuesTheRulesGive_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("fontSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("textColour");
        QTest::addColumn<int>("backColour");
        // Later rows add lines to this head. Keys they leave out follow the rule for missing keys,
        // which differs from a fresh editor: size position 0 instead of 6, bold off instead of on,
        // background black instead of white.
        const QByteArray head = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\n";
        // An empty value reads as a missing key: size index 0, unchecked, black.
        QTest::newRow("only the type") << head << QString() << 0 << false << 0 << 0;
        // Text that is no number counts as 0, which is a valid list position. A number outside the
        // list, as in the next two rows, leaves the list at the fresh editor's position 6.
        QTest::newRow("size abc") << head + "CARDFONTSIZE=abc\r\n" << QString() << 0 << false << 0 << 0;
        QTest::newRow("size blank 99 leaves the list") << head + "CARDFONTSIZE= 99\r\n"
                                                       << QString() << 6 << false << 0 << 0;
        QTest::newRow("size -3 leaves the list") << head + "CARDFONTSIZE=-3\r\n"
                                                 << QString() << 6 << false << 0 << 0;
        // Halves go to the even neighbour: 2.5 gives 2, not 3.
        QTest::newRow("size 2.5 rounds to even") << head + "CARDFONTSIZE=2.5\r\n"
                                                 << QString() << 2 << false << 0 << 0;
        // Bold knows 0 and 1. With 2 the box stays as a fresh editor has it, checked, while a
        // missing key unchecks it.
        QTest::newRow("bold 2 leaves the box") << head + "CARDFONTBOLD= 2\r\n"
                                               << QString() << 0 << true << 0 << 0;
        QTest::newRow("hex colour") << head + "CARDTEXTCOLOR=&HFF\r\n" << QString() << 0 << false << 255 << 0;
        QTest::newRow("colour -1") << head + "CARDTEXTCOLOR=-1\r\n" << QString() << 0 << false << -1 << 0;
        // 99999999999 is larger than 2147483647, the largest 32-bit value. Both colours keep the
        // fresh editor's values, hence the white background here where the other rows have black.
        QTest::newRow("colour out of range is skipped")
            << head + "CARDTEXTCOLOR=99999999999\r\nCARDBGCOLOR=99999999999\r\n"
            << QString() << 0 << false << 0 << 0xFFFFFF;
        // The blanks outside the quotes and the quotes themselves go, the blanks inside them stay.
        QTest::newRow("quotes and blanks") << head + "CARDTITLE= \" A B \" \r\n"
                                           << QString(" A B ") << 0 << false << 0 << 0;
        QTest::newRow("letter case of keys")
            << QByteArray(
                   "[cardproperties]\r\ncardtype=SMALLCARDBACK\r\ncardtitle=lower\r\ncardfontsize= 4\r\n")
            << QString("lower") << 4 << false << 0 << 0;
        // The second section of the same name is passed over as a whole. Its CARDFONTSIZE has no
        // effect, though the first section has no such key, and the size stays at position 0.
        QTest::newRow("duplicates: the first wins")
            << head + "CARDTITLE=one\r\nCARDTITLE=two\r\n[CARDPROPERTIES]\r\nCARDFONTSIZE= 9\r\n"
            << QString("one") << 0 << false << 0 << 0;
        QTest::newRow("LF line ends")
            << QByteArray("[CARDPROPERTIES]\nCARDTYPE=SMALLCARDBACK\nCARDTITLE=lf\nCARDFONTBOLD= 1\n")
            << QString("lf") << 0 << true << 0 << 0;
        // The over-long line is cut for the title but read to its end, so the size on the next
        // line still arrives.
        QTest::newRow("a very long line")
            << head + "CARDTITLE=" + QByteArray(100000, 'x') + "\r\nCARDFONTSIZE= 5\r\n"
            << QString(254, 'x') << 5 << false << 0 << 0;
    }
    void badFilesOpenWithTheValuesTheRulesGive() {
        SmallCardBack h;
        QFETCH(QByteArray, content);
        QFETCH(QString, title);
        QFETCH(int, fontSize);
        QFETCH(bool, bold);
        QFETCH(int, textColour);
        QFETCH(int, backColour);
        writeFile(h.path("bad.kvr"), content);
        frmSmallCardBack* w = h.open(h.path("bad.kvr"));
        QVERIFY(w);
        QCOMPARE(w->txtTitle->text(), title);
        QCOMPARE(w->cboFontSize->currentIndex(), fontSize);
        QCOMPARE(w->chkBold->isChecked(), bold);
        QCOMPARE(w->picTextColor->backColor(), textColour);
        QCOMPARE(w->picBackColor->backColor(), backColour);
        // Bad values are replaced without a message.
        QVERIFY(h.dialogs.messages.isEmpty());
    }

    void filesThatAreNotCardBacksOpenNothing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // The length is given because the content has zero bytes; without it the array would end
        // at the first one and be empty like the row above.
        QTest::newRow("binary") << QByteArray("\x00\xff\x1a[\x80\x00=\r\r\n\x01", 11);
        // The right key and value do not count outside a section.
        QTest::newRow("no sections") << QByteArray("CARDTYPE=SMALLCARDBACK\r\n");
        QTest::newRow("other letter case of the value")
            << QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=smallcardback\r\n");
    }
    void filesThatAreNotCardBacksOpenNothing() {
        SmallCardBack h;
        QFETCH(QByteArray, content);
        writeFile(h.path("none.kvr"), content);
        // Opening reports the failure by returning no editor, and no editor window is left behind.
        QVERIFY(!h.open(h.path("none.kvr")));
        QVERIFY(!h.editor());
        QCOMPARE(h.dialogs.messages.size(), 1);
        QVERIFY(h.dialogs.messages[0].text.contains(h.path("none.kvr")));
    }

    void backgroundPictureThatCannotBeLoadedOnOpen_data() {
        QTest::addColumn<QString>("picture");
        QTest::newRow("missing") << QString("nothing-here.bmp");
        QTest::newRow("folder") << QString("afolder");
        QTest::newRow("not a picture") << QString("words.bmp");
    }
    void backgroundPictureThatCannotBeLoadedOnOpen() {
        SmallCardBack h;
        QFETCH(QString, picture);
        QDir(h.folder()).mkpath("afolder");
        writeFile(h.path("words.bmp"), "words");
        // 255 is pure red, as red is the lowest byte. The background colour and the cut box stand
        // after the picture in the file, so the checks below also show that reading goes on after
        // the message.
        writeFile(h.path("pic.kvr"),
                  "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=T\r\nCARDPICTURE=" +
                      h.path(picture).toLocal8Bit() + "\r\nCARDBGCOLOR= 255\r\nCARDLINES= 1\r\n");
        frmSmallCardBack* w = h.open(h.path("pic.kvr"));
        QVERIFY(w);
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].text, QString("The picture file for this card was not found!"));
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        QCOMPARE(h.dialogs.messages[0].buttons, MsgButtons::Ok);
        QCOMPARE(h.dialogs.messages[0].icon, MsgIcon::None);
        QCOMPARE(w->txtPicture->text(), QString());
        QCOMPARE(w->txtTitle->text(), QString("T"));
        QVERIFY(w->chkCut->isChecked());
        QCOMPARE(w->picCardBack->surface().pixel(1, 1) & 0xFFFFFF, 0xFF0000u); // red background applied
    }

    void exportIsTheUprightPreview() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        h.dialogs.queueColour(rgb(255, 255, 0));
        QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
        w->chkBorder->setChecked(true);
        // The export leaves the outline out, so it is hidden while the reference is taken. It is
        // shown again before the export, which then has to hide it by itself.
        w->Shape1->hide();
        const QImage preview = grabWidget(w->picBorder);
        w->Shape1->show();

        const QImage plain = h.create(w, "plain.bmp");
        QCOMPARE(plain.size(), QSize(150, 254));
        QCOMPARE(countColour(plain, 0x808080), 0);
        QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been created!"));
        QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
        QCOMPARE(h.dialogs.fileDialogs.last().filterPattern, QString("*.bmp"));
        QVERIFY(w->Shape1->isVisible());
        QVERIFY(w->picStatusBack->isHidden());
        // A quarter turn clockwise: the first column is the bottom row of the preview, the top row its left
        // edge; the grey outline is not in it.
        for (int x = 0; x < 254; ++x) {
            // Turning the 254 by 150 preview moves its pixel (x, y) to (149 - y, x): row 149
            // becomes column 0 and row 75 becomes column 74.
            QCOMPARE(plain.pixel(0, x) & 0xFFFFFF, preview.pixel(x, 149) & 0xFFFFFF);
            QCOMPARE(plain.pixel(149 - 75, x) & 0xFFFFFF, preview.pixel(x, 75) & 0xFFFFFF);
        }

        w->chkCut->setChecked(true);
        // The cut lines add one pixel on each side: 150 + 2 and 254 + 2. The corners belong to a
        // row and to a column, so each count below is the full length of its edge.
        QCOMPARE(w->picCreate->size(), QSize(152, 256));
        const QImage cut = h.create(w, "cut.bmp");
        QCOMPARE(cut.size(), QSize(152, 256));
        QCOMPARE(countColour(cut, 0x808080, QRect(0, 0, 152, 1)), 152);
        QCOMPARE(countColour(cut, 0x808080, QRect(0, 255, 152, 1)), 152);
        QCOMPARE(countColour(cut, 0x808080, QRect(0, 0, 1, 256)), 256);
        QCOMPARE(countColour(cut, 0x808080, QRect(151, 0, 1, 256)), 256);
        QCOMPARE(cut.copy(1, 1, 150, 254), plain);

        // A cancelled dialog writes nothing, says nothing and shows the outline again.
        const int messages = h.dialogs.messages.size();
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(h.dialogs.messages.size(), messages);
        QVERIFY(w->Shape1->isVisible());
    }

    void failuresToWriteAreReportedNotCelebrated() {
        SmallCardBack h;
        frmSmallCardBack* w = h.fresh();
        // A folder of that name stands where the card file should go, so the file cannot be put in
        // place. For the export below, the folder to write into does not exist.
        QDir(h.folder()).mkpath("taken.kvr");
        h.save(w, "taken.kvr");
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(h.path("taken.kvr"))));
        QVERIFY(QFileInfo(h.path("taken.kvr")).isDir());

        h.create(w, "missing-folder/card.bmp");
        QCOMPARE(h.dialogs.messages.size(), 2);
        QCOMPARE(h.dialogs.messages[1].title, QString("ERROR"));
        QVERIFY(h.dialogs.messages[1].text.contains("card.bmp"));
        // The outline must come back on the failing path as well, not only after a finished
        // export.
        QVERIFY(w->Shape1->isVisible());
        QCOMPARE(w->lblTitle->caption(), QString("CARDBACK"));
    }
};

// Creates the application object the widgets need and runs the test slots. The generated file
// below is included at the end because Q_OBJECT stands in a source file, and its code needs the
// class definition above it.
QTEST_MAIN(TestSmallCardBack)
#include "tst_smallcardback.moc"
