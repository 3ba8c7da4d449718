/*
 * Builds the front and back of an adventure card as lists of placed elements, from the card file's
 * values. Places are reckoned in twips and rounded to pixels at the end. adventureBarLayout works
 * out where the bar between picture and text stands, and adventureFace then takes the frame, the
 * bold line and the details from that one result, so that they move together. The layout has to
 * run in its order of title, bold text and stored bar, because each step starts from the places
 * the step before left.
 */
#include "core/faces/adventureface.h"

#include "core/cardfile/cardfile.h"
#include "core/faces/pictureframe.h"
#include "core/platform/drawing/fonts.h"
#include "core/rules/adventuretypes.h"

#include <algorithm>
#include <cmath>

namespace kvr {

namespace {

const QSize SideSize(150, 254);
// Twips to one pixel: the front's width of 2250 twips makes the 150 pixels of SideSize.
constexpr double Twips = 15.0;
using G = AdventureGeometry; // twips on the front face
constexpr double FrameLeft = 120, FrameWidth = 2010;
const QString NewTitle = QStringLiteral("NEW CARD");

// A place in twips as whole pixels, as a control is placed.
int px(double twips) {
    return qRound(twips / Twips);
}

// A label that takes the size of its one-line text, keeping its left or right edge or its middle.
QRect autoSized(const QFont& font, const QString& text, int flags, double top, TextAlign anchor,
                double edge) {
    // The measured box is in pixels and the edge in twips, so the width is converted before the
    // sum. A text 20 pixels wide is 300 twips: with its right edge at 2145 it starts at 1845,
    // pixel 123; centred on 1125 it starts at 975, pixel 65.
    const QSize box = drawing::textBoxSize(font, text, flags);
    const double width = box.width() * Twips;
    const double left = anchor == TextAlign::Left    ? edge
                        : anchor == TextAlign::Right ? edge - width
                                                     : edge - width / 2.0;
    return QRect(px(left), px(top), std::max(0, px(width)), std::max(0, px(box.height() * Twips)));
}

} // namespace

void AdventureBarLayout::moveBar(double t, bool bold) {
    // Twips grow downwards, so this limit is the lowest place on the card. The limit below the
    // frame's top is applied second and wins if the two conflict. moveBar reads frameTop, which
    // therefore has to be set before the call.
    t = std::min(t, bold ? G::BoldUpperLimit : G::PlainUpperLimit);
    t = std::max(t, frameTop + 40);
    bar = t;
    // Without bold text boldTop keeps its earlier value; the label drawn there is then empty.
    if (bold) {
        boldTop = t + 10;
        detailsTop = boldTop + G::BoldTextHeight;
        detailsHeight = G::TextBottom - detailsTop - G::BoldTextHeight;
    } else {
        detailsTop = t + 10;
        detailsHeight = G::TextBottom - detailsTop;
    }
    // The frame ends 10 twips above the bar, as the text starts 10 below it. With the bar at its
    // highest, frameTop + 40, a frame of 30 twips, or 2 pixels, remains.
    frameHeight = std::max(0.0, t - 10 - frameTop);
}

AdventureBarLayout adventureBarLayout(const CardValues& values) {
    const QString title = values.text(keys::Title);
    const bool bold = !values.text(keys::adventure::BoldText).isEmpty();
    AdventureBarLayout places;
    // The title: without one the frame rises to where it stood.
    if (title != NewTitle) {
        // Only the frame's top moves here; the bar stays and the frame stretches or shrinks to
        // meet it. If no height is left, the bar is pushed down instead. A title of exactly "NEW
        // CARD" keeps the places the layout starts with.
        places.frameTop = title.isEmpty() ? G::NoTitleFrameTop : G::TitleFrameTop;
        const double height = places.bar - 10 - places.frameTop;
        if (height < 0)
            places.moveBar(places.frameTop + 40, false);
        else
            places.frameHeight = height;
    }
    // The bar keeps its place if it can, but the bold line has a limit of its own and shifts the
    // details down.
    if (bold)
        places.moveBar(places.bar, true);
    // The bar where the card file put it.
    if (const auto bar = pictureframe::storedBar(values.text(keys::Resize)))
        places.moveBar(*bar, bold);
    return places;
}

const QList<int>& adventureBacks() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const QList<int> backs = {125, 100, 101, 102, 114, 116, 108, 115, 103, 104, 105, 106, 107, 109};
    return backs;
}

