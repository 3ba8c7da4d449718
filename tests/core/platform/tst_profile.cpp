// Card files as INI files: reading one key, writing one key, and composing a whole file.
#include "core/platform/files/filename.h"
#include "core/platform/ini/numberform.h"
#include "core/platform/ini/profile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kvr;

namespace {

// Tests the INI layer from both ends: files are written as raw bytes and read through profile, or
// written through profile and compared as raw bytes. Three ways in are covered: readString and
// writeString work on one key of a file on disk, Document reads from bytes in memory, and Writer
// collects keys and gives them out as bytes or commits them to a file. The raw helpers bypass
// profile, so a mistake made alike in its reading and writing cannot hide. The tests share one
// temporary folder that is not emptied between them, so a test must set up or remove the files it
// depends on. An unreadable file gives the same empty bytes here as an empty one.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening for writing truncates an older file, so rows of one test can reuse a name. The file is
// closed on return, and its bytes are on disk before profile opens it.
bool writeAll(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot whose name ends in _data
// supplies the rows for the slot of the same name without it, and init runs before each row.
class TestProfile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void readBuffer_data();
    void readBuffer();
    void readNumberWrittenWithBlank();
    void readSurvives_data();
    void readSurvives();
    void readMissingOrFolder();
    void codec_data();
    void codec();
    void encodeUnencodable();
    void bytesOutsideTheEncodingAreKept_data();
    void bytesOutsideTheEncodingAreKept();
    void write_data();
    void write();
    void writeReadsBack();
    void writeLineBreakStaysOnOneLine();
    void writeFailsOnFolder();
    void writerMatchesKeyByKey();
    void writerReplacesInPlace();
    void commitFailureKeepsTarget_data();
    void commitFailureKeepsTarget();
    void commitReplacesTarget();
    void writerKeepsEveryCharacter_data();
    void writerKeepsEveryCharacter();
    void byteOrderMarkInsideTheFileIsText();

private:
    // Lives as long as the test object and is deleted with its contents at the end. Files of
    // earlier tests are therefore still there in later ones.
    QTemporaryDir m_dir;
    // Only builds the name; nothing is created, and a name with a slash can point into a folder
    // that does not exist.
    QString path(const QString& name) const { return m_dir.filePath(name); }
};

void TestProfile::init() {
    // A failure in init skips the test function, so no test runs against a folder that could not
    // be made.
    QVERIFY(m_dir.isValid());
}

// Each row gives the bytes of a file, the section and key asked for and the value that must come
// back. Where nothing is to be found the expected text is empty, because read() passes an empty
// default.
void TestProfile::read_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray card = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDFONTSIZE= 6\r\n";
    QTest::newRow("plain") << card << "CARDPROPERTIES"
                           << "CARDTYPE"
                           << "SMALLCARDBACK";
    QTest::newRow("leading blank trimmed") << card << "CARDPROPERTIES"
                                           << "CARDFONTSIZE"
                                           << "6";
    QTest::newRow("section case") << card << "cardproperties"
                                  << "CARDTYPE"
                                  << "SMALLCARDBACK";
    QTest::newRow("key case") << card << "CARDPROPERTIES"
                              << "CardType"
                              << "SMALLCARDBACK";
    // The names passed by the caller are trimmed too, not only those in the file.
    QTest::newRow("blanks round caller names") << card << "  CARDPROPERTIES "
                                               << " CARDTYPE\t"
                                               << "SMALLCARDBACK";
    QTest::newRow("missing key") << card << "CARDPROPERTIES"
                                 << "CARDTITLE"
                                 << "";
    QTest::newRow("missing section") << card << "OTHER"
                                     << "CARDTYPE"
                                     << "";
    QTest::newRow("LF only") << QByteArray("[S]\nA=1\nB=2\n") << "S"
                             << "B"
                             << "2";
    // A lone CR ends a line just as LF and CRLF do; here the last line also has no end at all.
    QTest::newRow("CR only") << QByteArray("[S]\rA=1\rB=2") << "S"
                             << "B"
                             << "2";
    QTest::newRow("no final line end") << QByteArray("[S]\r\nA=last") << "S"
                                       << "A"
                                       << "last";
    // Blanks are dropped before the header, inside its brackets and round key and value; the one
    // between x and y belongs to the value.
    QTest::newRow("blanks in line") << QByteArray(" \t[ S ] \r\n  A  =  x y  \r\n") << "S"
                                    << "A"
                                    << "x y";
    // Vertical tab, form feed and Ctrl-Z count as blanks at the ends of a value, and a last line
    // holding only Ctrl-Z does no harm.
    QTest::newRow("vt ff ctrl-z trimmed") << QByteArray("[S]\r\nA=\v\fv\x1A\r\n\x1A") << "S"
                                          << "A"
                                          << "v";
    // Quotes are how a value keeps its outer blanks: the pair is removed after trimming, and what
    // was inside is not trimmed again.
    QTest::newRow("double quotes") << QByteArray("[S]\r\nA=\" q \"\r\n") << "S"
                                   << "A"
                                   << " q ";
    QTest::newRow("single quotes") << QByteArray("[S]\r\nA='q'\r\n") << "S"
                                   << "A"
                                   << "q";
    // Of the two pairs round q only the outer one goes, so the value still has quotes.
    QTest::newRow("only one pair") << QByteArray("[S]\r\nA=\"\"q\"\"\r\n") << "S"
                                   << "A"
                                   << "\"q\"";
    QTest::newRow("unmatched quotes kept") << QByteArray("[S]\r\nA=\"q'\r\n") << "S"
                                           << "A"
                                           << "\"q'";
    // A single character cannot be both the opening and the closing quote, so it stays.
    QTest::newRow("lone quote kept") << QByteArray("[S]\r\nA=\"\r\n") << "S"
                                     << "A"
                                     << "\"";
    QTest::newRow("empty quotes") << QByteArray("[S]\r\nA=\"\"\r\n") << "S"
                                  << "A"
                                  << "";
    QTest::newRow("empty value") << QByteArray("[S]\r\nA=\r\n") << "S"
                                 << "A"
                                 << "";
    QTest::newRow("first key wins") << QByteArray("[S]\r\nA=1\r\na=2\r\n") << "S"
                                    << "A"
                                    << "1";
    // Sections whose names differ only in case are the same section, and the first one is used.
    QTest::newRow("first section wins") << QByteArray("[S]\r\nA=1\r\n[s]\r\nA=2\r\nB=3\r\n") << "S"
                                        << "A"
                                        << "1";
    // The search ends with the first [S]: a key that stands only in a later section of that name
    // is not found.
    QTest::newRow("second section not searched") << QByteArray("[S]\r\nA=1\r\n[T]\r\n[S]\r\nB=3\r\n") << "S"
                                                 << "B"
                                                 << "";
    // The line is split at its first equals sign; later ones belong to the value.
    QTest::newRow("value with equals") << QByteArray("[S]\r\nA=b=c\r\n") << "S"
                                       << "A"
                                       << "b=c";
    QTest::newRow("comment") << QByteArray("[S]\r\n;A=1\r\nA=2\r\n") << "S"
                             << "A"
                             << "2";
    QTest::newRow("line without equals") << QByteArray("[S]\r\nA\r\nA=2\r\n") << "S"
                                         << "A"
                                         << "2";
    QTest::newRow("blank lines") << QByteArray("\r\n\r\n[S]\r\n\r\n\r\nA=2\r\n") << "S"
                                 << "A"
                                 << "2";
    // Lines above the first header belong to no section, so A is not found in S.
    QTest::newRow("before first section") << QByteArray("A=0\r\n[S]\r\nB=1\r\n") << "S"
                                          << "A"
                                          << "";
    // The name ends at the last closing bracket of the line, so it may contain one itself.
    QTest::newRow("name to last bracket") << QByteArray("[a]b]\r\nA=1\r\n") << "a]b"
                                          << "A"
                                          << "1";
    QTest::newRow("key in other section") << QByteArray("[S]\r\n[T]\r\nA=1\r\n") << "S"
                                          << "A"
                                          << "";
    // 0x80 is the euro sign in Windows-1252, while 0x81 is undefined there and comes back as the
    // character 0xDC81, from which the byte can be recovered.
    QTest::newRow("windows-1252") << QByteArray("[S]\r\nA=\x80 \xE9\x81\r\n") << "S"
                                  << "A" << QString::fromUtf8("\u20AC \u00E9") + QChar(0xDC81);
    // The mark selects UTF-8 and is not part of the first line; otherwise [S] would not be seen as
    // a header.
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBF[S]\r\nA=\xE2\x82\xAC \xC3\xA9\r\n") << "S"
                               << "A" << QString::fromUtf8("\u20AC \u00E9");
}

