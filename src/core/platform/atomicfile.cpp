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

bool replace(const QString& path, const QByteArray& data, QString* error) {
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    Target target;
    if (int why = 0; !follow(filename::toBytes(path), &target, &why))
        return fail(reason(why));
    const QString shown = QDir::toNativeSeparators(filename::fromBytes(target.path));
    if (target.exists) {
        if (S_ISDIR(target.st.st_mode))
            return fail(QStringLiteral("%1 is a folder.").arg(shown));
        // A device, a pipe or a socket is no file to be replaced by a new one.
        if (!S_ISREG(target.st.st_mode))
            return fail(QStringLiteral("%1 is not an ordinary file; it is left as it is.").arg(shown));
        // The rename below needs the right to write to the folder only; replacing a file needs the right to
        // write to the file too.
        if (::access(target.path.constData(), W_OK) != 0)
            return fail(reason(errno));
    }

    // The temporary file lies in the target's folder, so that the rename stays on one file system.
    const QByteArray folder = folderOf(target.path);
    removeStaleTemporaryFiles(folder);
    // A new file gets the permissions a new file gets (0644 less the umask); a replaced file keeps its own.
    QByteArray temporary;
    const int fd = createTemporary(folder, target.exists ? 0600 : 0644, &temporary);
    if (fd < 0)
        return fail(reason(errno));
    if (target.exists)
        ::fchmod(fd, target.st.st_mode & 07777);
    auto discard = [&](int why) {
        ::unlink(temporary.constData());
        return fail(reason(why));
    };

    const Operations& op = *g_operations;
    const char* at = data.constData();
    size_t left = size_t(data.size());
    while (left > 0) {
        const ssize_t n = op.write(fd, at, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int why = n < 0 ? errno : ENOSPC;
            op.close(fd);
            return discard(why);
        }
        at += n;
        left -= size_t(n);
    }
    if (op.fsync(fd) != 0) {
        const int why = errno;
        op.close(fd);
        return discard(why);
    }
    if (op.close(fd) != 0)
        return discard(errno);

    if (::rename(temporary.constData(), target.path.constData()) != 0)
        return discard(errno);
    // The rename itself reaches the disk with the folder's entry.
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace kvr::atomicfile
