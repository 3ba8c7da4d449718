// The program's launcher, started as a user starts it: what it answers alone loads no Qt Widgets, and what
// needs the windows loads their module, every symbol of which the program provides. The libraries a process
// loads are read from the dynamic loader's own account of them (LD_DEBUG=files), which names every library
// it maps, at start and later.
#include "core/common/testfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace testsupport;

class TestLauncher : public QObject {
    Q_OBJECT

    struct Run {
        int status = -1;
        QString errors;
        QStringList libraries; // every file the dynamic loader mapped into the process
    };

    // The built program on `arguments`, in a folder holding card.kvr and notes.txt ("@" stands for it),
    // without any display, the toolkit left to choose its platform.
    static Run run(QStringList arguments, const QStringList& environment = {}) {
        QTemporaryDir dir;
        writeFile(dir.filePath("card.kvr"), "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=X\r\n");
        writeFile(dir.filePath("notes.txt"), "Some notes.\n");
        writeFile(dir.filePath("deck.csv"), "CARDTITLE\nY\n");
        QTemporaryDir log;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        env.insert("LD_DEBUG", "files");
        env.insert("LD_DEBUG_OUTPUT", log.filePath("loader")); // one file a process: loader.<pid>
        for (const QString& entry : environment)
            env.insert(entry.section('=', 0, 0), entry.section('=', 1));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(dir.path());
        p.start(QCoreApplication::applicationDirPath() + "/kestovar-card-creator",
                arguments.replaceInStrings("@", dir.path()));
        Run r;
        if (!p.waitForFinished(60000))
            return r;
        r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        r.errors = QString::fromLocal8Bit(p.readAllStandardError());
        static const QRegularExpression mapped(
            QStringLiteral("file=(\\S+) \\[\\d+\\];  generating link map"));
        for (const QString& name : QDir(log.path()).entryList(QDir::Files)) {
            QFile f(log.filePath(name));
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (const auto& m : mapped.globalMatch(QString::fromLocal8Bit(f.readAll())))
                r.libraries.append(m.captured(1));
        }
        return r;
    }

    static bool loads(const QStringList& libraries, const QString& library) {
        return std::any_of(libraries.begin(), libraries.end(),
                           [&](const QString& l) { return QFileInfo(l).fileName().startsWith(library); });
    }

private slots:
    void whatTheLauncherAnswersAlone_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("widgets"); // whether Qt Widgets is loaded
        QTest::newRow("help") << QStringList{"--help"} << 0 << false;
        QTest::newRow("version") << QStringList{"--version"} << 0 << false;
        QTest::newRow("help with a mode") << QStringList{"--export", "@/card.kvr", "--help"} << 0 << false;
        QTest::newRow("an unknown option") << QStringList{"--mirror"} << 2 << false;
        QTest::newRow("a mode without its output") << QStringList{"--export", "@/card.kvr"} << 2 << false;
        QTest::newRow("a value out of range")
            << QStringList{"--export", "@/card.kvr", "@/out.png", "--dpi", "9"} << 2 << false;
        QTest::newRow("a file that is no card") << QStringList{"@/notes.txt"} << 0 << false;
        QTest::newRow("a card file in quotes") << QStringList{"\"@/card.kvr\""} << 0 << false;
        // A window needs the windows, here without a display to open it on: the program stops for want of
        // one, after loading them.
        QTest::newRow("a card file") << QStringList{"@/card.kvr"} << -2 << true;
        // The print commands draw their cards from their values, without a widget, the merge too.
        QTest::newRow("--export") << QStringList{"--export", "@/card.kvr", "@/out.png"} << 0 << false;
        QTest::newRow("--export-all") << QStringList{"--export-all", "@/out", "@/card.kvr"} << 0 << false;
        QTest::newRow("--sheet") << QStringList{"--sheet", "@/out.pdf", "@/card.kvr"} << 0 << false;
        QTest::newRow("--merge") << QStringList{"--merge", "@/card.kvr", "@/deck.csv", "--out", "@/deck"} << 0
                                 << false;
        QTest::newRow("--merge onto a sheet")
            << QStringList{"--merge", "@/card.kvr", "@/deck.csv", "--sheet", "@/deck.pdf"} << 0 << false;
        QTest::newRow("--merge to exports")
            << QStringList{"--merge", "@/card.kvr", "@/deck.csv", "--export-all", "@/out"} << 0 << false;
    }
    void whatTheLauncherAnswersAlone() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(bool, widgets);
        const Run r = run(arguments);
        QVERIFY2(!r.libraries.isEmpty(), "the dynamic loader named no library");
        QVERIFY2(loads(r.libraries, "libQt6Core.so"), qPrintable(r.libraries.join(' ')));
        if (status == -2)
            QVERIFY2(r.status != 0 && r.errors.contains("display"), qPrintable(r.errors));
        else
            QCOMPARE(r.status, status);
        QVERIFY2(loads(r.libraries, "libQt6Widgets.so") == widgets, qPrintable(r.libraries.join('\n')));
    }

    // The windows' module takes the core and the print layer from the program: with every symbol bound as it
    // is loaded, the module is loaded for a card file and the program stops only for want of a display, so
    // that none it uses is missing from what the program exports.
    void theWindowsFindEverySymbolInTheProgram() {
        const Run r = run({"@/card.kvr"}, {"LD_BIND_NOW=1"});
        QVERIFY2(loads(r.libraries, "kestovar-card-creator-windows.so"), qPrintable(r.libraries.join('\n')));
        QVERIFY2(r.status != 0 && r.errors.contains("display"), qPrintable(r.errors));
        QVERIFY2(!r.errors.contains("could not be loaded"), qPrintable(r.errors));
    }
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