void TestProfile::read() {
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    const QString p = path("card.ini");
    QVERIFY(writeAll(p, file));
    // The size 255 is larger than the values above need, so nothing is cut here; readBuffer covers
    // the cutting.
    QCOMPARE(profile::readString(p, section, key, QString(), 255), expected);
}

// The size counts a place for a terminator, as with a C string buffer: at most buffer - 1
// characters come back, so 255 characters in a buffer of 255 lose the last one. Sizes 1 and 0
// leave room for none.
void TestProfile::readBuffer_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("buffer");
    QTest::addColumn<int>("returned");
    QTest::newRow("254 in 255") << 254 << 255 << 254;
    QTest::newRow("255 in 255") << 255 << 255 << 254;
    QTest::newRow("3000 in 2000") << 3000 << 2000 << 1999;
    QTest::newRow("short") << 10 << 255 << 10;
    QTest::newRow("buffer 1") << 10 << 1 << 0;
    QTest::newRow("buffer 0") << 10 << 0 << 0;
}

void TestProfile::readBuffer() {
    QFETCH(int, length);
    QFETCH(int, buffer);
    QFETCH(int, returned);
    QString value;
    for (int i = 0; i < length; ++i)
        value += QChar(u'a' + i % 26);
    const QString p = path("long.ini");
    QVERIFY(profile::writeString(p, "S", "A", value));
    QCOMPARE(profile::readString(p, "S", "A", QString(), buffer), value.left(returned));
    // The default is cut to the same length as a value read from the file.
    QCOMPARE(profile::readString(p, "S", "MISSING", value, buffer), value.left(returned));
}

