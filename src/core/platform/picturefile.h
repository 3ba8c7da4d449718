#pragma once
#include <QImage>
#include <QString>

namespace kvr {

// The longest side a picture is used at: a card is far smaller, and a larger picture is made this size.
constexpr int PictureMaxSide = 8192;

// Loads a picture file named by the user or a card file as an RGB32 image, the format decided by the file's
// content whatever its name says: bmp (run-length encoded ones too, as .rle files are), gif, jpg, ico (its
// largest image), wmf (see metafile.h) and the other formats Qt reads. A picture longer than PictureMaxSide
// on either side is read scaled down to that, keeping its proportions (see imagereading.h, which also
// refuses a picture whose data cannot hold the size its header claims). Transparent parts show white, as on
// a card. Refuses a missing file, a folder, an empty file and what is not a readable picture: null.
QImage loadPictureFile(const QString& path);

} // namespace kvr
