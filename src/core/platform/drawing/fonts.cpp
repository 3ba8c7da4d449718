#include "core/platform/drawing/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <mutex>
#include <thread>

namespace kvr {

namespace {

// The reading that prepareFontConfiguration() began; ended (joined) before any font is used, and at the
// latest when the program ends.
struct FontConfigurationReading {
    std::thread thread;
    void finish() {
        if (thread.joinable())
            thread.join();
    }
    ~FontConfigurationReading() { finish(); }
};

FontConfigurationReading& reading() {
    static FontConfigurationReading instance;
    return instance;
}

} // namespace

void prepareFontConfiguration() {
    FontConfigurationReading& r = reading();
    if (r.thread.joinable())
        return;
    // fontconfig keeps the configuration it loads once for the whole process; Qt's font database then finds
    // it loaded.
    r.thread = std::thread([] { FcInit(); });
}

int pointsToPixels(double points) {
    // 96 pixels to the inch, 72 points to the inch; halves round away from zero.
    const double pixels = std::round(points * 96.0 / 72.0);
    // A font needs at least one pixel; QFont ignores a pixel size below 1.
    if (!(pixels >= 1.0))
        return 1;
    if (pixels > 10000.0)
        return 10000;
    return int(pixels);
}

void installFontSubstitutions() {
    static std::once_flag once;
    std::call_once(once, [] {
        reading().finish();
        // QFont looks substitutions up by the lower-case family name, so "ARIAL" and "arial" find these too.
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        // "Small Fonts" was a bitmap face made for 5 to 9 pixel text. Of the faces we ship with
        // (fonts-dejavu-core, fonts-liberation), DejaVu Sans stays the most legible at those sizes: a large
        // x-height, open letter shapes and hinting made for small screen text. Liberation Sans Narrow would
        // come closer to the old widths but runs its letters together below about 8 pixels.
        QFont::insertSubstitution(QStringLiteral("Small Fonts"), QStringLiteral("DejaVu Sans"));
    });
}

QFont makeFont(const QString& face, double points, bool bold) {
    installFontSubstitutions();
    QFont font(face.trimmed());
    font.setPixelSize(pointsToPixels(points));
    font.setBold(bold);
    // The glyphs come out the same on every screen: light hinting (what the font configuration gives at 96
    // dots to the inch, and what Qt would drop on a screen it scales) and grey anti-aliasing, never the
    // coloured edges of subpixel smoothing, whatever the desktop's settings say.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::NoSubpixelAntialias));
    return font;
}

} // namespace kvr
