#pragma once
// The program's colour values: 32-bit, 0x00BBGGRR for an ordinary colour; with the high bit set, the low
// byte names a system colour (0x80000005 = window background, 0x80000008 = window text). Conversion to
// QColor happens here and nowhere else.
#include <QColor>
#include <QtGlobal>

namespace kvr {

using Colour = qint32; // as stored in card files: a signed 32-bit value

namespace colours {
constexpr Colour Black = 0x00000000;
constexpr Colour White = 0x00FFFFFF;
constexpr Colour Grey = 0x00808080;      // export box background, preview outlines
constexpr Colour LightGrey = 0x00C0C0C0; // the "CREATED  WITH  KVR 1.2" line
constexpr Colour FormGrey = 0x00E0E0E0;  // window backgrounds
constexpr Colour WindowBackground = static_cast<Colour>(0x80000005u);
constexpr Colour WindowText = static_cast<Colour>(0x80000008u);
} // namespace colours

// Resolves a system colour to its fixed classic desktop value (window background white, window text black,
// button face 0xC0C0C0, ...); an unknown system index gives black. Ordinary colours map bit for bit.
QColor toQColor(Colour value);
QRgb toRgb(Colour value); // opaque QRgb of the same colour
// 0x00BBGGRR of a QColor (alpha dropped).
Colour fromQColor(const QColor& c);
Colour fromRgb(QRgb rgb);
constexpr Colour rgb(int r, int g, int b) {
    return (b << 16) | (g << 8) | r;
}

} // namespace kvr
