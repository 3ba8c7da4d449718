#pragma once
// Designs brought back after a crash. While an editor holds a design that is neither its kind's defaults nor
// the card file it was last opened from or saved to, a recovery copy of its values is kept (a card file in
// the user's state folder, core/platform/recoverycopies), rewritten within a second of each change. A save,
// closing the editor or ending the program removes it; so does the design's return to the defaults or the
// file. A program that is killed leaves its copies, and the next interactive start offers them.
class QString;

namespace kvr {

class EditorWindow;
class frmDeck;

namespace recovery {

// The interactive start: copies are kept from now on, for every editor the registry makes (keepCopiesOf).
void keepCopies();
// The interactive start, once the command line's card file (if any) is open: copies that no running program
// owns are offered once ("Restore" opens each in a fresh editor of its kind, unsaved, as a card file opens;
// "Discard" removes them); a copy that cannot be read is set aside with a message first. A copy of a kind
// whose editor is already open waits for the next start. Returns true when an editor was shown.
bool offerCopies();

// Shows the design of a card file in a fresh editor of its kind as a design not saved, as a copy restored
// comes up (its pictures looked for in the file's folder, its copy kept); false when the file cannot be read
// or there is no such editor.
bool holdUnsaved(const QString& cardFile);

// Shows the deck of a deck file in the deck window as a deck not saved, as a deck's copy restored comes up
// (its copy kept); false when the file cannot be read.
bool holdUnsavedDeck(const QString& deckFile);

// Keeps the recovery copy of an editor while copies are kept (the registry calls it for every editor).
void keepCopiesOf(EditorWindow* editor);
// The same for the deck window: while its deck is not saved, a copy of it (a deck file with a [RECOVERY]
// section of its own, "<session>.DECK.kvrdeck") is kept, and offered at the next start as designs are.
void keepCopiesOf(frmDeck* deck);

// Ends keeping copies and removes those of this program (its normal end).
void stopKeepingCopies();

} // namespace recovery
} // namespace kvr
