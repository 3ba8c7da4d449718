// Golden cards: each folder tests/data/<kind>/<case>/ holds a card file (card.kvr), the file the editor
// saves after opening it (expected.kvr) and the bitmap it exports (expected.bmp), with any pictures the card
// names. "@DIR@" in the card files stands for the case's folder. Each card is opened in the editor of its
// kind, saved and exported, and both results must equal the expected files byte for byte; so must a card
// opened into an editor that holds another card.
//
// After a change that is meant to alter what is saved or exported, run this test with
// KVR_WRITE_GOLDEN=1 in the environment: it writes the results over the expected files, to be reviewed.
// With KVR_TEST_DESKTOP=dark the cards are opened on a dark desktop, whose colours a card never takes.
#include "common/editorharness.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "core/cardfile/cardkind.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

#include <QDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
const QByteArray Placeholder = "@DIR@";

// The golden cases' root folder in the source tree.
QString dataRoot() {
    return QFINDTESTDATA("../data");
}

// Copies the case folder `source` into `folder`, "@DIR@" in its card files becoming that folder.
void copyCase(const QString& source, const QString& folder) {
    QDir().mkpath(folder);
    const QByteArray dir = folder.toUtf8();
    for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files)) {
        QByteArray bytes = readFile(f.filePath());
        if (f.suffix() == "kvr")
            bytes.replace(Placeholder, dir);
        writeFile(folder + "/" + f.fileName(), bytes);
    }
}

// A row of two cases of one kind (the columns kind, before, after): the case opened first and the case
// whose design follows it.
struct TwoCases {
    QString root; // the kind's folder of cases
    QString before, after;
    std::optional<CardKind> kind;
    // The two case folders copied into the driver's folder as "before" and "after".
    void copyInto(EditorDriver& h) const {
        copyCase(root + before, h.path("before"));
        copyCase(root + after, h.path("after"));
    }
};
TwoCases fetchTwoCases() {
    QFETCH(QString, kind);
    QFETCH(QString, before);
    QFETCH(QString, after);
    return {dataRoot() + "/" + kind + "/", before, after, cardKindFromType(kind.toUpper())};
}

