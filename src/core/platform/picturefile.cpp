#include "core/platform/picturefile.h"

#include "core/platform/filename.h"
#include "core/platform/imagereading.h"
#include "core/platform/metafile.h"

#include <QFile>

namespace kvr {

QImage loadPictureFile(const QString& path) {
    return loadPictureFile(path, QRect());
}

QImage loadPictureFile(const QString& path, QSize part) {
    return loadPictureFile(path, part.isEmpty() ? QRect() : QRect(QPoint(0, 0), part));
}

namespace {

// The file opened for reading by the name's own bytes (filename.h), unless it is missing, no ordinary
// file, empty or unreadable.
bool openPicture(const QString& path, QFile& file) {
    return filename::openForReading(file, path) && file.size() > 0;
}

// The whole picture as `read` reads it from the file (a metafile is drawn whole), on white.
template <typename Read> QImage loadWhole(const QString& path, Read read) {
    QFile file;
    if (!openPicture(path, file))
        return {};
    if (metafile::looksLikeMetafile(file.peek(6)))
        return loadPictureFile(path);
    return onWhite(read(file));
}

} // namespace

QSize pictureFileSize(const QString& path) {
    QFile file;
    if (!openPicture(path, file) || metafile::looksLikeMetafile(file.peek(6)))
        return {};
    return readSize(file, PictureMaxSide);
}

QImage loadPictureRows(const QString& path, const QList<bool>& rows) {
    return loadWhole(path, [&](QFile& file) { return readImageRows(file, PictureMaxSide, rows); });
}

QImage loadPictureScaled(const QString& path, QSize size) {
    return loadWhole(path, [&](QFile& file) { return readImageScaled(file, PictureMaxSide, size); });
}

QImage loadPictureFile(const QString& path, QRect part) {
    QFile file;
    if (!openPicture(path, file))
        return {};
    QImage image;
    if (metafile::looksLikeMetafile(file.peek(6))) {
        image = metafile::render(file.readAll(), PictureMaxSide);
        if (!part.isNull() && !image.isNull())
            image = image.copy(part & image.rect()); // null when no memory was left
    } else {
        image = readImage(file, PictureMaxSide, part);
    }
    // Transparent parts of a picture (gif, ico) show the background they are drawn on: white, as on a card.
    return onWhite(image);
}

} // namespace kvr
