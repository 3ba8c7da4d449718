#include "controls/filedrops.h"

#include "controls/dialogs.h"
#include "core/cardfile/cardfile.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace kvr::drops {

namespace {

std::function<void(const QString&)>& cardFileHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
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
    explicit Answer(const QString& path) : m_path(path), m_inner(&dialogs()) { setDialogs(this); }
    ~Answer() override { setDialogs(m_inner); }
    Answer(const Answer&) = delete;
    Answer& operator=(const Answer&) = delete;

    QString openFile(QWidget* owner, const QString& description, const QString& pattern,
                     const QString& title) override {
        if (m_answered)
            return m_inner->openFile(owner, description, pattern, title);
        m_answered = true;
        return m_path;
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

class DroppedFile : public QEvent {
public:
    explicit DroppedFile(const QString& file) : QEvent(droppedFileEvent()), path(file) {}
    const QString path;
};

class DropTarget : public QObject {
public:
    DropTarget(QWidget* target, std::function<void()> choose)
        : QObject(target), m_target(target), m_choose(std::move(choose)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_target)
            return false;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(event);
            if (takes(droppedFile(drag->mimeData())))
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedFile(drop->mimeData());
            if (!takes(path)) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            // Acted on once the drop has ended: what follows may show a message or open a window.
            QCoreApplication::postEvent(m_target, new DroppedFile(path));
            return true;
        }
        if (event->type() == droppedFileEvent()) {
            act(static_cast<DroppedFile*>(event)->path);
            return true;
        }
        return false;
    }

private:
    bool takes(const QString& path) const {
        if (path.isEmpty())
            return false;
        return isCardFile(path) ? bool(cardFileHandler()) : bool(m_choose);
    }
    void act(const QString& path) {
        if (isCardFile(path)) {
            if (cardFileHandler())
                cardFileHandler()(path);
            return;
        }
        if (!m_choose || !m_target)
            return;
        const Answer answer(path);
        m_choose();
    }
    QPointer<QWidget> m_target;
    std::function<void()> m_choose;
};

} // namespace

QEvent::Type droppedFileEvent() {
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void setCardFileHandler(std::function<void(const QString&)> open) {
    cardFileHandler() = std::move(open);
}

bool isCardFile(const QString& path) {
    return path.trimmed().right(3).toLower() == QLatin1String("kvr") || cardKindByContent(path).has_value();
}

void acceptDrops(QWidget* target, std::function<void()> choose) {
    if (!target)
        return;
    target->setAcceptDrops(true);
    target->installEventFilter(new DropTarget(target, std::move(choose)));
}

} // namespace kvr::drops
