// What an editor holds when it opens a card file, computed without the editor (core/cardfile/openedcard),
// is what the editor itself holds: card files of every kind, with keys missing and with values their
// controls do not take (or place elsewhere), each opened in its editor; the values its "[SAVE]" would write
// are those computed from the values the file reads as.
#include "common/editorharness.h"

#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/openedcard.h"
#include "core/cardfile/picturepaths.h"
#include "core/common/testfiles.h"
#include "shell/editorwindow.h"

#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

const QString PictureName = QStringLiteral("picture.bmp");

// Values of each kind of control for the cases: what a control takes, what it does not, what lies at the
// edges of what it takes; "@" is a picture that loads, "@HIGH" and "@OVER" the last list position and the
// one after it.
QStringList oddValues(Opening opening) {
    switch (opening) {
    case Opening::AsGiven:
        return {"", "TEXT", " 7 ", "a|b", "@"};
    case Opening::ListPosition:
        return {"", " 1", "@HIGH", "@OVER", "-1", "2.5", "abc", "99999", "&H2", "1.5"};
    case Opening::ArtList:
        return {"", " 1", "@HIGH", "@OVER", "-1", "ab", ".5", " 2 ", "@", "+1", "99"};
    case Opening::CheckBox:
        return {"", " 1", " 0", "2", "-1", "abc", "0.6", "1e0", "99999"};
    case Opening::Colour:
        return {"", "255", "-1", "4294967296", "abc", "2147483648", "&HFF", "-2147483643", "12.5"};
    case Opening::CheckMark:
        return {"", "True", "False", "true", "x", "FALSE"};
    case Opening::Place:
        return {"", "100", "-50.5", "1e20", "abc", "12.34", "-0"};
    case Opening::Bar:
        return {"", "0", "5000", "-100", "1e300", "2100", "abc", "400", "3400", "1500.5"};
    }
    return {};
}

// Those of a row: a picture's path that loads or none (a path of another picture is reported on opening).
QStringList oddValues(const CardRow& row) {
    if (openingOf(row) == Opening::AsGiven && picturepaths::namesPicture(row))
        return {"", "@"};
    return oddValues(openingOf(row));
}

const CardKind Kinds[] = {CardKind::Adventure,     CardKind::Character,     CardKind::AlternateEnding,
                          CardKind::SmallCardBack, CardKind::LargeCardBack, CardKind::PlayingPiece,
                          CardKind::Counter};

QString sectionKey(const CardRow& row) {
    return sectionName(row.section) + QLatin1Char('/') + row.key;
}

} // namespace

class TestOpenedCards : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void theEditorHoldsWhatIsComputed_data() {
        QTest::addColumn<int>("kindNumber");
        QTest::addColumn<CardFileKeys>("keys"); // "@" a picture that loads, "@HIGH"/"@OVER" as in oddValues
        for (CardKind kind : Kinds) {
            const QString name = cardTypeName(kind);
            QTest::newRow(qPrintable(name + ", every key missing")) << int(kind) << CardFileKeys();
            // Case i gives every key the i-th odd value of its kind of control (the last once the list ends).
            qsizetype cases = 0;
            for (const CardRow& row : cardSchema(kind))
                cases = std::max(cases, oddValues(row).size());
            for (qsizetype i = 0; i < cases; ++i) {
                CardFileKeys keys;
                for (const CardRow& row : cardSchema(kind)) {
                    const QStringList values = oddValues(row);
                    keys.append({sectionKey(row), values.value(i, values.last())});
                }
                QTest::newRow(qPrintable(QStringLiteral("%1, odd values %2").arg(name).arg(i)))
                    << int(kind) << keys;
            }
        }
        // The adventure card's bar: its limits follow the title (a frame that rises without one) and the
        // bold text.
        const QString c = sectionName(CardSection::Card) + "/", p = sectionName(CardSection::Picture) + "/";
        for (const char* title : {"NEW CARD", "", "TITLE"})
            for (const char* bold : {"", "BOLD"})
                for (const char* bar : {"", "400", "3500", "2100"})
                    QTest::newRow(qPrintable(
                        QStringLiteral("adventure, title \"%1\", bold \"%2\", bar %3").arg(title, bold, bar)))
                        << int(CardKind::Adventure)
                        << CardFileKeys{
                               {c + "CARDTITLE", title}, {c + "CARDBOLDTEXT", bold}, {p + "RESIZE", bar}};
        // A character's colours follow its built-in front where the file gives none of its own.
        for (const char* front : {"", " 0", " 2", " 3", " 4", " 9", "@"})
            for (const char* colour : {"", "4294967296", "255"}) {
                CardFileKeys keys{{c + "CARDFRONT", front}};
                for (const char* key :
                     {"NAMETEXT", "ALIGNMENTTEXT", "STARTTEXT", "SPECIALTEXT", "ABILITYTEXT"})
                    keys.append({sectionName(CardSection::Font) + "/" + key, colour});
                keys.append({p + "BACKCOLOR", colour});
                QTest::newRow(
                    qPrintable(QStringLiteral("character, front \"%1\", colours \"%2\"").arg(front, colour)))
                    << int(CardKind::Character) << keys;
            }
    }
    void theEditorHoldsWhatIsComputed() {
        QFETCH(int, kindNumber);
        QFETCH(CardFileKeys, keys);
        const CardKind kind{kindNumber};
        EditorDriver h(kind);
        const QString picture = writePicture(h.path(PictureName), QSize(30, 20), Qt::darkGreen);
        for (auto& [key, value] : keys) {
            const CardRow* row = schemaRow(kind, key.section('/', 1));
            QVERIFY(row);
            const int high = row->range ? int(row->range->high) : 0;
            if (value == "@")
                value = picture;
            else if (value == "@HIGH")
                value = QString::number(high);
            else if (value == "@OVER")
                value = QString::number(high + 1);
        }
        const QString file = h.cardFile("card.kvr", keys);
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
