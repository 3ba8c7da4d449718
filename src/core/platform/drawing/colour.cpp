#include "core/platform/drawing/colour.h"

#include <array>

namespace kvr {

namespace {

// The classic desktop scheme, by system colour index (0 scroll bar ... 24 tool-tip background), as
// 0x00BBGGRR.
constexpr std::array<Colour, 25> kSystemColours = {
    rgb(192, 192, 192), //  0 scroll bar
    rgb(0, 128, 128),   //  1 desktop
    rgb(0, 0, 128),     //  2 active caption
    rgb(128, 128, 128), //  3 inactive caption
    rgb(192, 192, 192), //  4 menu
    rgb(255, 255, 255), //  5 window background
    rgb(0, 0, 0),       //  6 window frame
    rgb(0, 0, 0),       //  7 menu text
    rgb(0, 0, 0),       //  8 window text
    rgb(255, 255, 255), //  9 caption text
    rgb(192, 192, 192), // 10 active border
    rgb(192, 192, 192), // 11 inactive border
    rgb(128, 128, 128), // 12 application workspace
    rgb(0, 0, 128),     // 13 highlight
    rgb(255, 255, 255), // 14 highlighted text
    rgb(192, 192, 192), // 15 button face
    rgb(128, 128, 128), // 16 button shadow
    rgb(128, 128, 128), // 17 grey (disabled) text
    rgb(0, 0, 0),       // 18 button text
    rgb(192, 192, 192), // 19 inactive caption text
    rgb(255, 255, 255), // 20 button highlight
    rgb(0, 0, 0),       // 21 3-D dark shadow
    rgb(192, 192, 192), // 22 3-D light
    rgb(0, 0, 0),       // 23 tool-tip text
    rgb(255, 255, 225), // 24 tool-tip background
};

// The ordinary 0x00BBGGRR colour a value stands for.
quint32 resolve(Colour value) {
    const auto bits = static_cast<quint32>(value);
    if (bits & 0x80000000u) {
        const quint32 index = bits & 0xFFu;
        return index < kSystemColours.size() ? static_cast<quint32>(kSystemColours[index]) : 0u;
    }
    return bits & 0x00FFFFFFu;
}

} // namespace

QRgb toRgb(Colour value) {
    const quint32 bgr = resolve(value);
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QColor toQColor(Colour value) {
    return QColor::fromRgb(toRgb(value));
}

Colour fromRgb(QRgb value) {
    return rgb(qRed(value), qGreen(value), qBlue(value));
}

Colour fromQColor(const QColor& c) {
    return fromRgb(c.rgb());
}

} // namespace kvr
