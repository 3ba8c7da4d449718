// The editors whose controls are bound to their design model by a table: every key of the table, both ways.
// A value given to the editor (as opening a card or undo gives it) shows in the key's control and is the
// model's; a control changed as the user changes it (typed, checked, chosen, a colour or a font picked
// through its dialog, a pop-up item) is the model's value at once, before anything asks the editor for its
// values.
#include "common/editorharness.h"
#include "common/testsupport.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardschema.h"
#include "core/rules/bonuscards.h"
#include "shell/designhistory.h"
#include "shell/designmodel.h"
#include "shell/editorwindow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// How a key's control holds its value, and how the user changes it.
enum class Held {
    Text,   // a box typed into
    Lines,  // a box of several lines
    Font,   // a box the font dialog fills (through `button`)
    List,   // a list position (the next one after the fresh one, as the Down key chooses it)
    Check,  // a check box
    Swatch, // a colour swatch the colour dialog fills (through `button`)
    Typed,  // an editable list typed into
    Item,   // a checked item of the picture frame's pop-up menu (with a picture in the frame)
};

struct Row {
    CardKind kind;
    QByteArray key;
    Held control;
    QByteArray name;   // the control
    QByteArray button; // the button that asks the dialog (Font, Swatch)
    QString value;     // a value other than the fresh one, as the card file holds it
};

QList<Row> rows() {
    QList<Row> all;
    for (CardKind kind : {CardKind::SmallCardBack, CardKind::LargeCardBack}) {
        all << Row{kind, "CARDTITLE", Held::Lines, "txtTitle", "", "TWO\r\nLINES"}
            << Row{kind, "CARDFONT", Held::Font, "txtFont", "cmdFont", "Courier New"}
            << Row{kind, "CARDFONTSIZE", Held::List, "cboFontSize", "", " 7"}
            << Row{kind, "CARDFONTBOLD", Held::Check, "chkBold", "", " 0"}
            << Row{kind, "CARDBORDER", Held::Check, "chkBorder", "", " 1"}
            << Row{kind, "CARDLINES", Held::Check, "chkCut", "", " 1"}
            << Row{kind, "CARDTEXTCOLOR", Held::Swatch, "picTextColor", "cmdTextColor", " 255"}
            << Row{kind, "CARDBGCOLOR", Held::Swatch, "picBackColor", "cmdBackColor", " 65280"}
            << Row{kind, "CARDBORDERCOLOR", Held::Swatch, "picBorderColor", "cmdBorderColor", " 16711680"};
    }
    all << Row{CardKind::LargeCardBack, "CARDROTATE", Held::Check, "chkRotate", "", " 1"};
    const CardKind c = CardKind::Counter;
    all << Row{c, "CARDTEXTCOLOR", Held::Swatch, "picTextColor", "cmdTextColor", " 255"}
        << Row{c, "CARDBGCOLOR", Held::Swatch, "picBackColor", "cmdBackColor", " 65280"}
        << Row{c, "CARDFONT", Held::Font, "txtFont", "cmdFont", "Courier New"}
        << Row{c, "CARDFONTSIZE", Held::List, "cboFontSize", "", " 7"}
        << Row{c, "CARDFONTBOLD", Held::Check, "chkBold", "", " 0"};
    for (int i = 0; i < 25; ++i)
        all << Row{c,          "CARDTEXT" + QByteArray::number(i + 1),
                   Held::Text, "txtCounter(" + QByteArray::number(i) + ")",
                   "",         QStringLiteral("T%1").arg(i)};
    const CardKind p = CardKind::PlayingPiece;
    all << Row{p, "CARDTITLE", Held::Text, "txtTitle", "", "A PIECE"}
        << Row{p, "CARDBOTHSIDES", Held::Check, "chkSides", "", " 0"}
        << Row{p, "CARDLINES", Held::Check, "chkCut", "", " 1"}
        << Row{p, "SIZETOFIT", Held::Item, "mnuPlayingPiece_Fit", "", "True"}
        << Row{p, "BORDER", Held::Item, "mnuPlayingPiece_Border", "", "False"};
    const CardKind d = CardKind::Adventure;
    all << Row{d, "CARDTYPELR", Held::Typed, "cboType", "", "XQ"}
        << Row{d, "CARDNUMBER", Held::Typed, "cboNumber", "", "77"}
        << Row{d, "CARDTITLE", Held::Text, "txtTitle", "", "AN ADVENTURE"}
        << Row{d, "CARDBOLDTEXT", Held::Text, "txtBoldText", "", "BOLD"}
        << Row{d, "CARDDETAILS", Held::Lines, "txtDescription", "", "TWO\r\nLINES"}
        << Row{d, "CARDBACK", Held::List, "cboBack", "", " 1"}
        << Row{d, "CARDLINES", Held::Check, "chkCut", "", " 1"}
        << Row{d, "SIZETOFIT", Held::Item, "mnuAdventure_Fit", "", "True"}
        << Row{d, "BORDER", Held::Item, "mnuAdventure_Border", "", "False"};
    const CardKind ch = CardKind::Character;
    all << Row{ch, "CARDNAME", Held::Text, "txtName", "", "A HERO"}
        << Row{ch, "CARDALIGNMENT", Held::Typed, "cboAlignment", "", "XQ"}
        << Row{ch, "CARDSTART", Held::Typed, "cboStart", "", "QX"}
        << Row{ch, "CARDSTRENGTH", Held::List, "cboStrength", "", " 10"}
        << Row{ch, "CARDLIVES", Held::List, "cboLives", "", " 1"}
        << Row{ch, "CARDABILITY", Held::Lines, "txtAbility", "", "TWO\r\nLINES"}
        << Row{ch, "CARDLINES", Held::Check, "chkCut", "", " 1"}
        << Row{ch, "BORDER", Held::Item, "mnuCharacter_Border", "", "True"};
    const CardKind a = CardKind::AlternateEnding;
    all << Row{a, "CARDTITLE", Held::Text, "txtTitle", "", "AN ENDING"}
        << Row{a, "CARDBACK", Held::List, "cboBack", "", " 1"}
        << Row{a, "CARDLINES", Held::Check, "chkCut", "", " 1"}
        << Row{a, "SIZETOFIT", Held::Item, "mnuAlternate_Fit", "", "True"}
        << Row{a, "BORDER", Held::Item, "mnuAlternate_Border", "", "False"};
    return all;
}

