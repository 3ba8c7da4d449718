#pragma once
// The face of an adventure card (150x254): the type in the two top corners (on one line or two), the
// number between them, the title, the picture frame with its border and resize bar, a line of bold text and
// the details below the bar, the "created with" line; the back (built-in art or the user's picture) beside
// it unless the back is "NONE". The layout rules of the editor are applied as the card file gives its
// values: the type rule (its corners, its number, "SHIPPING HAZARD"), a frame that rises when there is no
// title, the bar's limits and the texts that follow it.
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

#include <optional>

namespace kvr {

// The front's layout in twips, as the editor places its controls and the face draws them.
struct AdventureGeometry {
    static constexpr double TitleFrameTop = 525;    // the frame's top under a title
    static constexpr double NoTitleFrameTop = 345;  // and where there is none
    static constexpr double BoldUpperLimit = 3330;  // the lowest the bar goes with a line of bold text
    static constexpr double PlainUpperLimit = 3660; // and without
    static constexpr double TextBottom = 3675;
    static constexpr double BoldTextHeight = 165;
};

// The places below the title that the resize bar decides (twips), as the editor lays them out.
struct AdventureBarLayout {
    static constexpr double FirstBar = 2040; // the bar as made
    double frameTop = AdventureGeometry::TitleFrameTop;
    double bar = FirstBar;
    double frameHeight = FirstBar - 10 - AdventureGeometry::TitleFrameTop;
    double boldTop = 2100;
    double detailsTop = 2050;
    double detailsHeight = AdventureGeometry::TextBottom - 2050;

    // The bar moved to `t`: held within its limits (the lowest for a line of bold text or without, and 40
    // twips below the frame's top), the frame above it, the bold text and the details below.
    void moveBar(double t, bool bold);
};
// The layout of a card's values: the frame risen where there is no title, the bar's limits with the bold
// text, the bar where the card file puts it.
AdventureBarLayout adventureBarLayout(const CardValues& values);

// The built-in backs by list position, before "USER-DEFINED" (0 "NONE").
const QList<int>& adventureBacks();

// What an editor's front shows that its values do not hold, each where given: the right type label's own
// colour (the card file keeps the left one's for both), and the number label's text (the type rule can leave
// "SHIPPING HAZARD" there over an empty number box).
struct AdventureLabels {
    std::optional<Colour> rightTypeColour;
    std::optional<QString> number;
};

Face adventureFace(const CardValues& values, const FaceResources& resources,
                   const AdventureLabels& shown = {});

} // namespace kvr
