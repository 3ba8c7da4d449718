// What undo and redo cost, measured inside the program (offscreen):
//   - a keystroke in a long text (the adventure card's details, 20,000 characters) with a history of 200
//     steps behind it: the program's own time (process CPU time) per keystroke, the key sent as the
//     window system sends it and the step recorded after it, beside the same keystrokes in an editor that
//     keeps no history, and the recording step alone;
//   - undo and redo of one step in that editor;
//   - the same keystroke and undo in the small card back's title;
//   - what the history holds after 200 steps with a 4000x3000 (12-megapixel) picture in the frame: its own
//     count of the memory its states hold (a picture counted once), the number of distinct pictures among
//     the states, and the growth of the resident size (VmRSS) over the 200 steps.
// Checks nothing; prints a table.
//   bench_undo [--quick] [--keys N]
#include "benchdata.h"

#include "app/windows.h"
#include "controls/dialogs.h"
#include "core/platform/drawing/fonts.h"
#include "shell/designhistory.h"
#include "shell/editorwindow.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>

namespace {

// Dialogs answered without a window: the picture dialog gives `file`.
class BenchDialogs : public kvr::DialogProvider {
public:
    QString file;
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return file; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    kvr::Colour chooseColour(QWidget*) override { return -1; }
    QString chooseFontFace(QWidget*) override { return {}; }
    kvr::MsgResult message(QWidget*, const QString&, const QString&, kvr::MsgButtons, kvr::MsgIcon) override {
        return kvr::MsgResult::Ok;
    }
};

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// A key as the window system sends it, then the events it leaves pending (the step recorded).
void key(QWidget* w, Qt::Key k, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
    QCoreApplication::processEvents();
}

// The program's own time per keystroke typed at the end of the box, in microseconds.
double perKeystroke(QPlainTextEdit* box, int keys) {
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QCoreApplication::processEvents();
    const double start = cpuSeconds();
    for (int i = 0; i < keys; ++i)
        key(box, Qt::Key_A, QStringLiteral("a"));
    return (cpuSeconds() - start) / keys * 1e6;
}

// Undo and redo of the last step, in microseconds each.
double undoRedoTime(kvr::EditorWindow* e, int times) {
    const double start = cpuSeconds();
    for (int i = 0; i < times; ++i) {
        e->history()->undo();
        e->history()->redo();
    }
    return (cpuSeconds() - start) / (2 * times) * 1e6;
}

// Keeps an editor off the screen: its backing store is never brought up to date (the requests to repaint it
// are dropped), so that what is timed is the program's own work and not the offscreen screen's painting.
class OffScreen : public QObject {
public:
    explicit OffScreen(QWidget* window) : QObject(window) {
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::UpdateRequest; }
};

kvr::EditorWindow* freshAdventure() {
    if (QWidget* open = kvr::windows().existing(kvr::CardKind::Adventure)) {
        open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    kvr::EditorWindow* e = kvr::editor(kvr::CardKind::Adventure);
    new OffScreen(e); // owned by the editor
    e->showEditor();
    QCoreApplication::processEvents();
    return e;
}

// 200 steps, each its own: a title typed, the focus moved on.
void deepHistory(kvr::EditorWindow* e, int steps) {
    auto* title = e->findChild<QLineEdit*>(QStringLiteral("txtTitle"));
    for (int i = 0; i < steps; ++i) {
        title->setText(QStringLiteral("STEP %1").arg(i));
        e->history()->record();
    }
}

void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (!message.contains(QLatin1String("does not support raise()")))
        std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

} // namespace

int main(int argc, char** argv) {
    kvrbench::useOffscreenScreen();
    const bool quick = kvrbench::flag(argc, argv, "--quick");
    const int keys = kvrbench::argument(argc, argv, "--keys", quick ? 20 : 300);
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kvr::installFontSubstitutions();
    BenchDialogs dialogs;
    kvr::setDialogs(&dialogs);
    QTemporaryDir dir;
    // The editors' recovery copies go into a folder of the benchmark's own, never the user's.
    qputenv("XDG_STATE_HOME", dir.filePath(QStringLiteral("state")).toLocal8Bit());
    const int steps = kvr::DesignHistory::MaxSteps;

    // A keystroke in a long text, with a deep history and without one.
    for (const int length : {2000, 20000}) {
        kvr::clearDesignHistories();
        kvr::EditorWindow* e = freshAdventure();
        deepHistory(e, steps);
        auto* details = e->findChild<QPlainTextEdit*>(QStringLiteral("txtDescription"));
        details->setPlainText(kvrbench::wordText(length));
        e->history()->record();
        const double withHistory = perKeystroke(details, keys);
        const double record = [&] {
            double spent = 0;
            for (int i = 0; i < keys; ++i) {
                details->moveCursor(QTextCursor::End);
                details->insertPlainText(QStringLiteral("b"));
                const double start = cpuSeconds();
                e->history()->record(details);
                spent += cpuSeconds() - start;
            }
            return spent / keys * 1e6;
        }();
        const double undoRedo = undoRedoTime(e, quick ? 2 : 20);
        const qsizetype depth = e->history()->steps();
        e->history()->detach(e);
        const double withoutHistory = perKeystroke(details, keys);
        std::printf("keystroke in a %d-character text, %lld steps of history: %.1f us of the program's own "
                    "time (%.1f us in an editor without a history; recording the step %.1f us); undo or redo "
                    "of a step %.1f us\n",
                    length, static_cast<long long>(depth), withHistory, withoutHistory, record, undoRedo);
    }

    // The same in the small card back's title, 2,000 characters.
    {
        kvr::clearDesignHistories();
        const kvr::CardKind kind = kvr::CardKind::SmallCardBack;
        if (QWidget* open = kvr::windows().existing(kind)) {
            open->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        kvr::EditorWindow* e = kvr::editor(kind);
        new OffScreen(e); // owned by the editor
        e->showEditor();
        QCoreApplication::processEvents();
        auto* title = e->findChild<QPlainTextEdit*>(QStringLiteral("txtTitle"));
        for (int i = 0; i < steps; ++i) {
            title->setPlainText(QStringLiteral("STEP %1").arg(i));
            QCoreApplication::processEvents();
        }
        title->setPlainText(kvrbench::wordText(2000));
        QCoreApplication::processEvents();
        const double withHistory = perKeystroke(title, keys);
        const double undoRedo = undoRedoTime(e, quick ? 2 : 20);
        std::printf("keystroke in a 2000-character card back title, %lld steps of history: "
                    "%.1f us of the program's own time; undo or redo of a step %.1f us\n",
                    static_cast<long long>(e->history()->steps()), withHistory, undoRedo);
    }

    // 200 steps with a 12-megapixel picture in the frame.
    kvr::clearDesignHistories();
    kvr::EditorWindow* e = freshAdventure();
    dialogs.file = kvrbench::writePhoto(dir.path(), QSize(4000, 3000));
    e->findChild<QPushButton*>(QStringLiteral("cmdPicture"))->click();
    QCoreApplication::processEvents();
    e->history()->record();
    const qint64 rssBefore = residentKiB();
    const qint64 heldBefore = e->history()->bytes();
    const double stepsStart = cpuSeconds();
    deepHistory(e, steps);
    const double perStep = (cpuSeconds() - stepsStart) / steps * 1e6;
    const qint64 rssAfter = residentKiB();
    const qint64 held = e->history()->bytes();
    QSet<qint64> pictures;
    {
        const kvr::DesignState now = e->designState();
        for (const kvr::HeldPicture& p : now.pictures)
            pictures.insert(p.image.cacheKey());
    }

    std::printf("%d steps with a 4000x3000 picture in the frame: the history holds %.1f MiB (%.1f MiB before "
                "the steps, the picture itself %.1f MiB), %lld distinct picture(s); resident size grew by %.1f "
                "MiB; %.1f us per step\n",
                steps, held / 1048576.0, heldBefore / 1048576.0, 4000.0 * 3000 * 4 / 1048576.0,
                static_cast<long long>(pictures.size()), (rssAfter - rssBefore) / 1024.0, perStep);
    std::printf("bounds: %d steps, %.0f MiB\n", kvr::DesignHistory::MaxSteps,
                kvr::DesignHistory::MaxBytes / 1048576.0);
    return 0;
}
