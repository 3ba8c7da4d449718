/*
 * Makes files on disk for tests, reads them back and judges the pixels of images. The writers that
 * take a text path create the missing folders and hand the path back, so a call can stand where a
 * path is wanted; those that take raw name bytes go straight to the system calls and create no
 * folder. Both grey checks rest on countColour, which leaves alpha out. Golden cases are found by
 * goldenCases and copied through readFile and writeFile. asAnotherUser changes the ids of the
 * whole process, so helpers called from its work have the lesser rights too.
 */
#include "core/common/testfiles.h"

#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// A file that cannot be opened gives empty bytes, just as an empty file does; a test that must
// tell the two apart has to check that the file exists.
QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFileNamed(const QByteArray& name, const QByteArray& bytes) {
    // The bytes go to the system unchanged, whereas a QString path would first have to be decoded,
    // which loses bytes that are not valid text.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (::write(fd, bytes.constData(), size_t(bytes.size())) != ssize_t(bytes.size()))
        qWarning("%s not written whole", name.constData());
    ::close(fd);
}

QByteArray readFileNamed(const QByteArray& name) {
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile f;
    // AutoCloseHandle hands the descriptor to f, which closes it when it goes out of scope;
    // without the flag it would stay open.
    return f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ? f.readAll() : QByteArray();
}

bool asAnotherUser(const std::function<void()>& work) {
    if (::geteuid() != 0) {
        work();
        return true;
    }
    constexpr uid_t Nobody = 65534;
    // The saved user id stays 0 while the real and effective ones change. That is what allows the
    // second setresuid to take root back; with 65534 in all three places the change would be
    // final.
    if (::setresuid(Nobody, Nobody, 0) != 0)
        return false;
    work();
    // Going on without root would make later tests fail for reasons of their own, so the program
    // stops here.
    if (::setresuid(0, 0, 0) != 0)
        qFatal("the test cannot become root again");
    return true;
}

// chmod sets the mode as given, whereas the mode passed when a folder is created is first cut down
// by the umask.
void shareFolder(const QString& folder) {
    ::chmod(QFile::encodeName(folder).constData(), 0777);
}

// The last line gets its CR LF as well: "a" and "b" become the six bytes "a\r\nb\r\n". No lines
// give no bytes.
QByteArray crlfLines(const QList<QByteArray>& lines) {
    QByteArray out;
    for (const QByteArray& line : lines)
        out += line + "\r\n";
    return out;
}

QString writeZeroFile(const QString& path, qint64 size) {
    // Creates the folder and empties an older file, so that every byte the resize below adds is a
    // new zero.
    writeFile(path, QByteArray());
    QFile f(path);
    // ReadWrite keeps what is in the file, and resize then extends it without writing the zeros
    // one by one.
    if (f.open(QIODevice::ReadWrite))
        f.resize(size);
    return path;
}

QString writePicture(const QString& path, QSize size, QColor colour, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, format);
    return path;
}

int countColour(const QImage& image, QRgb rgb, QRect rect) {
    // A null rect, the default argument, stands for the whole image. Another rect is not clipped,
    // so it has to lie within the image.
    if (rect.isNull())
        rect = image.rect();
    int n = 0;
    // bottom() and right() are the last row and column inside the rect, hence <=: QRect(0, 0, 4,
    // 1) runs over x 0 to 3 and y 0.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (rgb & 0xFFFFFF))
                ++n;
    return n;
}

QString writeTwoColourPicture(const QString& path, QSize size, QColor left, QColor right) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    // With an odd width the right half gets the middle column: of 5 columns, 0 and 1 are left, 2
    // to 4 right.
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixel(x, y, right.rgb());
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "BMP");
    return path;
}

QString writeHugeBmpHeader(const QString& path, int w, int h) {
    QByteArray b(54, '\0');
    // Stores v lowest byte first, as bitmap headers need: 300 (0x12C) becomes 2C 01 00 00.
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    // 54 is the 14-byte file header plus the 40-byte info header. It serves as file size and as
    // pixel offset, so the pixels would start just where the file ends.
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(w));
    put32(22, quint32(h));
    b[26] = 1;
    b[28] = 24;
    return writeFile(path, b);
}

namespace {
const QRgb ExportGrey = qRgb(128, 128, 128);
} // namespace

bool greyAllRound(const QImage& image) {
    const int w = image.width();
    const int h = image.height();
    // Each strip is compared with its own length; a corner pixel belongs to a row and a column and
    // is counted in both.
    return countColour(image, ExportGrey, QRect(0, 0, w, 1)) == w &&
           countColour(image, ExportGrey, QRect(0, h - 1, w, 1)) == w &&
           countColour(image, ExportGrey, QRect(0, 0, 1, h)) == h &&
           countColour(image, ExportGrey, QRect(w - 1, 0, 1, h)) == h;
}

bool greyColumn(const QImage& image, int x) {
    return countColour(image, ExportGrey, QRect(x, 0, 1, image.height())) == image.height();
}

qint64 peakMemoryKb() {
    rusage usage{};
    // On Linux ru_maxrss is in kB. It is a high-water mark that does not fall when memory is
    // freed, so the cost of a step shows only as a rise between two readings.
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

const QStringList GoldenKinds = {QStringLiteral("smallcardback"),   QStringLiteral("largecardback"),
                                 QStringLiteral("counter"),         QStringLiteral("playingpiece"),
                                 QStringLiteral("alternateending"), QStringLiteral("adventure"),
                                 QStringLiteral("character")};

QStringList goldenCases(const QString& root, const QStringList& kinds) {
    QStringList cases;
    for (const QString& kind : kinds) {
        const QDir kindDir(root + "/" + kind);
        // Sorting by name keeps the order of the cases the same on every run. A kind without a
        // folder adds nothing, and a subfolder without card.kvr is passed over.
        for (const QString& name : kindDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (QFileInfo::exists(kindDir.filePath(name + "/card.kvr")))
                cases.append(kindDir.filePath(name));
    }
    return cases;
}

void copyGoldenCase(const QString& source, const QString& folder) {
    const QByteArray dir = folder.toUtf8();
    for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files)) {
        QByteArray bytes = readFile(f.filePath());
        // Only kvr files are changed; pictures and other files are copied byte for byte, as a
        // replacement there could damage them. With the folder /tmp/a, "@DIR@/x.bmp" becomes
        // "/tmp/a/x.bmp".
        if (f.suffix() == "kvr")
            bytes.replace("@DIR@", dir);
        writeFile(folder + "/" + f.fileName(), bytes);
    }
}

} // namespace testsupport
