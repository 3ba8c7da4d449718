// File names as bytes: every name turns into text and back into its own bytes, a name that is valid text is
// the text Qt gives it, and a file is opened by the bytes of its name, only when it is an ordinary file.
#include "core/platform/files/filename.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvr;

class tst_filename : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void namesKeepTheirBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("valid");
        QTest::newRow("ascii") << QByteArray("card.kvr") << true;
        QTest::newRow("beyond ascii") << QByteArray("caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x90\x89") << true;
        // U+10080: a pair whose second half looks like a kept byte.
        QTest::newRow("pair ending in DC80") << QByteArray("\xF0\x90\x82\x80") << true;
        QTest::newRow("windows-1252 byte") << QByteArray("caf\xE9.kvr") << false;
        QTest::newRow("cut sequence") << QByteArray("a\xE2\x82") << false;
        QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << false;
        QTest::newRow("surrogate in utf-8") << QByteArray("\xED\xA0\x80") << false;
        QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << false;
        QTest::newRow("kept byte before a pair") << QByteArray("\xFF\xF0\x9F\x90\x89") << false;
        // Found by fuzzing: the mark between the kept bytes must stay, or they would join into a check mark.
        QTest::newRow("byte-order mark between kept bytes")
            << QByteArray("\xE2\xEF\xBB\xBF\x9C\x93 d") << false;
    }
    void namesKeepTheirBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, valid);
        const QString text = filename::fromBytes(bytes);
        QCOMPARE(filename::toBytes(text), bytes);
        bool kept = false;
        for (qsizetype i = 0; i < text.size(); ++i)
            kept = kept || filename::keptByte(text, i) >= 0;
        QCOMPARE(kept, !valid);
        if (valid)
            QCOMPARE(text, QFile::decodeName(bytes));
    }

    // Only an ordinary file opens; a pipe no one writes into is refused at once, not waited for.
    void onlyAnOrdinaryFileOpens_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("error");
        QTest::newRow("file named by bytes") << "file" << 0;
        QTest::newRow("missing") << "missing" << ENOENT;
        QTest::newRow("folder") << "folder" << EISDIR;
        QTest::newRow("pipe") << "pipe" << ENODEV;
    }
    void onlyAnOrdinaryFileOpens() {
        QFETCH(QString, kind);
        QFETCH(int, error);
        const QByteArray name = QFile::encodeName(m_dir.path()) + "/" + kind.toUtf8() + "\xFF";
        auto remove = qScopeGuard([&] { // names the folder's removal cannot spell
            ::unlink(name.constData());
            ::rmdir(name.constData());
        });
        if (kind == "file") {
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            QVERIFY(fd >= 0 && ::write(fd, "bytes", 5) == 5);
            ::close(fd);
        } else if (kind == "folder") {
            QVERIFY(::mkdir(name.constData(), 0755) == 0);
        } else if (kind == "pipe") {
            QVERIFY(::mkfifo(name.constData(), 0644) == 0);
        }
        QFile file;
        int why = 0;
        QCOMPARE(filename::openForReading(file, filename::fromBytes(name), &why), error == 0);
        QCOMPARE(why, error);
        if (error == 0)
            QCOMPARE(file.readAll(), QByteArray("bytes"));
    }
};

QTEST_GUILESS_MAIN(tst_filename)
#include "tst_filename.moc"
