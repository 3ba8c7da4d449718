#include "core/platform/pictures/resources.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QPixmap>

// The resource file is compiled into the static core library; its registration must be pulled in from here
// (the macro has to be used outside any namespace).
static void registerBuiltInArt() {
    Q_INIT_RESOURCE(resources);
}

namespace kvr::resources {
namespace {

void ensureRegistered() {
    static const bool registered = [] {
        registerBuiltInArt();
        return true;
    }();
    (void)registered;
}

// The built-in art is PNG, which Qt reads itself: read as such, without asking the image format plugins
// (which would load every one of them) whether they know it.
QImage loadImage(const QString& path) {
    ensureRegistered();
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage img = reader.read();
    if (img.isNull())
        return {};
    const QImage::Format wanted = img.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    return img.format() == wanted ? img : img.convertToFormat(wanted);
}

struct CursorArt {
    int id;
    int hotX;
    int hotY;
};

// 0: the resize bar's up-down pointer; 201, 202: open and closed hand; 203: the menu's pointing hand.
constexpr CursorArt kCursors[] = {{0, 14, 12}, {201, 15, 15}, {202, 15, 15}, {203, 10, 1}};

// A numbered bitmap (of its own pixels or for print) as an RGB32 image, or a null image.
QImage loadBitmap(const QString& path) {
    const QImage img = loadImage(path);
    return img.isNull() || img.format() == QImage::Format_RGB32 ? img
                                                                : img.convertToFormat(QImage::Format_RGB32);
}

// The number of each bitmap handed out, by the key of its pixels (which a copy shares until it is painted
// on).
// The caches of bitmap(), printBitmapOf() and art() are shared by every thread that draws cards (the deck
// window draws its thumbnails on worker threads).
QMutex g_cacheLock;

QHash<qint64, int>& bitmapNumbers() {
    static QHash<qint64, int> numbers;
    return numbers;
}

} // namespace

QImage bitmap(int id) {
    // Bitmaps are read often (a frame is reloaded before every recolouring); keep each one once. The copies
    // handed out share the data until the caller paints on them.
    const QMutexLocker lock(&g_cacheLock);
    static QHash<int, QImage> cache;
    const auto found = cache.constFind(id);
    if (found != cache.constEnd())
        return *found;
    const QImage img = loadBitmap(QStringLiteral(":/bitmaps/%1").arg(id));
    if (!img.isNull()) {
        cache.insert(id, img);
        bitmapNumbers().insert(img.cacheKey(), id);
    }
    return img;
}

QImage printBitmapOf(const QImage& picture) {
    const QMutexLocker lock(&g_cacheLock);
    const auto number = bitmapNumbers().constFind(picture.cacheKey());
    if (picture.isNull() || number == bitmapNumbers().constEnd())
        return {};
    // Decoded when first printed, then kept.
    static QHash<int, QImage> cache;
    const auto found = cache.constFind(*number);
    if (found != cache.constEnd())
        return *found;
    const QImage img = loadBitmap(QStringLiteral(":/print/%1").arg(*number));
    cache.insert(*number, img); // a null image where there is none, so that it is not looked for again
    return img;
}

QImage decodeBitmap(int id, bool forPrint) {
    return loadBitmap((forPrint ? QStringLiteral(":/print/%1") : QStringLiteral(":/bitmaps/%1")).arg(id));
}

QCursor cursor(int id) {
    // Cursors are set on every press and release over a dragged picture: each is decoded once.
    static QHash<int, QCursor> cache;
    const auto found = cache.constFind(id);
    if (found != cache.constEnd())
        return *found;
    for (const CursorArt& c : kCursors) {
        if (c.id != id)
            continue;
        const QImage img = loadImage(QStringLiteral(":/cursors/%1").arg(id));
        if (img.isNull())
            break;
        const QCursor made(QPixmap::fromImage(img), c.hotX, c.hotY);
        cache.insert(id, made);
        return made;
    }
    return QCursor(Qt::ArrowCursor);
}

QImage art(const QString& name) {
    if (name.isEmpty())
        return {};
    QString key = name;
    key.replace(QLatin1Char('_'), QLatin1Char('/')); // "menu_open" is "menu/open"
    // Each piece of art is decoded once; the copies handed out share it until the caller paints on them.
    const QMutexLocker lock(&g_cacheLock);
    static QHash<QString, QImage> cache;
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;
    const QImage img = loadImage(QStringLiteral(":/art/") + key);
    if (!img.isNull())
        cache.insert(key, img);
    return img;
}

} // namespace kvr::resources
