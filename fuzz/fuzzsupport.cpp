/*
 * Starts Qt without a display, puts an input's bytes into a QByteArray or a file, and aborts the
 * process when a rule is broken. The application has to be started before a target uses fonts or
 * windows; a second start returns at once. Within a process scratchFile gives the same path for
 * the same extension, so a later input replaces an earlier one.
 */
#include "fuzzsupport.h"

#include "core/platform/drawing/fonts.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace kvrfuzz {

void startApplication(ApplicationMaker create) {
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    // Qt's notes (a font not found, a window that cannot be raised offscreen) would drown the fuzzer's own.
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false;qt.*=false");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "fatal: %s\n", qPrintable(message));
            std::abort();
        }
    });
    // The application object keeps references to argc and argv for its whole life, so they are
    // static rather than locals of this call.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    if (create)
        create(argc, argv);
    else
        new QGuiApplication(argc, argv);
    kvr::installFontSubstitutions();
}

QString scratchFile(const QByteArray& bytes, const char* extension) {
    // The static initialiser registers the removal once, at the first call; std::abort skips exit
    // handlers, so the file of a failed input stays behind.
    static const bool cleanUp = [] {
        std::atexit([] {
            for (const QString& path : QDir(QStringLiteral("/dev/shm"))
                                           .entryList({QStringLiteral("kvr-fuzz-%1.*").arg(::getpid())}))
                QFile::remove(QStringLiteral("/dev/shm/") + path);
            for (const QString& path :
                 QDir::temp().entryList({QStringLiteral("kvr-fuzz-%1.*").arg(::getpid())}))
                QFile::remove(QDir::temp().filePath(path));
        });
        return true;
    }();
    (void)cleanUp;
    const QString folder =
        QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    const QString path =
        QStringLiteral("%1/kvr-fuzz-%2.%3").arg(folder).arg(::getpid()).arg(QLatin1String(extension));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write the scratch file %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QByteArray bytesOf(const uint8_t* data, size_t size) {
    // Copies the bytes, so the result does not depend on the fuzzer's buffer.
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

void require(bool holds, const char* rule, const QString& detail) {
    if (holds)
        return;
    std::fprintf(stderr, "rule broken: %s\n%s\n", rule, detail.toUtf8().constData());
    std::abort();
}

} // namespace kvrfuzz
