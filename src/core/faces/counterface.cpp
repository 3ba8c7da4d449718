#include "core/faces/counterface.h"

#include "core/platform/drawing/fonts.h"
#include "core/print/printlayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace kvr {

QImage counterPicture(const QImage& picture) {
    using G = CounterGeometry;
    return picture.scaled(G::Inner, G::Inner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

Face counterFace(const CardValues& values, const FaceResources& resources) {
    using namespace keys::counter;
    using G = CounterGeometry;
    // The side is the sheet's inside, within its own border line, which the export leaves out.
    FaceSide sheet;
    sheet.size = QSize(G::Sheet, G::Sheet);
    sheet.elements.append(FaceFill{QRect(QPoint(0, 0), sheet.size), colours::White});

    QImage fill(G::Inner, G::Inner, QImage::Format_RGB32);
    fill.fill(toRgb(values.colour(BackgroundColour).value_or(colours::White)));
    // Stretched over every counter: read no larger than a counter is ever drawn, at the highest resolution
    // the sheet is printed at.
    const QImage original = resources.pictureAtMostOf(values.text(Picture), G::Inner * printlayout::MaxDpi /
                                                                                printlayout::ScreenDpi);
    const QImage picture = original.isNull() ? QImage() : counterPicture(original);

    const QString name = values.text(Font).isEmpty() ? QStringLiteral("ARIAL") : values.text(Font);
    int sizeIndex = G::DefaultFontSizeIndex;
    if (const auto n = values.index(FontSize); n && *n >= 0 && *n < G::FontSizes)
        sizeIndex = *n;
    const QFont font = makeFont(name, G::FirstFontSize + sizeIndex, values.checkBox(FontBold).value_or(true));
    const QFontMetrics metrics(font);
    const int lineHeight = metrics.height();
    const Colour colour = values.colour(TextColour).value_or(colours::Black);

    for (int i = 0; i < G::Counters; ++i) {
        const QPoint at(G::Step * (i % G::Columns), G::Step * (i / G::Columns));
        const QRect outer(at, QSize(G::Outer, G::Outer));
        const QRect inner = outer.adjusted(1, 1, -1, -1);
        sheet.elements.append(FacePicture::placed(inner, fill, FacePicture::Drawn::Surface, inner));
        sheet.elements.append(FaceOutline{outer, colours::Black});
        if (!picture.isNull()) {
            // At print resolution the picture the counters' one was made from is drawn in its place.
            FacePicture shown = FacePicture::placed(inner, picture, FacePicture::Drawn::Picture, inner);
            shown.printImage = original;
            sheet.elements.append(shown);
        }
        // One line: a line break in its text shows as a blank, as the card file keeps it.
        FaceText text;
        text.text = values.text(Texts[std::size_t(i)]);
        text.text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text.font = font;
        text.colour = colour;
        // The text stands in the 48-pixel inside while the 50 count both border lines, so it sits one pixel
        // below the exact middle (half a pixel rounds the box a pixel further down).
        text.box =
            QRect(inner.left(), inner.top() + qRound((G::Outer - lineHeight) / 2.0), G::Inner, lineHeight);
        text.align = metrics.horizontalAdvance(text.text) > G::Inner ? TextAlign::Left : TextAlign::Center;
        // Nothing of the text is drawn over the border lines, whatever the font's line height.
        text.clip = text.box & inner;
        sheet.elements.append(text);
    }

    Face face;
    face.size = sheet.size;
    face.background = colours::White;
    face.sides.append(sheet);
    return face;
}

} // namespace kvr
