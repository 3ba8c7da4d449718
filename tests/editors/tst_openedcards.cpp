// What an editor holds when it opens a card file, computed without the editor (core/cardfile/openedcard),
// is what the editor itself holds: card files of every kind, with keys missing and with values their
// controls do not take (or place elsewhere), each opened in its editor; the values its "[SAVE]" would write
// are those computed from the values the file reads as.
#include "common/editorharness.h"
#include "common/oddcards.h"

#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/openedcard.h"
#include "core/common/testfiles.h"
#include "shell/editorwindow.h"

#include <QtTest>

using namespace kvr;
using namespace testsupport;

Q_DECLARE_METATYPE(kvr::CardKind)

class TestOpenedCards : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void theEditorHoldsWhatIsComputed_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<CardFileKeys>("keys");
        for (const OddCard& card : oddCards())
            QTest::newRow(qPrintable(card.name)) << card.kind << card.keys;
    }
    void theEditorHoldsWhatIsComputed() {
        QFETCH(CardKind, kind);
        QFETCH(CardFileKeys, keys);
        EditorDriver h(kind);
        const QString picture = writePicture(h.path("picture.bmp"), QSize(30, 20), Qt::darkGreen);
        const QString file = h.cardFile("card.kvr", withPlaceholders(kind, keys, picture));
        EditorWindow* editor = h.openEditor(file);
        QVERIFY(editor);
        QCOMPARE(h.messageTexts(), QStringList()); // every picture loaded
        const CardValues held = editor->values();
        const CardValues computed = openedCardValues(readCardValues(CardFileReader(file), kind));
        const QList<CardRow>& rows = cardSchema(kind);
        for (qsizetype i = 0; i < rows.size(); ++i)
            QVERIFY2(computed.byRow()[i] == held.byRow()[i],
                     qPrintable(QStringLiteral("%1: the editor holds \"%2\", computed \"%3\"")
                                    .arg(rows[i].key, held.byRow()[i], computed.byRow()[i])));
    }
};

QTEST_MAIN(TestOpenedCards)
#include "tst_openedcards.moc"
