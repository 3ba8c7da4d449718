// The table of a deck from a spreadsheet: its text read as rows (and where it goes wrong, by line and
// column), its bytes taken as text or refused by their kind, its separator found from the row naming the
// columns, a cell held no longer than a card file value; and the verdicts on COUNT and FILENAME cells.
#include "core/cardfile/decktable.h"

#include <QtTest>

using namespace kvr;

using Rows = QList<QStringList>;

class TestDeckTable : public QObject {
    Q_OBJECT
private slots:
    // Quoting as spreadsheets save it: a quote only opens a cell at its start; a quoted cell holds
    // separators, line breaks and quotes written twice. A line end is CR LF, LF or a lone CR; the line of a
    // row, and of a quote never closed, counts the line breaks inside the cells before it.
    void rowsOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QList<int>>("lines");
        QTest::addColumn<QString>("problem");
        QTest::newRow("plain") << "a,b\r\nc,d\r\n"
                               << "," << Rows{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2} << "";
        QTest::newRow("a quote inside an unquoted cell")
            << "12\" ruler,\"x\"\r\n"
            << "," << Rows{{"12\" ruler", "x"}} << QList<int>{1} << "";
        QTest::newRow("a quoted cell starting with a quote")
            << "\"\"\"Hi\"\" she said\",x\r\n"
            << "," << Rows{{"\"Hi\" she said", "x"}} << QList<int>{1} << "";
        QTest::newRow("text after a closing quote") << "\"ab\"c\"d,e\n"
                                                    << "," << Rows{{"abc\"d", "e"}} << QList<int>{1} << "";
        QTest::newRow("an empty quoted cell and an empty last cell")
            << "\"\",x,\n"
            << "," << Rows{{"", "x", ""}} << QList<int>{1} << "";
        QTest::newRow("a lone CR ends a row")
            << "a\rb\r\nc"
            << "," << Rows{{"a"}, {"b"}, {"c"}} << QList<int>{1, 2, 3} << "";
        QTest::newRow("a lone CR in a quoted cell")
            << "\"a\rb\",c\nd\n"
            << "," << Rows{{"a\rb", "c"}, {"d"}} << QList<int>{1, 3} << "";
        QTest::newRow("lines with nothing on them") << "\n\na\r\n\r\n b\n"
                                                    << "," << Rows{{"a"}, {" b"}} << QList<int>{3, 5} << "";
        QTest::newRow("a quote not closed after a multi-line cell")
            << "\"a\r\nb\",c\r\nd,\"e\r\nf,g\r\n"
            << "," << Rows{{"a\r\nb", "c"}} << QList<int>{1}
            << "line 3, column 2: a quoted cell is not closed";
        QTest::newRow("a quote not closed after lone CRs")
            << "\"a\rb\"\r\"c"
            << "," << Rows{{"a\rb"}} << QList<int>{1} << "line 3, column 1: a quoted cell is not closed";
        QTest::newRow("semicolons") << "a;\"b;c\",d\r\ne;f\r\n"
                                    << ";" << Rows{{"a", "b;c,d"}, {"e", "f"}} << QList<int>{1, 2} << "";
        QTest::newRow("tabs") << "a\tb\t\"c\td\"\r\n"
                              << "\t" << Rows{{"a", "b", "c\td"}} << QList<int>{1} << "";
    }
    void rowsOfText() {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(Rows, rows);
        QFETCH(QList<int>, lines);
        QFETCH(QString, problem);
        const decktable::Table t = decktable::parseCsv(text, separator[0]);
        QCOMPARE(t.rows, rows);
        QCOMPARE(t.lines, lines);
        QCOMPARE(t.problem, problem);
    }

    // A file's bytes as a table: UTF-8 (with or without its mark) or else Windows-1252, read a part at a
    // time without a character cut between parts; UTF-16 and other bytes holding NULs refused by their kind,
    // as is a table whose first row names a column twice or has no row after it. The separator is the tab,
    // semicolon or comma the first row holds between its cells (not within a quoted one), unless one is
    // given.
    void tableOfBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("separator"); // given; empty: found
        QTest::addColumn<Rows>("rows");
        QTest::addColumn<QString>("refused");
        const QString utf16 = "the file is UTF-16 text; save it as UTF-8.";
        const QString binary = "the file is not a text table (it holds NUL bytes).";
        const QString text = "CARDTITLE,COUNT\r\nA,2\r\n";
        const QString german = QString::fromUtf8("Drachenbrück €");
        const auto bytesOf = [](const QString& s, QStringConverter::Encoding e, bool mark) {
            QStringEncoder encoder(e, mark ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
            return QByteArray(encoder.encode(s));
        };
        QTest::newRow("utf-8") << ("CARDTITLE\r\n" + german + "\r\n").toUtf8() << ""
                               << Rows{{"CARDTITLE"}, {german}} << "";
        QTest::newRow("utf-8 with its mark") << "\xEF\xBB\xBF" + ("CARDTITLE\r\n" + german + "\r\n").toUtf8()
                                             << "" << Rows{{"CARDTITLE"}, {german}} << "";
        QTest::newRow("windows-1252") << QByteArray("CARDTITLE\r\nDrachenbr\xFC"
                                                    "ck \x80\r\n")
                                      << "" << Rows{{"CARDTITLE"}, {german}} << "";
        QTest::newRow("utf-16 with its mark")
            << bytesOf(text, QStringConverter::Utf16LE, true) << "" << Rows{} << utf16;
        QTest::newRow("utf-16 big-endian with its mark")
            << bytesOf(text, QStringConverter::Utf16BE, true) << "" << Rows{} << utf16;
        QTest::newRow("utf-16 without a mark")
            << bytesOf(text, QStringConverter::Utf16LE, false) << "" << Rows{} << utf16;
        QTest::newRow("utf-16 big-endian without a mark")
            << bytesOf(text, QStringConverter::Utf16BE, false) << "" << Rows{} << utf16;
        QTest::newRow("bytes with NULs")
            << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20) << "" << Rows{} << binary;
        QTest::newRow("text with a NUL") << QByteArray("CARDTITLE\r\nA\0B\r\n", 15) << "" << Rows{} << binary;
        QTest::newRow("empty") << QByteArray() << "" << Rows{} << "The table has no row naming its columns.";
        QTest::newRow("a column named twice") << QByteArray("CARDTITLE,COUNT, cardTitle \r\nA,1,B\r\n") << ""
                                              << Rows{{"CARDTITLE", "COUNT", " cardTitle "}, {"A", "1", "B"}}
                                              << "'CARDTITLE' is named twice (columns 1 and 3).";
        QTest::newRow("no rows") << QByteArray("CARDTITLE,COUNT\r\n\r\n") << ""
                                 << Rows{{"CARDTITLE", "COUNT"}}
                                 << "no rows below the row naming the columns.";
        QTest::newRow("the first row's quote not closed")
            << QByteArray("\"CARDTITLE,COUNT\r\nA,1\r\n") << "" << Rows{}
            << "line 1, column 1: a quoted cell is not closed";
        QTest::newRow("semicolons found") << QByteArray("CARDTITLE;CARDDETAILS\r\n\"A;B\";C,D\r\n") << ""
                                          << Rows{{"CARDTITLE", "CARDDETAILS"}, {"A;B", "C,D"}} << "";
        QTest::newRow("tabs found") << QByteArray("\r\nCARDTITLE\tCOUNT\r\nA,B\t2\r\n") << ""
                                    << Rows{{"CARDTITLE", "COUNT"}, {"A,B", "2"}} << "";
        QTest::newRow("a separator in a quoted name is no separator")
            << QByteArray("\"CARD;TITLE\"\"\",COUNT\r\nA;B,1\r\n") << ""
            << Rows{{"CARD;TITLE\"", "COUNT"}, {"A;B", "1"}} << "";
        QTest::newRow("one column: commas")
            << QByteArray("CARDTITLE\r\nA;B,C\r\n") << "" << Rows{{"CARDTITLE"}, {"A;B", "C"}} << "";
        QTest::newRow("one column, a separator given")
            << QByteArray("CARDTITLE\r\nA;B,C\r\n") << ";" << Rows{{"CARDTITLE"}, {"A", "B,C"}} << "";
        QTest::newRow("two kinds in the first row")
            << QByteArray("CARDTITLE;CARDDETAILS\tCOUNT\r\nA;B\r\n") << "" << Rows{}
            << "the row naming the columns holds tabs and semicolons between them; name the one that "
               "separates the cells with --separator.";
        QTest::newRow("two kinds, a separator given")
            << QByteArray("CARDTITLE;CARDDETAILS,COUNT\r\nA;B,C\r\n") << ";"
            << Rows{{"CARDTITLE", "CARDDETAILS,COUNT"}, {"A", "B,C"}} << "";
    }
    void tableOfBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, separator);
        QFETCH(Rows, rows);
        QFETCH(QString, refused);
        const decktable::Table t = decktable::readTable(bytes, separator.isEmpty() ? QChar() : separator[0]);
        QCOMPARE(t.refused, refused);
        if (!rows.isEmpty() || refused.isEmpty())
            QCOMPARE(t.rows, rows);
    }

    // A table of more than a megabyte, read a part at a time: no character is cut where a part ends, neither
    // a UTF-8 one of two bytes nor the three bytes of Windows-1252 that spell UTF-8's mark ("ï»¿"), which
    // mark nothing after the file's start.
    void largeTable_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("cell");
        // The rows start 11 + 4k bytes in: the megabyte's end falls between the two bytes of an "é".
        QTest::newRow("utf-8") << QByteArray("CARDTITLE\r\n") << QByteArray("\xC3\xA9\r\n")
                               << QString::fromUtf8("é");
        // The rows start 6 + 5k bytes in: one starts at the megabyte's end.
        QTest::newRow("windows-1252")
            << QByteArray("\xC9TAT\r\n") << QByteArray("\xEF\xBB\xBF\r\n") << QString::fromUtf8("ï»¿");
    }
    void largeTable() {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, row);
        QFETCH(QString, cell);
        const int count = (3 << 20) / row.size();
        const decktable::Table t = decktable::readTable(header + row.repeated(count));
        QCOMPARE(t.refused, QString());
        QCOMPARE(t.rows.size(), count + 1);
        for (int r = 1; r <= count; ++r)
            QVERIFY2(t.rows[r] == QStringList{cell}, qPrintable(QString::number(r)));
    }

    // A cell is held as far as the longest value a card file key keeps (a line break counting as the "|"
    // it is written as); a longer one is named by its row and column, holding its beginning; in the row
    // naming the columns it refuses the table. A row cut short by a quoted cell never closed names none.
    void longCells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("tooLong");
        const int max = decktable::MaxCellLength;
        const QString most(max, u'x');
        QTest::newRow("as long as a value can be") << most << most << false;
        QTest::newRow("one longer") << most + "x" << most << true;
        QTest::newRow("CR LF as one") << "\"" + most.left(max - 1) + "\r\n\"" << most.left(max - 1) + "\r\n"
                                      << false;
        QTest::newRow("LF LF as two") << "\"" + most.left(max - 1) + "\n\n\"" << most.left(max - 1) + "\n"
                                      << true;
        QTest::newRow("quotes written twice as one")
            << "\"" + QString(2 * max, u'"') + "\"" << QString(max, u'"') << false;
        QTest::newRow("many megabytes") << QString(3 << 20, u'x') << most << true;
    }
    void longCells() {
        QFETCH(QString, cell);
        QFETCH(QString, held);
        QFETCH(bool, tooLong);
        const decktable::Table t =
            decktable::readTable("CARDTITLE,CARDDETAILS\r\nA," + cell.toUtf8() + ",B\r\nC\r\n");
        QCOMPARE(t.refused, QString());
        QCOMPARE(t.rows, (Rows{{"CARDTITLE", "CARDDETAILS"}, {"A", held, "B"}, {"C"}}));
        QCOMPARE(t.cellProblem(1, 1),
                 tooLong
                     ? QStringLiteral("the cell is longer than a card file value can be (1999 characters).")
                     : QString());
        for (const auto& [row, column] : QList<std::pair<int, int>>{{1, 0}, {1, 2}, {2, 0}})
            QCOMPARE(t.cellProblem(row, column), QString());

        const decktable::Table named = decktable::readTable("CARDTITLE," + cell.toUtf8() + "\r\nA,B\r\n");
        QCOMPARE(
            named.refused,
            tooLong ? QStringLiteral("column 2 of the row naming the columns is longer than 1999 characters.")
                    : QString());
        const decktable::Table open = decktable::readTable("CARDTITLE\r\nA\r\n" + cell.toUtf8() + ",\"x\r\n");
        QCOMPARE(open.rows, (Rows{{"CARDTITLE"}, {"A"}}));
        QVERIFY2(open.problem.endsWith(", column 2: a quoted cell is not closed"), qPrintable(open.problem));
        QVERIFY(open.overlong.isEmpty());
    }

    // COUNT: the copies a sheet gets, a whole number from 0 to 1000 with blanks round it; an empty cell is
    // one copy; anything else is refused (-1).
    void countCells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("copies");
        QTest::newRow("empty") << "" << 1;
        QTest::newRow("blanks") << " \t " << 1;
        QTest::newRow("none") << "0" << 0;
        QTest::newRow("one") << "1" << 1;
        QTest::newRow("the most") << "1000" << 1000;
        QTest::newRow("the most, padded") << " 01000 " << 1000;
        QTest::newRow("one too many") << "1001" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("signed") << "+2" << -1;
        QTest::newRow("a fraction") << "2.0" << -1;
        QTest::newRow("a word") << "two" << -1;
        QTest::newRow("digits and a word") << "2 copies" << -1;
        QTest::newRow("past a whole number") << "99999999999999999999" << -1;
        QTest::newRow("other digits") << QString::fromUtf8("٣") << -1;
    }
    void countCells() {
        QFETCH(QString, cell);
        QFETCH(int, copies);
        QCOMPARE(decktable::readCount(cell), copies);
    }

    // FILENAME: the name of a file in the output folder, never a path out of it, whichever separator the
    // system takes.
    void fileNameCells_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("a name") << "goblin" << true;
        QTest::newRow("with its suffix") << "goblin.kvr" << true;
        QTest::newRow("dots in it") << "..goblin.." << true;
        QTest::newRow("three dots") << "..." << true;
        QTest::newRow("not in English") << QString::fromUtf8("Drachenbrück") << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("this folder") << "." << false;
        QTest::newRow("the folder above") << ".." << false;
        QTest::newRow("a folder in it") << "a/b" << false;
        QTest::newRow("from the root") << "/tmp/x" << false;
        QTest::newRow("up with a slash") << "../x" << false;
        QTest::newRow("up with a backslash") << "..\\x" << false;
        QTest::newRow("a backslash") << "a\\b" << false;
        QTest::newRow("a tab") << "a\tb" << false;
        QTest::newRow("a line break") << "a\nb" << false;
        QTest::newRow("a delete") << "a\x7F" << false;
    }
    void fileNameCells() {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(decktable::isPlainFileName(name), plain);
    }

    void separatorNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("separator"); // empty: none
        QTest::newRow("tab") << "tab"
                             << "\t";
        QTest::newRow("TAB") << "TAB"
                             << "\t";
        QTest::newRow("comma") << "Comma"
                               << ",";
        QTest::newRow("semicolon") << "semicolon"
                                   << ";";
        QTest::newRow("a character") << "|"
                                     << "|";
        QTest::newRow("a tab character") << "\t"
                                         << "\t";
        QTest::newRow("a quote") << "\""
                                 << "";
        QTest::newRow("a line end") << "\n"
                                    << "";
        QTest::newRow("a carriage return") << "\r"
                                           << "";
        QTest::newRow("two characters") << ";;"
                                        << "";
        QTest::newRow("nothing") << ""
                                 << "";
        QTest::newRow("another word") << "semi"
                                      << "";
        QTest::newRow("beyond 16 bits") << QString::fromUtf8("😀") << "";
    }
    void separatorNames() {
        QFETCH(QString, name);
        QFETCH(QString, separator);
        const std::optional<QChar> named = decktable::separatorNamed(name);
        QCOMPARE(named.has_value(), !separator.isEmpty());
        if (named)
            QCOMPARE(*named, separator[0]);
    }
};

QTEST_GUILESS_MAIN(TestDeckTable)
#include "tst_decktable.moc"
