#include "app/windows.h"

#include "controls/filedrops.h"

#include "app/opencardfile.h"
#include "app/recovery.h"
#include "bonus/bonuscardgenerator.h"
#include "controls/filedrops.h"
#include "deck/frmdeck.h"
#include "editors/cardback/frmlargecardback.h"
#include "editors/cardback/frmsmallcardback.h"
#include "editors/character/frmcharacter.h"
#include "editors/character/frmsal.h"
#include "editors/face/frmadventure.h"
#include "editors/face/frmalternate.h"
#include "editors/pieces/frmcounter.h"
#include "editors/pieces/frmplayingpiece.h"
#include "game/frmgame.h"
#include "shell/designhistory.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"
#include "shell/frmsplash.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace kvr {

namespace {

// The program's windows as the bonus card generator sees them.
class ProgramBonusWindows : public BonusCardWindows {
public:
    QWidget* window(bonus::Place place) override { return windows().existing(windowOf(place)); }
    void close(bonus::Place place) override {
        if (place == bonus::Place::Splash) {
            if (auto* s = windows().existing<frmSplash>(WindowId::Splash))
                s->closeSplash(); // its timer stops first
        } else if (QWidget* w = window(place)) {
            w->close();
        }
    }
    void hideMenu() override { kvr::hideMenu(); }
    bool hasEditor(CardKind kind) const override { return windows().has(kind); }
    EditorWindow* showEditor(CardKind kind) override {
        EditorWindow* e = editor(kind);
        if (e)
            e->showEditor();
        return e;
    }
};

// A bonus card trigger fired with its card number (1 to 16).
void bonusCardTriggered(int number) {
    GenerateBonusCard(number, bonusCardWindows());
}

void bringUp(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

bool g_offScreen = false; // OffScreenEditors

// Keeps a window off the screen: its backing store is never brought up to date (the requests to repaint it
// are dropped), so that nothing of it is painted but what is drawn of it on purpose (QWidget::render).
class OffScreen : public QObject {
public:
    explicit OffScreen(QWidget* window) : QObject(window) {
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
};

template <typename Editor> QWidget* createEditor() {
    auto* editor = new Editor();
    if (g_offScreen)
        new OffScreen(editor); // owned by the editor
    else
        recovery::keepCopiesOf(editor); // a design not saved is kept against a crash
    QObject::connect(editor, &EditorWindow::editorShown, editor, &hideMenu);
    QObject::connect(editor, &EditorWindow::editorClosed, editor, &showMenu);
    QObject::connect(editor, &EditorWindow::bonusCardTriggered, editor, &bonusCardTriggered);
    QObject::connect(editor, &EditorWindow::programEndRequested, editor, &endProgram);
    // Ctrl+P: the design as it stands becomes a card of the deck window's deck (a new deck when none is
    // open).
    QObject::connect(editor, &EditorWindow::printRequested, editor, [editor] {
        frmDeck* d = deckWindow();
        d->addDesign(editor->designState(), editor->pictureFolder());
        bringUp(d);
    });
    // The kind's history outlives the editor: a closed design comes back with Ctrl+Z. An editor that is never
    // on a screen keeps none.
    if (!g_offScreen)
        designHistory(editor->cardKind()).attach(editor);
    return editor;
}

// The special ability library adds to the open character card editor.
void addAbilitiesTo(frmSAL* library, frmCharacter* c) {
    library->setAddTarget(c);
    QObject::connect(library, &frmSAL::abilityAdded, c, &frmCharacter::addAbility, Qt::UniqueConnection);
}

// The special ability library adds to the abilities box of the open character card editor, if any.
QWidget* createAbilityLibrary() {
    auto* library = new frmSAL();
    if (auto* c = windows().existing<frmCharacter>(CardKind::Character))
        addAbilitiesTo(library, c);
    return library;
}

QWidget* createCharacter() {
    auto* c = static_cast<frmCharacter*>(createEditor<frmCharacter>());
    if (auto* library = windows().existing<frmSAL>(WindowId::AbilityLibrary))
        addAbilitiesTo(library, c);
    QObject::connect(c, &frmCharacter::abilityLibraryRequested, c, [c] {
        auto* library = windows().window<frmSAL>(WindowId::AbilityLibrary);
        addAbilitiesTo(library, c);
        bringUp(library);
    });
    return c;
}

QWidget* createMenu() {
    auto* m = new frmMenu();
    QObject::connect(m, &frmMenu::editorChosen, m, [](CardKind kind) {
        // An entry whose editor is not built yet does nothing.
        if (EditorWindow* e = editor(kind))
            e->showEditor();
    });
    QObject::connect(m, &frmMenu::windowChosen, m, [](WindowId id) {
        if (!windows().has(id))
            return;
        hideMenu();
        bringUp(windows().window(id));
    });
    QObject::connect(m, &frmMenu::cardFileChosen, m, [](const QString& path) { OpenCardFile(path); });
    QObject::connect(m, &frmMenu::bonusCardTriggered, m, &bonusCardTriggered);
    return m;
}

QWidget* createGame() {
    auto* g = new frmGame();
    QObject::connect(g, &frmGame::gameClosed, g, &showMenu);
    QObject::connect(g, &frmGame::bonusCardTriggered, g, &bonusCardTriggered);
    QObject::connect(g, &frmGame::programEndRequested, g, &endProgram);
    return g;
}

// Closing the deck window shows the menu when nothing else of the program is on the screen.
QWidget* createDeck() {
    auto* d = new frmDeck();
    recovery::keepCopiesOf(d); // a deck not saved is kept against a crash
    QObject::connect(d, &frmDeck::deckClosed, d, [d] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != d && w->isVisible() && w->isWindow() && !w->isHidden() &&
                (qobject_cast<EditorWindow*>(w) || qobject_cast<frmGame*>(w)))
                return;
        showMenu();
    });
    return d;
}

QWidget* createSplash() {
    auto* s = new frmSplash();
    QObject::connect(s, &frmSplash::finished, s, &showMenu);
    QObject::connect(s, &frmSplash::bonusCardTriggered, s, &bonusCardTriggered);
    // The menu is made hidden while the splash is up, once the splash is on the screen, so that the splash
    // does not wait for it.
    QObject::connect(s, &frmSplash::drawn, s, [] { menu(); });
    return s;
}

// A window the table has forgotten goes: hidden at once, destroyed once nothing of it runs any more. Its
// dialogs are modal to it alone, so the menu stays usable while one is up; a dialog of it that is still up
// is cancelled, and the window is destroyed only when that dialog has returned into the handler that opened
// it and been destroyed there.
void discardWindow(QWidget* window) {
    window->hide();
    for (QDialog* dialog : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible() && dialog->isModal()) {
            QObject::connect(dialog, &QObject::destroyed, window, &QObject::deleteLater);
            dialog->reject();
            return;
        }
    }
    window->deleteLater();
}