// "CARDFONTSIZE= 6": the blank the number form puts in front is written, and dropped on reading.
void TestProfile::readNumberWrittenWithBlank() {
    const QString p = path("number.ini");
    QVERIFY(profile::writeString(p, "CARDPROPERTIES", "CARDFONTSIZE", number::format(6)));
    // The raw bytes show that the blank is really in the file and that it is the reading, not the
    // writing, that drops it.
    QCOMPARE(readAll(p), QByteArray("[CARDPROPERTIES]\r\nCARDFONTSIZE= 6\r\n"));
    const QString back = profile::readString(p, "CARDPROPERTIES", "CARDFONTSIZE", QString(), 255);
    QCOMPARE(back, QString("6"));
    QCOMPARE(number::val(back), 6.0);
}

void TestProfile::readSurvives_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37 + 11) & 0xFF));
    QTest::newRow("empty") << QByteArray() << "";
    QTest::newRow("binary") << binary << "";
    // The length must be given, as the text would otherwise end at its first NUL. 17 is the 16
    // bytes written out plus the literal's own closing NUL. The header still counts although a NUL
    // follows its bracket.
    QTest::newRow("nul bytes") << QByteArray("[S]\0\r\n\0\0=\r\nA=1\r\n", 17) << "1";
    QTest::newRow("long line") << "[S]\r\nB=" + QByteArray(100000, 'x') + "\r\nA=ok\r\n"
                               << "ok";
    // A line of opening brackets without a closing one is no header, and the section after it is
    // still found.
    QTest::newRow("long bracket line") << QByteArray(100000, '[') + "\r\n[S]\r\nA=ok"
                                       << "ok";
    // Lone CRs, then lone LFs, with one CRLF pair where they meet: many empty lines and no
    // section.
    QTest::newRow("only line ends") << QByteArray(50000, '\r') + QByteArray(50000, '\n') << "";
    QTest::newRow("bom only") << QByteArray("\xEF\xBB\xBF") << "";
}

void TestProfile::readSurvives() {
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    const QString p = path("odd.ini");
    QVERIFY(writeAll(p, file));
    QCOMPARE(profile::readString(p, "S", "A", QString(), 255), expected);
}

