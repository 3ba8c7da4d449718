#include "core/platform/picturefile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace kvr {

namespace {
constexpr int MaxSide = 8192;
}

QImage loadPictureFile(const QString& path) {
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable() || info.size() == 0)
        return {};
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    // A bitmap stored top-down gives its height as a negative number; its size is the same either way.
    const QSize size = reader.size();
    const QSize extent(qAbs(size.width()), qAbs(size.height()));
    if (extent.isEmpty() || extent.width() > MaxSide || extent.height() > MaxSide)
        return {};
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return {};
    if (image.width() > MaxSide || image.height() > MaxSide)
        return {};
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
