#include "core/platform/files/atomicfile.h"

#include "core/platform/files/filename.h"

#include <QDir>
#include <QMutex>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <utility>

namespace kvr::atomicfile {

namespace {

const Operations kSystem{&::write, &::fsync, &::close};
const Operations* g_operations = &kSystem;

QString reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The temporary files: hidden, short (a name as long as the folder allows can still be written), and never
// a name a user gives a file.
constexpr char kTemporaryPrefix[] = ".kvr-";
constexpr qsizetype kTemporaryPrefixSize = sizeof(kTemporaryPrefix) - 1;
constexpr int kTemporaryLetters = 6;
constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// A save holds a lock on its temporary file for as long as it writes it: one that no process holds was left
// by a save that never ended (the program was killed, the machine went down). On a file system that keeps no
// locks, a temporary file untouched this long is taken for one: a save in progress writes to it all the time
// and renames it at once.
constexpr time_t kStaleSeconds = 5 * 60;
// As many links in a row as the system itself follows.
constexpr int kMostLinks = 40;

bool isTemporaryName(const char* name) {
    if (std::strncmp(name, kTemporaryPrefix, kTemporaryPrefixSize) != 0 ||
        std::strlen(name) != size_t(kTemporaryPrefixSize + kTemporaryLetters))
        return false;
    for (const char* c = name + kTemporaryPrefixSize; *c; ++c) {
        if (!std::strchr(kLetters, *c))
            return false;
    }
    return true;
}

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

// Whether a process holds the lock of the open file `fd`: Held; Free (the lock is now the caller's, until
// `fd` is closed); or NoLocks, on a file system that keeps none.
enum class Lock { Held, Free, NoLocks };
Lock takeLock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Lock::Free;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::NoLocks;
}

// Whether `name` in the folder `dirFd` still names the file `st` describes.
bool stillNames(int dirFd, const char* name, const struct stat& st) {
    struct stat now {};
    return ::fstatat(dirFd, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && now.st_dev == st.st_dev &&
           now.st_ino == st.st_ino;
}

// Opens the file (or the folder) `name` in `dirFd` names, itself and no link, when it is the user's and no
// run holds its lock, which is then the caller's until the returned file is closed; -1 otherwise.
int openLeftBehind(int dirFd, const char* name, bool folder) {
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (folder ? O_DIRECTORY : 0);
    int fd = ::openat(dirFd, name, O_RDONLY | flags);
    if (fd < 0 && errno == EACCES && !folder) // a file of the user's that the user may only write to
        fd = ::openat(dirFd, name, O_WRONLY | flags);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && (folder ? S_ISDIR(st.st_mode) : S_ISREG(st.st_mode)) &&
        st.st_uid == ::geteuid()) {
        const Lock lock = takeLock(fd);
        if (lock == Lock::Free ? stillNames(dirFd, name, st)
                               : lock == Lock::NoLocks && std::time(nullptr) - st.st_mtime > kStaleSeconds)
            return fd;
    }
    ::close(fd);
    return -1;
}

// A folder is looked through once a run: the folders looked through, by name, device and number (a folder
// made again where one was removed, or given the removed one's number, is another).
bool firstLookInto(const QByteArray& folder) {
    struct stat st {};
    if (::stat(folder.constData(), &st) != 0)
        return false;
    static QMutex mutex;
    static std::set<std::tuple<QByteArray, dev_t, ino_t>> seen;
    const QMutexLocker locked(&mutex);
    return seen.insert({folder, st.st_dev, st.st_ino}).second;
}

// Removes the temporary files of this user in `folder` that saves which never ended left behind, on the first
// save of the run into the folder.
void removeStaleTemporaryFiles(const QByteArray& folder) {
    if (!firstLookInto(folder))
        return;
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        if (const int fd = openLeftBehind(::dirfd(dir), entry->d_name, false); fd >= 0) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
            ::close(fd);
        }
    }
    ::closedir(dir);
}

QByteArray readLink(const QByteArray& path) {
    QByteArray target(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0)
            return QByteArray();
        if (n < target.size()) {
            target.truncate(n);
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The file a save writes: the path with its links followed, each link's target taken from the link's own
// folder when it is relative, and what stands there now (nothing, for a new file or a dangling link).
struct Target {
    QByteArray path;
    bool exists = false;
    struct stat st {};
};

bool follow(QByteArray path, Target* target, int* why) {
    for (int links = 0;; ++links) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            if (errno != ENOENT) {
                *why = errno;
                return false;
            }
            *target = Target{path, false, {}};
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            *target = Target{path, true, st};
            return true;
        }
        if (links == kMostLinks) {
            *why = ELOOP;
            return false;
        }
        const QByteArray to = readLink(path);
        if (to.isNull()) {
            *why = errno;
            return false;
        }
        path = to.startsWith('/') ? to : folderOf(path) + '/' + to;
    }
}

