// The bonus cards in the program: each hidden trigger offers its card, Yes generates it into its editor (the
// trigger's window closed where the card says so, the menu hidden), the generated card saves and exports like
// any other, No changes nothing, and one offer is open at a time.
#include "common/editorharness.h"

#include "app/startup.h"
#include "app/windows.h"
#include "bonus/bonuscardgenerator.h"
#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/bonuscards.h"
#include "editors/cardback/frmlargecardback.h"
#include "editors/cardback/frmsmallcardback.h"
#include "editors/character/frmcharacter.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/hiddenword.h"
#include "editors/face/frmadventure.h"
#include "editors/pieces/frmplayingpiece.h"
#include "game/frmgame.h"
#include "shell/frmmenu.h"
#include "shell/frmsplash.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMap>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>
#include <utility>

using namespace kvr;
using namespace kvr::bonus;
using namespace testsupport;

namespace {

const QString YesNoTitle = QStringLiteral("KESTOVAR CARD CREATOR - HIDDEN BONUS CARD");

// The keys of a card file by "SECTION/KEY".
QMap<QString, QString> keysOf(const QString& file) {
    QMap<QString, QString> keys;
    for (const QString& line : EditorDriver::keyLines(file))
        keys.insert(line.section('=', 0, 0), line.section('=', 1));
    return keys;
}

// The windows shown, by name.
QStringList shownWindows() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow() && !w->objectName().isEmpty())
            names << w->objectName();
    names.sort();
    return names;
}

// Opens the window of a trigger as the program shows it; nullptr when that window is not built.
QWidget* openTriggerWindow(Place place) {
    if (!windows().has(windowOf(place)))
        return nullptr;
    switch (place) {
    case Place::Splash:
        Main(QString());
        return windows().existing(WindowId::Splash);
    case Place::Menu:
        showMenu();
        return menu();
    case Place::Game:
        hideMenu();
        windows().window(WindowId::Game)->show();
        return windows().existing(WindowId::Game);
    default: {
        EditorWindow* e = editor(std::get<CardKind>(windowOf(place)));
        e->showEditor();
        return e;
    }
    }
}

// Fires a trigger: a click on its spot; leaving its name field (which holds the hidden word); or (the game's
// spaces, whose own rules the game's tests hold) the window's signal with the card's number.
void fire(QWidget* window, const QString& spot, int number) {
    if (spot.isEmpty()) {
        auto* game = qobject_cast<frmGame*>(window);
        QVERIFY(game);
        emit game->bonusCardTriggered(number);
        return;
    }
    auto* control = window->findChild<QWidget*>(spot);
    QVERIFY2(control, qPrintable(spot));
    if (auto* field = qobject_cast<TextBox*>(control)) {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        window->findChild<QWidget*>("chkCut")->setFocus();
        return;
    }
    QTest::mouseClick(control, Qt::LeftButton);
}

// Gives an editor a design of its own (in its title or name field; the hidden word where that field is
// the trigger) and returns it as saved; nothing for a window that is not an editor.
QMap<QString, QString> giveADesign(EditorDriver& files, QWidget* window, const QString& spot) {
    auto* e = qobject_cast<EditorWindow*>(window);
    if (!e)
        return {};
    for (const char* name : {"txtTitle", "txtName"}) {
        const QString text = spot == name ? HiddenBonusWord : QStringLiteral("MY OWN DESIGN");
        if (auto* field = e->findChild<TextBox*>(name))
            field->setText(text);
        else if (auto* box = e->findChild<MultiLineTextBox*>(name))
            box->setText(text);
    }
    const QMap<QString, QString> design = keysOf(files.save(e, QStringLiteral("design.kvr")));
    files.dialogs.messages.clear();
    return design;
}

// The part of `label` that is seen on `face`: its box, cut by each box it lies in (pixels on the face).
QRect visibleOnFace(const QWidget* label, const QWidget* face) {
    QRect r = label->geometry();
    for (const QWidget* w = label->parentWidget(); w && w != face; w = w->parentWidget())
        r = (r & w->rect()).translated(w->pos());
    return r & face->rect();
}

