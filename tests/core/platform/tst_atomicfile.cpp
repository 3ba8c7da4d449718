// Replacing a card file or a bitmap in one step, also when the disk is full or fails: the old file stays
// byte for byte (or, when only the folder's sync fails, the save is still reported failed), no temporary file
// is left, and the reason is the system's own. Links are followed, and
// what the user may not write or what is no ordinary file is refused.
#include "core/cardfile/cardexport.h"
#include "core/common/testfiles.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/ini/profile.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kvr;

namespace {

// What the injected operations do: fail the write after `writeBudget` bytes, fail the sync of the file or of
// its folder, or the close.
struct Faults {
    qint64 writeBudget = -1; // -1: no limit
    int writeErrno = ENOSPC;
    bool returnZero = false;   // a write that writes nothing instead of failing
    bool wroteNothing = false; // that write was made
    bool wroteAgain = false;   // a write asked for after it
    int fsyncErrno = 0;
    int folderFsyncErrno = 0;
    int closeErrno = 0;
};
Faults g_faults;

bool isFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

ssize_t faultyWrite(int fd, const void* data, size_t size) {
    if (g_faults.writeBudget >= 0) {
        if (g_faults.writeBudget == 0) {
            if (g_faults.returnZero) {
                // A writer that asks again would ask for ever: it is stopped here, and the test says so.
                if (std::exchange(g_faults.wroteNothing, true)) {
                    g_faults.wroteAgain = true;
                    errno = EIO;
                    return -1;
                }
                return 0;
            }
            errno = g_faults.writeErrno;
            return -1;
        }
        size = std::min<size_t>(size, size_t(g_faults.writeBudget));
        g_faults.writeBudget -= qint64(size);
    }
    return ::write(fd, data, size);
}
int faultyFsync(int fd) {
    if (const int why = isFolder(fd) ? g_faults.folderFsyncErrno : g_faults.fsyncErrno) {
        errno = why;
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

// A write that ends the program halfway, as a kill during a save does.
ssize_t killedWrite(int fd, const void* data, size_t size) {
    const ssize_t n = ::write(fd, data, std::min<size_t>(size, 100));
    ::raise(SIGKILL);
    return n;
}
const atomicfile::Operations kKilled{&killedWrite, &::fsync, &::close};

// A write that stops halfway for good, as a save still running in another process: it says so on the pipe
// `g_stalledReady`, then waits to be killed.
int g_stalledReady = -1;
ssize_t stalledWrite(int fd, const void* data, size_t size) {
    const ssize_t n = ::write(fd, data, std::min<size_t>(size, 100));
    if (n > 0 && ::write(g_stalledReady, "w", 1) == 1) {
        for (;;)
            ::pause();
    }
    return n;
}
const atomicfile::Operations kStalled{&stalledWrite, &::fsync, &::close};

QByteArray bytesOf(const QString& path) {
    return QFile::encodeName(path);
}
bool isLink(const QString& path) {
    struct stat st {};
    return ::lstat(bytesOf(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
int modeOf(const QString& path) {
    struct stat st {};
    return ::stat(bytesOf(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}
// The temporary files of saves in `folder`.
QStringList temporaryFiles(const QString& folder) {
    return QDir(folder).entryList({".kvr-*"}, QDir::Files | QDir::Hidden | QDir::System);
}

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
    if (what == "streamed") {
        // As a PDF is written: many pieces, more than are buffered at once.
        atomicfile::Replacement file(path);
        const QByteArray piece(3000, 'p');
        for (int i = 0; i < 300 && file.ok(); ++i)
            file.device()->write(piece);
        return file.commit(error);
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
        for (const char* what : {"card", "bitmap", "streamed"}) {
            QTest::addRow("%s: disk full at once", what) << what << 0 << full;
            QTest::addRow("%s: disk full after 4096 bytes", what) << what << 1 << full;
            QTest::addRow("%s: a write that writes nothing", what) << what << 2 << full;
            QTest::addRow("%s: the sync fails", what) << what << 3 << io;
            QTest::addRow("%s: the close fails", what) << what << 4 << io;
            QTest::addRow("%s: the folder's sync fails", what) << what << 5 << io;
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
        case 5:
            g_faults.folderFsyncErrno = EIO;
            break;
        }
        atomicfile::setOperations(&kFaulty);
        QString error;
        QVERIFY(!save(what, path, &error));
        QVERIFY2(!g_faults.wroteAgain, "the writer went on writing after a write that wrote nothing");
        QCOMPARE(error, reason);
        // The folder is synced after the rename: the new bytes are there, but not known to be on the disk.
        if (fault == 5)
            QVERIFY(readAll(path) != old);
        else
            QCOMPARE(readAll(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});

        atomicfile::setOperations(nullptr);
        QVERIFY(save(what, path, &error));
        QVERIFY(readAll(path) != old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"target"});
    }

    // A folder whose file system keeps no sync of folders (the sync says "Invalid argument") is written to
    // as any other.
    void aFolderThatTakesNoSyncIsWrittenTo() {
        const QString path = m_dir.filePath("nosync.kvr");
        g_faults.folderFsyncErrno = EINVAL;
        atomicfile::setOperations(&kFaulty);
        for (const char* what : {"card", "bitmap", "streamed"}) {
            QString error;
            QVERIFY2(save(what, path, &error), qPrintable(error));
        }
    }

    // A file written bit by bit: the target keeps its old bytes until the replacement is committed, and one
    // given up before (a sheet that failed) leaves the target and the folder as they were.
    void aStreamedFileReplacesTheTargetOnlyWhenCommitted() {
        const QString folder = m_dir.filePath("streamed");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/sheet.pdf";
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
        f.close();
        {
            atomicfile::Replacement given(path);
            QVERIFY(given.ok());
            given.device()->write(QByteArray(500000, 'g'));
            QCOMPARE(readAll(path), QByteArray("old"));
            QCOMPARE(temporaryFiles(folder).size(), 1);
        }
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(temporaryFiles(folder), QStringList());

        atomicfile::Replacement file(path);
        QByteArray written;
        for (int i = 0; i < 2000; ++i) {
            const QByteArray piece = QByteArray::number(i) + ' ';
            written += piece;
            QCOMPARE(file.device()->write(piece), piece.size());
        }
        QCOMPARE(readAll(path), QByteArray("old"));
        QString error;
        QVERIFY(file.commit(&error));
        QCOMPARE(readAll(path), written);
        QCOMPARE(temporaryFiles(folder), QStringList());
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

    // A save through a link replaces the file the link names, in that file's folder, with the same bytes as
    // a save to the file itself, and the link stays. A relative link is taken from its own folder, link by
    // link along a chain; a dangling link creates its file, with the permissions of a new file.
    void aLinkIsFollowed_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("links");
        for (const char* what : {"card", "bitmap"}) {
            for (const char* links : {"relative", "absolute", "chain", "dangling"})
                QTest::addRow("%s, %s", what, links) << what << links;
        }
    }
    void aLinkIsFollowed() {
        QFETCH(QString, what);
        QFETCH(QString, links);
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder + "/sub"));
        const QString link = folder + "/link";
        const QString target = folder + (links == "dangling" ? "/sub/new" : "/sub/target");
        auto makeLink = [](const QString& to, const QString& at) {
            return ::symlink(bytesOf(to).constData(), bytesOf(at).constData()) == 0;
        };
        if (links == "relative" || links == "dangling") {
            QVERIFY(makeLink(target.mid(folder.size() + 1), link));
        } else if (links == "absolute") {
            QVERIFY(makeLink(target, link));
        } else { // link -> sub/middle, which names "target" beside itself
            QVERIFY(makeLink("sub/middle", link));
            QVERIFY(makeLink("target", folder + "/sub/middle"));
        }
        const QByteArray old = "old bytes";
        if (links != "dangling") {
            testsupport::writeFile(target, old);
            QVERIFY(::chmod(bytesOf(target).constData(), 0640) == 0);
        }
        const QString named = QFile::symLinkTarget(link);
        const mode_t mask = ::umask(0002);
        auto restore = qScopeGuard([mask] { ::umask(mask); });

        QString error;
        QVERIFY2(save(what, link, &error), qPrintable(error));
        QVERIFY(save(what, folder + "/plain", &error));
        QCOMPARE(testsupport::readFile(target), testsupport::readFile(folder + "/plain"));
        QVERIFY(isLink(link));
        QCOMPARE(QFile::symLinkTarget(link), named);
        QCOMPARE(modeOf(target), links == "dangling" ? 0644 : 0640);
        QCOMPARE(temporaryFiles(folder) + temporaryFiles(folder + "/sub"), QStringList());
    }

    // What is no ordinary file is never replaced by one, and the reason says so: a device behind a link, a
    // pipe, a folder behind a link, links that lead round in a circle.
    void whatIsNoOrdinaryFileIsRefused_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        for (const char* what : {"card", "bitmap"}) {
            QTest::addRow("%s, link to a device", what)
                << what << "device"
                << "/dev/full is not an ordinary file; it is left as it is.";
            QTest::addRow("%s, pipe", what) << what << "pipe"
                                            << "is not an ordinary file";
            QTest::addRow("%s, link to a folder", what) << what << "folder"
                                                        << "is a folder.";
            QTest::addRow("%s, links in a circle", what)
                << what << "circle" << QString::fromLocal8Bit(strerror(ELOOP));
        }
    }
    void whatIsNoOrdinaryFileIsRefused() {
        QFETCH(QString, what);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder + "/sub"));
        const QString path = folder + "/target";
        const QByteArray at = bytesOf(path);
        if (kind == "device")
            QVERIFY(::symlink("/dev/full", at.constData()) == 0);
        else if (kind == "pipe")
            QVERIFY(::mkfifo(at.constData(), 0644) == 0);
        else if (kind == "folder")
            QVERIFY(::symlink("sub", at.constData()) == 0);
        else
            QVERIFY(::symlink("target", at.constData()) == 0);

        QString error;
        QVERIFY(!save(what, path, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        struct stat st {};
        QVERIFY(::lstat(at.constData(), &st) == 0);
        QVERIFY(kind == "pipe" ? S_ISFIFO(st.st_mode) : S_ISLNK(st.st_mode));
        QVERIFY(::stat("/dev/full", &st) == 0 && S_ISCHR(st.st_mode));
        QCOMPARE(temporaryFiles(folder) + temporaryFiles(folder + "/sub"), QStringList());
    }

    // In a folder its owner shares, a file the user may not write to is not replaced (though the folder
    // would let a rename replace it): the reason is the system's own. A file the user may write to is.
    void aFileTheUserMayNotWriteIsRefused_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("mode");
        for (const char* what : {"card", "bitmap"}) {
            QTest::addRow("%s, write-protected", what) << what << 0444;
            QTest::addRow("%s, writable by all", what) << what << 0666;
        }
    }
    void aFileTheUserMayNotWriteIsRefused() {
        QFETCH(QString, what);
        QFETCH(int, mode);
        QTemporaryDir shared;
        testsupport::shareFolder(shared.path());
        const QString path = shared.filePath("card");
        const QByteArray old = "old bytes";
        testsupport::writeFile(path, old);
        QVERIFY(::chmod(bytesOf(path).constData(), mode_t(mode)) == 0);
        bool saved = false;
        QString error;
        if (!testsupport::asAnotherUser([&] { saved = save(what, path, &error); }))
            QSKIP(testsupport::NoOtherUser);
        if (mode == 0444) {
            QVERIFY(!saved);
            QCOMPARE(error, QString::fromLocal8Bit(strerror(EACCES)));
            QCOMPARE(readAll(path), old);
        } else {
            QVERIFY2(saved, qPrintable(error));
            QVERIFY(readAll(path) != old);
        }
        QCOMPARE(modeOf(path), mode);
        QCOMPARE(temporaryFiles(shared.path()), QStringList());
    }

    // A save killed halfway leaves its temporary file, hidden; the first save of the next run into that
    // folder removes it, however new it is, and keeps everything else: the temporary file of a save still
    // writing in another process (until that process is killed too), and files of other names.
    void aKilledSaveIsCleanedUpByTheNextRun() {
        const QString folder = m_dir.filePath("killed");
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/card.kvr";
        // Each save in a process of its own, a run of the program: this one never writes into the folder.
        auto run = [&](const atomicfile::Operations* operations) {
            const pid_t child = ::fork();
            if (child == 0) {
                atomicfile::setOperations(operations);
                ::_exit(save("card", path, nullptr) ? 0 : 1);
            }
            return child;
        };
        auto ended = [](pid_t child) {
            int status = 0;
            return ::waitpid(child, &status, 0) == child ? status : -1;
        };
        QVERIFY(ended(run(nullptr)) == 0);
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        g_stalledReady = ready[1];
        const pid_t writing = run(&kStalled);
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        ::close(ready[0]);
        ::close(ready[1]);
        auto stop = qScopeGuard([&] {
            ::kill(writing, SIGKILL);
            ended(writing);
        });
        const QStringList written = temporaryFiles(folder);
        QCOMPARE(written.size(), 1);
        const QString stillWriting = written[0];
        QCOMPARE(stillWriting.size(), 11);

        const int killed = ended(run(&kKilled));
        QVERIFY(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL);
        QCOMPARE(temporaryFiles(folder).size(), 2);

        const QStringList others{".kvr-notes", "card.kvr.7FVDKC", ".kvr-A1b2C3.bmp"};
        for (const QString& name : others)
            testsupport::writeFile(folder + "/" + name, "kept");
        QCOMPARE(ended(run(nullptr)), 0);
        QStringList expected = others + QStringList{"card.kvr", stillWriting};
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);

        stop.dismiss();
        ::kill(writing, SIGKILL);
        ended(writing);
        QCOMPARE(ended(run(nullptr)), 0);
        expected.removeOne(stillWriting);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }

    // The scratch folders of runs lie in one folder of the user's in the temporary folder, which only the
    // user may enter: making one removes those of runs that were killed (with all they hold, however new),
    // and keeps the one of a run still going and what has other names; a scratch folder goes with all it
    // holds. Where the user's folder is a link, the scratch folder is made elsewhere and the link's folder
    // is left alone.
    void scratchFoldersOfKilledRunsAreRemoved() {
        QTemporaryDir temporary;
        const QByteArray given = qgetenv("TMPDIR");
        qputenv("TMPDIR", bytesOf(temporary.path()));
        auto restore = qScopeGuard([&] { given.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", given); });
        const QString user = temporary.filePath(QStringLiteral("kestovar-card-creator-%1").arg(::geteuid()));
        auto entries = [](const QString& folder) {
            return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        };
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        // A run that makes its scratch folder, fills it, says so and then is killed or waits to be.
        auto run = [&](bool killed) {
            const pid_t child = ::fork();
            if (child == 0) {
                const atomicfile::ScratchFolder scratch;
                QDir().mkpath(scratch.filePath("sub"));
                testsupport::writeFile(scratch.filePath("card.kvr"), "card");
                testsupport::writeFile(scratch.filePath("sub/back.bmp"), "back");
                if (killed)
                    ::raise(SIGKILL);
                if (::write(ready[1], "r", 1) == 1) {
                    for (;;)
                        ::pause();
                }
                ::_exit(1);
            }
            return child;
        };
        auto ended = [](pid_t child) {
            int status = 0;
            return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
        };
        const pid_t going = run(false);
        auto stop = qScopeGuard([&] {
            ::kill(going, SIGKILL);
            ended(going);
        });
        char c = 0;
        QCOMPARE(::read(ready[0], &c, 1), ssize_t(1));
        QVERIFY(ended(run(true)));
        const QStringList runs = entries(user);
        QCOMPARE(runs.size(), 2);
        QCOMPARE(modeOf(user), 0700);
        testsupport::writeFile(user + "/notes.txt", "kept");
        for (const QString& name : runs)
            QCOMPARE(entries(user + "/" + name), (QStringList{"card.kvr", "sub"}));

        QString made;
        {
            const atomicfile::ScratchFolder scratch;
            QVERIFY(scratch.isValid());
            made = QFileInfo(scratch.path()).fileName();
            QCOMPARE(QFileInfo(scratch.path()).path(), user);
            testsupport::writeFile(scratch.filePath("card.kvr"), "card");
            // The killed run's folder is gone: the one still going is the one whose lock is held.
            QCOMPARE(entries(user).size(), 3);
            QVERIFY(entries(user).contains("notes.txt") && entries(user).contains(made));
        }
        QCOMPARE(entries(user).size(), 2);
        QVERIFY(!entries(user).contains(made));
        const QString stillGoing = entries(user)[0] == "notes.txt" ? entries(user)[1] : entries(user)[0];
        QCOMPARE(entries(user + "/" + stillGoing), (QStringList{"card.kvr", "sub"}));

        stop.dismiss();
        ::kill(going, SIGKILL);
        QVERIFY(ended(going));
        {
            const atomicfile::ScratchFolder scratch;
            QCOMPARE(entries(user), (QStringList{"notes.txt", QFileInfo(scratch.path()).fileName()}));
        }

        // The user's folder replaced by a link to a folder of others'.
        QTemporaryDir others;
        QVERIFY(QDir(user).removeRecursively());
        QVERIFY(QFile::link(others.path(), user));
        const atomicfile::ScratchFolder scratch;
        QVERIFY(scratch.isValid());
        QCOMPARE(QFileInfo(scratch.path()).path(), temporary.path());
        QCOMPARE(entries(others.path()), QStringList());
    }

    // Names as long as a folder allows are saved: the temporary file's name is short of its own.
    void longNames_data() {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("length");
        for (const char* what : {"card", "bitmap"}) {
            for (int length : {249, 254, 255})
                QTest::addRow("%s, %d bytes", what, length) << what << length;
        }
    }
    void longNames() {
        QFETCH(QString, what);
        QFETCH(int, length);
        const QString folder = m_dir.filePath(QTest::currentDataTag());
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + "/" + QString(length - 4, 'n') + ".kvr";
        QString error;
        QVERIFY2(save(what, path, &error), qPrintable(error));
        QVERIFY2(save(what, path, &error), qPrintable(error));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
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
