// Decks from workbooks as spreadsheets save them: the cells of an .xlsx and an .ods sheet as the spreadsheet
// shows them, rows numbered as the sheet numbers them, the first sheet or one named, and workbooks that
// would take more than a deck can use, or are damaged, refused with why. The workbooks are written out here
// and zipped with libzip.
#include "core/cardfile/decktable.h"
#include "core/cardfile/workbook.h"

#include "core/common/testfiles.h"
#include "core/common/workbookfiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

using Rows = QList<QStringList>;

namespace {

const QByteArray Header = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>NAME</t></is></c></row>";

QByteArray odsTable(const QByteArray& rows, const QByteArray& name = "Deck") {
    return "<table:table table:name=\"" + name + "\">" + rows + "</table:table>";
}

} // namespace

class TestWorkbook : public QObject {
    Q_OBJECT
private slots:
    // The cells of an .xlsx sheet: shared strings (rich text too, its phonetic guide left out) and inline
    // ones, numbers in the shortest form a spreadsheet shows of them, truth values, empty cells where the
    // sheet skips them, rows numbered as the sheet numbers them, line breaks as the cell has them (a CR
    // written as "_x000D_"), every cell of a merged range as its first.
    void xlsxCells_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("shared and inline strings")
            << QByteArray(
                   "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
                   "<c r=\"C1\" t=\"inlineStr\"><is><t>in line</t></is></c></row></sheetData>")
            << Rows{{"plain", "rich text", "in line"}} << QList<int>{1};
        QTest::newRow("numbers as shown")
            << QByteArray("<sheetData><row r=\"1\"><c r=\"A1\"><v>3.0000000000000004</v></c>"
                          "<c r=\"B1\" t=\"n\"><v>0.30000000000000004</v></c><c r=\"C1\"><v>-2.5</v></c>"
                          "<c r=\"D1\"><v>1E-3</v></c><c r=\"E1\"><v>45292</v></c><c r=\"F1\"><v>-0</v></c>"
                          "</row></sheetData>")
            << Rows{{"3", "0.3", "-2.5", "0.001", "45292", "0"}} << QList<int>{1};
        QTest::newRow("truth values, errors and formulas")
            << QByteArray(
                   "<sheetData><row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c><c r=\"B1\" t=\"b\"><v>0</v></c>"
                   "<c r=\"C1\" t=\"e\"><v>#DIV/0!</v></c><c r=\"D1\" "
                   "t=\"str\"><f>A1&amp;\"x\"</f><v>TRUEx</v></c>"
                   "<c r=\"E1\"><f>1+1</f><v>2</v></c></row></sheetData>")
            << Rows{{"True", "False", "#DIV/0!", "TRUEx", "2"}} << QList<int>{1};
        QTest::newRow("cells and rows the sheet skips")
            << QByteArray(
                   "<sheetData><row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c><c r=\"D2\"><v>4</v></c></row>"
                   "<row r=\"3\"><c r=\"A3\" s=\"1\"/></row><row r=\"5\"><c r=\"C5\"><v>7</v></c></row>"
                   "</sheetData>")
            << Rows{{"", "plain", "", "4"}, {"", "", "7"}} << QList<int>{2, 5};
        QTest::newRow("cells and rows without their references")
            << QByteArray("<sheetData><row><c><v>1</v></c><c><v>2</v></c></row><row><c/><c><v>3</v></c></row>"
                          "</sheetData>")
            << Rows{{"1", "2"}, {"", "3"}} << QList<int>{1, 2};
        QTest::newRow("line breaks")
            << QByteArray(
                   "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>2</v></c><c r=\"B1\" t=\"inlineStr\"><is>"
                   "<t xml:space=\"preserve\">a_x000D_\nb</t></is></c></row></sheetData>")
            << Rows{{"one\ntwo", "a\r\nb"}} << QList<int>{1};
        QTest::newRow("merged cells")
            << QByteArray(
                   "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>1</v></c></row>"
                   "<row r=\"2\"><c r=\"B2\"><v>2</v></c></row><row r=\"3\"><c r=\"A3\"><v>9</v></c>"
                   "<c r=\"B3\"><v>3</v></c></row></sheetData>"
                   "<mergeCells count=\"1\"><mergeCell ref=\"A1:A3\"/></mergeCells>")
            << Rows{{"plain", "1"}, {"plain", "2"}, {"plain", "3"}} << QList<int>{1, 2, 3};
    }
    void xlsxCells() {
        QFETCH(QByteArray, sheet);
        QFETCH(Rows, rows);
        QFETCH(QList<int>, numbers);
        const QByteArray bytes =
            xlsxOf({{"Deck", sheet}}, {"<t>plain</t>",
                                       "<r><t>rich</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\"> "
                                       "text</t></r><rPh><t>ふ</t></rPh>",
                                       "<t>one\ntwo</t>"});
        const decktable::Table t = workbook::readWorkbook(bytes);
        QCOMPARE(t.refused, QString());
        QCOMPARE(t.rows, rows);
        QCOMPARE(t.lines, numbers);
        QCOMPARE(t.rowNumber(int(rows.size()) - 1), numbers.last());
    }

    // The cells of an .ods sheet: numbers by their stored value (the text shown may be rounded), texts of
    // several paragraphs as lines, blanks and tabs written as elements, comments left out; repeated cells
    // and rows (an empty row repeated to the sheet's end takes nothing), a merged range's covered cells as
    // its first cell whatever they hide.
    void odsCells_data() {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<Rows>("expected");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("values")
            << QByteArray("<table:table-row><table:table-cell office:value-type=\"float\" "
                          "office:value=\"3.0000000000000004\"><text:p>3</text:p></table:table-cell>"
                          "<table:table-cell office:value-type=\"percentage\" "
                          "office:value=\"0.25\"><text:p>25%</text:p>"
                          "</table:table-cell><table:table-cell office:value-type=\"boolean\" "
                          "office:boolean-value=\"true\"><text:p>TRUE</text:p></table:table-cell>"
                          "<table:table-cell office:value-type=\"date\" "
                          "office:date-value=\"2024-01-31\"><text:p>31/01/24"
                          "</text:p></table:table-cell><table:table-cell "
                          "office:value-type=\"string\"><text:p>x</text:p>"
                          "</table:table-cell></table:table-row>")
            << Rows{{"3", "0.25", "True", "2024-01-31", "x"}} << QList<int>{1};
        QTest::newRow("texts")
            << QByteArray(
                   "<table:table-row><table:table-cell><text:p>one</text:p><text:p>two<text:s text:c=\"3\"/>"
                   "<text:span>three</text:span></text:p></"
                   "table:table-cell><table:table-cell><text:p>a<text:tab/>b"
                   "<text:line-break/>c</text:p><office:annotation><text:p>a "
                   "comment</text:p></office:annotation>"
                   "</table:table-cell></table:table-row>")
            << Rows{{"one\ntwo   three", "a\tb\nc"}} << QList<int>{1};
        QTest::newRow("repeated cells and rows")
            << QByteArray("<table:table-row table:number-rows-repeated=\"2\"><table:table-cell "
                          "table:number-columns-repeated=\"2\"/><table:table-cell "
                          "table:number-columns-repeated=\"2\">"
                          "<text:p>x</text:p></table:table-cell><table:table-cell "
                          "table:number-columns-repeated=\"16000\"/>"
                          "</table:table-row><table:table-row "
                          "table:number-rows-repeated=\"1048000\"><table:table-cell "
                          "table:number-columns-repeated=\"1024\"/></"
                          "table:table-row><table:table-row><table:table-cell>"
                          "<text:p>last</text:p></table:table-cell></table:table-row>")
            << Rows{{"", "", "x", "x"}, {"", "", "x", "x"}, {"last"}} << QList<int>{1, 2, 1048003};
        QTest::newRow("merged cells")
            << QByteArray("<table:table-row><table:table-cell table:number-columns-spanned=\"1\" "
                          "table:number-rows-spanned=\"2\"><text:p>first</text:p></table:table-cell>"
                          "<table:table-cell><text:p>1</text:p></table:table-cell></"
                          "table:table-row><table:table-row>"
                          "<table:covered-table-cell><text:p>hidden</text:p></table:covered-table-cell>"
                          "<table:table-cell><text:p>2</text:p></table:table-cell></table:table-row>")
            << Rows{{"first", "1"}, {"first", "2"}} << QList<int>{1, 2};
    }
    void odsCells() {
        QFETCH(QByteArray, rows);
        QFETCH(Rows, expected);
        QFETCH(QList<int>, numbers);
        const decktable::Table t = workbook::readWorkbook(odsOf(odsTable(rows)));
        QCOMPARE(t.refused, QString());
        QCOMPARE(t.rows, expected);
        QCOMPARE(t.lines, numbers);
    }

    // The first sheet as the spreadsheet shows its tabs (a hidden one is not shown), or the one named, in
    // any letter case; a name the workbook lacks is refused with the names it has.
    void sheetChosen_data() {
        QTest::addColumn<bool>("ods");
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("firstHidden");
        QTest::addColumn<QString>("value"); // of the sheet read, or the refusal
        for (const bool ods : {false, true}) {
            const char* kind = ods ? "ods" : "xlsx";
            QTest::addRow("%s, the first", kind) << ods << "" << false << "one";
            QTest::addRow("%s, one named", kind) << ods << "TWO" << false << "two";
            QTest::addRow("%s, the first hidden", kind) << ods << "" << true << "two";
            QTest::addRow("%s, a hidden one named", kind) << ods << "one" << true << "one";
            QTest::addRow("%s, a name it lacks", kind)
                << ods << "Three" << false
                << "the workbook has no sheet named 'Three' (its sheets: One, Two).";
        }
    }
    void sheetChosen() {
        QFETCH(bool, ods);
        QFETCH(QString, named);
        QFETCH(bool, firstHidden);
        QFETCH(QString, value);
        QByteArray bytes;
        if (ods) {
            const QByteArray style =
                "<style:style style:name=\"ta2\" style:family=\"table\"><style:table-properties "
                "table:display=\"false\"/></style:style>";
            auto table = [&](const QByteArray& name, const QByteArray& text, bool hidden) {
                return "<table:table table:name=\"" + name + "\"" +
                       (hidden ? " table:style-name=\"ta2\"" : "") +
                       "><table:table-row><table:table-cell><text:p>" + text +
                       "</text:p></table:table-cell></table:table-row></table:table>";
            };
            bytes = odsOf(table("One", "one", firstHidden) + table("Two", "two", false), style);
        } else {
            auto sheet = [](int string) {
                return "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + QByteArray::number(string) +
                       "</v></c></row></sheetData>";
            };
            bytes = xlsxOf({{"One", sheet(0)}, {"Two", sheet(1)}}, {"<t>one</t>", "<t>two</t>"},
                           firstHidden ? QStringList{"One"} : QStringList{});
        }
        const decktable::Table t = workbook::readWorkbook(bytes, named);
        if (value.startsWith("the workbook")) {
            QCOMPARE(t.refused, value);
            return;
        }
        QCOMPARE(t.refused, QString());
        QCOMPARE(t.rows, Rows{{value}});
    }

    // Workbooks that would take more than a deck can use, or that are no workbooks, are refused with why:
    // a part larger uncompressed than a workbook's part can be (a zip bomb: a few kilobytes of zeros that
    // grow to 65 MB), a document type declaration (with entities that would grow), more cells than a deck
    // can use (a value repeated across a sheet), a string the workbook lacks, XML cut short, a zip of
    // something else.
    void refusedWorkbooks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("refused");
        const QByteArray blanks = "<d>" + QByteArray(65 << 20, ' ') + "</d>";
        const QByteArray bomb =
            zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"}, {"content.xml", blanks}});
        QTest::newRow("a zip bomb") << bomb
                                    << "the workbook's content.xml is larger than 64 MB uncompressed.";
        // The same container saying its part is 1,000 bytes long, in its local header and its directory.
        QByteArray lying = bomb;
        for (const QByteArray& signature : {QByteArray("PK\x03\x04"), QByteArray("PK\x01\x02")}) {
            const qsizetype entry = lying.lastIndexOf(signature);
            const qsizetype size = entry + (signature[2] == 3 ? 22 : 24);
            lying.replace(size, 4, QByteArray("\xE8\x03\0\0", 4));
        }
        QTest::newRow("a zip bomb that hides its size")
            << lying << "the workbook's content.xml is larger than 64 MB uncompressed.";
        QTest::newRow("a document type declaration")
            << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                      {"content.xml",
                       "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
                       "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><d>&b;</d>"}})
            << "the workbook is damaged: content.xml holds a document type declaration.";
        QTest::newRow("too many cells")
            << odsOf(odsTable("<table:table-row table:number-rows-repeated=\"200\"><table:table-cell "
                              "table:number-columns-repeated=\"16384\"><text:p>x</text:p></table:table-cell>"
                              "</table:table-row>"))
            << "the sheet holds more than 1000000 cells.";
        QTest::newRow("a string it lacks")
            << xlsxOf(
                   {{"Deck", "<sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>5</v></c></row></sheetData>"}})
            << "the workbook is damaged: cell 1 of row 1 names a string the workbook lacks.";
        QTest::newRow("cut short") << zipOf({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                             {"content.xml", "<document><body>"}})
                                   << "the workbook is damaged: content.xml ends before its last element.";
        QTest::newRow("a zip of something else")
            << zipOf({{"notes.txt", "hello"}}) << "the file is a zip archive, not an .xlsx or .ods workbook.";
        QTest::newRow("a text document")
            << zipOf({{"mimetype", "application/vnd.oasis.opendocument.text"}, {"content.xml", "<d/>"}})
            << "the file is an OpenDocument file but no spreadsheet "
               "(application/vnd.oasis.opendocument.text).";
        QTest::newRow("no zip after all") << QByteArray("PK\x03\x04") + " not a zip at all"
                                          << "";
    }
    void refusedWorkbooks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, refused);
        const decktable::Table t = workbook::readWorkbook(bytes);
        if (refused.isEmpty())
            QVERIFY2(t.refused.startsWith("the file is no workbook: its zip container cannot be read"),
                     qPrintable(t.refused));
        else
            QCOMPARE(t.refused, refused);
        QVERIFY(t.rows.isEmpty());
    }

    // A table file read as what its content is, whatever its name: a workbook's sheet checked as a text
    // table is (a name given twice refused), a cell longer than a card file value held to it and marked, an
    // old binary workbook refused with what to do, a sheet named for a text table refused.
    void tableFiles_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("rows");
        const QByteArray headerOnly = xlsxOf({{"Deck", "<sheetData>" + Header + "</sheetData>"}});
        QTest::newRow("a workbook named .csv")
            << xlsxOf({{"Deck",
                        "<sheetData>" + Header + "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row></sheetData>"}})
            << ""
            << "" << 2;
        QTest::newRow("a name twice")
            << odsOf(odsTable(
                   "<table:table-row><table:table-cell table:number-columns-repeated=\"2\"><text:p>NAME"
                   "</text:p></table:table-cell></table:table-row><table:table-row><table:table-cell>"
                   "<text:p>x</text:p></table:table-cell></table:table-row>"))
            << ""
            << "'NAME' is named twice (columns 1 and 2)." << 2;
        QTest::newRow("no rows below the names") << headerOnly << ""
                                                 << "no rows below the row naming the columns." << 1;
        QTest::newRow("an old binary workbook")
            << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10) << ""
            << "the file is an Excel 97-2003 workbook (.xls) or an encrypted "
               "one; save it as .xlsx or .ods."
            << 0;
        QTest::newRow("a sheet of a text table")
            << QByteArray("NAME\r\nx\r\n") << "Deck"
            << "the file is a text table, which has no sheets; --table is for .xlsx and .ods workbooks." << 0;
    }
    void tableFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, sheet);
        QFETCH(QString, refused);
        QFETCH(int, rows);
        QTemporaryDir dir;
        const QString path = writeFile(dir.filePath("deck.csv"), bytes);
        const decktable::Table t = decktable::readTableFile(path, QChar(), sheet);
        QCOMPARE(t.refused, refused);
        QCOMPARE(t.rows.size(), rows);
    }

    // A cell longer than a card file value is held to its length (a line break counting as one) and marked
    // for the merge to report; one copied over a merged range is marked where it is copied too.
    void longCells() {
        const QByteArray text(decktable::MaxCellLength - 2, 'a');
        const QByteArray sheet =
            "<sheetData>" + Header + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>" + text +
            "_x000D_\nb</t></is></c></row><row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>" + text +
            "abc</t></is></c></row><row r=\"4\"><c r=\"B4\"><v>1</v></c></row></sheetData>"
            "<mergeCells><mergeCell ref=\"A3:A4\"/></mergeCells>";
        const decktable::Table t = workbook::readWorkbook(xlsxOf({{"Deck", sheet}}));
        QCOMPARE(t.refused, QString());
        QCOMPARE(t.rows.size(), 4);
        QCOMPARE(t.rows[1][0], QString(text + "\r\nb")); // CR LF counting as one
        QCOMPARE(t.cellProblem(1, 0), QString());
        QCOMPARE(t.rows[2][0], QString(text + "ab"));
        QVERIFY(!t.cellProblem(2, 0).isEmpty());
        QVERIFY(!t.cellProblem(3, 0).isEmpty());
        QCOMPARE(t.overlong, (QList<std::pair<int, int>>{{2, 0}, {3, 0}}));
    }

    void shownNumbers_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "3"
                               << "3";
        QTest::newRow("a sum's error") << "3.0000000000000004"
                                       << "3";
        QTest::newRow("fifteen digits kept") << "0.123456789012345"
                                             << "0.123456789012345";
        QTest::newRow("negative") << "-1.5E+2"
                                  << "-150";
        QTest::newRow("large") << "1E+20"
                               << "1e+20";
        QTest::newRow("no number") << "#N/A"
                                   << "#N/A";
    }
    void shownNumbers() {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(workbook::shownNumber(stored), shown);
    }
};

QTEST_GUILESS_MAIN(TestWorkbook)
#include "tst_workbook.moc"