// Where `label`'s caption is drawn, all of it (pixels on the face): a twin of the label with the same font,
// wrapping and alignment sizes itself to the caption as the label lays it out.
QRect drawnOnFace(Label* label, const QWidget* face) {
    Label twin(label->parentWidget());
    twin.setLabelFont(label->labelFont());
    twin.setWordWrap(label->wordWrap());
    twin.setUseMnemonic(label->useMnemonic());
    twin.setAlignment(label->alignment());
    twin.setAutoSizeAnchor(label->alignment());
    twin.setGeometry(label->left(), label->top(), label->width(), label->height());
    twin.setCaption(label->caption());
    twin.setAutoSize(true);
    const QWidget* t = &twin;
    return QRect(t->mapTo(face, QPoint(0, 0)), t->size());
}

// Stand-ins for the windows of the triggers, so that every card can be generated whichever window holds its
// trigger; the menu and the editors are the program's own.
class StandInTriggers : public BonusCardWindows {
public:
    QList<Place> closed;

    QWidget* window(Place place) override {
        std::unique_ptr<QWidget>& w = m_windows[place];
        if (!w) {
            w = std::make_unique<QWidget>();
            w->show();
        }
        return w.get();
    }
    void close(Place place) override {
        closed << place;
        window(place)->hide();
    }
    void hideMenu() override { bonusCardWindows().hideMenu(); }
    bool hasEditor(CardKind kind) const override { return bonusCardWindows().hasEditor(kind); }
    EditorWindow* showEditor(CardKind kind) override { return bonusCardWindows().showEditor(kind); }

private:
    std::map<Place, std::unique_ptr<QWidget>> m_windows;
};

// Scripted dialogs that run something while the offer is open.
class DialogsWithAnInterruption : public ScriptedDialogs {
public:
    std::function<void()> whileAsked;
    MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override {
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
        return ScriptedDialogs::message(owner, text, title, buttons, icon);
    }
};

} // namespace

class TestBonus : public QObject {
    Q_OBJECT

    static void reset() {
        closeAllWindows();
        if (QWidget* m = windows().existing(WindowId::Menu))
            m->hide();
    }

private slots:
    void init() { reset(); }
    void cleanup() { reset(); }

    void everyCardIsGeneratedSavedAndCreated_data();
    void everyCardIsGeneratedSavedAndCreated();
    void aBuiltInPictureIsSavedBesideItsCard();
    void everyTextIsWhollyOnTheCard_data();
    void everyTextIsWhollyOnTheCard();
    void eachTriggerOffersItsCard_data();
    void eachTriggerOffersItsCard();
    void anAdventureDesignKeepsWhatTheCardDoesNotSet();
    void theGoatmanCharacter();
    void onlyTheExactHiddenWord_data();
    void onlyTheExactHiddenWord();
    void oneOfferAtATime();
    void noOfferWhileADialogIsOpen();
    void noOfferWhileACardFileOpens();
    void theSplashWaitsForItsAnswer();
    void aClosedDesignGoesOnlyAfterYes();
};

void TestBonus::everyCardIsGeneratedSavedAndCreated_data() {
    QTest::addColumn<int>("number");
    for (const BonusCard& c : cards())
        QTest::addRow("card %d", c.number) << c.number;
}

