#pragma once
// What the editor of a kind holds when it opens a card file: the values its "[SAVE]" writes again and its
// face shows, computed from the values the file reads as, without any editor. An editor opens a card by
// going back to its fresh design and taking each key as its control takes it (openingOf below): a text as it
// stands, a list position within its list, a check box 0 or 1, a colour a 32-bit whole number, a check mark
// the one other than its fresh one, a place within reach; a value the control does not take leaves what it
// held. A few keys follow the card's layout rather than the value alone: the resize bars stop at their
// limits (the adventure bar's depend on the bold text and the title), and a character's colours follow the
// built-in front chosen when the file gives none of its own.
//
// The pictures a card names are taken to load: a card whose picture cannot be read is reported when it is
// drawn (print/printrun), and an editor then empties some of its path boxes.
#include "core/cardfile/cardschema.h"

#include <QString>
#include <optional>

namespace kvr {

// How the editor of a kind takes a key's value when it opens a card file.
enum class Opening {
    AsGiven,      // a text box, an editable list, a picture's path box: the text as it stands
    ListPosition, // a fixed list: a position within the row's range
    ArtList,      // a built-in art list: a short value its position, a longer one the user's picture
    CheckBox,     // " 0" or " 1"
    Colour,       // a 32-bit whole number
    CheckMark,    // the check mark other than the fresh one turns the item; any other value leaves it
    Place,        // twips within reach (a frame's picture)
    Bar,          // a resize bar: where its layout puts it
};
Opening openingOf(const CardRow& row);

// A value of a built-in art list (a face's back or front): a short value (shorter than three characters,
// blanks round it aside) is a list position, empty being 0 and the user's own position without a picture
// 0 too; `position` is none when the list of `userDefined` built-in entries has no such position. A longer
// value is the path of the user's picture.
struct ArtListValue {
    bool path = false;
    std::optional<int> position;
};
ArtListValue artListValue(const QString& value, int userDefined);

// The values the editor of `read`'s kind holds once it has opened a card file that reads as `read`
// (readCardValues), as its "[SAVE]" writes them.
CardValues openedCardValues(const CardValues& read);

} // namespace kvr
