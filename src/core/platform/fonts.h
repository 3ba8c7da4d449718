#pragma once
// Fonts by pixel size, so that previews and exports do not depend on the screen: a size given in points
// becomes round(points x 96 / 72) pixels. "Arial" resolves to Liberation Sans and "Small Fonts" to a face
// that stays legible at 5 to 9 pixels (see README).
#include <QFont>
#include <QString>

namespace kvr {

QFont makeFont(const QString& face, double points, bool bold = false);
int pointsToPixels(double points);
// Registers the face substitutions once; makeFont calls it itself.
void installFontSubstitutions();

} // namespace kvr