void TestBonus::everyCardIsGeneratedSavedAndCreated() {
    QFETCH(int, number);
    const BonusCard& card = *bonus::card(number);
    if (!windows().has(card.editor))
        QSKIP("the editor of this card is not built");
    EditorDriver files(card.editor);
    StandInTriggers triggers;
    menu()->show();

    files.dialogs.queueAnswer(MsgResult::Yes);
    GenerateBonusCard(number, triggers);

    QCOMPARE(files.dialogs.messages.size(), 1);
    const MessageRecord& offer = files.dialogs.messages.first();
    QCOMPARE(offer.text, bonus::prompt(number));
    QCOMPARE(offer.title, YesNoTitle);
    QCOMPARE(offer.buttons, MsgButtons::YesNo);
    QCOMPARE(offer.icon, MsgIcon::Exclamation);
    QCOMPARE(offer.owner, triggers.window(card.trigger));
    QCOMPARE(triggers.closed, card.closesTrigger ? QList<Place>{card.trigger} : QList<Place>{});
    QVERIFY(!menu()->isVisible());
    EditorWindow* e = files.existingEditor();
    QVERIFY(e && e->isVisible());

    // The card file holds the card.
    QMap<QString, QString> expected;
    const auto number_ = [](double v) { return QStringLiteral(" %1").arg(v); };
    expected["PICTUREPROPERTIES/TOP"] = number_(card.pictureTop);
    expected["PICTUREPROPERTIES/LEFT"] = number_(card.pictureLeft);
    // The export: where it shows the picture's top-left corner on the front, where its back lies and what
    // that shows there (the back's bitmap, or the picture again on the back side of a playing piece).
    QPoint pictureAt;
    QImage backArt;
    QPoint backPictureAt;
    QSize exportSize(301, 254);
    switch (card.editor) {
    case CardKind::Adventure: {
        expected["CARDPROPERTIES/CARDTYPELR"] = card.type;
        expected["CARDPROPERTIES/CARDTITLE"] = card.title;
        expected["CARDPROPERTIES/CARDBACK"] = number_(card.back);
        expected["CARDPROPERTIES/CARDDETAILS"] = card.details;
        expected["PICTUREPROPERTIES/BORDER"] = card.borderOff ? "False" : "True";
        // The frame holds the picture's height, its bar just below it.
        expected["PICTUREPROPERTIES/RESIZE"] =
            number_((card.title.isEmpty() ? 345 : 525) + card.pictureSize.height() * 15 + 10);
        auto* a = qobject_cast<frmAdventure*>(e);
        QCOMPARE(a->cboBack->currentText(), card.backEntry);
        QCOMPARE(a->lblCardDescription->caption(), card.details);
        QCOMPARE(a->frame()->borderShape()->isVisible(), !card.borderOff);
        // Below the title, or in its place without one.
        pictureAt = QPoint(8, card.title.isEmpty() ? 23 : 35);
        backArt = resources::bitmap(frmAdventure::backBitmap(card.back));
        break;
    }
    case CardKind::PlayingPiece:
        expected["CARDPROPERTIES/CARDTITLE"] = card.title;
        pictureAt = QPoint(9, 24 + int(card.pictureTop / 15));
        backPictureAt = pictureAt;
        break;
    case CardKind::Character: {
        expected["CARDPROPERTIES/CARDNAME"] = card.title;
        expected["CARDPROPERTIES/CARDALIGNMENT"] = card.alignment;
        expected["CARDPROPERTIES/CARDSTART"] = card.start;
        expected["CARDPROPERTIES/CARDBACK"] = number_(card.back);
        expected["CARDPROPERTIES/CARDFRONT"] = number_(1); // the editor's own "STANDARD"
        expected["CARDPROPERTIES/CARDSTRENGTH"] = number_(card.strength);
        expected["CARDPROPERTIES/CARDCRAFT"] = number_(card.craft);
        expected["CARDPROPERTIES/CARDGOLD"] = number_(0);
        expected["CARDPROPERTIES/CARDLIVES"] = number_(0);
        expected["CARDPROPERTIES/CARDABILITY"] = QString(card.details).replace("\r\n", "|");
        expected["PICTUREPROPERTIES/RESIZE"] = number_(card.barLeft);
        QCOMPARE(qobject_cast<frmCharacter*>(e)->cboBack->currentText(), card.backEntry);
        pictureAt = QPoint(16, 20 + int(card.pictureTop / 15));
        backArt = resources::bitmap(110);
        exportSize = QSize(601, 254);
        break;
    }
    default:
        QFAIL("a bonus card of another kind");
    }
    // The built-in picture is kept as a bitmap beside the card file, which names it.
    const QString saved = files.save(e, QStringLiteral("bonus.kvr"));
    QCOMPARE(files.messageTexts().last(), QStringLiteral("Your card has been saved!"));
    const QString pictureFile = files.path(QStringLiteral("bonus-picture.bmp"));
    expected["CARDPROPERTIES/CARDPICTURE"] = pictureFile;
    const QMap<QString, QString> keys = keysOf(saved);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(it.key() + "=" + keys.value(it.key()), it.key() + "=" + it.value());
    QCOMPARE(EditorDriver::readBmp(pictureFile), resources::bitmap(card.picture));

    const auto bytesOf = [&files](const QString& name) {
        QFile f(files.path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QImage exported = files.create(e, QStringLiteral("bonus.bmp"));
    files.create(e, QStringLiteral("bonus.png"));
    // Opened again, the card exports the very same bitmap, and the same picture at print resolution.
    EditorWindow* reopened = files.openEditor(saved);
    QVERIFY(reopened);
    QCOMPARE(files.create(reopened, QStringLiteral("reopened.bmp")), exported);
    QVERIFY(bytesOf("reopened.bmp") == bytesOf("bonus.bmp"));
    files.create(reopened, QStringLiteral("reopened.png"));
    QVERIFY(!bytesOf("bonus.png").isEmpty());
    QVERIFY(bytesOf("reopened.png") == bytesOf("bonus.png"));
    QCOMPARE(exported.size(), exportSize);
    const QImage picture = resources::bitmap(card.picture);
    const QPoint backAt(exportSize.width() / 2 + 1, 0);
    for (QPoint p : {QPoint(20, 20), QPoint(60, 50), QPoint(110, 80)}) {
        QCOMPARE(exported.pixel(pictureAt + p), picture.pixel(p));
        if (!backArt.isNull())
            QCOMPARE(exported.pixel(backAt + p + QPoint(20, 40)), backArt.pixel(p + QPoint(20, 40)));
        else
            QCOMPARE(exported.pixel(backAt + backPictureAt + p), picture.pixel(p));
    }
}

void TestBonus::aBuiltInPictureIsSavedBesideItsCard() {
    EditorHarness<frmAdventure> files(CardKind::Adventure);
    frmAdventure* a = files.fresh();
    QVERIFY(a);
    CardPictureFrame* frame = a->frame();
    // A picture the user chose keeps its own path; a bonus card's picture then takes its place.
    const QString chosen = writePicture(files.path("chosen.bmp"), QSize(40, 30), QColor(200, 10, 10));
    files.dialogs.queueFile(chosen);
    QTest::mouseClick(frame->chooseButton(), Qt::LeftButton);
    QCOMPARE(keysOf(files.save(a, "chosen.kvr")).value("CARDPROPERTIES/CARDPICTURE"), chosen);
    QVERIFY(!QFile::exists(files.path("chosen-picture.bmp")));
    a->fillBonusCard(*bonus::card(3));
    files.dialogs.messages.clear();

    // The bitmap cannot be written (a folder holds its name): the card is not saved, and says so.
    const QString picture = files.path("card-picture.bmp");
    QVERIFY(QDir().mkdir(picture));
    files.save(a, "card.kvr");
    QCOMPARE(files.dialogs.messages.size(), 1);
    QCOMPARE(files.dialogs.messages.first().title, QStringLiteral("ERROR"));
    QVERIFY2(files.messageTexts().first().contains(QDir::toNativeSeparators(picture)),
             qPrintable(files.messageTexts().first()));
    QVERIFY(!QFile::exists(files.path("card.kvr")));
    QCOMPARE(frame->path(), QString());
    QVERIFY(QDir().rmdir(picture));

    files.dialogs.messages.clear();
    QCOMPARE(keysOf(files.save(a, "card.kvr")).value("CARDPROPERTIES/CARDPICTURE"), picture);
    QCOMPARE(files.messageTexts(), QStringList{"Your card has been saved!"});
    QCOMPARE(EditorDriver::readBmp(picture), resources::bitmap(1003));
    // The frame now holds that file: saved under another name, the card names the same bitmap.
    QCOMPARE(frame->path(), picture);
    QCOMPARE(keysOf(files.save(a, "copy.kvr")).value("CARDPROPERTIES/CARDPICTURE"), picture);
    QVERIFY(!QFile::exists(files.path("copy-picture.bmp")));
    // Another bonus card saved to the same name replaces the bitmap.
    a->fillBonusCard(*bonus::card(1));
    QCOMPARE(keysOf(files.save(a, "card.kvr")).value("CARDPROPERTIES/CARDPICTURE"), picture);
    QCOMPARE(EditorDriver::readBmp(picture), resources::bitmap(1001));
}

void TestBonus::everyTextIsWhollyOnTheCard_data() {
    everyCardIsGeneratedSavedAndCreated_data(); // a row for each card
}

void TestBonus::everyTextIsWhollyOnTheCard() {
    // Each text of a bonus card is drawn to its last word inside what its label shows of the card.
    QFETCH(int, number);
    const BonusCard& card = *bonus::card(number);
    if (!windows().has(card.editor))
        QSKIP("the editor of this card is not built");
    EditorDriver files(card.editor);
    EditorWindow* e = files.freshEditor();
    e->fillBonusCard(card);
    QStringList labels;
    switch (card.editor) {
    case CardKind::Adventure:
        labels = {"lblCardTitle", "lblCardDescription"};
        break;
    case CardKind::PlayingPiece:
        labels = {"lblName(0)", "lblName(1)"};
        break;
    default:
        labels = {"lblCharacterName", "lblAlignment", "lblStart", "lblAbility"};
        break;
    }
    for (const QString& name : std::as_const(labels)) {
        auto* label = e->findChild<Label*>(name);
        QVERIFY2(label, qPrintable(name));
        if (label->caption().isEmpty())
            continue;
        // The card face it lies on: the window's own box that holds it.
        const QWidget* face = label;
        while (face->parentWidget() && face->parentWidget() != e)
            face = face->parentWidget();
        const QRect seen = visibleOnFace(label, face);
        const QRect drawn = drawnOnFace(label, face);
        QVERIFY2(seen.contains(drawn),
                 qPrintable(QStringLiteral("%1 draws \"%2\" in %3,%4 %5x%6, shows %7,%8 %9x%10")
                                .arg(name, label->caption().right(30))
                                .arg(drawn.x())
                                .arg(drawn.y())
                                .arg(drawn.width())
                                .arg(drawn.height())
                                .arg(seen.x())
                                .arg(seen.y())
                                .arg(seen.width())
                                .arg(seen.height())));
    }
}

void TestBonus::eachTriggerOffersItsCard_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("spot"); // a spot to click, a name field to leave; empty: the game's spaces
    QTest::addColumn<bool>("yes");
    for (bool yes : {true, false}) {
        const char* answer = yes ? "Yes" : "No";
        QTest::addRow("1 splash version, %s", answer) << 1 << "lblVersion" << yes;
        QTest::addRow("2 menu adventure caption, %s", answer) << 2 << "lblAdventure" << yes;
        QTest::addRow("3 adventure CREATED WITH, %s", answer) << 3 << "lblCreatedWith(0)" << yes;
        QTest::addRow("4 playing piece spot, %s", answer) << 4 << "Image1" << yes;
        QTest::addRow("5 character name, %s", answer) << 5 << "txtName" << yes;
        QTest::addRow("6 playing piece title, %s", answer) << 6 << "txtTitle" << yes;
        QTest::addRow("7 small card back colour swatch, %s", answer) << 7 << "picBackColor" << yes;
        QTest::addRow("8 character gold label, %s", answer) << 8 << "imgGoldLabel" << yes;
        QTest::addRow("9 large card back note, %s", answer) << 9 << "lblLabel(8)" << yes;
        for (int n = 10; n <= 16; ++n)
            QTest::addRow("%d game, %s", n, answer) << n << QString() << yes;
    }
}

void TestBonus::eachTriggerOffersItsCard() {
    QFETCH(int, number);
    QFETCH(QString, spot);
    QFETCH(bool, yes);
    const BonusCard& card = *bonus::card(number);
    EditorDriver files(card.editor);
    QPointer<QWidget> trigger = openTriggerWindow(card.trigger);
    QVERIFY(trigger && trigger->isVisible());
    auto* control = spot.isEmpty() ? nullptr : trigger->findChild<QWidget*>(spot);
    if (control && !qobject_cast<TextBox*>(control))
        QCOMPARE(control->cursor().shape(), Qt::CrossCursor);
    const QMap<QString, QString> design = giveADesign(files, trigger, spot);
    const QStringList before = shownWindows();
    const bool menuShown = menu()->isVisible();

    files.dialogs.queueAnswer(yes ? MsgResult::Yes : MsgResult::No);
    fire(trigger, spot, number);
    QCOMPARE(files.messageTexts(), QStringList{bonus::prompt(number)});
    QCOMPARE(files.dialogs.messages.first().owner, trigger.data());
    QCoreApplication::processEvents();

    if (!yes) {
        // Every window as it was, the design in the trigger's window included.
        QCOMPARE(shownWindows(), before);
        QCOMPARE(menu()->isVisible(), menuShown);
        if (!design.isEmpty())
            QCOMPARE(keysOf(files.save(trigger, QStringLiteral("after.kvr"))), design);
        if (auto* splash = qobject_cast<frmSplash*>(trigger.data()))
            QVERIFY(splash->Timer1->isActive());
        return;
    }
    QCOMPARE(trigger && trigger->isVisible(), !card.closesTrigger && card.trigger != Place::Menu);
    QVERIFY(!menu()->isVisible());
    EditorWindow* e = files.existingEditor();
    QVERIFY(e && e->isVisible());
    QCOMPARE(shownWindows().size(), trigger && trigger->isVisible() && trigger != e ? 2 : 1);
    // The card is in its editor; the rest of each card is the business of the test above.
    const QMap<QString, QString> keys = keysOf(files.save(e, QStringLiteral("card.kvr")));
    QCOMPARE(keys.value(card.editor == CardKind::Character ? "CARDPROPERTIES/CARDNAME"
                                                           : "CARDPROPERTIES/CARDTITLE"),
             card.title);
    closeWindow(e);
    // The generated card's editor gives the menu back when it is closed, like any other (an editor left
    // open beside it, as the large card back after card 9, stays).
    QVERIFY(menu()->isVisible());
    QCOMPARE(trigger && trigger->isVisible(),
             card.trigger == Place::LargeCardBack || card.trigger == Place::Menu);
}

void TestBonus::anAdventureDesignKeepsWhatTheCardDoesNotSet() {
    EditorHarness<frmAdventure> files(CardKind::Adventure);
    frmAdventure* a = files.fresh();
    QVERIFY(a);
    const QString front = writePicture(files.path("front.bmp"), QSize(150, 254), QColor(10, 200, 30));
    a->cboNumber->setEditText(QStringLiteral("4"));
    a->txtTitle->setText(QStringLiteral("MY CARD"));
    a->txtBoldText->setText(QStringLiteral("BOLD WORDS"));
    a->txtDescription->setText(QStringLiteral("my own details"));
    a->chkCut->setChecked(true);
    a->lblBoldText->setForeColor(0x0000FF);
    a->frame()->setBackColour(0x00FFFF);
    files.dialogs.queueFile(front);
    QTest::mouseClick(a->cmdFront, Qt::LeftButton);
    QCOMPARE(a->txtFront->text(), front);
    a->frame()->toggleFit();
    const QMap<QString, QString> before = keysOf(files.save(a, QStringLiteral("before.kvr")));

    files.dialogs.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(a->lblCreatedWith0, Qt::LeftButton);
    QCOMPARE(files.editor(), a);
    QVERIFY(a->isVisible());
    QMap<QString, QString> after = keysOf(files.save(a, QStringLiteral("after.kvr")));

    // What the card sets, and the number its type's rule sets ("EVENT": 1).
    const BonusCard& card = *bonus::card(3);
    QCOMPARE(after.take("CARDPROPERTIES/CARDTYPELR"), card.type);
    QCOMPARE(after.take("CARDPROPERTIES/CARDNUMBER"), QStringLiteral("1"));
    QCOMPARE(after.take("CARDPROPERTIES/CARDTITLE"), card.title);
    QCOMPARE(after.take("CARDPROPERTIES/CARDBACK"), QStringLiteral(" 1"));
    QCOMPARE(after.take("CARDPROPERTIES/CARDDETAILS"), card.details);
    QCOMPARE(after.take("CARDPROPERTIES/CARDPICTURE"), files.path("after-picture.bmp"));
    QCOMPARE(after.take("PICTUREPROPERTIES/RESIZE"), QStringLiteral(" 2005"));
    QCOMPARE(after.take("PICTUREPROPERTIES/TOP"), QStringLiteral(" 0"));
    QCOMPARE(after.take("PICTUREPROPERTIES/LEFT"), QStringLiteral(" 0"));
    // The rest of the design stays: bold text, front, cut-out lines, Size to fit, colours, frame.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        QCOMPARE(it.key() + "=" + it.value(), it.key() + "=" + before.value(it.key()));
    QCOMPARE(after.value("CARDPROPERTIES/CARDBOLDTEXT"), QStringLiteral("BOLD WORDS"));
    QCOMPARE(after.value("PICTUREPROPERTIES/SIZETOFIT"), QStringLiteral("True"));
    // Size to fit stays on: the bonus picture is stretched to the frame.
    QCOMPARE(a->frame()->picture()->size(), a->frame()->box()->size());
}

void TestBonus::theGoatmanCharacter() {
    EditorHarness<frmCharacter> files(CardKind::Character);
    QPointer<QWidget> game = openTriggerWindow(Place::Game);
    files.dialogs.queueAnswer(MsgResult::Yes);
    fire(game, QString(), 15);
    QCoreApplication::processEvents();
    QVERIFY(!game || !game->isVisible());
    frmCharacter* c = files.editor();
    QVERIFY(c && c->isVisible());

    QCOMPARE(c->lblCharacterName->caption(), QStringLiteral("GOATMAN"));
    QCOMPARE(c->lblAlignment->caption(), QStringLiteral("ALIGNMENT: EVIL"));
    QCOMPARE(c->lblStart->caption(), QStringLiteral("START: CRAGS"));
    QCOMPARE(c->lblAbility->caption(), bonus::card(15)->details);
    QCOMPARE(c->cboBack->currentText(), QStringLiteral("CHARACTER"));
    QCOMPARE(c->cboFront->currentText(), QStringLiteral("STANDARD"));
    // Strength 3 and craft 2 as digits alone; gold and lives not shown.
    using character::Statistic;
    for (auto [s, digit] : {std::pair{Statistic::Strength, 3}, std::pair{Statistic::Craft, 2}}) {
        const frmCharacter::StatisticImages& images = c->statisticImages(s);
        QVERIFY(images.digit->isVisible());
        QCOMPARE(images.digit->picture(), images.digits.at(digit - 1));
        QVERIFY(!images.plus->isVisible());
    }
    QCOMPARE(c->cboStrength->currentText(), QStringLiteral("3"));
    QCOMPARE(c->cboCraft->currentText(), QStringLiteral("2"));
    for (Statistic s : {Statistic::Gold, Statistic::Lives}) {
        QCOMPARE(c->statisticList(s)->currentText(), QStringLiteral("---"));
        QVERIFY(!c->statisticImages(s).digit->isVisible());
        QVERIFY(!c->statisticImages(s).plus->isVisible());
    }
    // The bar at 2130 twips, the text column beside it from 2190, the picture 15 pixels down its frame.
    QCOMPARE(c->frame()->barPosition(), 2130.0);
    QCOMPARE(c->lblAbility->left(), 2190.0);
    QCOMPARE(c->lblSpecial->left(), 2190.0);
    QCOMPARE(c->lblAlignment->left(), 2190.0);
    QCOMPARE(c->frame()->box()->width(), 1880.0);
    QCOMPARE(c->frame()->pictureTop(), 225.0);
    QCOMPARE(c->frame()->pictureLeft(), 0.0);
    QCOMPARE(c->frame()->picture()->picture(), resources::bitmap(1015));
}

void TestBonus::onlyTheExactHiddenWord_data() {
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    for (auto [place, field] :
         {std::pair{Place::Character, "txtName"}, std::pair{Place::PlayingPiece, "txtTitle"}})
        for (const char* text : {"orvik", "Orvik", " ORVIK", "ORVIK ", "ORV IK"})
            QTest::addRow("%s \"%s\"", field, text) << int(place) << QString(field) << QString(text);
}

void TestBonus::onlyTheExactHiddenWord() {
    QFETCH(int, place);
    QFETCH(QString, field);
    QFETCH(QString, text);
    ScriptedDialogs d;
    QWidget* trigger = openTriggerWindow(Place(place));
    trigger->findChild<TextBox*>(field)->setText(text);
    fire(trigger, field, 0);
    QVERIFY(d.messages.isEmpty());
    QVERIFY(trigger->isVisible());
    // Leaving it with the word itself offers the card, each time.
    trigger->findChild<TextBox*>(field)->setText(HiddenBonusWord);
    fire(trigger, field, 0);
    fire(trigger, field, 0);
    QCOMPARE(d.messages.size(), 2);
}

void TestBonus::oneOfferAtATime() {
    // A trigger that fires while the offer is open offers nothing more.
    {
        DialogsWithAnInterruption d;
        auto* a = static_cast<frmAdventure*>(openTriggerWindow(Place::Adventure));
        d.whileAsked = [a] { QTest::mouseClick(a->lblCreatedWith0, Qt::LeftButton); };
        d.queueAnswer(MsgResult::Yes);
        d.queueAnswer(MsgResult::Yes);
        QTest::mouseClick(a->lblCreatedWith0, Qt::LeftButton);
        QCOMPARE(d.messages.size(), 1);
        QCOMPARE(a->txtTitle->text(), bonus::card(3)->title);
        reset();
    }
    // Two clicks in quick succession on a spot whose window the card closes: the second click reaches a
    // window that is going, and offers nothing.
    for (Place place : {Place::Splash, Place::SmallCardBack}) {
        ScriptedDialogs d;
        QWidget* trigger = openTriggerWindow(place);
        QWidget* spot = trigger->findChild<QWidget*>(place == Place::Splash ? "lblVersion" : "picBackColor");
        d.queueAnswer(MsgResult::Yes);
        d.queueAnswer(MsgResult::Yes);
        QTest::mouseClick(spot, Qt::LeftButton);
        QTest::mouseClick(spot, Qt::LeftButton);
        QCOMPARE(d.messages.size(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(shownWindows(), QStringList{"frmAdventure"});
        reset();
    }
}

void TestBonus::noOfferWhileADialogIsOpen() {
    ScriptedDialogs d;
    auto* back = static_cast<frmSmallCardBack*>(openTriggerWindow(Place::SmallCardBack));
    QDialog dialog(back);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.show();
    QVERIFY(QApplication::activeModalWidget());
    d.queueAnswer(MsgResult::Yes);
    emit back->bonusCardTriggered(7);
    QVERIFY(d.messages.isEmpty());
    QVERIFY(back->isVisible());
    QVERIFY(!windows().existing(CardKind::Adventure));
    dialog.close();
    // Once the dialog is closed the spot offers its card again.
    QTest::mouseClick(back->picBackColor, Qt::LeftButton);
    QCOMPARE(d.messages.size(), 1);
}

void TestBonus::noOfferWhileACardFileOpens() {
    // A click that waits while the editor opens a card file (which lets pending events run) offers nothing.
    EditorHarness<frmAdventure> files(CardKind::Adventure);
    frmAdventure* a = files.fresh();
    const QString card = files.cardFile("card.kvr", {{"CARDPROPERTIES/CARDTITLE", "OPENED"}});
    const QPoint at = a->lblCreatedWith0->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            a->lblCreatedWith0,
            new QMouseEvent(type, QPointF(at), QPointF(a->lblCreatedWith0->mapToGlobal(at)), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                            Qt::NoModifier));
    files.dialogs.queueAnswer(MsgResult::Yes);
    a->OpenSave(card);
    QCoreApplication::processEvents();
    QCOMPARE(files.messageTexts(), QStringList());
    QCOMPARE(a->txtTitle->text(), QStringLiteral("OPENED"));
}

void TestBonus::theSplashWaitsForItsAnswer() {
    DialogsWithAnInterruption d;
    auto* splash = static_cast<frmSplash*>(openTriggerWindow(Place::Splash));
    splash->Timer1->start(5000);
    bool activeWhileAsked = true;
    d.whileAsked = [&] { activeWhileAsked = splash->Timer1->isActive(); };
    QTest::mouseClick(splash->lblVersion, Qt::LeftButton); // answered No
    QCOMPARE(d.messages.size(), 1);
    QVERIFY(!activeWhileAsked);
    QVERIFY(splash->isVisible());
    QVERIFY(splash->Timer1->isActive());

    // Yes: the splash goes with its timer stopped, so that it cannot show the menu afterwards.
    QPointer<frmSplash> gone = splash;
    d.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(splash->lblVersion, Qt::LeftButton);
    QVERIFY(!splash->Timer1->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QTest::qWait(50);
    QVERIFY(!menu()->isVisible());
    QCOMPARE(shownWindows(), QStringList{"frmAdventure"});
}

void TestBonus::aClosedDesignGoesOnlyAfterYes() {
    ScriptedDialogs d;
    auto* back = static_cast<frmSmallCardBack*>(openTriggerWindow(Place::SmallCardBack));
    back->txtTitle->setText(QStringLiteral("MY BACK"));
    QTest::mouseClick(back->picBackColor, Qt::LeftButton); // No
    QVERIFY(back->isVisible());
    QCOMPARE(back->txtTitle->text(), QStringLiteral("MY BACK"));
    QPointer<frmSmallCardBack> gone = back;
    d.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(back->picBackColor, Qt::LeftButton);
    // Closed without a question of its own: the two offers are all that was asked.
    QCOMPARE(d.messages.size(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!gone);
    QCOMPARE(shownWindows(), QStringList{"frmAdventure"});
}

QTEST_MAIN(TestBonus)
#include "tst_bonus.moc"
