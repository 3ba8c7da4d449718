#pragma once
// The program's windows: the registry with every window entered once (app/windows.cpp), and the one place
// where the windows' signals are wired - the menu's choices, an editor shown or closed, the splash giving way
// to the menu, the bonus card triggers. Closing an editor shows the menu; closing the menu ends the program.
#include "app/windowregistry.h"
#include "core/rules/bonuscards.h"

namespace kvr {

class BonusCardWindows;
class EditorWindow;
class frmDeck;
class frmMenu;

// The table of the program's windows, filled on first use.
WindowRegistry& windows();

// The menu, created hidden when there is none.
frmMenu* menu();
// Shows the menu and brings it to the front.
void showMenu();
// Hides the menu when there is one.
void hideMenu();
// Ends the program as closing the menu does (the menu is made for it when there is none yet).
void endProgram();

// The deck window, created when needed.
frmDeck* deckWindow();
// The editor of a kind, created when needed; nullptr for a kind whose editor is not built.
EditorWindow* editor(CardKind kind);
// A new editor of a kind, with the kind's defaults, for a card file to be opened into: an editor of the kind
// that is open (a bonus card leaves one open beside the menu) is discarded first, with its design, so that
// the file is applied to a fresh editor as when none was open. nullptr for a kind whose editor is not built.
EditorWindow* newEditor(CardKind kind);

// The windows as the bonus card generator reaches them: every trigger's number goes to GenerateBonusCard
// with these.
BonusCardWindows& bonusCardWindows();
// The window that holds the triggers of a place.
WindowKey windowOf(bonus::Place place);

} // namespace kvr
