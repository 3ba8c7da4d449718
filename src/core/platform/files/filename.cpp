#include "core/platform/files/filename.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvr::filename {

namespace {

// The length of the valid UTF-8 sequence that starts at s[0] (left bytes on), 0 when none starts there:
// no overlong form, no surrogate, nothing beyond U+10FFFF.
int sequenceLength(const unsigned char* s, qsizetype left) {
    const unsigned char b = s[0];
    if (b < 0x80)
        return 1;
    int n = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        low = b == 0xE0 ? 0xA0 : 0x80;
        high = b == 0xED ? 0x9F : 0xBF;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        low = b == 0xF0 ? 0x90 : 0x80;
        high = b == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (left < n || s[1] < low || s[1] > high)
        return 0;
    for (int i = 2; i < n; ++i) {
        if ((s[i] & 0xC0) != 0x80)
            return 0;
    }
    return n;
}

// Valid UTF-8 added to `text` as it stands: a byte-order mark at the start of a run is a character of the
// text like any other (Qt's decoding would drop it, and the bytes around it would then run together).
void appendUtf8(QString& text, const char* bytes, qsizetype size) {
    while (size >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF') {
        text += QChar(0xFEFF);
        bytes += 3;
        size -= 3;
    }
    text += QString::fromUtf8(bytes, size);
}

} // namespace

QString fromBytes(QByteArrayView bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    qsizetype run = 0; // start of the valid text not yet added
    qsizetype i = 0;
    while (i < size) {
        const int n = sequenceLength(s + i, size - i);
        if (n > 0) {
            i += n;
            continue;
        }
        appendUtf8(text, bytes.data() + run, i - run);
        text += keepingCharacter(s[i]);
        run = ++i;
    }
    appendUtf8(text, bytes.data() + run, size - run);
    return text;
}

int keptByte(const QString& text, qsizetype at) {
    const char16_t c = text[at].unicode();
    if (c < 0xDC80 || c > 0xDCFF || (at > 0 && text[at - 1].isHighSurrogate()))
        return -1;
    return c - 0xDC00;
}

QByteArray toBytes(const QString& text) {
    QByteArray bytes;
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int byte = keptByte(text, i);
        if (byte < 0)
            continue;
        bytes += QStringView(text).mid(run, i - run).toUtf8();
        bytes += char(byte);
        run = i + 1;
    }
    if (run == 0)
        return text.toUtf8();
    bytes += QStringView(text).mid(run).toUtf8();
    return bytes;
}

Status status(const QString& path) {
    Status s;
    struct stat st {};
    if (path.isEmpty() || ::stat(toBytes(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.isFolder = S_ISDIR(st.st_mode);
    s.isFile = S_ISREG(st.st_mode);
    s.size = qint64(st.st_size);
    return s;
}

bool makeFolders(const QString& path) {
    const QByteArray bytes = toBytes(path);
    for (qsizetype at = bytes.indexOf('/', 1);; at = bytes.indexOf('/', at + 1)) {
        // What cannot be made is seen at the end.
        ::mkdir((at < 0 ? bytes : bytes.left(at)).constData(), 0777);
        if (at < 0)
            break;
    }
    return status(path).isFolder;
}

bool openForReading(QFile& file, const QString& path, int* error) {
    auto fail = [&](int why) {
        if (error)
            *error = why;
        return false;
    };
    if (path.isEmpty())
        return fail(ENOENT);
    // Not blocking on a pipe that no one writes into: only a regular file is read.
    const int fd = ::open(toBytes(path).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return fail(errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int why = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        ::close(fd);
        return fail(why);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fail(EIO);
    }
    return true;
}

} // namespace kvr::filename
