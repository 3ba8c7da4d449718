#include "core/faces/playingpieceface.h"

#include "core/cardfile/cardexport.h"
#include "core/faces/pictureframe.h"
#include "core/platform/drawing/fonts.h"

namespace kvr {

namespace {
const QSize SideSize(150, 254);
// On each side: the background box, and on it the border and the title; the picture frame over the
// background, which shows as a 1-pixel margin left, right and below it and as a band above it for the title.
const QRect Background = faceparts::toPixels(QRectF(120, 120, 2010, 3570), 15);
const QRect Frame = faceparts::toPixels(QRectF(135, 360, 1980, 3315), 15);
const QRect Border(0, 0, 134, 238);
const QRect Title(0, 3, 134, 14);
const QRect CreatedWith = faceparts::toPixels(QRectF(0, 3705, 2250, 90), 15);
} // namespace

Face playingPieceFace(const CardValues& values, const FaceResources& resources) {
    // The background takes the frame's back colour; a new piece's starts as the window's own colour.
    const auto back = readColour(values.text(keys::BackColour));
    const Colour background = back.value_or(colours::WindowBackground);
    const Colour frameBack = back.value_or(colours::White);
    const bool border = values.text(keys::Border) != QLatin1String("False");
    const pictureframe::StoredPicture picture = pictureframe::storedPicture(values, resources);

    FaceText title;
    title.text = values.text(keys::Title);
    title.font = makeFont(QStringLiteral("Small Fonts"), 6.75, true);
    title.colour = values.colour(keys::TitleColour).value_or(colours::Black);
    title.align = TextAlign::Center;
    title.box = Title.translated(Background.topLeft());
    title.clip = title.box & Background;

    auto side = [&](bool front) {
        FaceSide s;
        s.size = SideSize;
        s.elements.append(FaceFill{QRect(QPoint(0, 0), SideSize), colours::White});
        s.elements.append(FaceFill{Background, background});
        if (border)
            s.elements.append(
                FaceOutline{Border.translated(Background.topLeft()) & Background, colours::WindowText});
        s.elements.append(title);
        if (front)
            s.elements.append(faceparts::createdWith(CreatedWith, QRect(QPoint(0, 0), SideSize)));
        pictureframe::addFrame(s.elements, Frame, 0, frameBack, picture, Frame.size());
        return s;
    };

    const bool cut = values.checkBox(keys::Lines).value_or(false);
    const bool both = values.checkBox(keys::playingpiece::BothSides).value_or(true);
    Face face;
    face.size = cardexport::exportSize(SideSize, both, cut);
    face.background = colours::Grey;
    FaceSide front = side(true);
    front.at = cardexport::frontPosition(cut);
    face.sides.append(front);
    if (both) {
        FaceSide backSide = side(false);
        backSide.at = cardexport::backPosition(SideSize, cut);
        face.sides.append(backSide);
    }
    return face;
}

} // namespace kvr