int rowIndex(CardKind kind, const QByteArray& key) {
    const CardRow* row = schemaRow(kind, QString::fromLatin1(key));
    return row ? int(row - cardSchema(kind).constData()) : -1;
}

// What the control shows, in the card file's form.
QString shown(EditorWindow* e, const Row& r) {
    QObject* o = e->findChild<QObject*>(QString::fromLatin1(r.name));
    if (!o)
        return QStringLiteral("(no control %1)").arg(QString::fromLatin1(r.name));
    switch (r.control) {
    case Held::Text:
    case Held::Font:
        return qobject_cast<QLineEdit*>(o)->text();
    case Held::Lines:
        return qobject_cast<MultiLineTextBox*>(o)->text();
    case Held::List:
        return QStringLiteral(" %1").arg(qobject_cast<QComboBox*>(o)->currentIndex());
    case Held::Check:
        return qobject_cast<QCheckBox*>(o)->isChecked() ? QStringLiteral(" 1") : QStringLiteral(" 0");
    case Held::Swatch:
        return QStringLiteral(" %1").arg(qobject_cast<PictureBox*>(o)->backColor());
    case Held::Typed:
        return qobject_cast<QComboBox*>(o)->currentText();
    case Held::Item:
        return qobject_cast<QAction*>(o)->isChecked() ? QStringLiteral("True") : QStringLiteral("False");
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Row)

class TestBindings : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    // A value given to the editor (as opening a card or undo gives it) shows in its control and is the
    // model's; a control changed as the user changes it is the model's value at once.
    void eachKeyBothWays_data() {
        QTest::addColumn<Row>("row");
        QTest::addColumn<bool>("fromControl");
        for (const Row& r : rows()) {
            const QString name = cardTypeName(r.kind).toLower() + ": " + QString::fromLatin1(r.key);
            QTest::newRow(qPrintable(name + ", value shown")) << r << false;
            QTest::newRow(qPrintable(name + ", control changed")) << r << true;
        }
    }
    void eachKeyBothWays() {
        QFETCH(Row, row);
        QFETCH(bool, fromControl);
        EditorDriver h(row.kind);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e && e->model());
        const int i = rowIndex(row.kind, row.key);
        QVERIFY(i >= 0);
        QVERIFY2(shown(e, row) != row.value, "the value is the fresh one");
        if (fromControl)
            change(h, e, row);
        else
            show(e, row, i);
        QCOMPARE(e->model()->value(i), row.value);
        QCOMPARE(shown(e, row), row.value);
        QCOMPARE(e->values().byRow().at(i), row.value);
        // The model holds the design as the editor saves it.
        QCOMPARE(e->model()->values(), e->values());
        QVERIFY(h.dialogs.messages.isEmpty());
    }

    // Only keys pressed in a box are typing that merges into one step: a text the program sets in the same
    // box at once after (a bonus card taking the piece) is a step of its own, undone alone.
    void aTextSetByTheProgramIsNoTyping() {
        EditorDriver h(CardKind::PlayingPiece);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e && e->history());
        clearDesignHistories();
        auto* title = e->findChild<QLineEdit*>(QStringLiteral("txtTitle"));
        QVERIFY(title);
        title->setFocus();
        QTest::keyClick(title, Qt::Key_End);
        QTest::keyClicks(title, QStringLiteral("AB"));
        QCoreApplication::processEvents();
        const QString typed = title->text();
        for (const bonus::BonusCard& card : bonus::cards()) {
            if (card.editor == CardKind::PlayingPiece) {
                e->fillBonusCard(card);
                break;
            }
        }
        QCoreApplication::processEvents();
        QVERIFY(title->text() != typed);
        QCOMPARE(e->history()->steps(), qsizetype(2));
        QVERIFY(e->history()->undo());
        QCOMPARE(title->text(), typed);
    }

