// Golden cards: each folder tests/data/<kind>/<case>/ holds a card file (card.kvr), the file the editor
// saves after opening it (expected.kvr) and the bitmap it exports (expected.bmp), with any pictures the card
// names. "@DIR@" in the card files stands for the case's folder. Each card is opened in the editor of its
// kind, saved and exported, and both results must equal the expected files byte for byte.
//
// After a change that is meant to alter what is saved or exported, run this test with
// KVR_WRITE_GOLDEN=1 in the environment: it writes the results over the expected files, to be reviewed.
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "core/cardfile/cardkind.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
const QByteArray Placeholder = "@DIR@";
} // namespace

class TestGoldenCards : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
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

        // The case is copied into a folder of its own, "@DIR@" becoming that folder.
        const QString work = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(work));
        const QByteArray dir = work.toUtf8();
        for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files)) {
            QByteArray bytes = readFile(f.filePath());
            if (f.suffix() == "kvr")
                bytes.replace(Placeholder, dir);
            writeFile(work + "/" + f.fileName(), bytes);
        }

        ScriptedDialogs d;
        closeAllWindows();
        menu();
        QVERIFY(OpenCardFile(work + "/card.kvr"));
        QWidget* editor = windows().existing(*kind);
        QVERIFY(editor);
        QCoreApplication::processEvents();

        d.queueFile(work + "/saved.kvr");
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
        d.queueFile(work + "/exported.bmp");
        QTest::mouseClick(editor->findChild<QPushButton*>("cmdCreate"), Qt::LeftButton);
        QStringList shown;
        for (const MessageRecord& m : d.messages)
            shown << m.text;
        QCOMPARE(shown, QStringList({"Your card has been saved!", "Your card has been created!"}));

        QByteArray saved = readFile(work + "/saved.kvr");
        const QByteArray exported = readFile(work + "/exported.bmp");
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
