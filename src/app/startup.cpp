#include "app/startup.h"

#include "app/opencardfile.h"
#include "app/printcommands.h"
#include "app/windows.h"
#include "core/rules/abilitylibrary.h"
#include "shell/shareddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

QString helpText() {
    QString text = QStringLiteral(
        "Usage: kestovar-card-creator [CARD FILE]\n"
        "\n"
        "Designs printable cards, card backs, playing pieces and counters for a fantasy adventure board "
        "game.\n"
        "\n"
        "Without an argument the program shows its splash screen, then its menu. Given the path of a card\n"
        "file (.kvr), it opens that card in its editor; the arguments are joined by single blanks, so a "
        "path\n"
        "with blanks needs no quotes.\n"
        "\n"
        "  --help       show this help and end\n"
        "  --version    show the version and end\n"
        "\n"
        "Card files are also drawn without any window:\n");
    text += printCommandsHelp() + QStringLiteral("\n");
    const QString library = AbilityLibrary::locate();
    if (QFileInfo(library).isFile()) {
        text += QStringLiteral("Special ability library: %1\n").arg(QDir::toNativeSeparators(library));
    } else {
        text += QStringLiteral("Special ability library: not found; looked for it here:\n");
        for (const QString& place : AbilityLibrary::locations())
            text += QStringLiteral("  %1\n").arg(QDir::toNativeSeparators(place));
    }
    return text;
}

} // namespace

std::optional<Option> optionOf(const QString& commandLine) {
    if (commandLine == QLatin1String("--version"))
        return Option::Version;
    if (commandLine == QLatin1String("--help"))
        return Option::Help;
    return std::nullopt;
}

QString optionText(Option option) {
    if (option == Option::Version)
        return QStringLiteral("kestovar-card-creator %1\n").arg(QStringLiteral(KVR_VERSION));
    return helpText();
}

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
    // The menu is not needed before the editor closes (closing it shows the menu, which creates it then),
    // so that the editor comes up without waiting for it.
    const bool nameable = bytes.isEmpty() || QFile::encodeName(commandLine) == bytes;
    const bool opened = nameable ? OpenCardFile(commandLine) : openByBytes(commandLine, bytes);
    if (!opened)
        showMenu(); // never leave the program running without a window
    return true;
}

} // namespace kvr
