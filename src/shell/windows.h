#pragma once
// The window registry: every window is a single instance, created on first address (which applies its
// defaults) and destroyed when closed. Closing an editor shows the menu; closing the menu ends the program.
#include "cardfile/cardkind.h"

class QWidget;
class frmMenu;
class frmSplash;
class frmSmallCardBack;
class frmAdventure;

namespace kvr {
class EditorWindow;
}

namespace Windows {

frmMenu* menu();  // created hidden on first address
frmSplash* splash();
frmSmallCardBack* smallCardBack();
frmAdventure* adventure();

// The existing instance, or nullptr.
frmMenu* existingMenu();
frmSplash* existingSplash();
QWidget* existing(kvr::CardKind kind);

// The editor of a kind, created if needed; nullptr for a kind that has no editor yet.
kvr::EditorWindow* editor(kvr::CardKind kind);

void showMenu();
void hideMenu();

}  // namespace Windows
