// Replacing a card file or a bitmap in one step, also when the disk is full or fails: the old file stays
// byte for byte, no temporary file is left, and the reason is the system's own.
#include "core/cardfile/cardexport.h"
#include "core/platform/atomicfile.h"
#include "core/platform/profile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvr;

namespace {

// What the injected operations do: fail the write after `writeBudget` bytes, fail the sync or the close.
struct Faults {
    qint64 writeBudget = -1; // -1: no limit
    int writeErrno = ENOSPC;
    bool returnZero = false; // a write that writes nothing instead of failing
    int fsyncErrno = 0;
    int closeErrno = 0;
};
Faults g_faults;

ssize_t faultyWrite(int fd, const void* data, size_t size) {
    if (g_faults.writeBudget >= 0) {
        if (g_faults.writeBudget == 0) {
            if (g_faults.returnZero)
                return 0;
            errno = g_faults.writeErrno;
            return -1;
        }
        size = std::min<size_t>(size, size_t(g_faults.writeBudget));
        g_faults.writeBudget -= qint64(size);
    }
    return ::write(fd, data, size);
}
int faultyFsync(int fd) {
    if (g_faults.fsyncErrno) {
        errno = g_faults.fsyncErrno;
        return -1;
    }
    return ::fsync(fd);
}
int faultyClose(int fd) {
    const int r = ::close(fd);
    if (g_faults.closeErrno) {
        errno = g_faults.closeErrno;
        return -1;
    }
    return r;
}
const atomicfile::Operations kFaulty{&faultyWrite, &faultyFsync, &faultyClose};

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

QImage picture() {
    QImage image(150, 254, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Writes `path` the way a save or an export does.
bool save(const QString& what, const QString& path, QString* error) {
    if (what == "card") {
        profile::Writer w;
        w.write("CARDPROPERTIES", "CARDTYPE", "SMALLCARDBACK");
        w.write("CARDPROPERTIES", "CARDTITLE", QString(6000, 'N'));
        return w.commit(path, error);
    }
    return cardexport::writeBmp24(picture(), path, error);
}

} // namespace

class tst_atomicfile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void cleanup() {
        atomicfile::setOperations(nullptr);
        g_faults = Faults{};
    }

    void aFailureKeepsTheOldFile_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("reason");
        const QString full = QString::fromLocal8Bit(strerror(ENOSPC));
        const QString io = QString::fromLocal8Bit(strerror(EIO));
        for (const char* what : {"card", "bitmap"}) {
            QTest::addRow("%s: disk full at once", what) << what << 0 << full;
            QTest::addRow("%s: disk full after 4096 bytes", what) << what << 1 << full;
            QTest::addRow("%s: a write that writes nothing", what) << what << 2 << full;
            QTest::addRow("%s: the sync fails", what) << what << 3 << io;
            QTest::addRow("%s: the close fails", what) << what << 4 << io;
        }
    }
    void aFailureKeepsTheOldFile() {
        QFETCH(QString, what);
        QFETCH(int, fault);
        QFETCH(QString, reason);
        QVERIFY(reason.contains("space") || reason.contains("error"));
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/target";
        const QByteArray old = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=OLD\r\n";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
        f.close();

        switch (fault) {
        case 0:
            g_faults.writeBudget = 0;
            break;
        case 1:
            g_faults.writeBudget = 4096;
            break;
        case 2:
            g_faults.writeBudget = 0;
            g_faults.returnZero = true;
            break;
        case 3:
            g_faults.fsyncErrno = EIO;
            break;
        case 4:
            g_faults.closeErrno = EIO;
            break;
        }
        atomicfile::setOperations(&kFaulty);
        QString error;
        QVERIFY(!save(what, path, &error));
        QCOMPARE(error, reason);
        QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});

        atomicfile::setOperations(nullptr);
        QVERIFY(save(what, path, &error));
        QVERIFY(readAll(path) != old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});
    }

    // A real full disk: a small memory file system, filled up (needs the right to mount one).
    void aFullDiskKeepsTheOldFile() {
        if (::geteuid() != 0)
            QSKIP("mounting a small file system needs root");
        const QString mount = m_dir.filePath("tmpfs");
        QVERIFY(QDir().mkpath(mount));
        if (QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=64k", "tmpfs", mount}) != 0)
            QSKIP("no tmpfs can be mounted here");
        auto unmount = qScopeGuard([&] { QProcess::execute("umount", {mount}); });
        const QString path = mount + "/card.kvr";
        QString error;
        QVERIFY(save("card", path, &error));
        const QByteArray old = readAll(path);
        QFile filler(mount + "/filler");
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
        filler.close();
        for (const char* what : {"card", "bitmap"}) {
            QVERIFY(!save(what, path, &error));
            QCOMPARE(error, QString::fromLocal8Bit(strerror(ENOSPC)));
            QCOMPARE(readAll(path), old);
            QCOMPARE(QDir(mount).entryList(QDir::Files | QDir::Hidden), (QStringList{"card.kvr", "filler"}));
        }
    }

    void aReplacedFileKeepsItsPermissions() {
        const QString path = m_dir.filePath("perm.kvr");
        QString error;
        QVERIFY(save("card", path, &error));
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        QVERIFY(save("card", path, &error));
        struct stat st {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &st) == 0);
        QCOMPARE(int(st.st_mode & 0777), 0640);
    }
};

QTEST_GUILESS_MAIN(tst_atomicfile)
#include "tst_atomicfile.moc"
