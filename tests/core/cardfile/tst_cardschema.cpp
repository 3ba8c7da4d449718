// Each kind of card described once: its schema drives writing the card file and reading it back, and it
// agrees with the card files the editors save.
#include "core/common/testfiles.h"

#include "core/cardfile/cardschema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
// The sections and keys of a card file, in their order ("[SECTION]" for a section's heading).
QStringList keysOf(const QByteArray& file) {
    QStringList names;
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.isEmpty())
            names << QString::fromLatin1(l.startsWith('[') ? l : l.left(l.indexOf('=')));
    }
    return names;
}

// The same as the schema of a kind has them.
QStringList keysOf(CardKind kind) {
    QStringList names{"[CARDPROPERTIES]", "CARDTYPE"};
    QString section = "CARDPROPERTIES";
    for (const CardRow& row : cardSchema(kind)) {
        if (sectionName(row.section) != section) {
            section = sectionName(row.section);
            names << "[" + section + "]";
        }
        names << row.key;
    }
    return names;
}
} // namespace

class TestCardSchema : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Every golden card file has the keys of its kind's schema, in the schema's order.
    void schemaOfEveryGoldenCard_data() {
        QTest::addColumn<QString>("path");
        const QDir data(QFINDTESTDATA("../../data"));
        QVERIFY(data.exists());
        int kinds = 0;
        for (const QString& kind : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir cases(data.filePath(kind));
            bool any = false;
            for (const QString& c : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (const QString file = cases.filePath(c + "/expected.kvr"); QFile::exists(file)) {
                    QTest::newRow(qPrintable(kind + "/" + c)) << file;
                    any = true;
                }
            kinds += any ? 1 : 0;
        }
        QCOMPARE(kinds, 7);
    }
    void schemaOfEveryGoldenCard() {
        QFETCH(QString, path);
        const auto kind = cardKindOf(CardFileReader(path));
        QVERIFY(kind);
        QCOMPARE(keysOf(readFile(path)), keysOf(*kind));
    }

    // The values go out in the schema's order, each in its form, whatever the order they were set in; a value
    // never set is written as a missing key reads.
    void writtenInTheSchemaOrderInTheirForms() {
        using namespace keys::cardback;
        CardValues v(CardKind::LargeCardBack);
        v.set(Rotate, true);
        v.set(BorderColour, colours::WindowBackground);
        v.set(Title, "A\r\nB|C");
        v.set(FontSize, 6);
        v.set(FontBold, true);
        v.set(Picture, " C:\\pic.bmp");
        v.set(keys::Lines, false);
        QCOMPARE(cardFileBytes(v), QByteArray("[CARDPROPERTIES]\r\n"
                                              "CARDTYPE=LARGECARDBACK\r\n"
                                              "CARDTITLE=A|B|C\r\n"
                                              "CARDFONT=\r\n"
                                              "CARDFONTSIZE= 6\r\n"
                                              "CARDFONTBOLD= 1\r\n"
                                              "CARDPICTURE= C:\\pic.bmp\r\n"
                                              "CARDBORDER=\r\n"
                                              "CARDLINES= 0\r\n"
                                              "CARDTEXTCOLOR=\r\n"
                                              "CARDBGCOLOR=\r\n"
                                              "CARDBORDERCOLOR=-2147483643\r\n"
                                              "CARDROTATE= 1\r\n"));
    }

    void picturePropertiesInTheirSection() {
        CardValues v(CardKind::PlayingPiece);
        v.set(keys::Top, -747.5);
        v.set(keys::SizeToFit, false);
        v.set(keys::Border, true);
        v.set(keys::TitleColour, colours::White);
        const QByteArray bytes = cardFileBytes(v);
        QVERIFY(
            bytes.contains("[PICTUREPROPERTIES]\r\nTOP=-747.5\r\nLEFT=\r\nSIZETOFIT=False\r\nBORDER=True\r\n"
                           "BACKCOLOR=\r\n[FONTPROPERTIES]\r\nTITLETEXT= 16777215\r\n"));
    }

    // Read back, each key with its own capacity; "|" is a line break only where the schema says so.
    void readBackWithTheirCapacities() {
        CardValues written(CardKind::Adventure);
        written.set(keys::Title, "A|B");
        written.set(keys::adventure::Details, "A\r\nB|C" + QString(3000, 'd'));
        written.set(keys::Picture, " C:\\pic.bmp ");
        written.set(keys::Top, -747.5);
        written.set(keys::SizeToFit, true);
        written.set(keys::TitleColour, colours::WindowBackground);
        const QString file = writeFile(m_dir.filePath("adventure.kvr"), cardFileBytes(written));
        const CardValues v = readCardValues(CardFileReader(file), CardKind::Adventure);
        QCOMPARE(v.text(keys::Title), QString("A|B"));
        const QString details = v.text(keys::adventure::Details);
        QCOMPARE(details.size(), 1999 + 2); // 1999 characters read, two "|" become CR LF
        QVERIFY(details.startsWith("A\r\nB\r\nCddd"));
        QCOMPARE(v.text(keys::Picture), QString("C:\\pic.bmp")); // blanks round a value are not kept
        QCOMPARE(v.text(keys::Top), QString("-747.5"));
        QVERIFY(v.checkMark(keys::SizeToFit));
        QCOMPARE(v.colour(keys::TitleColour), std::optional<Colour>(colours::WindowBackground));
        QCOMPARE(v.text(keys::adventure::BoldText), QString());
        QCOMPARE(v.text(keys::adventure::Number), QString());

        const QString longTitle = writeFile(m_dir.filePath("title.kvr"),
                                            "[CARDPROPERTIES]\r\nCARDTITLE=" + QByteArray(300, 't') + "\r\n");
        QCOMPARE(readCardValues(CardFileReader(longTitle), CardKind::PlayingPiece).text(keys::Title).size(),
                 254);
    }
};

QTEST_GUILESS_MAIN(TestCardSchema)
#include "tst_cardschema.moc"