void TestProfile::readMissingOrFolder() {
    // A file that is not there gives the caller's default, just as a missing key does.
    QCOMPARE(profile::readString(path("missing.ini"), "S", "A", "dflt", 255), QString("dflt"));
    // A folder exists but cannot be read as a file; it too leads to the default and not to an
    // error.
    QCOMPARE(profile::readString(m_dir.path(), "S", "A", QString(), 255), QString());
    QCOMPARE(profile::readString(QString(), "S", "A", QString(), 255), QString());
}

void TestProfile::codec_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("ascii") << QByteArray("CARD BACK") << "CARD BACK";
    QTest::newRow("euro") << QByteArray("\x80") << QString::fromUtf8("\u20AC");
    QTest::newRow("quotes and dashes") << QByteArray("\x91\x92\x93\x94\x96\x97")
                                       << QString::fromUtf8("\u2018\u2019\u201C\u201D\u2013\u2014");
    // From 0xA0 up, the byte and the code point have the same number: 0xE9 is U+00E9.
    QTest::newRow("latin-1 range") << QByteArray("\xA0\xE9\xFF") << QString::fromUtf8("\u00A0\u00E9\u00FF");
    QTest::newRow("high controls") << QByteArray("\x8A\x8C\x8E\x9A\x9C\x9E\x9F")
                                   << QString::fromUtf8("\u0160\u0152\u017D\u0161\u0153\u017E\u0178");
}

// Every defined Windows-1252 byte reads as its character and writes back as the same byte.
void TestProfile::codec() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // Both directions are compared with fixed data, as two tables with the same mistake would
    // still pass a mere round trip.
    QCOMPARE(profile::decode(bytes), text);
    QCOMPARE(profile::encode(text), bytes);
}

// The five bytes Windows-1252 leaves undefined read as characters that keep them (filename.h) and are
// written back as themselves; a character the code page cannot hold is written as '?'.
void TestProfile::encodeUnencodable() {
    for (const char b : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        const QString text = profile::decode(QByteArray(1, b));
        // The cast matters where char is signed: '\x81' would otherwise be passed on as a negative
        // number.
        QCOMPARE(text, QString(filename::keepingCharacter(uchar(b))));
        // Such a character must count as fitting, or one undefined byte would turn the whole file
        // into UTF-8 at the next write.
        QVERIFY(profile::fitsWindows1252(text));
        QCOMPARE(profile::encode(text), QByteArray(1, b));
    }
    // U+0081 itself is not the character that keeps byte 0x81, so it becomes '?' like the others
    // that do not fit.
    QCOMPARE(profile::encode(QString::fromUtf8("a\u4E2Db\uFFFD\u0081")), QByteArray("a?b??"));
    QCOMPARE(profile::encode(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y")); // one character, one '?'
}

// A card file whose texts hold bytes that its encoding does not define (undefined Windows-1252 bytes,
// UTF-8 that is not valid after a byte-order mark), read and written again in its order, has the same
// bytes; a picture named so keeps the bytes of its file name.
void TestProfile::bytesOutsideTheEncodingAreKept_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("pictureName");
    QTest::newRow("undefined windows-1252 bytes")
        << QByteArray(
               "[CARDPROPERTIES]\r\nCARDTITLE=\x81\xE9\x80\r\nCARDPICTURE=/p/a\x81\x8D\x8F\x90\x9D.bmp\r\n")
        << QByteArray("/p/a\x81\x8D\x8F\x90\x9D.bmp");
    // Different kinds of invalid UTF-8: a lead byte cut off by the line end, 0xFF, a lead byte
    // followed by a bracket, an encoded surrogate (ED A0 80), an overlong form (C0 AF), a value
    // above U+10FFFF (F4 90 80 80) and a sequence without its last byte.
    QTest::newRow("invalid utf-8 after a byte-order mark")
        << QByteArray("\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTITLE=\xE2\x9C\x93\xC3\r\n"
                      "CARDPICTURE=/p/\xFF\xC3(\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80\xE2\x82.bmp\r\n")
        << QByteArray("/p/\xFF\xC3(\xED\xA0\x80\xC0\xAF\xF4\x90\x80\x80\xE2\x82.bmp");
    // 0x81 is a continuation byte with no lead byte. The title holds a character outside
    // Windows-1252, which makes the writer choose UTF-8 again and so give back the same mark and
    // bytes.
    QTest::newRow("undefined windows-1252 byte kept in a utf-8 file")
        << QByteArray("\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTITLE=\xE6\x97\xA5\r\nCARDPICTURE=/p/\x81.bmp\r\n")
        << QByteArray("/p/\x81.bmp");
}

void TestProfile::bytesOutsideTheEncodingAreKept() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, pictureName);
    const profile::Document document = profile::Document::fromBytes(file);
    profile::Writer w;
    // The order must be that of the file, since the writer puts new keys after the earlier ones
    // and the bytes are compared as a whole.
    for (const char* key : {"CARDTITLE", "CARDPICTURE"})
        w.write("CARDPROPERTIES", key, document.read("CARDPROPERTIES", key, QString(), 255));
    QCOMPARE(w.bytes(), file);
    QCOMPARE(filename::toBytes(document.read("CARDPROPERTIES", "CARDPICTURE", QString(), 255)), pictureName);
    // Writing one key keeps the other lines' bytes and writes the kept ones as they were.
    const QString p = path("kept.kvr");
    QVERIFY(writeAll(p, file));
    // The value written is the one already there, so any difference afterwards comes from reading,
    // encoding or copying the other lines.
    QVERIFY(profile::writeString(p, "CARDPROPERTIES", "CARDPICTURE",
                                 document.read("CARDPROPERTIES", "CARDPICTURE", QString(), 255)));
    QCOMPARE(readAll(p), file);
}