// Creates a temporary file of a new name in `folder`, with `mode` (less the umask), and takes its lock.
int createTemporary(const QByteArray& folder, mode_t mode, QByteArray* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = folder + '/' + kTemporaryPrefix;
        for (int i = 0; i < kTemporaryLetters; ++i)
            candidate += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd >= 0) {
            // Another run that found the file before its lock was taken has taken it for one left behind:
            // it is given up for another name.
            struct stat st {};
            const bool held = takeLock(fd) == Lock::Held;
            if (held || (::fstat(fd, &st) == 0 && st.st_nlink == 0)) {
                if (held)
                    ::unlink(candidate.constData());
                ::close(fd);
                continue;
            }
        }
        *name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// The scratch folders: one folder of the user's in the temporary folder, in which each run that needs one
// makes its own.
constexpr char kScratchPrefix[] = "run-";

QByteArray temporaryFolder() {
    QByteArray folder = qgetenv("TMPDIR");
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    return folder.isEmpty() ? QByteArray("/tmp") : folder;
}

// The user's folder of scratch folders, made when missing; empty when what has its name is not the user's
// own folder that only the user may enter.
QByteArray userScratchFolder() {
    const QByteArray folder =
        temporaryFolder() + "/kestovar-card-creator-" + QByteArray::number(quint64(::geteuid()));
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat st {};
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
        return {};
    return folder;
}

// Removes everything in the folder `dirFd`, folders and all.
void removeContents(int dirFd) {
    const int listed = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        if (::unlinkat(dirFd, name, 0) == 0 || errno != EISDIR)
            continue;
        const int sub = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub >= 0) {
            removeContents(sub);
            ::close(sub);
        }
        ::unlinkat(dirFd, name, AT_REMOVEDIR);
    }
    ::closedir(dir);
}

// Removes the scratch folders in `folder` of runs that never ended.
void removeScratchOfEndedRuns(const QByteArray& folder) {
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    DIR* dir = dirFd >= 0 ? ::fdopendir(dirFd) : nullptr;
    if (!dir) {
        if (dirFd >= 0)
            ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, kScratchPrefix, sizeof(kScratchPrefix) - 1) != 0)
            continue;
        if (const int fd = openLeftBehind(dirFd, entry->d_name, true); fd >= 0) {
            removeContents(fd);
            ::unlinkat(dirFd, entry->d_name, AT_REMOVEDIR);
            ::close(fd);
        }
    }
    ::closedir(dir);
}

