#pragma once
// The faces of the small and the large card back: a card area with a background of one colour or a tiled
// picture, the built-in frame recoloured in its colour, an optional thin border and a title, inside a white
// preview with the "created with" line; exported turned a quarter turn clockwise (the small card back always,
// the large one when it is to be turned), with cut-out lines round it when asked.
#include "core/cardfile/cardkind.h"
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace kvr {

// The places of a card back, in its preview's pixels.
struct CardBackGeometry {
    QSize preview;         // the preview box, the exported side as designed (lying)
    QPoint cardAt{9, 9};   // the card area's top-left in the preview
    QSize cardArea;        // the card area
    int titleLeft = 11;    // the title's left in the card area; it is centred in the card area's height
    int titleWidth = 0;    // the title's width, its lines wrapped to it
    QRect createdWith;     // the "created with" line
    int frameBitmap = 0;   // the frame picture (its key colour at its pixel (2,2))
    QString initialTitle;  // the title of a new card
    int firstFontSize = 8; // the title's sizes, by list position from this one
    int fontSizes = 23;    // how many
    int defaultFontSizeIndex = 6;
};
// The small (SmallCardBack) or the large (LargeCardBack) card back's.
const CardBackGeometry& cardBackGeometry(CardKind kind);

// The card area as the card shows it: the background colour, or the picture tiled from the top-left corner,
// with the frame picture over it in the frame colour (each piece filled from its seed).
QImage cardBackArea(const CardValues& values, const FaceResources& resources);

// The face of a card back (values of SmallCardBack or LargeCardBack).
Face cardBackFace(const CardValues& values, const FaceResources& resources);

} // namespace kvr