// Each row gives the file before, one key to write and the exact bytes after. Together they fix
// where a new line goes, what a replaced line looks like and that the other lines stay as they
// are.
void TestProfile::write_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("new file") << QByteArray() << "S"
                              << "A"
                              << "1" << QByteArray("[S]\r\nA=1\r\n");
    QTest::newRow("new section appended") << QByteArray("[S]\r\nA=1\r\n") << "T"
                                          << "B"
                                          << "2" << QByteArray("[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
    // The new key follows the last key of its section, so the blank line still separates it from
    // [T].
    QTest::newRow("after last key") << QByteArray("[S]\r\nA=1\r\n\r\n[T]\r\nB=2\r\n") << "S"
                                    << "C"
                                    << "3" << QByteArray("[S]\r\nA=1\r\nC=3\r\n\r\n[T]\r\nB=2\r\n");
    // With no key to follow, the new line goes directly below the header, ahead of the comment.
    QTest::newRow("after header of empty section") << QByteArray("[S]\r\n;note\r\n[T]\r\n") << "S"
                                                   << "A"
                                                   << "1" << QByteArray("[S]\r\nA=1\r\n;note\r\n[T]\r\n");
    QTest::newRow("replaced in place") << QByteArray("[S]\r\nA=1\r\nB=2\r\nC=3\r\n") << "S"
                                       << "B"
                                       << "x" << QByteArray("[S]\r\nA=1\r\nB=x\r\nC=3\r\n");
    // The line is built anew from the caller's key and value, so its old blanks and spelling go;
    // the header line is not touched.
    QTest::newRow("replaced whatever the case") << QByteArray("[s]\r\nkey = old \r\n") << "S"
                                                << "KEY"
                                                << "new" << QByteArray("[s]\r\nKEY=new\r\n");
    QTest::newRow("first of duplicates replaced") << QByteArray("[S]\r\nA=1\r\n[S]\r\nA=2\r\n") << "S"
                                                  << "A"
                                                  << "9" << QByteArray("[S]\r\nA=9\r\n[S]\r\nA=2\r\n");
    // B exists only in the second [S], but reading looks in the first one alone. Changing the
    // second would leave a value that cannot be read back, so B is added to the first.
    QTest::newRow("key of first section") << QByteArray("[S]\r\nA=1\r\n[S]\r\nB=2\r\n") << "S"
                                          << "B"
                                          << "9" << QByteArray("[S]\r\nA=1\r\nB=9\r\n[S]\r\nB=2\r\n");
    QTest::newRow("leading blank kept") << QByteArray() << "S"
                                        << "N"
                                        << " 6" << QByteArray("[S]\r\nN= 6\r\n");
    QTest::newRow("empty value") << QByteArray() << "S"
                                 << "N"
                                 << "" << QByteArray("[S]\r\nN=\r\n");
    QTest::newRow("no quotes added") << QByteArray() << "S"
                                     << "N"
                                     << "a \"b\"" << QByteArray("[S]\r\nN=a \"b\"\r\n");
    QTest::newRow("key as caller spells it") << QByteArray() << " S "
                                             << "CardTitle"
                                             << "x" << QByteArray("[S]\r\nCardTitle=x\r\n");
    // The last line is given an end first; otherwise the new key would run on behind A=1.
    QTest::newRow("no final line end") << QByteArray("[S]\r\nA=1") << "S"
                                       << "B"
                                       << "2" << QByteArray("[S]\r\nA=1\r\nB=2\r\n");
    QTest::newRow("no final line end, new section") << QByteArray("[S]\r\nA=1") << "T"
                                                    << "B"
                                                    << "2" << QByteArray("[S]\r\nA=1\r\n[T]\r\nB=2\r\n");
    // A replaced line keeps the line end it had.
    QTest::newRow("LF file keeps its lines") << QByteArray("[S]\nA=1\nB=2\n") << "S"
                                             << "A"
                                             << "x" << QByteArray("[S]\nA=x\nB=2\n");
    // An added line ends in CRLF even in a file of LF lines, so the file may then have both.
    QTest::newRow("LF file new key") << QByteArray("[S]\nA=1\n") << "S"
                                     << "B"
                                     << "2" << QByteArray("[S]\nA=1\nB=2\r\n");
    // 0x81 and 0x90 are undefined in Windows-1252 and must pass through unchanged while another
    // key is written.
    QTest::newRow("other lines byte for byte")
        << QByteArray("[S]\r\nX=\x81\x90\r\nA=1\r\n") << "S"
        << "A" << QString::fromUtf8("\u20AC") << QByteArray("[S]\r\nX=\x81\x90\r\nA=\x80\r\n");
    QTest::newRow("utf-8 file stays utf-8")
        << QByteArray("\xEF\xBB\xBF[S]\r\nA=1\r\n") << "S"
        << "B" << QString::fromUtf8("\u00E9") << QByteArray("\xEF\xBB\xBF[S]\r\nA=1\r\nB=\xC3\xA9\r\n");
    // One character that does not fit changes the encoding of the whole file: X's byte E9 becomes
    // C3 A9, and the mark is put in front.
    QTest::newRow("outside windows-1252: the file turns utf-8")
        << QByteArray("[S]\r\nX=\xE9\r\n") << "S"
        << "A" << QString::fromUtf8("\u4E2D")
        << QByteArray("\xEF\xBB\xBF[S]\r\nX=\xC3\xA9\r\nA=\xE4\xB8\xAD\r\n");
}

