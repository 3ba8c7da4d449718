#include "core/faces/alternateface.h"

#include "core/faces/pictureframe.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"

namespace kvr {

namespace {
const QSize SideSize(254, 300);
constexpr int PlainFront = 153;
// The backs by list position, before "USER-DEFINED": "NONE", "ALTERNATE ENDING".
const QList<int> Backs = {127, 112};
// A picture of the user's is kept as far as a side can show it, and a margin for print.
const QSize PictureShown = SideSize + QSize(2, 2);
const QRect CreatedWith = faceparts::toPixels(QRectF(0, 4230, 3800, 90), 15);
const QRect Title = faceparts::toPixels(QRectF(0, 4320, 3800, 210), 15);
const QRect Frame = faceparts::toPixels(QRectF(270, 270, 3270, 3975), 15);
const QSize FitSize = faceparts::toPixels(QRectF(0, 0, 3240, 3945), 15).size();

} // namespace

Face alternateEndingFace(const CardValues& values, const FaceResources& resources) {
    const QImage userFront = resources.pictureOf(values.text(keys::Front), PictureShown);
    FaceSide front =
        faceparts::pictureSide(SideSize, userFront.isNull() ? resources::bitmap(PlainFront) : userFront);
    const QRect all(QPoint(0, 0), SideSize);
    front.elements.append(faceparts::createdWith(CreatedWith, all));
    FaceText title;
    title.box = Title;
    title.text = values.text(keys::Title);
    title.font = makeFont(QStringLiteral("Small Fonts"), 6.75, true);
    title.colour = values.colour(keys::TitleColour).value_or(colours::White);
    title.align = TextAlign::Center;
    title.clip = Title & all;
    front.elements.append(title);

    // The frame's own border line is its border.
    const bool border = values.text(keys::Border) != QLatin1String("False");
    const Colour back = readColour(values.text(keys::BackColour)).value_or(colours::White);
    pictureframe::addFrame(front.elements, Frame, border ? 1 : 0, back,
                           pictureframe::storedPicture(values, resources), FitSize);

    const bool cut = values.checkBox(keys::Lines).value_or(false);
    const faceparts::ChosenArt backArt =
        faceparts::storedArt(values.text(keys::Back), Backs, resources, PictureShown);
    return faceparts::frontAndBack(std::move(front), SideSize, backArt, cut);
}

} // namespace kvr
