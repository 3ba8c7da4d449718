// Golden cards: each folder tests/data/<kind>/<case>/ holds a card file (card.kvr), the file the editor
// saves after opening it (expected.kvr) and the bitmap it exports (expected.bmp), with any pictures the card
// names. "@DIR@" in the card files stands for the case's folder. Each card is opened in the editor of its
// kind, saved and exported, and both results must equal the expected files byte for byte.
//
// After a change that is meant to alter what is saved or exported, run this test with
// KVR_WRITE_GOLDEN=1 in the environment: it writes the results over the expected files, to be reviewed.
// With KVR_TEST_DESKTOP=dark the cards are opened on a dark desktop, whose colours a card never takes.
#include "common/editorharness.h"

#include "core/cardfile/cardkind.h"

#include <QDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
const QByteArray Placeholder = "@DIR@";
} // namespace

class TestGoldenCards : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        if (qgetenv("KVR_TEST_DESKTOP") == "dark")
            useDarkDesktop();
    }
    void cleanup() { closeAllWindows(); }

    void openSaveExport_data() {
        QTest::addColumn<QString>("source"); // the case folder in the source tree
        const QString root = QFINDTESTDATA("../data");
        QVERIFY2(!root.isEmpty(), "tests/data not found");
        int cases = 0;
        for (const QString& kind : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir kindDir(root + "/" + kind);
            for (const QString& name : kindDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
                if (!QFileInfo::exists(kindDir.filePath(name + "/card.kvr")))
                    continue;
                QTest::newRow(qPrintable(kind + "/" + name)) << kindDir.filePath(name);
                ++cases;
            }
        }
        QVERIFY2(cases > 0, "no golden cases");
    }

    void openSaveExport() {
        QFETCH(QString, source);
        const QString kindName = QFileInfo(QFileInfo(source).path()).fileName().toUpper();
        const auto kind = cardKindFromType(kindName);
        QVERIFY2(kind, qPrintable("no kind " + kindName));

        // The case is copied into the harness's folder, "@DIR@" becoming that folder.
        EditorDriver h(*kind);
        const QByteArray dir = h.folder().toUtf8();
        for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files)) {
            QByteArray bytes = readFile(f.filePath());
            if (f.suffix() == "kvr")
                bytes.replace(Placeholder, dir);
            writeFile(h.path(f.fileName()), bytes);
        }

        EditorWindow* editor = h.openEditor(h.path("card.kvr"));
        QVERIFY(editor);
        h.save(editor, "saved.kvr");
        h.create(editor, "exported.bmp");
        const QString created =
            *kind == CardKind::Counter ? "Your counters have been created!" : "Your card has been created!";
        QCOMPARE(h.messageTexts(), QStringList({"Your card has been saved!", created}));

        const QByteArray saved = readFile(h.path("saved.kvr"));
        const QByteArray exported = readFile(h.path("exported.bmp"));
        if (qEnvironmentVariableIntValue("KVR_WRITE_GOLDEN") == 1) {
            writeFile(source + "/expected.kvr", QByteArray(saved).replace(dir, Placeholder));
            writeFile(source + "/expected.bmp", exported);
            QSKIP("expected files written");
        }
        QCOMPARE(saved, readFile(source + "/expected.kvr").replace(Placeholder, dir));
        QVERIFY2(exported == readFile(source + "/expected.bmp"),
                 "the exported bitmap differs from expected.bmp");
    }
};

QTEST_MAIN(TestGoldenCards)
#include "tst_goldencards.moc"
