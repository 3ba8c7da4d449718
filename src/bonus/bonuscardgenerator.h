#pragma once
// The bonus card generator: a hidden trigger offers its card; on the user's Yes the trigger's window closes
// (where the card says so), the menu hides, and the card's editor is shown and fills itself through its own
// controls, so that its preview shows the whole card and it saves and exports like any other design.
#include "core/cardfile/cardkind.h"
#include "core/rules/bonuscards.h"

class QWidget;

namespace kvr {

class EditorWindow;

// What the generator needs of the program's windows (the application provides it).
class BonusCardWindows {
public:
    virtual ~BonusCardWindows() = default;
    // The open window that holds the triggers of a place, or nullptr.
    virtual QWidget* window(bonus::Place place) = 0;
    // Closes that window as the user's closing does (the splash screen stops its timer first).
    virtual void close(bonus::Place place) = 0;
    virtual void hideMenu() = 0;
    // Whether the program has an editor of that kind.
    virtual bool hasEditor(CardKind kind) const = 0;
    // The editor of a kind, shown (created with its defaults when it is not open); nullptr when not built.
    virtual EditorWindow* showEditor(CardKind kind) = 0;
};

// Offers bonus card `number` (1 to 16) and, on Yes, generates it; any other answer changes nothing. One
// offer at a time: a trigger that fires while an offer is open or a card is being filled, while a dialog is
// open, from a window that is not shown (one that is closing, say) or from an editor that is opening a card
// file offers nothing.
void GenerateBonusCard(int number, BonusCardWindows& windows);

} // namespace kvr