// The card file a case folder copied into `folder` saves and the bitmap it exports equal the case's
// expected files (with KVR_WRITE_GOLDEN=1 and `mayWrite`, they are written over the expected files).
void verifySavedAndExported(EditorDriver& h, EditorWindow* editor, const QString& source,
                            const QString& folder, bool mayWrite) {
    h.dialogs.clear();
    h.save(editor, "saved.kvr");
    h.create(editor, "exported.bmp");
    const QString created =
        h.kind() == CardKind::Counter ? "Your counters have been created!" : "Your card has been created!";
    QCOMPARE(h.messageTexts(), QStringList({"Your card has been saved!", created}));

    const QByteArray dir = folder.toUtf8();
    const QByteArray saved = readFile(h.path("saved.kvr"));
    const QByteArray exported = readFile(h.path("exported.bmp"));
    if (mayWrite && qEnvironmentVariableIntValue("KVR_WRITE_GOLDEN") == 1) {
        writeFile(source + "/expected.kvr", QByteArray(saved).replace(dir, Placeholder));
        writeFile(source + "/expected.bmp", exported);
        QSKIP("expected files written");
    }
    QCOMPARE(saved, readFile(source + "/expected.kvr").replace(Placeholder, dir));
    QVERIFY2(exported == readFile(source + "/expected.bmp"), "the exported bitmap differs from expected.bmp");
}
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
        const QString root = dataRoot();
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

        // The case is copied into the harness's folder.
        EditorDriver h(*kind);
        copyCase(source, h.folder());
        EditorWindow* editor = h.openEditor(h.path("card.kvr"));
        QVERIFY(editor);
        verifySavedAndExported(h, editor, source, h.folder(), true);
    }

    // A fresh editor of every kind saves the values the schema holds for a fresh editor.
    void freshEditorSavesTheSchemaDefaults_data() {
        QTest::addColumn<CardKind>("kind");
        for (const CardKind kind :
             {CardKind::Adventure, CardKind::Character, CardKind::AlternateEnding, CardKind::PlayingPiece,
              CardKind::SmallCardBack, CardKind::LargeCardBack, CardKind::Counter})
            QTest::newRow(qPrintable(cardTypeName(kind))) << kind;
    }
    void freshEditorSavesTheSchemaDefaults() {
        QFETCH(CardKind, kind);
        EditorDriver h(kind);
        EditorWindow* editor = h.freshEditor();
        QVERIFY(editor);
        QCOMPARE(readFile(h.save(editor, "fresh.kvr")), cardFileBytes(freshCardValues(kind)));
    }

    // The values of a design taken from an editor that opened a card, and given to a fresh editor of the
    // kind, make the same card: it saves and exports the expected files.
    void valuesGivenToAFreshEditor_data() { openSaveExport_data(); }
    void valuesGivenToAFreshEditor() {
        QFETCH(QString, source);
        const auto kind = cardKindFromType(QFileInfo(QFileInfo(source).path()).fileName().toUpper());
        QVERIFY(kind);
        EditorDriver h(*kind);
        copyCase(source, h.folder());
        EditorWindow* opened = h.openEditor(h.path("card.kvr"));
        QVERIFY(opened);
        const CardValues values = opened->values();
        QCOMPARE(values.kind(), *kind);

        EditorWindow* editor = h.freshEditor();
        QVERIFY(editor);
        editor->setValues(values);
        QVERIFY(!editor->loading());
        QCOMPARE(cardFileBytes(editor->values()), cardFileBytes(values));
        verifySavedAndExported(h, editor, source, h.folder(), false);
    }

    // Values given to an editor that holds another design (every ordered pair of cases of a kind) make the
    // card they make in a fresh editor: nothing of the design before stays, neither pictures, tiled
    // textures, painted fills, pop-up check marks, moved bars, hidden frames nor fonts.
    void valuesGivenToAUsedEditor_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        const QString root = dataRoot();
        for (const QString& kind : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir kindDir(root + "/" + kind);
            QStringList cases = kindDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
            cases.removeIf(
                [&](const QString& c) { return !QFileInfo::exists(kindDir.filePath(c + "/card.kvr")); });
            for (const QString& before : cases)
                for (const QString& after : cases)
                    if (before != after)
                        QTest::newRow(qPrintable(kind + ": " + before + " then " + after))
                            << kind << before << after;
        }
    }
    void valuesGivenToAUsedEditor() {
        const TwoCases c = fetchTwoCases();
        QVERIFY(c.kind);
        EditorDriver h(*c.kind);
        c.copyInto(h);
        EditorWindow* opened = h.openEditor(h.path("after/card.kvr"));
        QVERIFY(opened);
        const CardValues values = opened->values();

        EditorWindow* editor = h.openSaveEditor(h.path("before/card.kvr"));
        QVERIFY(editor);
        editor->setValues(values);
        QCOMPARE(cardFileBytes(editor->values()), cardFileBytes(values));
        verifySavedAndExported(h, editor, c.root + c.after, h.path("after"), false);
    }

    // A card file opened into an editor of its kind that is already open (a bonus card leaves the large
    // card back editor open beside the menu) shows the file's design alone: nothing of the design before,
    // neither pictures, tiled textures, painted fills, pop-up check marks, moved bars nor a turned back.
    // It saves and exports what the card opened into a new editor gives.
    void openedIntoAnOpenEditor_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before"); // the case opened first
        QTest::addColumn<QString>("after");  // the case opened into the same editor
        auto row = [](const char* name, const char* kind, const char* before, const char* after) {
            QTest::newRow(name) << kind << before << after;
        };
        row("adventure: dragged picture, border off, bar moved", "adventure", "dragged", "defaults");
        row("adventure: stretched picture", "adventure", "stretched", "builtinback");
        row("adventure: own front and back, picture hidden", "adventure", "userback", "texts");
        row("alternate ending: own front, back and picture", "alternateending", "userback", "defaults");
        row("character: own back, picture, bar moved", "character", "designed", "missingkeys");
        row("counter: picture, painted, own font", "counter", "picture", "missingkeys");
        row("large card back: tiled texture", "largecardback", "texture", "defaults");
        row("large card back: tiled texture, then a turned back", "largecardback", "texture", "rotated");
        row("playing piece: picture on both sides", "playingpiece", "designed", "missingkeys");
        row("small card back: tiled texture", "smallcardback", "texture", "defaults");
        row("small card back: painted", "smallcardback", "colours", "keycolour");
    }
    void openedIntoAnOpenEditor() {
        const TwoCases c = fetchTwoCases();
        QVERIFY(c.kind);
        EditorDriver h(*c.kind);
        c.copyInto(h);
        EditorWindow* first = h.openEditor(h.path("before/card.kvr"));
        QVERIFY(first);
        // A file that opens nothing says why and leaves the open editor as it is.
        QVERIFY(!openCardFileEditor(h.path("no such card.kvr")));
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.existingEditor(), first);
        QVERIFY(first->isVisible());

        EditorWindow* editor = openCardFileEditor(h.path("after/card.kvr"));
        QCoreApplication::processEvents();
        QVERIFY(editor);
        QCOMPARE(editor, h.existingEditor());
        QVERIFY(editor->isVisible());
        QVERIFY(!menu()->isVisible());
        verifySavedAndExported(h, editor, c.root + c.after, h.path("after"), false);
    }
};

QTEST_MAIN(TestGoldenCards)
#include "tst_goldencards.moc"
