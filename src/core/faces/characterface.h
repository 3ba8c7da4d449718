#pragma once
// The face of a character card (300x254, lying): the name at the top, the alignment, the start, the special
// abilities' heading and the abilities in a column right of the picture frame, whose right edge the resize
// bar moves (the column follows it); the four statistics along the side edges; the front's art with the
// colours each built-in front gives its texts and frame; the back beside it unless it is "NONE".
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

#include <QImage>

#include <optional>

namespace kvr {

// The front's layout in twips, as the editor places its controls and the face draws them.
struct CharacterGeometry {
    static constexpr double FrameLeft = 240;
    static constexpr double FrameTop = 300;
    static constexpr double FrameHeight = 3225;
    static constexpr double InitialFrameWidth = 1800; // as made, 5 twips narrower than its border rectangle
    static constexpr double BarLowest = 260;
    static constexpr double BarHighest = 2600;
    static constexpr double BarGap = 10;     // between the frame box and the bar
    static constexpr double TextOffset = 60; // from the bar's left edge to the text column
    static constexpr double TextRight = 4200;
    static constexpr double TextLeft = 2100; // the text column before the bar is first moved
    static constexpr double TextWidth = 2130;
};

// What each built-in front sets with its art: the colours of the name, of the alignment, start and heading,
// and of the abilities, the frame box's colour and its own picture (0: none).
struct CharacterFrontColours {
    Colour name;
    Colour lines;
    Colour frameBox;
    int frameBoxImage;
    Colour abilities;
};
// Those of the front at list position `position`; none for a position that is no built-in front.
const CharacterFrontColours* characterFrontColours(int position);

// Where the resize bar stands for a card's values (twips): where the card file puts it, held within its
// limits; none where the file gives no place.
std::optional<double> characterBarLeft(const CardValues& values);

// What an editor's front shows that its values do not hold, each where given.
struct CharacterLayout {
    // The front keeps the layout it is made with, whatever RESIZE says: the text column at TextLeft and the
    // frame InitialFrameWidth wide, as a new editor's front lies until its bar is first moved (the bar's own
    // layout at its first place does not give it exactly).
    bool initialLayout = false;
    // The frame box's background image (null: none), which the user's own front leaves as the front before
    // it set it.
    std::optional<QImage> frameBoxImage;
};

Face characterFace(const CardValues& values, const FaceResources& resources,
                   const CharacterLayout& editor = {});

} // namespace kvr
