#include "controls/filedrops.h"

#include "controls/dialogs.h"
#include "core/cardfile/cardfile.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace kvr::drops {

namespace {

// Empty until a handler is set; an empty one makes takes() refuse a single card file. The static
// is built on first use, so callers need no start-up order.
std::function<void(const QString&)>& cardFileHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

std::function<void(const QStringList&)>& cardFilesHandler() {
    static std::function<void(const QStringList&)> handler;
    return handler;
}

std::function<void(const QString&)>& spreadsheetHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

// The local files a drag carries; none when it carries anything else.
QStringList droppedFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    QStringList files;
    for (const QUrl& url : data->urls()) {
        // One URL that is not local discards the whole list, so a mixed drag is never taken in
        // part.
        if (!url.isLocalFile())
            return {};
        files.append(url.toLocalFile());
    }
    return files;
}

// Several card files dropped at once (none when any of them is not a card file, or there is one).
QStringList severalCardFiles(const QMimeData* data) {
    const QStringList files = droppedFiles(data);
    // A single file is left to droppedFile(), so for one drag at most one of the two gives a
    // result.
    if (files.size() < 2 || !cardFilesHandler())
        return {};
    for (const QString& file : files)
        if (!isCardFile(file))
            return {};
    return files;
}

// The one local file a drag carries, or empty.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return {};
    return urls.first().toLocalFile();
}

// Answers the next open-file dialog with a path, as the user would have picked it; everything else goes to
// the provider installed before.
class Answer : public DialogProvider {
public:
    // m_inner is read from dialogs() before the body installs this object; the other way round it
    // would point to itself and forwarding would never end. The destructor puts the former
    // provider back, so these objects must end in the reverse order of their creation.
    explicit Answer(const QString& path) : m_path(path), m_inner(&dialogs()) { setDialogs(this); }
    ~Answer() override { setDialogs(m_inner); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    QString openFile(QWidget* owner, const QString& description, const QString& pattern,
                     const QString& title) override {
        // Only the first request gets the path. A second open dialog in the same action really
        // asks the user.
        if (m_answered)
            return m_inner->openFile(owner, description, pattern, title);
        m_answered = true;
        return m_path;
    }
    // Forwarded without the dropped path: a choose function must ask through openFile() to receive
    // it. The optional methods are overridden too, since the base class versions would cancel or
    // simplify the request instead of reaching the provider in use.
    QStringList openFiles(QWidget* owner, const QString& description, const QString& pattern,
                          const QString& title) override {
        return m_inner->openFiles(owner, description, pattern, title);
    }
    QString chooseFolder(QWidget* owner, const QString& title) override {
        return m_inner->chooseFolder(owner, title);
    }
    bool choosePrinter(QWidget* owner, QPrinter& printer) override {
        return m_inner->choosePrinter(owner, printer);
    }
    QString saveFile(QWidget* owner, const QString& description, const QString& pattern, const QString& title,
                     const QString& extension) override {
        return m_inner->saveFile(owner, description, pattern, title, extension);
    }
    QString saveFileOfTypes(QWidget* owner, const QList<FileType>& types, const QString& title) override {
        return m_inner->saveFileOfTypes(owner, types, title);
    }
    Colour chooseColour(QWidget* owner) override { return m_inner->chooseColour(owner); }
    QString chooseFontFace(QWidget* owner) override { return m_inner->chooseFontFace(owner); }
    MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override {
        return m_inner->message(owner, text, title, buttons, icon);
    }
    MsgResult fileMessage(QWidget* owner, const QString& text, const QString& title,
                          const QString& path) override {
        return m_inner->fileMessage(owner, text, title, path);
    }

private:
    QString m_path;
    DialogProvider* m_inner;
    bool m_answered = false;
};

// Holds its own copy of the paths, because the drag's mime data need not outlive the drop.
class DroppedFile : public QEvent {
public:
    explicit DroppedFile(const QStringList& files) : QEvent(droppedFileEvent()), paths(files) {}
    const QStringList paths;
};

// The card files dropped: each file as it is, each folder as the card files in it, by name.
QStringList cardFilesIn(const QStringList& dropped) {
    QStringList cards;
    for (const QString& path : dropped) {
        // Files that are not card files are skipped silently. Folders are read one level deep, and
        // a file dropped together with its folder is listed twice.
        if (!QFileInfo(path).isDir()) {
            if (isCardFile(path))
                cards.append(path);
            continue;
        }
        QStringList inFolder;
        for (const QFileInfo& file : QDir(path).entryInfoList(QDir::Files | QDir::Readable))
            if (isCardFile(file.filePath()))
                inFolder.append(file.filePath());
        // Numeric mode puts "card2" before "card10". Only the files within one folder are sorted;
        // the dropped items keep their own order.
        QCollator byName;
        byName.setNumericMode(true);
        std::sort(inFolder.begin(), inFolder.end(), byName);
        cards += inFolder;
    }
    return cards;
}

// A target that takes any number of card files and folders of them at once.
class CardFilesTarget : public QObject {
public:
    // The target is the QObject parent, so the filter is deleted along with it.
    CardFilesTarget(QWidget* target, std::function<void(const QStringList&)> add)
        : QObject(target), m_target(target), m_add(std::move(add)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_target)
            return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove ||
            event->type() == QEvent::Drop) {
            // Drag enter and drag move events derive from QDropEvent, so this one cast serves all
            // three types.
            auto* drag = static_cast<QDropEvent*>(event);
            const QStringList files = droppedFiles(drag->mimeData());
            if (files.isEmpty())
                return false; // not files: the target's own (a list's own dragging)
            if (cardFilesIn(files).isEmpty()) {
                drag->ignore();
                return true;
            }
            drag->acceptProposedAction();
            // Posted, not called directly, so that m_add runs after the drop has been handled. The
            // event queue owns and deletes the event.
            if (event->type() == QEvent::Drop)
                QCoreApplication::postEvent(m_target, new DroppedFile(cardFilesIn(files)));
            return true;
        }
        if (event->type() == droppedFileEvent()) {
            m_add(static_cast<DroppedFile*>(event)->paths);
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> m_target;
    std::function<void(const QStringList&)> m_add;
};

class DropTarget : public QObject {
public:
    DropTarget(QWidget* target, std::function<void()> choose, bool spreadsheets)
        : QObject(target), m_target(target), m_choose(std::move(choose)), m_spreadsheets(spreadsheets) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_target)
            return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            // The same tests as at the drop, so the pointer shows beforehand whether the files
            // will be taken.
            if (takes(droppedFile(drag->mimeData())) || !severalCardFiles(drag->mimeData()).isEmpty())
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedFile(drop->mimeData());
            const QStringList several = severalCardFiles(drop->mimeData());
            if (!takes(path) && several.isEmpty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Acted on once the drop has ended: what follows may show a message or open a window.
            QCoreApplication::postEvent(m_target,
                                        new DroppedFile(several.isEmpty() ? QStringList{path} : several));
            return true;
        }
        if (event->type() == droppedFileEvent()) {
            // The count alone tells the cases apart: severalCardFiles() gives at least two paths,
            // and a single file is posted as a list of one.
            const QStringList paths = static_cast<DroppedFile*>(event)->paths;
            if (paths.size() > 1)
                cardFilesHandler()(paths);
            else
                act(paths.value(0));
            return true;
        }
        return false;
    }

