/*
 * Turns a character card's values into a drawable face in one pass, with places worked out in
 * twips and rounded to pixels as the elements are made. The front's art is chosen first, because
 * its row of colours is the fallback for the texts and the frame box. The bar's place comes next,
 * because the text column and the frame take their widths from it. Elements are then appended in
 * paint order, and the back is joined on last. An editor can override the stored bar and the frame
 * box's image through the third argument.
 */
#include "core/faces/characterface.h"

#include "core/cardfile/cardfile.h"
#include "core/faces/pictureframe.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/characterstatistics.h"

#include <algorithm>
#include <cmath>

namespace kvr {

namespace {

using character::Statistic;

const QSize SideSize(300, 254);
constexpr double Twips = 15.0;
using G = CharacterGeometry; // twips on the front face
// The five extra twips vanish in rounding: 1805 and 1800 twips both give 120 pixels.
constexpr double InitialBorderWidth = G::InitialFrameWidth + 5;
const QString NewName = QStringLiteral("NEW CHARACTER");

// The backs and the fronts by list position, before "USER-DEFINED".
const QList<int> Backs = {126, 110, 111, 113};
const QList<int> Fronts = {0, 150, 151, 152};
constexpr int FirstFront = 1;

// The rows stand in the order of Fronts, so position 2 takes bitmap 151 together with the row that
// names frame picture 175. A front added to Fronts without a row here would get the colours at
// FirstFront.
const CharacterFrontColours FrontRows[] = {
    {colours::Black, colours::Black, colours::White, 0, colours::Black},
    {colours::White, colours::Black, colours::White, 0, colours::Black},
    {colours::Black, Colour(0x0080FFFF), colours::Black, 175, Colour(0x0000FFFF)},
    {colours::Black, colours::Black, colours::White, 0, colours::Black},
};

int px(double twips) {
    return qRound(twips / Twips);
}

// A statistic's image at its place (twips), drawn for print as blocks of its pixels.
FacePicture statisticImage(const QImage& image, double left, double top) {
    // Only the place is converted from twips; the size is the image's own in pixels, so nothing is
    // scaled here.
    const QRect target(QPoint(px(left), px(top)), image.size());
    return FacePicture::placed(target, image, FacePicture::Drawn::PixelArt,
                               target & QRect(QPoint(0, 0), SideSize));
}

} // namespace

// Null tells the caller that the front brings no colours of its own. The pointer leads into a
// static table and must not be freed.
const CharacterFrontColours* characterFrontColours(int position) {
    return position >= 0 && position < int(std::size(FrontRows)) ? &FrontRows[position] : nullptr;
}

// A stored 100 gives 260 and a stored 3000 gives 2600. A missing value stays empty instead of
// becoming a limit, which lets the face keep its initial layout.
std::optional<double> characterBarLeft(const CardValues& values) {
    // Also an endless value stops at a limit.
    if (const auto bar = pictureframe::storedBar(values.text(keys::Resize)))
        return std::clamp(*bar, G::BarLowest, G::BarHighest);
    return std::nullopt;
}

Face characterFace(const CardValues& values, const FaceResources& resources, const CharacterLayout& editor) {
    namespace k = keys::character;
    const QSize shown = SideSize + QSize(2, 2);

    // The front: a built-in front sets its colours; the user's own leaves those of the first.
    const faceparts::ChosenArt frontArt =
        faceparts::storedArt(values.text(keys::Front), Fronts, resources, shown, FirstFront);
    const CharacterFrontColours* builtIn = characterFrontColours(frontArt.position);
    // FirstFront must stay a valid row, since its pointer is dereferenced without a test.
    const CharacterFrontColours& row = builtIn ? *builtIn : *characterFrontColours(FirstFront);
    // A colour stored in the card wins over the one the front gives.
    auto colourOf = [&](const ColourKey& key, Colour front) { return values.colour(key).value_or(front); };

    // The bar where the card file put it, held within its limits; the column and the frame follow it.
    double textLeft = G::TextLeft, textWidth = G::TextWidth;
    double frameWidth = G::InitialFrameWidth, borderWidth = InitialBorderWidth;
    // A bar at 1500 puts the column at 1560 with a width of 2640 (pixel 104, 176 wide) and makes
    // the frame 1250 wide (83 pixels). Without a bar the widths set above stand, and the column
    // then ends at 4230, not at TextRight.
    if (const auto bar = editor.initialLayout ? std::nullopt : characterBarLeft(values)) {
        const double left = *bar;
        textLeft = left + G::TextOffset;
        textWidth = G::TextRight - textLeft;
        frameWidth = borderWidth = std::max(0.0, left - G::BarGap - G::FrameLeft);
    }

    const QFont small6b = makeFont(QStringLiteral("Small Fonts"), 6, true);
    const QFont small675 = makeFont(QStringLiteral("Small Fonts"), 6.75);
    const QFont small675b = makeFont(QStringLiteral("Small Fonts"), 6.75, true);

    // A label on the side.
    const auto label = [](const QRect& box, const QString& text, const QFont& font, Colour colour,
                          TextAlign align, bool mnemonic, bool wordWrap = false) {
        return faceparts::label(box, text, font, colour, align, mnemonic, QRect(QPoint(0, 0), SideSize),
                                wordWrap);
    };
    FaceSide front = faceparts::pictureSide(SideSize, frontArt.image);
    // A new card's name label reads "NEW CHARACTER " with a blank; a card of that name keeps it.
    const QString name = values.text(k::Name) == NewName ? NewName + QLatin1Char(' ') : values.text(k::Name);
    const int nameFlags = drawing::textFlags(TextAlign::Center, false, false);
    // The box is measured from the text, so a longer name grows to the right from pixel 99 and is
    // not centred on the card.
    const QSize nameSize = drawing::textBoxSize(small675b, name, nameFlags);
    front.elements.append(label(QRect(px(1485), px(15), nameSize.width(), nameSize.height()), name, small675b,
                                colourOf(k::NameColour, row.name), TextAlign::Center, false));
    // Captures the column by reference, so it has to follow the bar's step above.
    auto column = [&](double top, double height) {
        return QRect(px(textLeft), px(top), std::max(0, px(textWidth)), px(height));
    };
    front.elements.append(label(column(240, 150), QStringLiteral("ALIGNMENT: ") + values.text(k::Alignment),
                                small6b, colourOf(k::AlignmentColour, row.lines), TextAlign::Left, true));
    front.elements.append(label(column(420, 150), QStringLiteral("START: ") + values.text(k::Start), small6b,
                                colourOf(k::StartColour, row.lines), TextAlign::Left, true));
    front.elements.append(label(column(600, 165), QStringLiteral("SPECIAL ABILITIES"), small675b,
                                colourOf(k::SpecialColour, row.lines), TextAlign::Center, true));
    // The only wrapped text of the column: moving the bar breaks its lines anew. Its box ends at
    // 3495 twips, just above the "created with" line at 3525.
    front.elements.append(label(column(840, 2655), faceparts::asTyped(values.text(k::Ability)), small675,
                                colourOf(k::AbilityColour, row.abilities), TextAlign::Left, false, true));
    front.elements.append(faceparts::createdWith(faceparts::toPixels(QRectF(0, 3525, 4490, 90), Twips),
                                                 QRect(QPoint(0, 0), SideSize)));

    // The statistics: a position outside its list leaves "---".
    const std::pair<NumberKey, Statistic> statistics[] = {{k::Strength, Statistic::Strength},
                                                          {k::Craft, Statistic::Craft},
                                                          {k::Gold, Statistic::Gold},
                                                          {k::Lives, Statistic::Lives}};
    for (const auto& [key, s] : statistics) {
        // Starting from the no-value position also covers a card that stores no index at all.
        int position = character::noValuePosition(s);
        if (const auto n = values.index(key); n && *n >= 0 && *n < character::statisticEntries(s).size())
            position = *n;
        const character::StatisticDisplay d = character::statisticDisplay(s, position);
        const character::StatisticPlaces& at = character::statisticPlaces(s);
        const QString art = QStringLiteral("stat/") + character::artName(s) + QLatin1Char('/');
        // The label's top depends on the chosen position, while the plus and the digit have fixed
        // places for each statistic.
        front.elements.append(statisticImage(resources::art(art + "label"), at.left, d.labelTop));
        if (d.plusShown)
            front.elements.append(statisticImage(resources::art(art + "plus"), at.left, at.plusTop));
        if (d.digitShown)
            front.elements.append(
                statisticImage(resources::art(art + QString::number(d.digit)), at.left, at.digitTop));
    }

    // The picture frame: its back colour and picture as the front gives them, the border off unless asked.
    const QRect frame(px(G::FrameLeft), px(G::FrameTop), px(frameWidth), px(G::FrameHeight));
    const Colour back = readColour(values.text(keys::BackColour)).value_or(row.frameBox);
    // Collected in a list of its own so that the box image can be slipped in after the first
    // element and before the rest. The border is passed as 0 because the outline is drawn
    // separately below.
    QList<FaceElement> framed;
    pictureframe::addFrame(framed, frame, 0, back, pictureframe::storedPicture(values, resources),
                           frame.size());
    front.elements.append(framed.first());
    // An image given by the editor replaces the row's, and a null one given there suppresses it. A
    // user's own front otherwise takes the row at FirstFront, which has none.
    const QImage boxImage =
        editor.frameBoxImage.value_or(row.frameBoxImage ? resources::bitmap(row.frameBoxImage) : QImage());
    if (!boxImage.isNull()) {
        front.elements.append(FacePicture::placed(QRect(frame.topLeft(), boxImage.size()), boxImage,
                                                  FacePicture::Drawn::Picture, frame));
    }
    front.elements.append(framed.mid(1));
    // Only the exact text "True" draws the border, so a missing value means none. It is appended
    // last to lie over the picture.
    if (values.text(keys::Border) == QLatin1String("True"))
        front.elements.append(FaceOutline{QRect(frame.topLeft(), QSize(px(borderWidth), px(G::FrameHeight))),
                                          colours::WindowText});

    const bool cut = values.checkBox(keys::Lines).value_or(false);
    const faceparts::ChosenArt backArt =
        faceparts::storedArt(values.text(keys::Back), Backs, resources, shown);
    // The front is moved from here and must not be used afterwards.
    return faceparts::frontAndBack(std::move(front), SideSize, backArt, cut);
}

} // namespace kvr