Face adventureFace(const CardValues& values, const FaceResources& resources, const AdventureLabels& shown) {
    namespace k = keys::adventure;
    const QString type = values.text(k::Type);
    const QString numberValue = values.text(k::Number);
    const QString title = values.text(keys::Title);
    const QString bold = values.text(k::BoldText);

    // The type rule, run when the type is given: the corners; the number the rule puts in the number box is
    // the card's own number again by the time the card's number is given, but for a shipping hazard with no
    // number, whose number label names the hazard.
    adventure::CornerLabels corners;
    QString number = numberValue;
    if (!type.isEmpty()) {
        const adventure::TypeRule rule = adventure::typeRule(type);
        if (!rule.showsShippingHazard)
            corners = rule.corners;
        else if (numberValue.isEmpty())
            number = adventure::ShippingHazard;
    }
    // A number in shown wins over both the card's own and the hazard's name, even when it is an
    // empty text.
    number = shown.number.value_or(number);

    const AdventureBarLayout places = adventureBarLayout(values);

    // A label on the side.
    const auto label = [](const QRect& box, const QString& text, const QFont& font, Colour colour,
                          TextAlign align, bool mnemonic, bool wordWrap = false) {
        return faceparts::label(box, text, font, colour, align, mnemonic, QRect(QPoint(0, 0), SideSize),
                                wordWrap);
    };
    auto colourOf = [&](const ColourKey& key) { return values.colour(key).value_or(colours::Black); };
    const QFont small6 = makeFont(QStringLiteral("Small Fonts"), 6);
    const QFont small675 = makeFont(QStringLiteral("Small Fonts"), 6.75);
    const QFont small675b = makeFont(QStringLiteral("Small Fonts"), 6.75, true);

    const QImage userFront = resources.pictureOf(values.text(keys::Front), SideSize + QSize(2, 2));
    FaceSide front = faceparts::pictureSide(SideSize, userFront);
    // A one-line type starts at 90 twips, pixel 6, level with the number; two lines start at 30,
    // pixel 2, to make room for the second.
    const double typeTop = corners.lineMode == adventure::TwoLines ? 30 : 90;
    const int typeFlags = drawing::textFlags(TextAlign::Left, false, true);
    front.elements.append(label(autoSized(small6, corners.left, typeFlags, typeTop, TextAlign::Left, 105),
                                corners.left, small6, colourOf(k::TypeColour), TextAlign::Left, true));
    // Anchored at 2145, the text ends 7 pixels from the right side, as the left label starts 105
    // twips or 7 pixels from the left. Only this label can take another colour from shown.
    front.elements.append(
        label(autoSized(small6, corners.right, typeFlags, typeTop, TextAlign::Right, 2145), corners.right,
              small6, shown.rightTypeColour.value_or(colourOf(k::TypeColour)), TextAlign::Right, true));
    const int numberFlags = drawing::textFlags(TextAlign::Center, false, false);
    front.elements.append(label(autoSized(small675, number, numberFlags, 90, TextAlign::Center, 1125), number,
                                small675, colourOf(k::NumberColour), TextAlign::Center, false));
    if (!title.isEmpty())
        front.elements.append(label(QRect(0, px(345), px(2250), px(165)), title, small675b,
                                    colourOf(keys::TitleColour), TextAlign::Center, true));
    front.elements.append(label(QRect(0, px(places.boldTop), px(2250), px(G::BoldTextHeight)), bold,
                                small675b, colourOf(k::BoldColour), TextAlign::Center, true));
    // The height is cut off at 0 because a low bar can leave less than nothing for the details.
    front.elements.append(
        label(QRect(px(120), px(places.detailsTop), px(1995), std::max(0, px(places.detailsHeight))),
              faceparts::asTyped(values.text(k::Details)), small675, colourOf(k::DetailColour),
              TextAlign::Left, true, true));

    // The picture frame, unless hidden; its border a rectangle of its own over the picture.
    if (readIndex(values.text(keys::PictureVisible)) != std::optional<int>(0)) {
        // Only an index of 0 hides the frame; a value that gives no index compares unequal to 0
        // and shows it.
        const QRect frame(px(FrameLeft), px(places.frameTop), px(FrameWidth),
                          std::max(0, px(places.frameHeight)));
        const Colour back = readColour(values.text(keys::BackColour)).value_or(colours::White);
        pictureframe::addFrame(front.elements, frame, 0, back, pictureframe::storedPicture(values, resources),
                               frame.size());
        // Compares the exact text, so a missing value or any other spelling draws the border.
        if (values.text(keys::Border) != QLatin1String("False"))
            front.elements.append(FaceOutline{frame, colours::WindowText});
    }
    // Rows 247 to 252 of the side's 254, across its full width.
    front.elements.append(faceparts::createdWith(faceparts::toPixels(QRectF(0, 3705, 2250, 90), Twips),
                                                 QRect(QPoint(0, 0), SideSize)));

    // A card file without this value gets no cut-out lines.
    const bool cut = values.checkBox(keys::Lines).value_or(false);
    const faceparts::ChosenArt backArt =
        faceparts::storedArt(values.text(keys::Back), adventureBacks(), resources, SideSize + QSize(2, 2));
    return faceparts::frontAndBack(std::move(front), SideSize, backArt, cut);
}

} // namespace kvr
