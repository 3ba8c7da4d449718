#include "core/platform/picturefile.h"

#include "core/platform/filename.h"
#include "core/platform/imagereading.h"
#include "core/platform/metafile.h"

#include <QFile>
#include <QPainter>

namespace kvr {

QImage loadPictureFile(const QString& path) {
    return loadPictureFile(path, QSize());
}

QImage loadPictureFile(const QString& path, QSize part) {
    QFile file; // opened by the name's own bytes (filename.h)
    if (!filename::openForReading(file, path) || file.size() == 0)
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
