/*
 * Supplies what faces of several kinds are built from: callbacks that read a card's pictures, and
 * ready-made texts, sides and two-sided exports. A picture's stored path is located in the card's
 * folder anew on each call, then read whole, cut to a part, shrunk, or described as parts whose
 * pixels are fetched when a drawing asks for them. The helpers further down build plain values and
 * keep no state between calls, so a face can be assembled from them in whatever order its layers
 * need.
 */
#include "core/faces/faceparts.h"

#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/openedcard.h"
#include "core/cardfile/picturepaths.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/picturefile.h"
#include "core/platform/pictures/resources.h"

#include <algorithm>

namespace kvr {

namespace {

// The reading of what a drawing needs of the picture file at `path`.
PartReading readingOf(const QString& path) {
    // The path is captured by value because the returned function is kept in a PictureParts and
    // runs after this call has ended. A valid scaled size takes precedence over rows, and rows
    // over a part.
    return [path](const PictureRequest& request) {
        if (request.scaledTo.isValid())
            return loadPictureScaled(path, request.scaledTo);
        if (!request.rows.isEmpty())
            return loadPictureRows(path, request.rows);
        return loadPictureFile(path, request.part);
    };
}

} // namespace

std::optional<PictureParts> pictureFileByParts(const QString& path) {
    const QSize size = pictureFileSize(path);
    // Asking for the bottom right pixel alone tests the file to its end while keeping almost
    // nothing: for a 100x50 picture the part is 1x1 at (99,49). A null result means the file is
    // not offered by parts.
    if (!size.isValid() ||
        loadPictureFile(path, QRect(QPoint(size.width() - 1, size.height() - 1), QSize(1, 1))).isNull())
        return std::nullopt;
    return PictureParts{size, readingOf(path), {}, {}};
}

std::optional<PictureParts> metafileByParts(const QString& path) {
    const QSize size = metafilePictureSize(path);
    if (!size.isValid())
        return std::nullopt;
    // The last member draws the metafile straight onto a painter, so that at print scale it need
    // not pass through the pixels that the reading function returns.
    return PictureParts{size,
                        readingOf(path),
                        {},
                        {},
                        false,
                        [path](QPainter& painter, const QRectF& target) {
                            return drawMetafileFile(painter, target, path); }};
}

FaceResources picturesOfCardIn(const QString& folder, bool framesByParts) {
    FaceResources r;
    r.picture = [folder](const QString& stored, QSize part) {
        const QString path = picturepaths::locate(stored, folder);
        // A default QSize is invalid and so asks for the whole picture.
        return part.isValid() ? loadPictureFile(path, part) : loadPictureFile(path);
    };
    r.pictureAtMost = [folder](const QString& stored, int side) {
        return loadPictureAtMost(picturepaths::locate(stored, folder), side);
    };
    if (framesByParts)
        r.pictureByParts = [folder](const QString& stored) {
            const QString path = picturepaths::locate(stored, folder);
            // The metafile is tried only once the ordinary reading has failed. When both give
            // none, pictureframe::storedPicture falls back to reading the picture whole.
            if (std::optional<PictureParts> parts = pictureFileByParts(path))
                return parts;
            return metafileByParts(path);
        };
    return r;
}

} // namespace kvr

namespace kvr::faceparts {

QRect toPixels(const QRectF& box, double unitsPerPixel) {
    // Position and size are rounded separately, so boxes of equal size stay equal wherever they
    // lie: at 15 units to the pixel, a width of 2010 is 134 pixels. A negative size becomes 0.
    return QRect(qRound(box.x() / unitsPerPixel), qRound(box.y() / unitsPerPixel),
                 std::max(0, qRound(box.width() / unitsPerPixel)),
                 std::max(0, qRound(box.height() / unitsPerPixel)));
}

FaceText createdWith(const QRect& box, const QRect& within) {
    FaceText t;
    t.box = box;
    t.text = CreatedWithText;
    t.font = makeFont(QStringLiteral("Small Fonts"), 3.75);
    t.colour = colours::LightGrey;
    t.align = TextAlign::Center;
    t.mnemonic = true;
    t.clip = box & within;
    return t;
}

ChosenArt storedArt(const QString& value, const QList<int>& bitmaps, const FaceResources& resources,
                    QSize part, int before) {
    const int userDefined = int(bitmaps.size());
    // `n` must be an index into `bitmaps`, and so must `before`, which is passed here unchecked. A
    // bitmap number of 0 gives a null image but keeps its position.
    auto at = [&](int n) {
        return ChosenArt{n, bitmaps.at(n) ? resources::bitmap(bitmaps.at(n)) : QImage()};
    };
    if (const ArtListValue stored = artListValue(value, userDefined); !stored.path)
        return stored.position ? at(*stored.position) : at(before);
    const QImage image = resources.pictureOf(value, part);
    // The user's picture takes the position just past the built-in ones: with five bitmaps (0 to
    // 4) it is 5.
    return image.isNull() ? at(before) : ChosenArt{userDefined, image};
}

FaceSide pictureSide(QSize size, const QImage& picture) {
    FaceSide s;
    s.size = size;
    const QRect all(QPoint(0, 0), size);
    s.elements.append(FaceFill{all, colours::White});
    // Clipping to the side cuts a larger picture at the right and bottom; a smaller one leaves the
    // white fill showing there.
    if (!picture.isNull())
        s.elements.append(FacePicture::placed(QRect(QPoint(0, 0), picture.size()), picture,
                                              FacePicture::Drawn::Picture, all));
    return s;
}

Face frontAndBack(FaceSide front, QSize sideSize, const ChosenArt& back, bool cut) {
    // The position decides, not the image: a chosen back whose image is null still gets a white
    // side. The same flag sets the export size, so the box and the sides in it agree.
    const bool both = back.position != 0;
    Face face;
    face.size = cardexport::exportSize(sideSize, both, cut);
    face.background = colours::Grey;
    front.at = cardexport::frontPosition(cut);
    face.sides.append(std::move(front));
    if (both) {
        FaceSide backSide = pictureSide(sideSize, back.image);
        backSide.at = cardexport::backPosition(sideSize, cut);
        face.sides.append(std::move(backSide));
    }
    return face;
}

FaceText label(const QRect& box, const QString& text, const QFont& font, Colour colour, TextAlign align,
               bool mnemonic, const QRect& within, bool wordWrap) {
    FaceText t;
    t.box = box;
    t.text = text;
    t.font = font;
    t.colour = colour;
    t.align = align;
    t.mnemonic = mnemonic;
    t.wordWrap = wordWrap;
    t.clip = box & within;
    return t;
}

QString asTyped(const QString& text) {
    // Line breaks become LF first and are expanded to CR LF in the last step alone; a CR LF still
    // present there would turn into CR CR LF. The Unicode separators must therefore also be LF by
    // then.
    QString t = toLfLineBreaks(text);
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace kvr::faceparts