void TestProfile::write() {
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);
    const QString p = path("write.ini");
    // The rows share one file name, so the result of the row before has to go.
    QFile::remove(p);
    // An empty "before" stands for no file at all, which writeString then has to create.
    if (!before.isEmpty())
        QVERIFY(writeAll(p, before));
    QVERIFY(profile::writeString(p, section, key, value));
    QCOMPARE(readAll(p), after);
}

void TestProfile::writeReadsBack() {
    const QString p = path("roundtrip.ini");
    // The quotes stand inside the text and not at both its ends, so reading must leave them alone.
    const QString text = QString::fromUtf8("Caf\u00E9 \u20AC 'x' |two lines|");
    QVERIFY(profile::writeString(p, "CARDPROPERTIES", "CARDTITLE", text));
    QVERIFY(profile::writeString(p, "CARDPROPERTIES", "CARDLINES", number::format(1)));
    QCOMPARE(profile::readString(p, "CARDPROPERTIES", "CARDTITLE", QString(), 255), text);
    QCOMPARE(profile::readString(p, "CARDPROPERTIES", "CARDLINES", QString(), 255), QString("1"));
}

// A line break inside a value would end the key early and make the rest a line (even a key) of its own.
void TestProfile::writeLineBreakStaysOnOneLine() {
    const QString p = path("break.ini");
    // LF and CR each turn into one blank, so the rest of the text stays part of A's value and no
    // key B appears.
    QVERIFY(profile::writeString(p, "S", "A", "x\nB=injected\ry"));
    QVERIFY(profile::writeString(p, "S", "C", "3"));
    QCOMPARE(readAll(p), QByteArray("[S]\r\nA=x B=injected y\r\nC=3\r\n"));
    QCOMPARE(profile::readString(p, "S", "B", QString(), 255), QString());

    profile::Writer w;
    // A CRLF is two characters and leaves two blanks. The writer has to treat breaks as
    // writeString does, since both must give the same bytes.
    w.write("S", "A", "x\r\nB=injected");
    QCOMPARE(w.bytes(), QByteArray("[S]\r\nA=x  B=injected\r\n"));
}

