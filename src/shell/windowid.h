#pragma once
// The names by which a window asks for another window that is not the editor of a card kind (editors are
// named by their CardKind). A window only names the one it wants in a signal; app/ opens it.
namespace kvr {

enum class WindowId {
    Menu,
    Splash,
    Game,           // the menu's game entry; opens nothing while no game window is entered in the registry
    AbilityLibrary, // the special ability library, shown by the character card editor's "[SAL]"
    Deck,           // the deck window (Ctrl+P in the menu and the editors, several card files dropped)
};

} // namespace kvr
