// The card file reader with every kind's key table, on any bytes. The first byte chooses the kind (in the
// order of CardKind); the rest is the card file. It is checked as OpenCardFile checks a file (what makes it
// unreadable, the kind it names), then handed to a fresh editor of the chosen kind, whose OpenSave reads
// every key of its table and applies the values through its controls; a message it shows is answered with
// OK, and the editor is closed again. Kinds whose editor is not built are skipped.
#include "fuzzsupport.h"

#include "app/windows.h"
#include "core/cardfile/cardfile.h"
#include "controls/dialogs.h"
#include "shell/editorwindow.h"

#include <QApplication>

using namespace kvr;

namespace {

// Every dialog cancelled, every message answered with OK (No to a question).
class QuietDialogs : public DialogProvider {
public:
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    Colour chooseColour(QWidget*) override { return -1; }
    QString chooseFontFace(QWidget*) override { return {}; }
    MsgResult message(QWidget*, const QString&, const QString&, MsgButtons buttons, MsgIcon) override {
        return buttons == MsgButtons::YesNo ? MsgResult::No : MsgResult::Ok;
    }
};

QuietDialogs g_dialogs;

constexpr CardKind Kinds[] = {CardKind::Adventure,     CardKind::Character,     CardKind::AlternateEnding,
                              CardKind::SmallCardBack, CardKind::LargeCardBack, CardKind::PlayingPiece,
                              CardKind::Counter};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::startApplication([](int& argc, char** argv) -> QCoreApplication* {
        auto* app = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return app;
    });
    setDialogs(&g_dialogs);
    menu(); // created hidden, as when a card file is opened from the command line
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const CardKind kind = Kinds[data[0] % (sizeof Kinds / sizeof Kinds[0])];
    if (!windows().has(kind))
        return 0;
    const QString path = kvrfuzz::scratchFile(kvrfuzz::bytesOf(data + 1, size - 1), "kvr");
    if (!CardFileReader::unreadableReason(path).isEmpty())
        return 0;
    cardKindOf(CardFileReader(path));

    EditorWindow* e = editor(kind);
    e->OpenSave(path);
    QCoreApplication::processEvents();
    e->close();
    hideMenu();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