// Makes a new folder from `pattern` (ending in "XXXXXX") and takes its lock: the folder's open file, or -1.
int makeLockedFolder(QByteArray* pattern) {
    const QByteArray given = *pattern;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *pattern = given;
        if (!::mkdtemp(pattern->data()))
            return -1;
        const int fd = ::open(pattern->constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return -1;
        // Another run that found the folder before its lock was taken has taken it for one left behind.
        struct stat st {};
        if (takeLock(fd) != Lock::Held && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

} // namespace

ScratchFolder::ScratchFolder() {
    QByteArray pattern;
    if (const QByteArray folder = userScratchFolder(); !folder.isEmpty()) {
        removeScratchOfEndedRuns(folder);
        pattern = folder + '/' + kScratchPrefix + "XXXXXX";
    } else {
        // Where the user's folder cannot be had, a folder of the run's own in the temporary folder.
        pattern = temporaryFolder() + "/kestovar-card-creator-XXXXXX";
    }
    m_lockFd = makeLockedFolder(&pattern);
    if (m_lockFd >= 0)
        m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    if (m_lockFd < 0)
        return;
    removeContents(m_lockFd);
    ::rmdir(m_path.constData());
    ::close(m_lockFd);
}

bool ScratchFolder::isValid() const {
    return m_lockFd >= 0;
}

QString ScratchFolder::path() const {
    return filename::fromBytes(m_path);
}

QString ScratchFolder::filePath(const QString& name) const {
    return path() + QLatin1Char('/') + name;
}

const Operations& systemOperations() {
    return kSystem;
}

void setOperations(const Operations* operations) {
    g_operations = operations ? operations : &kSystem;
}

// The temporary file of a replacement and what becomes of it: written through the operations, with a buffer
// of its own so that a writer of many small pieces makes few system calls.
class Replacement::Device : public QIODevice {
public:
    Device(const QString& path, std::optional<mode_t> mode) { prepare(path, mode); }
    ~Device() override {
        if (m_fd >= 0)
            g_operations->close(m_fd);
        discardTemporary();
    }

    bool ok() const { return m_error.isEmpty(); }
    const QString& error() const { return m_error; }

    bool commit() {
        if (!ok() || !writeBuffer())
            return false;
        const Operations& op = *g_operations;
        const int fd = std::exchange(m_fd, -1);
        if (op.fsync(fd) != 0) {
            const int why = errno;
            op.close(fd);
            return fail(why);
        }
        if (op.close(fd) != 0)
            return fail(errno);
        if (::rename(m_temporary.constData(), m_target.constData()) != 0)
            return fail(errno);
        m_temporary.clear();
        releaseLock();
        close();
        return syncFolder();
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (!ok())
            return -1;
        if (m_buffer.size() + size < BufferBytes) {
            m_buffer.append(data, size);
            return size;
        }
        // A large piece goes to the file as it is, after what is buffered.
        if (!writeBuffer() || !writeAll(data, size_t(size)))
            return -1;
        return size;
    }

private:
    static constexpr qsizetype BufferBytes = 256 * 1024;

    void prepare(const QString& path, std::optional<mode_t> mode) {
        Target target;
        if (int why = 0; !follow(filename::toBytes(path), &target, &why)) {
            m_error = reason(why);
            return;
        }
        const QString shown = QDir::toNativeSeparators(filename::fromBytes(target.path));
        if (target.exists) {
            if (S_ISDIR(target.st.st_mode)) {
                m_error = QStringLiteral("%1 is a folder.").arg(shown);
                return;
            }
            // A device, a pipe or a socket is no file to be replaced by a new one.
            if (!S_ISREG(target.st.st_mode)) {
                m_error = QStringLiteral("%1 is not an ordinary file; it is left as it is.").arg(shown);
                return;
            }
            // The rename needs the right to write to the folder only; replacing a file needs the right to
            // write to the file too.
            if (::access(target.path.constData(), W_OK) != 0) {
                m_error = reason(errno);
                return;
            }
        }
        // The temporary file lies in the target's folder, so that the rename stays on one file system.
        m_target = target.path;
        m_folder = folderOf(target.path);
        removeStaleTemporaryFiles(m_folder);
        // A new file gets the permissions a new file gets (0644 less the umask); a replaced file keeps its
        // own; a mode given is the file's whatever the umask.
        m_fd = createTemporary(m_folder, target.exists || mode ? 0600 : 0644, &m_temporary);
        if (m_fd < 0) {
            m_temporary.clear();
            m_error = reason(errno);
            return;
        }
        // The lock lasts until the rename, beyond the close of the file written.
        m_lockFd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
        if (m_lockFd < 0) {
            m_error = reason(errno);
            return;
        }
        if (mode)
            ::fchmod(m_fd, *mode);
        else if (target.exists)
            ::fchmod(m_fd, target.st.st_mode & 07777);
        open(QIODevice::WriteOnly);
    }

    // The rename itself reaches the disk with the folder's entry: a folder that cannot be read or whose file
    // system keeps no sync of folders is left as it is; a sync that fails (a broken disk) fails the save,
    // whose new bytes may then be lost with the machine.
    bool syncFolder() {
        const int dirFd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return true;
        const Operations& op = *g_operations;
        const int synced = op.fsync(dirFd);
        const int why = errno;
        op.close(dirFd);
        if (synced != 0 && why != EINVAL && why != EROFS)
            return fail(why);
        return true;
    }

    bool writeBuffer() {
        if (!writeAll(m_buffer.constData(), size_t(m_buffer.size())))
            return false;
        m_buffer.clear();
        return true;
    }
    bool writeAll(const char* at, size_t left) {
        const Operations& op = *g_operations;
        while (left > 0) {
            const ssize_t n = op.write(m_fd, at, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                const int why = n < 0 ? errno : ENOSPC;
                op.close(std::exchange(m_fd, -1));
                return fail(why);
            }
            at += n;
            left -= size_t(n);
        }
        return true;
    }
    bool fail(int why) {
        m_error = reason(why);
        m_buffer.clear();
        discardTemporary();
        return false;
    }
    void discardTemporary() {
        if (!m_temporary.isEmpty())
            ::unlink(m_temporary.constData());
        m_temporary.clear();
        releaseLock();
    }
    void releaseLock() {
        if (m_lockFd >= 0)
            ::close(std::exchange(m_lockFd, -1));
    }

    QString m_error;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary; // until renamed
    int m_fd = -1;
    int m_lockFd = -1; // the same file, holding its lock
    QByteArray m_buffer;
};

Replacement::Replacement(const QString& path, std::optional<mode_t> mode)
    : m_device(std::make_unique<Device>(path, mode)) {}

Replacement::~Replacement() = default;

bool Replacement::ok() const {
    return m_device->ok();
}

QString Replacement::error() const {
    return m_device->error();
}

QIODevice* Replacement::device() {
    return m_device.get();
}

bool Replacement::commit(QString* error) {
    if (m_device->commit())
        return true;
    if (error)
        *error = m_device->error();
    return false;
}

bool replace(const QString& path, const QByteArray& data, QString* error, std::optional<mode_t> mode) {
    Replacement replacement(path, mode);
    if (replacement.ok())
        replacement.device()->write(data);
    return replacement.commit(error);
}

} // namespace kvr::atomicfile
