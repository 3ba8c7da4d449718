#include "shell/designhistory.h"

#include "controls/filedrops.h"
#include "shell/editorwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSet>
#include <QTimer>

#include <map>
#include <memory>

namespace kvr {

namespace {

constexpr qint64 MergeGap = 1000; // ms between keystrokes that still merge into one step
constexpr int RetryDelay = 50;    // ms, while a dialog is up, a button is held or a card is applied

qint64 now() {
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

std::map<CardKind, std::unique_ptr<DesignHistory>>& histories() {
    static std::map<CardKind, std::unique_ptr<DesignHistory>> all;
    return all;
}

bool dialogOpen() {
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

// The text box a key typed into `w` goes to: a line, a text of several lines, or an editable list (with
// its line).
const QObject* textBoxOf(QObject* w) {
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        if (auto* list = qobject_cast<QComboBox*>(line->parentWidget()))
            return list;
        return line;
    }
    if (auto* list = qobject_cast<QComboBox*>(w))
        return list->isEditable() ? list : nullptr;
    return qobject_cast<QPlainTextEdit*>(w);
}

// Watches the program's input events for the histories and records after each (the undo keys are the
// editor window's keyboard commands). Each input event is numbered: what is recorded after it is one step,
// however often the design is compared meanwhile. A handler that lets the program's events run while it
// works (to show a picture drawn, a progress) is compared half done, so after each change recorded the
// design is compared once more, until it stays as it is: the step then holds the design as the handler
// left it.
class HistoryKeeper : public QObject {
public:
    static HistoryKeeper& instance() {
        static HistoryKeeper* keeper = [] {
            auto* k = new HistoryKeeper(); // lives as long as the application
            qApp->installEventFilter(k);
            return k;
        }();
        return *keeper;
    }

    // An input event, or another beginning of a step (an editor made, a card file applied).
    void beginStep(const QObject* source) {
        ++m_input;
        schedule(source);
    }

    void schedule(const QObject* source) {
        if (!m_source)
            m_source = source;
        if (m_scheduled)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] { check(); });
    }

    // Records what is pending now (before an undo).
    void flush() {
        if (m_scheduled)
            check();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            beginStep(textBoxOf(watched));
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Drop:
            beginStep(nullptr);
            break;
        case QEvent::FocusOut:
            for (auto& [kind, h] : histories())
                h->endMerge(textBoxOf(watched));
            break;
        case QEvent::Hide:
            // An editor closed or put aside: its last change is recorded while it still exists.
            if (DesignHistory* h = historyOf(static_cast<QWidget*>(watched)); h && h->editor() == watched)
                h->record();
            break;
        default:
            if (event->type() == drops::droppedFileEvent()) // the choice runs once the drop has ended
                beginStep(nullptr);
            break;
        }
        return false;
    }

private:
    static DesignHistory* historyOf(QWidget* w) {
        QWidget* window = w->window();
        for (auto& [kind, h] : histories())
            if (h->editor() && h->editor() == window)
                return h.get();
        return nullptr;
    }

    void check() {
        m_scheduled = false;
        bool busy = dialogOpen() || QGuiApplication::mouseButtons() != Qt::NoButton;
        for (auto& [kind, h] : histories())
            busy = busy || (h->editor() && h->editor()->loading());
        if (busy) {
            if (!m_retrying) {
                m_retrying = true;
                QTimer::singleShot(RetryDelay, this, [this] {
                    m_retrying = false;
                    schedule(nullptr);
                });
            }
            return;
        }
        const QObject* source = m_source;
        m_source = nullptr;
        bool recorded = false;
        for (auto& [kind, h] : histories())
            recorded = h->record(source, m_input) || recorded;
        if (recorded)
            schedule(source); // compared once more, in case the change was seen half made
    }

    quint64 m_input = 0;
    bool m_scheduled = false;
    bool m_retrying = false;
    const QObject* m_source = nullptr;
};

qint64 valueBytes(const CardValues& values) {
    qint64 n = 0;
    for (const QString& v : values.byRow())
        n += v.size() * qint64(sizeof(QChar));
    return n;
}

} // namespace

DesignHistory::DesignHistory(CardKind kind) : m_kind(kind), m_baseline(kind) {}

DesignHistory::~DesignHistory() = default;

void DesignHistory::attach(EditorWindow* editor) {
    m_editor = editor;
    editor->setHistory(this);
    m_mergeOpen = false;
    m_mergeSource = nullptr;
    if (m_states.isEmpty()) {
        m_baseline = editor->designState();
        m_states = {m_baseline};
        m_current = 0;
    }
    HistoryKeeper::instance().beginStep(nullptr);
}

