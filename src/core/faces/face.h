#pragma once
// A card's face as data: every element that is drawn, at its place in card pixels, in the order it is drawn,
// for each side of the card, and the export box the sides lie in. A kind's face function (cardbackface.h,
// ...) makes it from the card's values; the face painter (facepainter.h) draws it at any resolution.
#include "core/faces/drawing.h"
#include "core/platform/drawing/colour.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <memory>
#include <variant>

namespace kvr {

// A rectangle filled with one colour.
struct FaceFill {
    QRect rect;
    Colour colour = colours::White;
};

// The 1-pixel outline of a rectangle's pixels.
struct FaceOutline {
    QRect rect;
    Colour colour = colours::Black;
};

// A text laid out in its box as a label lays it out (drawing::textFlags), clipped to `clip`.
struct FaceText {
    QRect box;
    QString text; // line breaks as CR LF, CR or LF
    QFont font;   // by pixel size (makeFont)
    Colour colour = colours::Black;
    TextAlign align = TextAlign::Left;
    bool wordWrap = false;
    bool mnemonic = false; // "&x" underlines x, "&&" shows "&"
    QRect clip;
};

// A picture placed at `target`, clipped to `clip`.
struct FacePicture {
    enum class Drawn {
        Picture,  // unscaled at its own size, stretched at another; smooth at scale (drawing::drawPicture)
        PixelArt, // at scale a block of colour for each pixel (drawing::drawPixelArt)
        Surface,  // pixels composed one by one, kept as they are at any scale (drawing::drawSurface)
    };
    QRect target;
    QImage image;
    Drawn drawn = Drawn::Picture;
    QImage printImage;    // a Picture: the same picture with more pixels, drawn at scale in its place
    int framedBitmap = 0; // a Surface that holds a card back's frame picture with that number (printframe.h)
    QRect clip;
    // A Picture read by parts in place of `image` (drawing::drawPictureByParts), stretched over `target` or
    // at its own size; what was read of it is kept with it.
    std::shared_ptr<PictureParts> parts;
    bool stretch = false;

    // A picture drawn as `drawn` at `target`, clipped to `clip`.
    static FacePicture placed(const QRect& target, const QImage& image, Drawn drawn, const QRect& clip) {
        FacePicture p;
        p.target = target;
        p.image = image;
        p.drawn = drawn;
        p.clip = clip;
        return p;
    }
};

using FaceElement = std::variant<FaceFill, FaceOutline, FaceText, FacePicture>;

// One side of a card: its elements in its own pixels, from (0,0) to `size`, and where it lies in the export
// box, turned a quarter turn clockwise or upright.
struct FaceSide {
    QSize size;
    QList<FaceElement> elements;
    QPoint at;
    bool quarterTurn = false;

    // The side's size in the export box.
    QSize exportSize() const { return quarterTurn ? size.transposed() : size; }
};

// The export box, its background, and the sides in it: the front first, then the back where there is one.
struct Face {
    QSize size;
    Colour background = colours::Grey;
    QList<FaceSide> sides;

    // Whether a picture read by parts lacked a part when the face was drawn (the file changed since, or no
    // memory was left): the drawing lacks it.
    bool lackedAPart() const {
        for (const FaceSide& side : sides)
            for (const FaceElement& e : side.elements)
                if (const auto* p = std::get_if<FacePicture>(&e); p && p->parts && p->parts->unreadable)
                    return true;
        return false;
    }
};

} // namespace kvr