private:
    // Must test in the same order as act(). A card file never falls through to m_choose, even with
    // no handler set, while "list.csv" does when spreadsheets are off or have no handler.
    bool takes(const QString& path) const {
        if (path.isEmpty())
            return false;
        if (isCardFile(path))
            return bool(cardFileHandler());
        if (m_spreadsheets && spreadsheetHandler() && isSpreadsheet(path))
            return true;
        return bool(m_choose);
    }
    // Tests the handlers again, since this runs later than the drop that takes() approved.
    void act(const QString& path) {
        if (isCardFile(path)) {
            if (cardFileHandler())
                cardFileHandler()(path);
            return;
        }
        if (m_spreadsheets && spreadsheetHandler() && isSpreadsheet(path)) {
            spreadsheetHandler()(path);
            return;
        }
        if (!m_choose || !m_target)
            return;
        // Needs a name to live until m_choose returns. The choose function must open its dialog
        // before returning; a later one goes to the restored provider.
        const Answer answer(path);
        m_choose();
    }
    QPointer<QWidget> m_target;
    std::function<void()> m_choose;
    bool m_spreadsheets;
};

} // namespace

QEvent::Type droppedFileEvent() {
    // Registered once, on the first call, so posting and filtering compare the same number.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void setCardFileHandler(std::function<void(const QString&)> open) {
    cardFileHandler() = std::move(open);
}

void setCardFilesHandler(std::function<void(const QStringList&)> open) {
    cardFilesHandler() = std::move(open);
}

// The callback gets one list per drop, never an empty one. A null target is ignored.
void acceptCardFiles(QWidget* target, std::function<void(const QStringList&)> add) {
    if (!target)
        return;
    target->setAcceptDrops(true);
    target->installEventFilter(new CardFilesTarget(target, std::move(add)));
}

bool isCardFile(const QString& path) {
    // The name is tried first, ignoring case and outer spaces: "Card.KVR " matches. The content is
    // consulted only when the name does not match.
    return path.trimmed().right(3).toLower() == QLatin1String("kvr") || cardKindByContent(path).has_value();
}

void setSpreadsheetHandler(std::function<void(const QString&)> merge) {
    spreadsheetHandler() = std::move(merge);
}

bool isSpreadsheet(const QString& path) {
    // The part after the last dot counts, so "list.old.CSV" gives "csv". A text file whose content
    // marks it as a card is excluded.
    const QString suffix = QFileInfo(path.trimmed()).suffix().toLower();
    return (suffix == QLatin1String("csv") || suffix == QLatin1String("txt") ||
            suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods")) &&
           !isCardFile(path);
}

// With an empty choose function, only files that have a shared handler are taken. Qt sends drag
// events only to widgets that accept drops, hence the flag beside the filter.
void acceptDrops(QWidget* target, std::function<void()> choose, bool spreadsheets) {
    if (!target)
        return;
    target->setAcceptDrops(true);
    target->installEventFilter(new DropTarget(target, std::move(choose), spreadsheets));
}

} // namespace kvr::drops
