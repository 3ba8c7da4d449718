// Files dropped from a file manager: a picture dropped on a picture frame, a face or a card back's card area
// is chosen exactly as if it had been picked in that place's dialog; a card file dropped on the menu or an
// editor opens as "[OPEN CARD FILE]" opens it.
#include "common/editorharness.h"
#include "common/testsupport.h"

#include "app/windows.h"
#include "core/cardfile/cardkind.h"
#include "editors/cardback/frmsmallcardback.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// The widget of that name, or the first whose name begins so (the boxes of a two-sided frame).
QWidget* control(QWidget* window, const QString& name) {
    if (auto* w = window->findChild<QWidget*>(name))
        return w;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->objectName().startsWith(name))
            return w;
    return nullptr;
}

// A file dragged over `target` and dropped; whether the target took it.
bool drop(QWidget* target, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QCoreApplication::processEvents(); // the choice runs once the drop has ended
    return dropped.isAccepted();
}

} // namespace

class TestDrops : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    // `target` takes the drop; `asker` is what asks for the picture by its dialog: a button, or a list
    // whose last entry is "USER-DEFINED".
    void aDroppedPictureIsChosenAsInItsDialog_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("asker");
        QTest::addColumn<QString>("picture"); // made by the test: "good.bmp", or "broken.bmp" (no picture)
        QTest::newRow("adventure frame") << int(CardKind::Adventure) << "picCardPictureBox"
                                         << "cmdPicture"
                                         << "good.bmp";
        QTest::newRow("adventure front") << int(CardKind::Adventure) << "picCardBack"
                                         << "cmdFront"
                                         << "good.bmp";
        QTest::newRow("adventure back") << int(CardKind::Adventure) << "picCardShadow"
                                        << "cboBack"
                                        << "good.bmp";
        QTest::newRow("alternate ending frame") << int(CardKind::AlternateEnding) << "picCardPictureBox"
                                                << "cmdPicture"
                                                << "good.bmp";
        QTest::newRow("character front list") << int(CardKind::Character) << "picCardBack"
                                              << "cboFront"
                                              << "good.bmp";
        QTest::newRow("playing piece frame") << int(CardKind::PlayingPiece) << "picPlayingPieceBox"
                                             << "cmdPicture"
                                             << "good.bmp";
        QTest::newRow("small card back card area") << int(CardKind::SmallCardBack) << "picCardBack"
                                                   << "cmdPicture"
                                                   << "good.bmp";
        QTest::newRow("large card back, not a picture") << int(CardKind::LargeCardBack) << "picCardBack"
                                                        << "cmdPicture"
                                                        << "broken.bmp";
        QTest::newRow("adventure frame, not a picture") << int(CardKind::Adventure) << "picCardPictureBox"
                                                        << "cmdPicture"
                                                        << "broken.bmp";
    }
    void aDroppedPictureIsChosenAsInItsDialog() {
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QString, asker);
        QFETCH(QString, picture);
        EditorDriver h{CardKind(kind)};
        QImage art(40, 30, QImage::Format_RGB32);
        art.fill(qRgb(200, 40, 90));
        QVERIFY(art.save(h.path("good.bmp"), "BMP"));
        writeFile(h.path("broken.bmp"), "no picture");
        const QString file = h.path(picture);

        // Picked in the dialog.
        EditorWindow* editor = h.freshEditor();
        h.dialogs.queueFile(file);
        QWidget* ask = control(editor, asker);
        QVERIFY(ask);
        if (auto* button = qobject_cast<QPushButton*>(ask)) {
            button->click();
        } else {
            auto* list = qobject_cast<QComboBox*>(ask);
            QVERIFY(list);
            list->setCurrentIndex(list->count() - 1);
            emit list->activated(list->count() - 1);
        }
        const QStringList pickedMessages = h.messageTexts();
        const QByteArray picked = readFile(h.save(editor, "picked.kvr"));

        // Dropped.
        editor = h.freshEditor();
        h.dialogs.clear();
        QWidget* on = control(editor, target);
        QVERIFY(on);
        QVERIFY(drop(on, file));
        QCOMPARE(h.dialogs.fileDialogs.size(), 0); // no dialog was shown
        QCOMPARE(h.messageTexts(), pickedMessages);
        QCOMPARE(readFile(h.save(editor, "dropped.kvr")), picked);
    }

    // A card file dropped on an editor, or on the menu, opens in the editor of its kind; a drag of several
    // files that are not all card files (several card files make a deck: tests/deck), or of what is no
    // file, is not taken.
    void aDroppedCardFileOpens() {
        EditorDriver h(CardKind::SmallCardBack);
        const QString card = h.cardFile("dropped.kvr", {{"CARDPROPERTIES/CARDTITLE", "DROPPED"}});
        for (CardKind kind :
             {CardKind::Adventure, CardKind::Character, CardKind::AlternateEnding, CardKind::SmallCardBack,
              CardKind::LargeCardBack, CardKind::PlayingPiece, CardKind::Counter}) {
            EditorDriver other(kind);
            EditorWindow* editor = other.freshEditor();
            QVERIFY(drop(editor, card));
            auto* back = windows().existing<frmSmallCardBack>(CardKind::SmallCardBack);
            QVERIFY(back && back->isVisible());
            QCOMPARE(back->txtTitle->text(), QString("DROPPED"));
        }
        closeAllWindows();
        frmMenu* m = menu();
        showMenu();
        QVERIFY(drop(m, card));
        QVERIFY(windows().existing(CardKind::SmallCardBack)->isVisible());

        QMimeData two;
        const QString notACard = QFileInfo(card).absolutePath() + "/not-a-card.txt";
        writeFile(notACard, "text");
        two.setUrls({QUrl::fromLocalFile(card), QUrl::fromLocalFile(notACard)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(m, &enter);
        QVERIFY(!enter.isAccepted());
    }
};

QTEST_MAIN(TestDrops)
#include "tst_drops.moc"
