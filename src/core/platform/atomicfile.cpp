#include "core/platform/atomicfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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
    const QFileInfo info(path);
    if (info.isDir())
        return fail(QStringLiteral("%1 is a folder.").arg(QDir::toNativeSeparators(path)));

    // The temporary file lies in the target's folder, so that the rename stays on one file system.
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        return fail(reason(errno));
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

    // mkstemp makes the file readable by its owner only; a card file gets the permissions a new file gets,
    // or those of the file it replaces.
    mode_t mode = 0;
    struct stat old {};
    if (::stat(target.constData(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::chmod(temporary.constData(), mode);

    if (::rename(temporary.constData(), target.constData()) != 0)
        return discard(errno);
    // The rename itself reaches the disk with the folder's entry.
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace kvr::atomicfile