void TestProfile::writeFailsOnFolder() {
    QVERIFY(!profile::writeString(m_dir.path(), "S", "A", "1"));
    QVERIFY(!profile::writeString(path("missing/card.ini"), "S", "A", "1"));
    // A failed write must not have made the missing folder on the way.
    QVERIFY(!QFileInfo::exists(path("missing")));
}

// The whole-file writer gives the bytes that writing the same keys one by one into a new file gives.
void TestProfile::writerMatchesKeyByKey() {
    struct Entry {
        const char* section;
        const char* key;
        QString value;
    };
    // The later entries go back to earlier sections in another case and repeat a key as
    // "cardtitle", so finding a section again, adding to it and replacing in place are compared
    // too, not just appending.
    const QList<Entry> entries = {
        {"CARDPROPERTIES", "CARDTYPE", "SMALLCARDBACK"},
        {"CARDPROPERTIES", "CARDTITLE", QString::fromUtf8("CARD BACK \u20AC")},
        {"CARDPROPERTIES", "CARDFONTSIZE", number::format(6)},
        {"CARDPROPERTIES", "CARDBGCOLOR", number::format(-2147483643)},
        {"CARDPROPERTIES", "CARDLEFT", number::formatReal(-747.5)},
        {"Extra", "A", ""},
        {"cardproperties", "CARDBORDER", number::format(0)},
        {"EXTRA", "B", "\"quoted\""},
        {"CARDPROPERTIES", "cardtitle", "again"},
    };
    const QString p = path("keybykey.ini");
    profile::Writer writer;
    for (const Entry& e : entries) {
        // The file does not exist before the first entry; from then on each call reads and changes
        // what the calls before it left.
        QVERIFY(profile::writeString(p, e.section, e.key, e.value));
        writer.write(e.section, e.key, e.value);
    }
    QCOMPARE(writer.bytes(), readAll(p));
    const QString q = path("writer.ini");
    QString error;
    // Passing the error text on makes a failed commit say why in the test's output.
    QVERIFY2(writer.commit(q, &error), qPrintable(error));
    QCOMPARE(readAll(q), readAll(p));
}

void TestProfile::writerReplacesInPlace() {
    profile::Writer w;
    w.write("S", "A", "1");
    w.write("S", "B", "2");
    w.write("T", "C", "3");
    // The line keeps its place but takes the new spelling of the key; the header stays as it was
    // first written.
    w.write("s", "a", "9");
    QCOMPARE(w.bytes(), QByteArray("[S]\r\na=9\r\nB=2\r\n[T]\r\nC=3\r\n"));
    // Without keys there are no bytes at all, not even a line end.
    QCOMPARE(profile::Writer().bytes(), QByteArray());
}

void TestProfile::commitFailureKeepsTarget_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("target is a folder") << "folder";
    QTest::newRow("inside a missing folder") << "missing/card.ini";
    // old.ini is a plain file here, so no path can lead through it.
    QTest::newRow("inside a file") << "old.ini/card.ini";
}

