#pragma once
// What the faces of several kinds share: the pictures a card names, the line every face carries, and
// geometry in a face's units made whole pixels as a control is placed.
#include "core/faces/face.h"

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace kvr {

// What a face is drawn with besides its card's values: the pictures the card names, each the picture read
// for the path as the card file stores it (`part`, when valid, its top-left part of that size alone), null
// when it cannot be read.
struct FaceResources {
    std::function<QImage(const QString& stored, QSize part)> picture;
    // Where given, a picture frame's picture is read by parts when it can be (none: it is read whole).
    std::function<std::optional<PictureParts>(const QString& stored)> pictureByParts;
    // Where given, a picture stretched over a small box is read no larger than `side` pixels on either side
    // (none: it is read whole).
    std::function<QImage(const QString& stored, int side)> pictureAtMost;
    // The picture a picture frame shows that the values name no file of (a bonus card's own picture, before
    // the card is saved); drawn where the values name no picture.
    QImage builtInPicture;
    QImage pictureOf(const QString& stored, QSize part = QSize()) const {
        return stored.isEmpty() || !picture ? QImage() : picture(stored, part);
    }
    QImage pictureAtMostOf(const QString& stored, int side) const {
        if (stored.isEmpty())
            return QImage();
        return pictureAtMost ? pictureAtMost(stored, side) : pictureOf(stored);
    }
};

// The pictures of a card file in `folder`, found as the card's folder has them (picturepaths.h); with
// `framesByParts`, a frame's picture is read only as far as the card shows it, once it has been read through
// to its last pixel to know that it can be used, a metafile drawn only as far as the card shows it (what
// drawing a card without a window needs).
FaceResources picturesOfCardIn(const QString& folder, bool framesByParts = false);
// The picture file at `path` to be read by parts, once it has been read through to its last pixel to know
// that it can be used; none when it cannot be read so (a metafile, a file that cannot be used).
std::optional<PictureParts> pictureFileByParts(const QString& path);
// The metafile at `path` to be drawn by parts, once it has been played through without keeping its pixels
// to know its size: a part or the rows a drawing samples drawn with the pixels they have in the whole
// picture, and at scale (print resolution, a PDF) the whole drawn again from its records; none for any other
// file and for a metafile that cannot be drawn.
std::optional<PictureParts> metafileByParts(const QString& path);

inline const QString CreatedWithText = QStringLiteral("CREATED  WITH  KVR 1.2");

namespace faceparts {

// A box in a face's units (pixels, or twips: `unitsPerPixel` 15) in whole pixels: each edge rounded.
QRect toPixels(const QRectF& box, double unitsPerPixel = 1.0);
// "CREATED  WITH  KVR 1.2" (two blanks between the words) in "Small Fonts" 3.75 pt, &H00C0C0C0, centred
// across `box` (pixels), clipped to it and to `within`.
FaceText createdWith(const QRect& box, const QRect& within);
// A side's art chosen from a list of built-in bitmaps (their numbers, 0 for none) ended by "USER-DEFINED", as
// the card file stores it: a value of fewer than three characters (blanks round it aside) is a list position
// (the user's position without a picture of its own is the first); a longer one the path of the user's
// picture, read (its top-left `part`); one that is not a position of the list, or cannot be read, leaves the
// position `before` (what the side showed before the card was opened).
struct ChosenArt {
    int position = 0;
    QImage image; // null: nothing shown
};
ChosenArt storedArt(const QString& value, const QList<int>& bitmaps, const FaceResources& resources,
                    QSize part, int before = 0);

// A side of `size` in white, its picture (when there is one) unscaled from the top-left corner.
FaceSide pictureSide(QSize size, const QImage& picture);
// The export of a card with sides of `sideSize`: `front` alone, or with the chosen back beside it (unless
// its position is 0, none), on the grey of the cut-out lines, with them when `cut`.
Face frontAndBack(FaceSide front, QSize sideSize, const ChosenArt& back, bool cut);
// A label on a side: `text` in `box`, clipped to the box and to `within`.
FaceText label(const QRect& box, const QString& text, const QFont& font, Colour colour, TextAlign align,
               bool mnemonic, const QRect& within, bool wordWrap = false);

// A text as a multi-line text box holds it: its line breaks each CR LF, its no-break spaces plain spaces.
QString asTyped(const QString& text);

} // namespace faceparts
} // namespace kvr
