#include "core/platform/pictures/picturefile.h"

#include "core/platform/files/filename.h"
#include "core/platform/pictures/imagereading.h"
#include "core/platform/pictures/metafile.h"

#include <QFile>
#include <QMutex>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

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
    QFile file;
    if (openPicture(path, file) && metafile::looksLikeMetafile(file.peek(6)))
        return metafile::renderRows(file.readAll(), PictureMaxSide, rows);
    return loadWhole(path, [&](QFile& file) { return readImageRows(file, PictureMaxSide, rows); });
}

QImage loadPictureScaled(const QString& path, QSize size) {
    return loadWhole(path, [&](QFile& file) { return readImageScaled(file, PictureMaxSide, size); });
}

QImage loadPictureAtMost(const QString& path, int side) {
    const QSize size = pictureFileSize(path);
    if (!size.isValid()) {
        // A metafile is drawn no larger than that (its size known only once it is drawn).
        QFile file;
        if (side < PictureMaxSide && openPicture(path, file) && metafile::looksLikeMetafile(file.peek(6)))
            return onWhite(metafile::render(file.readAll(), side));
        return loadPictureFile(path);
    }
    if (readingSize(size, side) == size)
        return loadPictureFile(path);
    return loadWhole(path, [&](QFile& file) { return readImageAtMost(file, PictureMaxSide, side); });
}

QSize metafilePictureSize(const QString& path) {
    QFile file;
    if (!openPicture(path, file) || !metafile::looksLikeMetafile(file.peek(6)))
        return {};
    return metafile::drawnSize(file.readAll(), PictureMaxSide);
}

bool drawMetafileFile(QPainter& painter, const QRectF& target, const QString& path) {
    QFile file;
    return openPicture(path, file) && metafile::looksLikeMetafile(file.peek(6)) &&
           metafile::drawFromRecords(painter, target, file.readAll(), PictureMaxSide);
}

QString pictureFileFault(const QString& path) {
    QFile file;
    int error = 0;
    if (!filename::openForReading(file, path, &error))
        return error == ENOENT   ? QStringLiteral("no such file")
               : error == EISDIR ? QStringLiteral("a folder")
               : error == ENODEV ? QStringLiteral("not an ordinary file")
                                 : QStringLiteral("cannot be read");
    if (file.size() == 0)
        return QStringLiteral("an empty file");
    if (metafile::looksLikeMetafile(file.peek(6)))
        return metafile::drawable(file.readAll(), PictureMaxSide) ? QString()
                                                                  : QStringLiteral("cannot be drawn");
    // Read through to its last pixel, as a drawing of its parts would.
    const QSize size = readSize(file, PictureMaxSide);
    const bool read =
        size.isValid() && file.seek(0) &&
        !readImage(file, PictureMaxSide, QRect(QPoint(size.width() - 1, size.height() - 1), QSize(1, 1)))
             .isNull();
    if (read)
        return {};
    const QString why = readingFault();
    return !why.isEmpty()   ? why
           : size.isValid() ? QStringLiteral("its pixels cannot be read")
                            : QStringLiteral("not a picture");
}

namespace {

// The pictures loaded last, so that a deck whose cards share a few pictures decodes each once. A picture is
// known by the file it was read from (its device and number) as that file then was (its size and the times
// of its last change to content and to its entry, to the nanosecond), and by the part asked for.
struct LoadedPicture {
    dev_t device;
    ino_t number;
    off_t size;
    timespec modified;
    timespec changed;
    QRect part;
    QImage image;
    bool sameAs(const LoadedPicture& o) const {
        return device == o.device && number == o.number && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec &&
               changed.tv_sec == o.changed.tv_sec && changed.tv_nsec == o.changed.tv_nsec && part == o.part;
    }
};
constexpr int RememberedPictures = 16;
constexpr qsizetype RememberedBytes = 64 << 20; // all of them together
constexpr qsizetype LargestRemembered = 16 << 20;
QMutex g_loadedLock;
QList<LoadedPicture> g_loaded; // the most recent last

std::optional<LoadedPicture> identify(const QFile& file, QRect part) {
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0)
        return std::nullopt;
    return LoadedPicture{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim, part, QImage()};
}

QImage remembered(const LoadedPicture& key) {
    const QMutexLocker lock(&g_loadedLock);
    for (const LoadedPicture& p : std::as_const(g_loaded))
        if (p.sameAs(key))
            return p.image;
    return {};
}

void remember(LoadedPicture picture) {
    if (picture.image.isNull() || picture.image.sizeInBytes() > LargestRemembered)
        return;
    const QMutexLocker lock(&g_loadedLock);
    g_loaded.append(std::move(picture));
    qsizetype bytes = 0;
    for (const LoadedPicture& p : std::as_const(g_loaded))
        bytes += p.image.sizeInBytes();
    while (g_loaded.size() > RememberedPictures || bytes > RememberedBytes) {
        bytes -= g_loaded.first().image.sizeInBytes();
        g_loaded.removeFirst();
    }
}

QImage decode(QFile& file, QRect part);

} // namespace

QImage loadPictureFile(const QString& path, QRect part) {
    QFile file;
    if (!openPicture(path, file))
        return {};
    const std::optional<LoadedPicture> key = identify(file, part);
    if (key)
        if (QImage known = remembered(*key); !known.isNull())
            return known;
    QImage image = decode(file, part);
    if (key) {
        LoadedPicture loaded = *key;
        loaded.image = image;
        remember(std::move(loaded));
    }
    return image;
}

namespace {

QImage decode(QFile& file, QRect part) {
    QImage image;
    if (metafile::looksLikeMetafile(file.peek(6))) {
        image = metafile::render(file.readAll(), PictureMaxSide, part);
    } else {
        image = readImage(file, PictureMaxSide, part);
    }
    // Transparent parts of a picture (gif, ico) show the background they are drawn on: white, as on a card.
    return onWhite(image);
}

} // namespace

} // namespace kvr
