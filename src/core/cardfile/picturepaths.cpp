#include "core/cardfile/picturepaths.h"

#include "core/platform/filename.h"

#include <QDir>
#include <QFileInfo>

namespace kvr::picturepaths {

namespace {

QString g_cardFolder;

bool isFile(const QString& path) {
    return !path.isEmpty() && filename::status(path).isFile;
}

// A path as written on Windows ("C:\Pictures\castle.bmp", "\\server\share\x.bmp"): drive or back slashes.
bool isWindowsAbsolute(const QString& path) {
    return (path.size() >= 3 && path[0].isLetter() && path[1] == QLatin1Char(':') &&
            (path[2] == QLatin1Char('\\') || path[2] == QLatin1Char('/'))) ||
           path.startsWith(QLatin1String("\\\\"));
}

// The file name at the end of a path, whichever separator it was written with.
QString lastName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

} // namespace

CardFolderScope::CardFolderScope(const QString& cardPath) : m_outer(g_cardFolder) {
    const QString trimmed = cardPath.trimmed();
    g_cardFolder = trimmed.isEmpty() ? QString() : QFileInfo(trimmed).absolutePath();
}

CardFolderScope::~CardFolderScope() {
    g_cardFolder = m_outer;
}

QString cardFolder() {
    return g_cardFolder;
}

QString locate(const QString& stored) {
    return locate(stored, g_cardFolder);
}

QString locate(const QString& stored, const QString& folder) {
    if (stored.isEmpty() || folder.isEmpty())
        return stored;
    const bool windows = isWindowsAbsolute(stored);
    if (!windows && QDir::isRelativePath(stored)) {
        const QString beside = QDir(folder).filePath(stored);
        if (isFile(beside))
            return beside;
        if (stored.contains(QLatin1Char('\\'))) { // "pictures\castle.bmp", written on Windows
            const QString converted =
                QDir(folder).filePath(QString(stored).replace(QLatin1Char('\\'), QLatin1Char('/')));
            if (isFile(converted))
                return converted;
        }
        if (isFile(stored))
            return stored;
    } else if (!windows && isFile(stored)) {
        return stored;
    }
    if (!windows && !QDir::isRelativePath(stored) && filename::status(stored).exists)
        return stored; // there, but no ordinary file: the loading says so
    const QString name = lastName(stored);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return stored;
    const QDir dir(folder);
    if (const QString beside = dir.filePath(name); isFile(beside))
        return beside;
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString below = dir.filePath(sub + QLatin1Char('/') + name);
        if (isFile(below))
            return below;
    }
    return stored;
}

} // namespace kvr::picturepaths
