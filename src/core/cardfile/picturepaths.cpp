/*
 * Decides which file a stored picture path is read from, and how that path is written when a
 * design goes to another folder. locate tries the path as stored and then searches for its last
 * name around the card's folder; movedTo builds on it to rewrite relative paths, and writeCardFile
 * applies that before writing. CardFolderScope sets the folder that the one-argument locate uses.
 */
#include "core/cardfile/picturepaths.h"

#include "core/platform/files/fileidentity.h"
#include "core/platform/files/filename.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace kvr::picturepaths {

namespace {

// Shared by the whole process without a lock, so scopes and the lookups that rely on them belong
// on one thread.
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

// The folder in force is kept in m_outer and put back by the destructor, so nested scopes must end
// in reverse order. A blank card path gives an empty folder, with which locate returns paths
// unsearched.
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
    // Outside Windows, Qt takes "C:\Pictures\castle.bmp" for a relative path, so this form has to
    // be ruled out before isRelativePath is asked.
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
    // Relative paths come this far too: when "art/castle.bmp" is not found, the search goes on for
    // "castle.bmp".
    const QString name = lastName(stored);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return stored;
    const QDir dir(folder);
    if (const QString beside = dir.filePath(name); isFile(beside))
        return beside;
    // The first subfolder by name that has the file wins, hidden ones included; deeper levels are
    // not searched.
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        const QString below = dir.filePath(sub + QLatin1Char('/') + name);
        if (isFile(below))
            return below;
    }
    return stored;
}

namespace {
// The keys that name picture files (several kinds share some of them).
constexpr std::array<TextKey, 5> PictureKeys{keys::Picture, keys::Back, keys::Front, keys::cardback::Picture,
                                             keys::counter::Picture};
} // namespace

bool namesPicture(const CardRow& row) {
    return std::any_of(PictureKeys.begin(), PictureKeys.end(), [&](const TextKey& key) {
        return row.section == key.section && row.key == QLatin1String(key.name);
    });
}

QString movedTo(const QString& stored, const QString& fromFolder, const QString& toFolder) {
    if (stored.isEmpty() || isWindowsAbsolute(stored) || !QDir::isRelativePath(stored) ||
        fromFolder.isEmpty() || fileidentity::sameFile(fromFolder, toFolder))
        return stored;
    const QString to = fileidentity::canonical(toFolder);
    if (to.isEmpty())
        return stored;
    // Looked up from the old folder, so the file meant is the one the design was showing before
    // the move.
    const QString located = locate(stored, fromFolder);
    if (!isFile(located))
        return stored; // nothing read: the card says what it said
    // relativeFilePath works on the text of the paths, so both ends are made canonical first; with
    // a symbolic link in the way, ".." could otherwise climb out of the wrong folder.
    const QString file = fileidentity::canonical(located);
    const QString relative = QDir(to).relativeFilePath(file);
    // The relative form must reach the same file from the new folder (else the absolute one is written).
    return fileidentity::sameFile(QDir(to).filePath(relative), file) ? relative : file;
}

CardValues movedTo(const CardValues& values, const QString& fromFolder, const QString& toFolder) {
    CardValues moved = values;
    // A list position in a back or front goes through the same call and comes back unchanged
    // unless a file of that name is found.
    for (const TextKey& key : PictureKeys)
        if (values.has(key))
            moved.set(key, movedTo(values.text(key), fromFolder, toFolder));
    return moved;
}

bool writeCardFile(const CardValues& values, const QString& path, const QString& pictureFolder,
                   QString* error) {
    CardValues design = values;
    if (!pictureFolder.isEmpty()) {
        const QString file = fileidentity::canonical(path);
        design = movedTo(design, pictureFolder, QFileInfo(file.isEmpty() ? path : file).path());
    }
    CardFileWriter writer(design.kind());
    writeCardValues(writer, design);
    return writer.commit(path, error);
}

QStringList pictureFiles(const CardValues& values, const QString& folder) {
    QStringList files;
    for (const TextKey& key : PictureKeys) {
        if (!values.has(key))
            continue;
        const QString located = locate(values.text(key), folder);
        // Two keys may lead to one file; it is listed once, where the first of them stands in
        // PictureKeys.
        if (isFile(located) && !files.contains(located))
            files.append(located);
    }
    return files;
}

} // namespace kvr::picturepaths
