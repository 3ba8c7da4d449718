#include "core/platform/atomicfile.h"

#include "core/platform/filename.h"

#include <QDir>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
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
// A temporary file untouched this long was left by a save that never ended (the program was killed, the
// machine went down): a save in progress writes to it all the time and renames it at once.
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

// Removes the temporary files of this user in `folder` that saves killed long ago left behind.
void removeStaleTemporaryFiles(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    const time_t now = std::time(nullptr);
    const uid_t user = ::geteuid();
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == user && now - st.st_mtime > kStaleSeconds)
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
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

// Creates a temporary file of a new name in `folder`, with `mode` (less the umask).
int createTemporary(const QByteArray& folder, mode_t mode, QByteArray* name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = folder + '/' + kTemporaryPrefix;
        for (int i = 0; i < kTemporaryLetters; ++i)
            candidate += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            *name = candidate;
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

} // namespace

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
        close();
        // The rename itself reaches the disk with the folder's entry.
        const int dirFd = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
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
        if (mode)
            ::fchmod(m_fd, *mode);
        else if (target.exists)
            ::fchmod(m_fd, target.st.st_mode & 07777);
        open(QIODevice::WriteOnly);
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
    }

    QString m_error;
    QByteArray m_target;
    QByteArray m_folder;
    QByteArray m_temporary; // until renamed
    int m_fd = -1;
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
