#include "core/faces/faceparts.h"

#include "core/platform/fonts.h"

#include <algorithm>

namespace kvr::faceparts {

QRect toPixels(const QRectF& box, double unitsPerPixel) {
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

QString asTyped(const QString& text) {
    QString t = toLfLineBreaks(text);
    t.replace(QChar::Nbsp, QLatin1Char(' '));
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace kvr::faceparts
