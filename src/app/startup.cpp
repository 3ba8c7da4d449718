#include "app/startup.h"

#include "app/opencardfile.h"
#include "app/windows.h"

namespace kvr {

QString commandLineFrom(const QStringList& arguments) {
    return arguments.mid(1).join(QLatin1Char(' '));
}

bool Main(const QString& commandLine) {
    if (commandLine.isEmpty()) {
        windows().window(WindowId::Splash)->show();
        return true;
    }
    if (commandLine.right(3).toLower() != QLatin1String("kvr"))
        return false;
    menu(); // created hidden
    if (!OpenCardFile(commandLine))
        showMenu(); // never leave the program running without a window
    return true;
}

} // namespace kvr