// Tests run as root, where permissions stop nothing; these targets cannot be written by anybody.
void TestProfile::commitFailureKeepsTarget() {
    QFETCH(QString, target);
    const QByteArray old = "[S]\r\nA=old\r\n";
    QVERIFY(writeAll(path("old.ini"), old));
    // The inner folder shows afterwards that the target folder kept its contents and was not
    // removed or replaced.
    QVERIFY(QDir(m_dir.path()).mkpath("folder/inner"));
    // Taken after the setup and before the commit. Files of earlier tests are in the folder as
    // well, so the listing is compared with itself and not with a fixed list.
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    profile::Writer w;
    w.write("S", "A", "new");
    QString error;
    QVERIFY(!w.commit(path(target), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readAll(path("old.ini")), old);
    QVERIFY(QFileInfo(path("folder")).isDir());
    QVERIFY(QFileInfo::exists(path("folder/inner")));
    // No temporary file left behind.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void TestProfile::commitReplacesTarget() {
    const QString p = path("replace.ini");
    // Much longer than the new content, so old bytes left behind the new ones would show.
    QVERIFY(writeAll(p, QByteArray(5000, 'x')));
    profile::Writer w;
    w.write("S", "A", "1");
    QVERIFY(w.commit(p));
    QCOMPARE(readAll(p), QByteArray("[S]\r\nA=1\r\n"));
    // The pattern also matches names that continue after "replace", so a temporary file named
    // after the target would be listed.
    QCOMPARE(QDir(m_dir.path()).entryList({"replace*"}, QDir::Files), QStringList{"replace.ini"});
}

// Text that Windows-1252 holds is written in it, byte for byte as before; text it cannot hold turns the
// file into UTF-8 with a byte-order mark, and every character comes back.
void TestProfile::writerKeepsEveryCharacter_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("windows-1252")
        << QString::fromUtf8("Caf\u00E9 \u20AC \u0160")
        << QByteArray("[CARDPROPERTIES]\r\nCARDTITLE=Caf\xE9 \x80 \x8A\r\nCARDPICTURE=/x\r\n");
    // The euro sign would fit Windows-1252 as 0x80, but the encoding holds for the whole file, so
    // here it is written as E2 82 AC.
    QTest::newRow("beyond it") << QString::fromUtf8("\u65E5\u672C \u010C\u0151 \u2713 \u20AC")
                               << QByteArray(
                                      "\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTITLE=\xE6\x97\xA5\xE6\x9C\xAC "
                                      "\xC4\x8C\xC5\x91 \xE2\x9C\x93 \xE2\x82\xAC\r\nCARDPICTURE=/x\r\n");
    // Two UTF-16 units in the QString, but one character of four bytes in the file; encoding the
    // halves apart would give invalid UTF-8.
    QTest::newRow("outside the basic plane")
        << QString::fromUtf8("\U0001F409")
        << QByteArray("\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTITLE=\xF0\x9F\x90\x89"
                      "\r\nCARDPICTURE=/x\r\n");
}

void TestProfile::writerKeepsEveryCharacter() {
    QFETCH(QString, title);
    QFETCH(QByteArray, expected);
    profile::Writer w;
    w.write("CARDPROPERTIES", "CARDTITLE", title);
    w.write("CARDPROPERTIES", "CARDPICTURE", "/x");
    QCOMPARE(w.bytes(), expected);
    QVERIFY(w.commit(path("chars.kvr")));
    QCOMPARE(profile::readString(path("chars.kvr"), "CARDPROPERTIES", "CARDTITLE", "", 255), title);
    // Writing one key keeps the other keys' characters too.
    QVERIFY(profile::writeString(path("chars.kvr"), "CARDPROPERTIES", "CARDPICTURE",
                                 QString::fromUtf8("/\u0436")));
    QCOMPARE(profile::readString(path("chars.kvr"), "CARDPROPERTIES", "CARDTITLE", "", 255), title);
    QCOMPARE(profile::readString(path("chars.kvr"), "CARDPROPERTIES", "CARDPICTURE", "", 255),
             QString::fromUtf8("/\u0436"));
}

// The file's encoding is decided by its first bytes only: a byte-order mark at the start of a later line is
// text, for the reader and the writer alike.
void TestProfile::byteOrderMarkInsideTheFileIsText() {
    const QString p = path("bom.kvr");
    QVERIFY(writeAll(p, "[A]\r\nX=1\r\n\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\n"));
    QCOMPARE(profile::readString(p, "CARDPROPERTIES", "CARDTYPE", "", 255), QString());
    QCOMPARE(profile::readString(p, "A", "CARDTYPE", "", 255), QString("ADVENTURE")); // not a section line
    // For the writer, too, the marked line is no header, so it adds a new section at the end and
    // leaves the old lines untouched.
    QVERIFY(profile::writeString(p, "CARDPROPERTIES", "CARDTYPE", "SMALLCARDBACK"));
    QCOMPARE(readAll(p), QByteArray("[A]\r\nX=1\r\n\xEF\xBB\xBF[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\n"
                                    "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\n"));
    QCOMPARE(profile::readString(p, "CARDPROPERTIES", "CARDTYPE", "", 255), QString("SMALLCARDBACK"));
}

QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
