/*
 * Turns the picture values of a card file into the elements that draw its frame. storedPicture
 * gathers the picture, held either as an image or as parts, with its stretch flag and its place;
 * addFrame then appends fill, border and picture, each over the one before. Places stay in twips
 * until addFrame divides them by 15.
 */
#include "core/faces/pictureframe.h"

#include "core/cardfile/cardfile.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/bonuscards.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace kvr::pictureframe {

namespace {

// Both images are brought to one format first, so a palette image can equal a true-colour one.
// Rows are compared by their pixel bytes alone, whatever the line stride.
bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    const size_t row = size_t(x.width()) * sizeof(QRgb);
    for (int i = 0; i < x.height(); ++i)
        if (std::memcmp(x.constScanLine(i), y.constScanLine(i), row) != 0)
            return false;
    return true;
}

} // namespace

// Halves round away from zero (2.5 gives 3, -2.5 gives -3). The limits are tested before the cast,
// as converting a double outside the int range is undefined.
int wholeTwips(double v) {
    if (!std::isfinite(v))
        return 0;
    const double r = std::round(v);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}

std::optional<double> storedBar(const QString& value) {
    const double v = readReal(value);
    if (!std::isfinite(v))
        return std::nullopt;
    // The part lost in rounding is added once more: 100.4 gives 100.8, and 100.6, whose anchor is
    // 101, gives 100.2. Whole values within the int range are unchanged.
    return v + (v - wholeTwips(v));
}

std::optional<double> storedPosition(const QString& value) {
    const double v = readReal(value);
    // NaN compares false with the limit, so only the finite test rejects it. A value exactly at
    // the limit is accepted.
    if (!std::isfinite(v) || std::abs(v) > PositionReach)
        return std::nullopt;
    return v;
}

QImage asBonusPicture(const QImage& image) {
    if (image.isNull() || image.hasAlphaChannel())
        return image;
    for (const bonus::BonusCard& card : bonus::cards()) {
        // Comparing sizes first avoids loading bitmaps that cannot match.
        if (card.pictureSize != image.size())
            continue;
        const QImage builtIn = resources::bitmap(card.picture);
        if (samePixels(builtIn, image))
            return builtIn;
    }
    return image;
}

StoredPicture storedPicture(const CardValues& values, const FaceResources& resources) {
    StoredPicture p;
    const QString stored = values.text(keys::Picture);
    // The built-in picture stands in only for an empty path; a named file that cannot be read
    // leaves the image null.
    if (const auto parts =
            stored.isEmpty() || !resources.pictureByParts ? std::nullopt : resources.pictureByParts(stored))
        p.parts = std::make_shared<PictureParts>(*parts);
    else
        p.image = asBonusPicture(stored.isEmpty() ? resources.builtInPicture : resources.pictureOf(stored));
    p.fit = values.text(keys::SizeToFit) == QLatin1String("True");
    p.left = storedPosition(values.text(keys::Left)).value_or(0);
    p.top = storedPosition(values.text(keys::Top)).value_or(0);
    return p;
}

void addFrame(QList<FaceElement>& elements, const QRect& box, int borderLine, Colour back,
              const StoredPicture& picture, QSize fitSize) {
    const QRect inner = box.adjusted(borderLine, borderLine, -borderLine, -borderLine);
    elements.append(FaceFill{inner, back});
    if (borderLine > 0)
        elements.append(FaceOutline{box, colours::Black});
    // The fill and border are already appended, so a frame without a picture still shows as an
    // empty box.
    if (picture.image.isNull() && !picture.parts)
        return;
    // Placed as a control is: each edge in whole pixels.
    const QPoint at = inner.topLeft() + QPoint(qRound(picture.left / 15.0), qRound(picture.top / 15.0));
    // The place counts from inside the border: with a 1-pixel line, a left of 150 twips puts the
    // picture 11 pixels from the box's edge.
    const QRect target(at, picture.fit     ? fitSize
                           : picture.parts ? picture.parts->size
                                           : picture.image.size());
    FacePicture shown = FacePicture::placed(target, picture.image, FacePicture::Drawn::Picture, target & box);
    shown.parts = picture.parts;
    shown.stretch = picture.fit;
    elements.append(shown);
}

} // namespace kvr::pictureframe
