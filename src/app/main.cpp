// The program's launcher: it links the core and the print layer alone (Qt Core and Gui, no widget) and
// decides from the command line what is needed. The help, the version, arguments not understood, command
// lines that open nothing and the print commands (which draw cards from their values) are run here; the
// windows' part (windowedpart.h), and with it Qt Widgets, is loaded only for the commands routed to it.
#include "app/windowedpart.h"
#include "core/commandline/commandline.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/imagereading.h"
#include "print/printcommands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <dlfcn.h>
#include <filesystem>
#include <string>
#include <utility>

namespace {

using Run = int (*)(int argc, char** argv, kvr::Command command);

int endAtOnce(int, char**, kvr::Command) {
    return 0; // nothing to open: the program ends at once, without a window
}

int printOption(int argc, char** argv, kvr::Command command) {
    const QCoreApplication core(argc, argv);
    const auto option = command == kvr::Command::Help ? kvr::Option::Help : kvr::Option::Version;
    std::fputs(kvr::optionText(option).toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The windows' module: beside the program (the build folder), else in the program's folder of the library
// folder, where it is installed. Loaded as the program's own libraries are, each symbol bound when first
// used.
int runWindows(int argc, char** argv, kvr::Command command) {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
    if (error || !folder.is_absolute()) { // never a module found relative to the working folder
        std::fprintf(stderr, "kestovar-card-creator: the program's own folder is not known: %s\n",
                     error.message().c_str());
        return 1;
    }
    const std::filesystem::path places[] = {
        folder / KVR_WINDOWS_MODULE, (folder / KVR_WINDOWS_FOLDER / KVR_WINDOWS_MODULE).lexically_normal()};
    std::string problem =
        "no " KVR_WINDOWS_MODULE " beside the program or in " + places[1].parent_path().string();
    for (const std::filesystem::path& module : places) {
        if (!std::filesystem::exists(module, error))
            continue;
        if (void* handle = ::dlopen(module.c_str(), RTLD_LAZY | RTLD_LOCAL)) {
            if (const auto run = reinterpret_cast<KvrRunWindows>(::dlsym(handle, KVR_WINDOWS_ENTRY)))
                return run(argc, argv, int(command));
        }
        const char* why = ::dlerror();
        problem = why ? why : module.string();
        break;
    }
    std::fprintf(stderr, "kestovar-card-creator: the program's windows could not be loaded: %s\n",
                 problem.c_str());
    return 1;
}

// --export, --export-all, --sheet and --merge: the cards drawn from their values on the offscreen platform,
// without a widget.
int runPrint(int argc, char** argv, kvr::Command) {
    const QStringList arguments = kvr::argumentsOf(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the card files are drawn without any window on a screen
    kvr::quietToolkitMessages();
    kvr::prepareFontConfiguration(); // read while the application starts
    kvr::prepareImageThreads();      // a large picture never waits for a thread that cannot be made
    const QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName("kestovar-card-creator");
    kvr::installFontSubstitutions();
    QTextStream errors(stderr);
    return kvr::endPrintProcess(kvr::runPrintCommand(arguments, errors), errors);
}

// Which part runs each command: the launcher alone, or the windows' part.
constexpr std::pair<kvr::Command, Run> Parts[] = {
    {kvr::Command::Window, runWindows},   {kvr::Command::Print, runPrint}, {kvr::Command::Help, printOption},
    {kvr::Command::Version, printOption}, {kvr::Command::End, endAtOnce},  {kvr::Command::Deck, runWindows},
};

} // namespace

int main(int argc, char** argv) {
    // Decided before the application connects to a display: only the program's window needs one.
    const QStringList arguments = kvr::argumentsOf(argc, argv);
    const kvr::Command command = kvr::commandOf(arguments);
    if (command == kvr::Command::Print || command == kvr::Command::Deck) {
        const kvr::PrintOptions options = kvr::parsePrintOptions(arguments);
        if (!kvr::understood(options)) {
            QTextStream errors(stderr);
            return kvr::reportUsage(options, errors);
        }
    }
    for (const auto& [routed, run] : Parts) {
        if (routed == command)
            return run(argc, argv, command);
    }
    return 1;
}
