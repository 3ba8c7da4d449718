#include "core/faces/cardbackface.h"

#include "core/cardfile/cardexport.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/drawing/frameseeds.h"
#include "core/platform/drawing/pixelops.h"
#include "core/platform/pictures/resources.h"

#include <QPainter>

namespace kvr {

namespace {

CardBackGeometry small() {
    CardBackGeometry g;
    g.preview = QSize(254, 150);
    g.cardArea = QSize(235, 133);
    g.titleWidth = 213;
    g.createdWith = QRect(0, 142, 253, 6);
    g.frameBitmap = 130;
    g.initialTitle = freshValue(CardKind::SmallCardBack, keys::cardback::Title);
    return g;
}

CardBackGeometry large() {
    CardBackGeometry g;
    g.preview = QSize(300, 254);
    g.cardArea = QSize(282, 236);
    g.titleWidth = 260;
    g.createdWith = QRect(0, 245, 300, 6);
    g.frameBitmap = 131;
    g.initialTitle = freshValue(CardKind::LargeCardBack, keys::cardback::Title);
    return g;
}

// Every piece of the frame picture filled, from its seed, in `colour`.
void fillFrame(QImage& frame, int bitmap, Colour colour) {
    const QRgb fill = toRgb(colour);
    for (const QPoint& seed : resources::frameSeeds(bitmap))
        if (frame.rect().contains(seed))
            pixelops::floodFillSurface(frame, seed, frame.pixel(seed), fill);
}

// The frame drawn over the card area, its key colour (at its pixel (2,2)) left out.
void drawFrame(QImage& area, const QImage& frame) {
    if (frame.isNull() || !frame.rect().contains(2, 2))
        return;
    pixelops::transparentBlit(area, QPoint(0, 0), frame, frame.pixel(2, 2));
}

QImage blank(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

const CardBackGeometry& cardBackGeometry(CardKind kind) {
    static const CardBackGeometry smallBack = small();
    static const CardBackGeometry largeBack = large();
    return kind == CardKind::LargeCardBack ? largeBack : smallBack;
}

QImage cardBackArea(const CardValues& values, const FaceResources& resources) {
    using namespace keys::cardback;
    const CardBackGeometry& g = cardBackGeometry(values.kind());
    // The card area starts white with the frame in black; the background colour fills from the corner what
    // shows the colour at (10,10), the frame colour each piece, and a picture, tiled afresh, takes the place
    // of the background under the frame.
    QImage area = blank(g.cardArea);
    QImage frame = blank(g.cardArea);
    {
        QPainter p(&frame);
        p.drawImage(0, 0, resources::bitmap(g.frameBitmap));
    }
    fillFrame(frame, g.frameBitmap, colours::Black);
    drawFrame(area, frame);
    if (const auto c = values.colour(BackgroundColour))
        pixelops::floodFillSurface(area, QPoint(2, 2), area.pixel(10, 10), toRgb(*c));
    if (const auto c = values.colour(BorderColour)) {
        fillFrame(frame, g.frameBitmap, *c);
        drawFrame(area, frame);
    }
    QImage tile = resources.pictureOf(values.text(Picture), g.cardArea);
    if (!tile.isNull()) {
        if (tile.width() > g.cardArea.width() || tile.height() > g.cardArea.height())
            tile = tile.copy(0, 0, qMin(tile.width(), g.cardArea.width()),
                             qMin(tile.height(), g.cardArea.height()));
        area = blank(g.cardArea);
        {
            // The picture at its own size, unscaled, repeated from the top-left corner.
            QPainter p(&area);
            p.fillRect(QRect(QPoint(0, 0), g.cardArea), QBrush(tile));
        }
        drawFrame(area, frame);
    }
    return area;
}

Face cardBackFace(const CardValues& values, const FaceResources& resources) {
    using namespace keys::cardback;
    const CardBackGeometry& g = cardBackGeometry(values.kind());
    const QRect side(QPoint(0, 0), g.preview);
    const QRect card(g.cardAt, g.cardArea);

    FaceSide front;
    front.size = g.preview;
    front.elements.append(FaceFill{side, colours::White});
    FacePicture area;
    area.target = card;
    area.image = cardBackArea(values, resources);
    area.drawn = FacePicture::Drawn::Surface;
    area.framedBitmap = g.frameBitmap;
    area.clip = card;
    front.elements.append(area);
    if (values.checkBox(Border).value_or(false))
        front.elements.append(FaceOutline{card, colours::WindowText});

    // The title: its font by name, list position and weight; centred in the card area's height as it is laid
    // out in the bold weight, a title not in bold keeping that place.
    const QString name = values.text(Font).isEmpty() ? QStringLiteral("ARIAL") : values.text(Font);
    int sizeIndex = g.defaultFontSizeIndex;
    if (const auto n = values.index(FontSize); n && *n >= 0 && *n < g.fontSizes)
        sizeIndex = *n;
    const QFont laidOut = makeFont(name, g.firstFontSize + sizeIndex, true);
    QFont font = laidOut;
    font.setBold(values.checkBox(FontBold).value_or(true));
    FaceText title;
    title.text = faceparts::asTyped(values.text(Title));
    title.align = TextAlign::Center;
    title.wordWrap = true;
    title.colour = values.colour(TextColour).value_or(colours::Black);
    title.font = font;
    const int flags = drawing::textFlags(title.align, true, false);
    const double top =
        (g.cardArea.height() - drawing::textBoxSize(laidOut, title.text, flags, g.titleWidth).height()) / 2.0;
    const int height = drawing::textBoxSize(font, title.text, flags, g.titleWidth).height();
    title.box = QRect(card.topLeft() + QPoint(g.titleLeft, qRound(top)), QSize(g.titleWidth, height));
    title.clip = title.box & card;
    front.elements.append(title);
    front.elements.append(faceparts::createdWith(g.createdWith, side));

    const bool cut = values.checkBox(keys::Lines).value_or(false);
    front.quarterTurn = values.kind() == CardKind::SmallCardBack || values.checkBox(Rotate).value_or(false);
    front.at = cardexport::frontPosition(cut);
    Face face;
    face.size = cardexport::exportSize(front.exportSize(), false, cut);
    face.background = colours::Grey;
    face.sides.append(front);
    return face;
}

} // namespace kvr
