#include "core/platform/picturefile.h"

#include "core/platform/imagereading.h"
#include "core/platform/metafile.h"

#include <QFile>
#include <QFileInfo>

namespace kvr {

QImage loadPictureFile(const QString& path) {
    return loadPictureFile(path, QRect());
}

QImage loadPictureFile(const QString& path, QSize part) {
    return loadPictureFile(path, part.isEmpty() ? QRect() : QRect(QPoint(0, 0), part));
}

namespace {

// The file opened for reading, unless it is missing, a folder, empty or unreadable.
bool openPicture(const QString& path, QFile& file) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable() || info.size() == 0)
        return false;
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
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
