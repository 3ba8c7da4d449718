#pragma once
#include <QImage>
#include <QString>

namespace kvr {

// Loads a picture file named by the user or a card file (bmp, gif, jpg, ico and the other formats Qt reads)
// as an RGB32 image. Refuses a missing file, a folder, what is not a readable picture, and a picture larger
// than 8192 pixels either way (no card could use it) without decoding it. Null on failure.
QImage loadPictureFile(const QString& path);

} // namespace kvr
