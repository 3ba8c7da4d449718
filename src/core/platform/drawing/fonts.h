#pragma once
// Fonts by pixel size, so that previews and exports do not depend on the screen: a size given in points
// becomes round(points x 96 / 72) pixels. "Arial" resolves to Liberation Sans and "Small Fonts" to a face
// that stays legible at 5 to 9 pixels (see README).
#include <QFont>
#include <QString>

namespace kvr {

QFont makeFont(const QString& face, double points, bool bold = false);
int pointsToPixels(double points);
// Registers the face substitutions once; makeFont calls it itself. Waits for a reading of the font
// configuration that prepareFontConfiguration() began.
void installFontSubstitutions();
// Begins reading the system's font configuration (its configuration files and font caches, which the first
// text of any window waits for) on a thread of its own, so that it is read while the application starts;
// for the start of the program, before any font is used. Fonts are used only after
// installFontSubstitutions(), which waits for the reading to end.
void prepareFontConfiguration();

} // namespace kvr
