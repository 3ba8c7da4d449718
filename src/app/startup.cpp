#include "app/startup.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "shell/shareddialogs.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace kvr {

namespace {

// Opens a card file whose name is not valid text: the file is opened by its own bytes and read through the
// name the system gives the open file.
bool openByBytes(const QString& commandLine, const QByteArray& bytes) {
    const int fd = ::open(bytes.trimmed().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ShowErrorMessage(nullptr,
                         QStringLiteral("The card file could not be opened:\n%1\n\n%2")
                             .arg(commandLine.trimmed(), QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    const bool opened = OpenCardFile(QStringLiteral("/proc/self/fd/%1").arg(fd));
    ::close(fd);
    return opened;
}

} // namespace

QString commandLineFrom(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

CommandLine commandLineFrom(int argc, char** argv) {
    QStringList texts;
    QByteArrayList bytes;
    for (int i = 1; i < argc; ++i) {
        bytes.append(QByteArray(argv[i]));
        texts.append(QFile::decodeName(argv[i]));
    }
    return {texts.join(QLatin1Char(' ')), bytes.join(' ')};
}

bool Main(const QString& commandLine, const QByteArray& bytes) {
    if (commandLine.isEmpty()) {
        windows().window(WindowId::Splash)->show();
        return true;
    }
    if (commandLine.right(3).toLower() != QLatin1String("kvr"))
        return false;
    menu(); // created hidden
    const bool nameable = bytes.isEmpty() || QFile::encodeName(commandLine) == bytes;
    const bool opened = nameable ? OpenCardFile(commandLine) : openByBytes(commandLine, bytes);
    if (!opened)
        showMenu(); // never leave the program running without a window
    return true;
}

} // namespace kvr