private:
    static void show(EditorWindow* e, const Row& row, int i) {
        CardValues v = e->values();
        v.setValue(cardSchema(row.kind).at(i), row.value);
        e->setValues(v);
    }

    static void change(EditorDriver& h, EditorWindow* e, const Row& row) {
        QObject* o = e->findChild<QObject*>(QString::fromLatin1(row.name));
        QVERIFY(o);
        switch (row.control) {
        case Held::Text:
            qobject_cast<QLineEdit*>(o)->setText(row.value);
            break;
        case Held::Lines:
            qobject_cast<MultiLineTextBox*>(o)->setText(row.value);
            break;
        case Held::Font:
            h.dialogs.queueFont(row.value);
            e->findChild<QPushButton*>(QString::fromLatin1(row.button))->click();
            break;
        case Held::List:
            QTest::keyClick(qobject_cast<QComboBox*>(o), Qt::Key_Down);
            break;
        case Held::Check:
            qobject_cast<QCheckBox*>(o)->setChecked(row.value == QLatin1String(" 1"));
            break;
        case Held::Typed: {
            QLineEdit* line = qobject_cast<QComboBox*>(o)->lineEdit();
            line->selectAll();
            QTest::keyClicks(line, row.value);
            break;
        }
        case Held::Swatch:
            h.dialogs.queueColour(row.value.trimmed().toInt());
            e->findChild<QPushButton*>(QString::fromLatin1(row.button))->click();
            break;
        case Held::Item: {
            QImage picture(40, 30, QImage::Format_RGB32);
            picture.fill(Qt::darkGreen);
            QVERIFY(picture.save(h.path("frame.bmp"), "BMP"));
            h.dialogs.queueFile(h.path("frame.bmp"));
            e->findChild<QPushButton*>(QStringLiteral("cmdPicture"))->click();
            qobject_cast<QAction*>(o)->trigger();
            break;
        }
        }
    }
};

QTEST_MAIN(TestBindings)
#include "tst_bindings.moc"
