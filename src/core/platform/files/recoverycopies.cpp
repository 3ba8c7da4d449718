#include "core/platform/files/recoverycopies.h"

#include "core/platform/files/atomicfile.h"
#include "core/platform/files/filename.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace kvr::recovery {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");
const QString kCopySuffix = QStringLiteral(".kvr");
// The names of the program's own files: "<session>.<NAME>.kvr" and "<session>.lock".
const QRegularExpression kCopyName(QStringLiteral("^(\\d+-[0-9a-f]{16})\\.[A-Z]+\\.kvr(deck)?$"));
const QRegularExpression kLockName(QStringLiteral("^(\\d+-[0-9a-f]{16})\\.lock$"));
constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A lock held only by a living program: never taken for stale by its age alone.
std::unique_ptr<QLockFile> lockOf(const QString& folder, const QString& session) {
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(session + kLockSuffix));
    lock->setStaleLockTime(0);
    return lock;
}

// Takes a lock now or not at all; the lock file, made as the umask lets it be, is then the user's alone.
bool take(QLockFile& lock) {
    if (!lock.tryLock(0))
        return false;
    ::chmod(filename::toBytes(lock.fileName()).constData(), kFileMode);
    return true;
}

// Makes `folder` and each folder above it that is missing 0700, whatever the umask; an existing `folder`
// of this user's loses what others may do with it. False, with the system's reason, when it is no folder
// or cannot be made.
bool makePrivateFolder(const QString& folder, QString* error) {
    const QByteArray path = filename::toBytes(QDir::cleanPath(QDir(folder).absolutePath()));
    for (qsizetype end = path.indexOf('/', 1);; end = path.indexOf('/', end + 1)) {
        const QByteArray part = end < 0 ? path : path.left(end);
        if (::mkdir(part.constData(), kFolderMode) == 0)
            ::chmod(part.constData(), kFolderMode);
        else if (errno != EEXIST) {
            *error = reason(errno);
            return false;
        }
        if (end < 0)
            break;
    }
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = reason(ENOTDIR);
        return false;
    }
    if (st.st_uid == ::geteuid() && (st.st_mode & 077))
        ::chmod(path.constData(), st.st_mode & 0700);
    return true;
}

QString newSession() {
    return QStringLiteral("%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

} // namespace

QString folder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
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
    // A name with its own ending ("DECK.kvrdeck") keeps it; any other is a card file's.
    return QDir(m_folder).filePath(m_session + QLatin1Char('.') + name +
                                   (name.contains(QLatin1Char('.')) ? QString() : kCopySuffix));
}

bool OwnCopies::write(const QString& name, const QByteArray& bytes, QString* error) {
    QString why;
    if (!error)
        error = &why;
    if (!m_lock) {
        if (!makePrivateFolder(m_folder, error))
            return false;
        auto lock = lockOf(m_folder, m_session);
        if (!take(*lock)) {
            *error = lock->error() == QLockFile::PermissionError
                         ? reason(EACCES)
                         : QStringLiteral("The lock %1 could not be made.")
                               .arg(QDir::toNativeSeparators(lock->fileName()));
            return false;
        }
        m_lock = std::move(lock);
    }
    if (!atomicfile::replace(path(name), bytes, error, kFileMode))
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
    // The copies by session, and the sessions that have a lock; no other file is the program's.
    std::map<QString, QFileInfoList> sessions;
    QStringList locked;
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files)) {
        if (const QRegularExpressionMatch copy = kCopyName.match(file.fileName()); copy.hasMatch())
            sessions[copy.captured(1)].append(file);
        else if (const QRegularExpressionMatch lock = kLockName.match(file.fileName()); lock.hasMatch())
            locked.append(lock.captured(1));
    }
    QFileInfoList taken;
    for (const auto& [session, copies] : sessions) {
        auto lock = lockOf(folder, session);
        if (!take(*lock))
            continue; // its program runs, or the lock cannot be made: not ours to take
        m_locks.push_back(std::move(lock));
        taken += copies;
    }
    // A dead session without copies leaves only its lock: taken, and so removed, at once.
    for (const QString& session : std::as_const(locked)) {
        if (!sessions.contains(session))
            take(*lockOf(folder, session));
    }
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
    const QString base = path + QStringLiteral(".unreadable");
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = base + QLatin1Char('.') + QString::number(n);
    if (!QFile::rename(path, aside))
        return QString();
    m_paths.removeOne(path);
    return aside;
}

} // namespace kvr::recovery