void enterWindows(WindowRegistry& registry) {
    registry.add(WindowId::Menu, &createMenu);
    registry.add(WindowId::Splash, &createSplash);
    registry.add(WindowId::Game, &createGame);
    registry.add(CardKind::SmallCardBack, &createEditor<frmSmallCardBack>);
    registry.add(CardKind::LargeCardBack, &createEditor<frmLargeCardBack>);
    registry.add(CardKind::Adventure, &createEditor<frmAdventure>);
    registry.add(CardKind::Counter, &createEditor<frmCounter>);
    registry.add(CardKind::AlternateEnding, &createEditor<frmAlternate>);
    registry.add(CardKind::PlayingPiece, &createEditor<frmPlayingPiece>);
    registry.add(CardKind::Character, &createCharacter);
    registry.add(WindowId::AbilityLibrary, &createAbilityLibrary);
    registry.add(WindowId::Deck, &createDeck);
}

} // namespace

OffScreenEditors::OffScreenEditors() : m_outer(g_offScreen) {
    g_offScreen = true;
}

OffScreenEditors::~OffScreenEditors() {
    g_offScreen = m_outer;
}

WindowRegistry& windows() {
    static WindowRegistry registry = [] {
        WindowRegistry r;
        enterWindows(r);
        // A card file dropped on the menu or an editor opens as "[OPEN CARD FILE]" opens it.
        drops::setCardFileHandler([](const QString& path) { OpenCardFile(path); });
        // Several card files dropped at once make a deck of them (or are added to the open one).
        drops::setCardFilesHandler([](const QStringList& paths) {
            frmDeck* d = deckWindow();
            d->addFiles(paths);
            hideMenu();
            bringUp(d);
        });
        // A spreadsheet dropped on the menu is merged into the deck window's deck (a new deck when none is
        // open), once its template is chosen.
        drops::setSpreadsheetHandler([](const QString& path) {
            frmDeck* d = deckWindow();
            hideMenu();
            bringUp(d);
            d->mergeSpreadsheet(path);
        });
        return r;
    }();
    return registry;
}

frmMenu* menu() {
    return windows().window<frmMenu>(WindowId::Menu);
}

void showMenu() {
    bringUp(menu());
}

void endProgram() {
    menu()->close();
}

void hideMenu() {
    if (QWidget* m = windows().existing(WindowId::Menu))
        m->hide();
}

frmDeck* deckWindow() {
    return windows().window<frmDeck>(WindowId::Deck);
}

EditorWindow* editor(CardKind kind) {
    return windows().window<EditorWindow>(kind);
}

EditorWindow* newEditor(CardKind kind) {
    if (QWidget* open = windows().existing(kind)) {
        windows().release(open);
        discardWindow(open);
    }
    return editor(kind);
}

WindowKey windowOf(bonus::Place place) {
    switch (place) {
    case bonus::Place::Splash:
        return WindowId::Splash;
    case bonus::Place::Menu:
        return WindowId::Menu;
    case bonus::Place::Adventure:
        return CardKind::Adventure;
    case bonus::Place::PlayingPiece:
        return CardKind::PlayingPiece;
    case bonus::Place::Character:
        return CardKind::Character;
    case bonus::Place::SmallCardBack:
        return CardKind::SmallCardBack;
    case bonus::Place::LargeCardBack:
        return CardKind::LargeCardBack;
    case bonus::Place::Game:
        break;
    }
    return WindowId::Game;
}

BonusCardWindows& bonusCardWindows() {
    static ProgramBonusWindows instance;
    return instance;
}

} // namespace kvr
