// A face drawn from a card's values (core/faces) at print resolution is what the editor that opened the card
// draws for print: each golden case, opened in its editor, drawn at 300 dots to the inch from the editor's
// face (its values and the pictures it holds) and from the face of the card file, the same dots.
#include "common/editorharness.h"
#include "common/oddcards.h"

#include "print/printcommands.h"

#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/picturepaths.h"
#include "core/common/testfiles.h"
#include "core/faces/cardface.h"
#include "core/faces/facepainter.h"
#include "core/platform/pictures/picturefile.h"
#include "shell/editorwindow.h"

#include <QDir>
#include <QTextStream>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

// Three of the tests work alike: they put a card file in the driver's folder, draw the face of the
// editor that opened it, draw the same file again without the editor (from its values, or through
// the command line) and compare the two. Sizes are compared first, then the dots. The last test
// opens no editor and checks an exported sheet on its own.
class TestFacesInPrint : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every data row, so an editor opened by one row is gone before the
    // next row opens its own.
    void cleanup() { closeAllWindows(); }

    // QFINDTESTDATA gives an empty string when the folder is not found, so the root is checked
    // before any case is looked for under it.
    void atPrintResolution_data() {
        QTest::addColumn<QString>("source");
        const QString root = QFINDTESTDATA("../data");
        QVERIFY2(!root.isEmpty(), "tests/data not found");
        for (const QString& source : goldenCases(root, GoldenKinds)) {
            // A case is a folder inside the folder of its kind: for "data/counter/designed" the
            // path without its last part ends in "counter", and the row is called
            // "counter/designed".
            const QString kind = QFileInfo(QFileInfo(source).path()).fileName();
            QTest::newRow(qPrintable(kind + "/" + QFileInfo(source).fileName())) << source;
        }
    }
    void atPrintResolution() {
        QFETCH(QString, source);
        // The kind is read from the folder's name again, in capitals as the card types are written
        // ("counter" becomes "COUNTER"). A folder that names no kind stops the row at the next
        // line, before the value is used.
        const auto kind = cardKindFromType(QFileInfo(QFileInfo(source).path()).fileName().toUpper());
        QVERIFY(kind);
        EditorDriver h(*kind);
        copyGoldenCase(source, h.folder());
        EditorWindow* editor = h.openEditor(h.path("card.kvr"));
        QVERIFY(editor);
        const QImage drawnByEditor = facepainter::faceAtDpi(editor->face(), 300);

        // The pictures and the values are read from the same copied folder the editor opened its
        // card from, so both drawings start from the same files.
        const FaceResources pictures = picturesOfCardIn(h.folder());
        const CardValues values = readCardValues(CardFileReader(h.path("card.kvr")), *kind);
        // When no face can be made from the values, an empty one is drawn in its place, and the
        // comparisons below decide the row.
        const QImage drawnFromFace = facepainter::faceAtDpi(cardFace(values, pictures).value_or(Face()), 300);
        QCOMPARE(drawnFromFace.size(), drawnByEditor.size());
        // The images are compared by hand and not with QCOMPARE so that both can be kept in the
        // temporary folder. They have to be saved before QFAIL, which leaves the function.
        if (drawnFromFace != drawnByEditor) {
            drawnFromFace.save(QDir::temp().filePath(QFileInfo(source).fileName() + "-face300.png"));
            drawnByEditor.save(QDir::temp().filePath(QFileInfo(source).fileName() + "-editor300.png"));
            QFAIL("the face differs from the editor's drawing for print");
        }
    }

    // Designs the golden cases do not show, each written as a card file and opened in its editor: the face
    // drawn from the file's values gives the bitmap "[CREATE]" composes from the editor.
    void designsBeyondTheGoldenCases_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<CardFileKeys>("keys");
        // Numbers are written with a leading space where they are not negative, and the minus sign
        // takes that place otherwise: " 23" but "-37". "@PICTURE@" stands for a path that is known
        // only once the test has its folder.
        const QString c = QStringLiteral("CARDPROPERTIES/"), p = QStringLiteral("PICTUREPROPERTIES/");
        QTest::newRow("character named as a new one")
            << "CHARACTER" << CardFileKeys{{c + "CARDNAME", "NEW CHARACTER"}, {p + "RESIZE", " 1500"}};
        QTest::newRow("character, the bar beyond its limit, a user front")
            << "CHARACTER"
            << CardFileKeys{{c + "CARDFRONT", "@PICTURE@"},
                            {c + "CARDPICTURE", "@PICTURE@"},
                            {p + "RESIZE", " 9000"},
                            {p + "SIZETOFIT", "True"},
                            {p + "BORDER", "True"}};
        QTest::newRow("adventure, bold text and the bar beyond its limit")
            << "ADVENTURE"
            << CardFileKeys{{c + "CARDBOLDTEXT", "BOLD"},
                            {c + "CARDDETAILS", "Below the bar."},
                            {c + "CARDPICTURE", "@PICTURE@"},
                            {p + "RESIZE", " 3600"},
                            {p + "LEFT", " 22"},
                            {p + "TOP", " 7.5"}};
        QTest::newRow("adventure, a listed type that sets the number, the card's own number")
            << "ADVENTURE" << CardFileKeys{{c + "CARDTYPELR", "FOLLOWER"}, {c + "CARDNUMBER", "9"}};
        QTest::newRow("adventure, a shipping hazard with a number")
            << "ADVENTURE" << CardFileKeys{{c + "CARDTYPELR", "SHIPPING HAZARD"}, {c + "CARDNUMBER", "4"}};
        QTest::newRow("alternate ending, a picture over the frame's border")
            << "ALTERNATEENDING"
            << CardFileKeys{{c + "CARDPICTURE", "@PICTURE@"},
                            {p + "LEFT", "-20"},
                            {p + "TOP", "-7"},
                            {c + "CARDBACK", " 1"}};
        QTest::newRow("counter, a text too wide in a large font")
            << "COUNTER"
            << CardFileKeys{{c + "CARDFONTSIZE", " 22"},
                            {c + "CARDTEXT1", "WIDE TEXT"},
                            {c + "CARDTEXT2", "W"},
                            {c + "CARDFONTBOLD", " 0"}};
        QTest::newRow("playing piece, its picture between whole pixels")
            << "PLAYINGPIECE"
            << CardFileKeys{{c + "CARDPICTURE", "@PICTURE@"},
                            {p + "LEFT", " 23"},
                            {p + "TOP", "-37"},
                            {c + "CARDBOTHSIDES", " 0"}};
        QTest::newRow("small card back, a title not bold") << "SMALLCARDBACK"
                                                           << CardFileKeys{{c + "CARDTITLE", "ONE|TWO|THREE"},
                                                                           {c + "CARDFONTSIZE", " 12"},
                                                                           {c + "CARDFONTBOLD", " 0"},
                                                                           {c + "CARDBORDER", " 1"}};
    }
    void designsBeyondTheGoldenCases() {
        QFETCH(QString, kind);
        QFETCH(CardFileKeys, keys);
        // The rows give the type in capitals already, so it needs no conversion here.
        const auto cardKind = cardKindFromType(kind);
        QVERIFY(cardKind);
        EditorDriver h(*cardKind);
        const QString picture =
            writeTwoColourPicture(h.path("picture.bmp"), QSize(60, 40), Qt::red, Qt::blue);
        // The placeholder is replaced in the values only, and a value without it stays as it is.
        // This must come before the card file is written, or the file would name a picture called
        // "@PICTURE@". QFETCH made a copy, so the row's own data is not changed.
        for (auto& key : keys)
            key.second.replace(QStringLiteral("@PICTURE@"), picture);
        const QString file = h.cardFile("card.kvr", keys);
        EditorWindow* editor = h.openEditor(file);
        QVERIFY(editor);
        const QImage drawnByEditor = facepainter::faceBitmap(editor->face());
        const FaceResources pictures = picturesOfCardIn(h.folder());
        const CardValues values = readCardValues(CardFileReader(file), *cardKind);
        const QImage drawnFromFace = facepainter::faceBitmap(cardFace(values, pictures).value_or(Face()));
        QCOMPARE(drawnFromFace.size(), drawnByEditor.size());
        if (drawnFromFace != drawnByEditor) {
            // The row's name serves as the file name here. The golden rows cannot do the same, as
            // their names hold a slash ("counter/designed") that would be taken for a folder.
            drawnFromFace.save(QDir::temp().filePath(QString(QTest::currentDataTag()) + "-face.png"));
            drawnByEditor.save(QDir::temp().filePath(QString(QTest::currentDataTag()) + "-editor.png"));
            QFAIL("the face differs from the editor's bitmap");
        }
    }

    // Card files with keys missing and with values their controls do not take or place elsewhere: what the
    // command line exports of each is the bitmap "[CREATE]" composes from the editor that opened it.
    void oddCardFilesExportAsTheirEditorsCreateThem_data() {
        // The kind travels as an int and is cast back to CardKind in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<CardFileKeys>("keys");
        for (const OddCard& card : oddCards())
            QTest::newRow(qPrintable(card.name)) << int(card.kind) << card.keys;
    }
    void oddCardFilesExportAsTheirEditorsCreateThem() {
        QFETCH(int, kind);
        QFETCH(CardFileKeys, keys);
        EditorDriver h{CardKind(kind)};
        const QString picture =
            writeTwoColourPicture(h.path("picture.bmp"), QSize(60, 40), Qt::red, Qt::blue);
        const QString file = h.cardFile("card.kvr", withPlaceholders(CardKind(kind), keys, picture));
        EditorWindow* editor = h.openEditor(file);
        QVERIFY(editor);
        const QImage drawnByEditor = facepainter::faceBitmap(editor->face());
        QString errors;
        QTextStream stream(&errors);
        // The command runs inside the test's own process, with its messages going into the string.
        // Both the exit code and the text are checked, so an export that succeeds but reports
        // something fails too.
        QCOMPARE(runPrintCommand({"--export", file, h.path("exported.bmp")}, stream), 0);
        QCOMPARE(errors, QString());
        const QImage exported = EditorDriver::readBmp(h.path("exported.bmp"));
        QCOMPARE(exported.size(), drawnByEditor.size());
        // QImage treats images of different formats as unequal even when they show the same
        // colours, so the editor's bitmap is brought to RGB32 before it is compared with the
        // exported one.
        if (exported != drawnByEditor.convertToFormat(QImage::Format_RGB32)) {
            exported.save(QDir::temp().filePath(QString(QTest::currentDataTag()) + "-exported.png"));
            drawnByEditor.save(QDir::temp().filePath(QString(QTest::currentDataTag()) + "-editor.png"));
            QFAIL("the export differs from the editor's bitmap");
        }
    }

    // A counter sheet exported at print resolution from the command line is drawn from its face: no dot of
    // the window's grey shows between its counters.
    void commandLineCounterSheetWithoutSeams() {
        EditorDriver h(CardKind::Counter);
        copyGoldenCase(QFINDTESTDATA("../data/counter/designed"), h.folder());
        QString errors;
        QTextStream stream(&errors);
        QCOMPARE(runPrintCommand({"--export", h.path("card.kvr"), h.path("sheet.png")}, stream), 0);
        QCOMPARE(errors, QString());
        const QImage png = QImage(h.path("sheet.png")).convertToFormat(QImage::Format_RGB32);
        // The size is checked before the colour: a sheet that could not be read would be an empty
        // image without a single grey dot, and the count alone would pass it.
        QCOMPARE(png.size(), QSize(769, 769));
        // The count covers the whole sheet and not just the gaps, so the case used here must not
        // have that grey in its own counters or colours.
        QCOMPARE(countColour(png, toRgb(colours::FormGrey)), 0);
    }
};

// The editors are widgets and need the application object this macro creates. The moc file is
// included below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestFacesInPrint)
#include "tst_facesinprint.moc"
