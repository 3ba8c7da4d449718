/*
 * Keeps recovery copies in files named by session, and picks up those whose session has no running
 * program any more. OwnCopies writes under a fresh session name while holding that session's lock
 * file; LeftCopies groups the folder's copies by session and takes each group whose lock it can
 * get. The lock alone tells whether a copy is still owned, so both sides build it through the same
 * function.
 */
#include "core/platform/recoverycopies.h"

#include "core/platform/atomicfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <map>

namespace kvr::recovery {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
const QString kCopySuffix = QStringLiteral(".kvr");

// A lock held only by a living program: never taken for stale by its age alone.
std::unique_ptr<QLockFile> lockOf(const QString& folder, const QString& session) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(session + kLockSuffix));
    lock->setStaleLockTime(0);
    return lock;
}

// The session a copy belongs to: its name up to the first point.
QString sessionOf(const QString& fileName) {
    // "12-00ab.card.kvr" gives "12-00ab"; a session name must therefore hold no point itself.
    return fileName.left(fileName.indexOf(QLatin1Char('.')));
}

// The random half, padded to 16 hex digits, keeps sessions apart when a process number is used
// again.
QString newSession() {
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

} // namespace

QString folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME counts as unset, else the folder would depend on the working
    // directory.
    if (state.isEmpty() || QDir::isRelativePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("kestovar-card-creator/recovery"));
}

// ------------------------------------------------------------------------------------------------ OwnCopies

OwnCopies::OwnCopies(const QString& folder) : m_folder(folder), m_session(newSession()) {}

OwnCopies::~OwnCopies() {
    removeAll();
}

QString OwnCopies::path(const QString& name) const {
    return QDir(m_folder).filePath(m_session + QLatin1Char('.') + name + kCopySuffix);
}

bool OwnCopies::write(const QString& name, const QByteArray& bytes) {
    // The lock is taken before the first copy exists, so that no LeftCopies finds a copy of a
    // running session unlocked. After a failure m_lock stays empty and the next write tries again.
    if (!m_lock) {
        if (!QDir().mkpath(m_folder))
            return false;
        auto lock = lockOf(m_folder, m_session);
        if (!lock->tryLock(0))
            return false;
        m_lock = std::move(lock);
    }
    if (!atomicfile::replace(path(name), bytes))
        return false;
    if (!m_names.contains(name))
        m_names.append(name);
    return true;
}

void OwnCopies::remove(const QString& name) {
    if (m_names.removeOne(name))
        QFile::remove(path(name));
}

void OwnCopies::removeAll() {
    while (!m_names.isEmpty())
        remove(m_names.constFirst());
    m_lock.reset(); // unlocked: the lock file goes
}

// ----------------------------------------------------------------------------------------------- LeftCopies

LeftCopies::LeftCopies(const QString& folder) {
    const QDir dir(folder);
    // The copies by session; hidden files (a write in progress) are not copies.
    std::map<QString, QFileInfoList> sessions;
    for (const QFileInfo& file : dir.entryInfoList({QLatin1Char('*') + kCopySuffix}, QDir::Files))
        sessions[sessionOf(file.fileName())].append(file);
    QFileInfoList taken;
    for (const auto& [session, copies] : sessions) {
        if (session.isEmpty())
            continue;
        auto lock = lockOf(folder, session);
        if (!lock->tryLock(0))
            continue; // its program runs, or the lock cannot be made: not ours to take
        // Kept, not just tested: while it is held no other program can take the same copies.
        m_locks.push_back(std::move(lock));
        taken += copies;
    }
    // Newest first; equal times keep the order of the sessions.
    std::stable_sort(taken.begin(), taken.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    for (const QFileInfo& file : taken)
        m_paths.append(file.filePath());
}

LeftCopies::~LeftCopies() = default;

void LeftCopies::remove(const QString& path) {
    if (m_paths.removeOne(path))
        QFile::remove(path);
}

QString LeftCopies::setAside(const QString& path) {
    if (!m_paths.contains(path))
        return QString();
    // The new ending no longer matches the "*.kvr" search, so a later LeftCopies passes the file
    // over.
    const QString base = path + QStringLiteral(".unreadable");
    QString aside = base;
    // exists() follows links and is false for a dangling one, hence the second test. Taken names
    // lead to ".unreadable.2", then ".unreadable.3".
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('.') + QString::number(n);
    // On failure the path stays listed.
    if (!QFile::rename(path, aside))
        return QString();
    m_paths.removeOne(path);
    return aside;
}

} // namespace kvr::recovery
