#include "core/platform/picturefile.h"

#include "core/platform/imagereading.h"
#include "core/platform/metafile.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace kvr {

QImage loadPictureFile(const QString& path) {
    return loadPictureFile(path, QSize());
}

QImage loadPictureFile(const QString& path, QSize part) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable() || info.size() == 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImage image = metafile::looksLikeMetafile(file.peek(6))
                       ? metafile::render(file.readAll(), PictureMaxSide)
                       : readImage(file, PictureMaxSide, part);
    if (image.isNull())
        return {};
    if (!part.isEmpty() && image.size().boundedTo(part) != image.size())
        image = image.copy(QRect(QPoint(0, 0), image.size().boundedTo(part)));
    // Transparent parts of a picture (gif, ico) show the background they are drawn on: white, as on a card.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter p(&flat);
        p.drawImage(0, 0, image);
        p.end();
        return flat;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace kvr
