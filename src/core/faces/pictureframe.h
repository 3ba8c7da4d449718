#pragma once
// The picture frame of the face kinds (adventure, alternate ending, character, playing piece) as a card file
// gives it: a box on the face in its back colour that clips the card's picture, shown at its own size where
// it was dragged to, or stretched over the box ("Size to fit").
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <memory>
#include <optional>

namespace kvr::pictureframe {

// The farthest a control can be placed, in twips.
inline constexpr double PositionReach = 16777215.0 * 15.0;
// A position from a card file (twips) when it is finite and lies within reach; otherwise none.
std::optional<double> storedPosition(const QString& value);
// A pointer position in whole twips, as a frame's picture or bar is anchored at a press (beyond any real
// position held at the int range; 0 when not finite).
int wholeTwips(double v);
// Where the resize bar goes for a card file's RESIZE (twips): the layout runs as for a move of the pointer
// to the value from an anchor at its whole twips, before the editor's limits; none when not finite.
std::optional<double> storedBar(const QString& value);

// A bonus card's picture, saved beside its card as a bitmap and opened again, is that built-in bitmap once
// more (so that it prints from its print art); any other picture stays as it is.
QImage asBonusPicture(const QImage& image);

// The frame's picture as the card's values give it: read (CARDPICTURE), stretched (SIZETOFIT "True") and
// placed (TOP and LEFT, twips, each where the card file gives one within reach, else 0).
struct StoredPicture {
    QImage image;                        // null: none, or it cannot be read (or it is read by parts)
    std::shared_ptr<PictureParts> parts; // read by parts in place of `image`
    bool fit = false;
    double left = 0, top = 0;
};
StoredPicture storedPicture(const CardValues& values, const FaceResources& resources);

// The frame drawn: the box `box` (pixels on the side) filled with `back` within its own border line of
// `borderLine` pixels (0 or 1, black), and the picture over it, clipped to the box (it covers the border
// line where it is dragged over it): at its own size with its top-left at its place within the border line,
// or stretched to `fitSize` (pixels) there, then moved to its place.
void addFrame(QList<FaceElement>& elements, const QRect& box, int borderLine, Colour back,
              const StoredPicture& picture, QSize fitSize);

} // namespace kvr::pictureframe