void DesignHistory::recordSoon() {
    HistoryKeeper::instance().beginStep(nullptr);
}

void DesignHistory::detach(EditorWindow* editor) {
    if (m_editor == editor)
        m_editor = nullptr;
}

bool DesignHistory::record(const QObject* source, quint64 input) {
    if (!m_editor || m_restoring || m_editor->loading() || m_current < 0)
        return false;
    DesignState state = m_editor->designState();
    if (state == m_baseline)
        return false;
    const qint64 t = now();
    const bool last = m_current > 0 && m_current == m_states.size() - 1;
    const bool sameInput = input != 0 && input == m_lastInput;
    const bool typing = source && m_mergeOpen && source == m_mergeSource && t - m_lastChange < MergeGap;
    bool cameToNothing = false;
    if (last && (sameInput || typing)) {
        m_states[m_current] = state;
        // What one event changed may come to nothing once its handler has finished.
        cameToNothing = sameInput && m_states.at(m_current - 1) == state;
        if (cameToNothing) {
            m_states.removeLast();
            --m_current;
        }
    } else {
        m_states.erase(m_states.begin() + m_current + 1, m_states.end()); // what was undone goes
        m_states.append(state);
        ++m_current;
    }
    m_baseline = std::move(state);
    m_mergeSource = source;
    m_mergeOpen = source != nullptr;
    m_lastChange = t;
    m_lastInput = input;
    if (cameToNothing) { // what follows is a step of its own
        m_mergeOpen = false;
        m_lastInput = 0;
    }
    trim();
    return true;
}

void DesignHistory::endMerge(const QObject* box) {
    if (box && box == m_mergeSource)
        m_mergeOpen = false;
}

bool DesignHistory::undo() {
    if (!m_editor)
        return false;
    HistoryKeeper::instance().flush(); // a change still to be recorded is the step undone
    record(m_mergeOpen ? m_mergeSource : nullptr);
    if (!canUndo())
        return false;
    --m_current;
    restore();
    return true;
}

bool DesignHistory::redo() {
    if (!m_editor)
        return false;
    HistoryKeeper::instance().flush();
    if (!canRedo())
        return false;
    ++m_current;
    restore();
    return true;
}

void DesignHistory::restore() {
    m_restoring = true;
    m_editor->restoreDesign(m_states.at(m_current));
    m_baseline = m_editor->designState();
    m_restoring = false;
    m_mergeOpen = false;
    m_mergeSource = nullptr;
    m_lastInput = 0;
}

qint64 DesignHistory::bytes() const {
    qint64 n = 0;
    QSet<qint64> pictures;
    auto picture = [&](const QImage& image) {
        if (!image.isNull() && !pictures.contains(image.cacheKey())) {
            pictures.insert(image.cacheKey());
            n += image.sizeInBytes();
        }
    };
    for (const DesignState& s : m_states) {
        n += qint64(sizeof(DesignState)) + valueBytes(s.values);
        for (const HeldPicture& p : s.pictures) {
            n += qint64(sizeof(HeldPicture)) + p.path.size() * qint64(sizeof(QChar));
            picture(p.image);
        }
        picture(s.builtInPicture);
    }
    return n;
}

void DesignHistory::trim() {
    while (m_states.size() - 1 > MaxSteps && m_current > 0) {
        m_states.removeFirst();
        --m_current;
    }
    while (m_states.size() > 1 && bytes() > m_maxBytes) {
        if (m_current > 0) {
            m_states.removeFirst();
            --m_current;
        } else if (m_states.size() - 1 > m_current) {
            m_states.removeLast();
        } else {
            break;
        }
    }
}

void DesignHistory::setMaxBytes(qint64 bytes) {
    m_maxBytes = bytes;
    trim();
}

void DesignHistory::clear() {
    m_states.clear();
    m_current = -1;
    m_baseline = DesignState(m_kind);
    m_mergeOpen = false;
    m_mergeSource = nullptr;
    m_lastInput = 0;
    if (m_editor) {
        m_baseline = m_editor->designState();
        m_states = {m_baseline};
        m_current = 0;
    }
}

DesignHistory& designHistory(CardKind kind) {
    std::unique_ptr<DesignHistory>& h = histories()[kind];
    if (!h)
        h = std::make_unique<DesignHistory>(kind);
    return *h;
}

void clearDesignHistories() {
    for (auto& [kind, h] : histories())
        h->clear();
}

} // namespace kvr
