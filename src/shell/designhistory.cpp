/*
 * Records an editor's design by comparing snapshots: a change of the model schedules a check on
 * the event loop, and record() reads the whole design, compares it with m_baseline and pushes a
 * Step when they differ. Undo and redo run through Step into show(), which gives a state back and
 * takes what the editor then holds as the new baseline, so that giving back is not recorded in
 * turn. The pending fields belong to the scheduled check, the merge fields decide whether typing
 * extends the last step. After a push, trim() brings the memory back under its limit by refilling
 * the stack.
 */
#include "shell/designhistory.h"

#include "shell/designmodel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScopedValueRollback>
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

// Each history sits behind its own pointer, so the references designHistory() gives out stay valid
// when another kind is added.
std::map<CardKind, std::unique_ptr<DesignHistory>>& histories() {
    static std::map<CardKind, std::unique_ptr<DesignHistory>> all;
    return all;
}

bool dialogOpen() {
    return QApplication::activeModalWidget() || QApplication::activePopupWidget();
}

qint64 valueBytes(const CardValues& values) {
    qint64 n = 0;
    for (const QString& v : values.byRow())
        n += v.size() * qint64(sizeof(QChar));
    return n;
}

} // namespace

// One step: the design before it and after it. The first redo is the change made by the user, already
// shown.
class DesignHistory::Step : public QUndoCommand {
public:
    Step(DesignHistory* history, DesignState before, DesignState after)
        : m_history(history), before(std::move(before)), after(std::move(after)) {
        // Taken now because QUndoStack asks mergeWith() during the push, while record() still has
        // m_merging set.
        m_mergesWithLast = history->m_merging;
    }
    void undo() override {
        if (!m_history->m_silent)
            m_history->show(before);
    }
    void redo() override {
        // push() calls redo() at once, and that call only sets m_done. A silent push in rebuild()
        // sets it too, so a later redo of a rebuilt step does show its design.
        if (m_done && !m_history->m_silent)
            m_history->show(after);
        m_done = true;
    }
    // QUndoStack offers a merge only between commands of equal id other than -1; with one id for
    // all steps, the flag in mergeWith() decides.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const Step*>(other);
        if (!next->m_mergesWithLast)
            return false;
        // `before` stays the older one: "a" to "ab" followed by "ab" to "abc" becomes "a" to
        // "abc".
        after = next->after;
        // What one event changed may come to nothing once its handler has finished.
        if (after == before) {
            // The stack deletes an obsolete command after the merge, so record() learns of it
            // through the history's flag.
            setObsolete(true);
            m_history->m_cameToNothing = true;
        }
        return true;
    }

    DesignHistory* m_history;
    DesignState before;
    DesignState after;
    bool m_mergesWithLast = false;
    bool m_done = false;
};

DesignHistory::DesignHistory(CardKind kind) : m_kind(kind), m_baseline(kind) {
    // QUndoStack accepts a limit only while it is empty.
    m_stack.setUndoLimit(MaxSteps);
}

DesignHistory::~DesignHistory() = default;

void DesignHistory::attach(HistoryEditor* recorded) {
    for (const QMetaObject::Connection& c : std::as_const(m_modelConnections))
        QObject::disconnect(c);
    m_modelConnections.clear();
    m_editor = recorded;
    m_editorObject = recorded->historyObject();
    recorded->setHistory(this);
    m_mergeOpen = false;
    m_mergeSource = nullptr;
    // Only the first editor sets the baseline. For a later one it is still the previous editor's
    // last design, which makes the check below record the step between the two.
    if (!m_started) {
        m_baseline = recorded->designState();
        m_started = true;
    }
    if (DesignModel* model = recorded->model()) {
        // m_stack is the context object because the history is no QObject: the connections end
        // with it.
        m_modelConnections << QObject::connect(model, &DesignModel::valueChanged, &m_stack,
                                               [this](int, const QObject* source) { modelChanged(source); })
                           << QObject::connect(model, &DesignModel::stepEnded, &m_stack,
                                               [this](bool) {
                                                   // The record made here covers all changes up to now,
                                                   // so a check still waiting is dropped. Without a
                                                   // source the step merges with nothing.
                                                   cancelPending();
                                                   record();
                                               })
                           << QObject::connect(model, &DesignModel::typingEnded, &m_stack,
                                               [this](const QObject* box) { endMerge(box); });
    }
    recordSoon();
}

void DesignHistory::recordSoon() {
    if (editor())
        schedulePending();
}

void DesignHistory::detach(HistoryEditor* recorded) {
    // An editor destroyed after a newer one was attached must not cut the newer one off.
    if (m_editor == recorded) {
        m_editor = nullptr;
        m_editorObject = nullptr;
        cancelPending();
    }
}

void DesignHistory::modelChanged(const QObject* source) {
    if (!editor() || m_restoring || m_editor->loading() || (m_editor->model() && m_editor->model()->inStep()))
        return;
    // The first control named is kept, so a row that a handler changes in answer to typing does
    // not hide the box typed in.
    if (!m_pendingSource)
        m_pendingSource = source;
    if (!m_pending)
        schedulePending();
}

void DesignHistory::schedulePending(int delay) {
    m_pending = true;
    // A timer already started is not stopped but outnumbered: if run 4 is waiting when run 5 is
    // scheduled, run 4 finds 5 here and does nothing.
    const quint64 run = ++m_pendingRun;
    auto runs = [this, run] {
        if (m_pending && run == m_pendingRun)
            recordPending();
    };
    if (delay == 0)
        QMetaObject::invokeMethod(&m_stack, runs, Qt::QueuedConnection);
    else
        QTimer::singleShot(delay, &m_stack, runs);
}

void DesignHistory::cancelPending() {
    m_pending = false;
    m_pendingSource = nullptr;
}

void DesignHistory::recordPending() {
    if (!editor())
        return cancelPending();
    // The retry keeps m_pendingSource, so typing can still merge after the wait.
    if (dialogOpen() || QGuiApplication::mouseButtons() != Qt::NoButton || m_editor->loading())
        return schedulePending(RetryDelay);
    const QObject* source = m_pendingSource;
    cancelPending();
    record(source);
}

void DesignHistory::flush() {
    if (editor() && m_pending) {
        const QObject* source = m_pendingSource;
        cancelPending();
        record(source);
    }
}

bool DesignHistory::record(const QObject* source) {
    if (!editor() || m_restoring || m_editor->loading() || !m_started)
        return false;
    DesignState state = m_editor->designState();
    if (state == m_baseline)
        return false;
    const qint64 t = now();
    // The gap is measured from the last recorded change, not from the start of the step: changes
    // at 0, 900 and 1800 ms make one step, while a gap of exactly 1000 ms begins another.
    const bool typing = source && m_mergeOpen && source == m_mergeSource && t - m_lastChange < MergeGap;
    m_merging = !m_stack.canRedo() && typing;
    m_cameToNothing = false;
    // The stack owns the Step and calls its redo() and mergeWith() before push() returns, so
    // m_merging is set before this line and m_cameToNothing read after it.
    m_stack.push(new Step(this, m_baseline, state));
    m_merging = false;
    m_baseline = std::move(state);
    m_mergeSource = source;
    m_mergeOpen = source != nullptr;
    m_lastChange = t;
    // The merged step is gone from the stack; left open, the next keystroke would merge into
    // whatever step lay before it.
    if (m_cameToNothing) // what follows is a step of its own
        m_mergeOpen = false;
    trim();
    m_editor->stepRecorded();
    return true;
}

void DesignHistory::endMerge(const QObject* box) {
    if (box && box == m_mergeSource)
        m_mergeOpen = false;
}

bool DesignHistory::undo() {
    if (!editor())
        return false;
    flush(); // a change still to be recorded is the step undone
    if (!canUndo())
        return false;
    m_stack.undo();
    return true;
}

bool DesignHistory::redo() {
    if (!editor())
        return false;
    // If this records a change, the push discards the undone steps and nothing is left to redo.
    flush();
    if (!canRedo())
        return false;
    m_stack.redo();
    return true;
}

void DesignHistory::show(const DesignState& state) {
    if (!editor())
        return;
    m_restoring = true;
    m_editor->restoreDesign(state);
    // Read back from the editor rather than copied from `state`: if its controls hold the design
    // slightly differently, the next record() would otherwise see a change nobody made.
    m_baseline = m_editor->designState();
    m_restoring = false;
    m_mergeOpen = false;
    m_mergeSource = nullptr;
    cancelPending(); // what giving it back changed is no step
}

QList<std::pair<DesignState, DesignState>> DesignHistory::stepStates() const {
    QList<std::pair<DesignState, DesignState>> steps;
    for (int i = 0; i < m_stack.count(); ++i) {
        const auto* step = static_cast<const Step*>(m_stack.command(i));
        steps.append({step->before, step->after});
    }
    return steps;
}

namespace {

// The memory the designs the steps go between hold (the first one's before, then each one's after; `none`
// when there are no steps), each picture counted once. `count` and `step` give the steps' designs.
template <typename StepAt> qint64 heldBytes(qsizetype count, const StepAt& step, const DesignState& none) {
    qint64 n = 0;
    // Copies of one QImage share a cache key, so a 4 MB picture shown in ten states adds 4 MB, not
    // 40.
    QSet<qint64> pictures;
    auto picture = [&](const QImage& image) {
        if (!image.isNull() && !pictures.contains(image.cacheKey())) {
            pictures.insert(image.cacheKey());
            n += image.sizeInBytes();
        }
    };
    auto state = [&](const DesignState& s) {
        n += qint64(sizeof(DesignState)) + valueBytes(s.values);
        for (const HeldPicture& p : s.pictures) {
            n += qint64(sizeof(HeldPicture)) + p.path.size() * qint64(sizeof(QChar));
            picture(p.image);
        }
        picture(s.builtInPicture);
    };
    // Neighbouring steps share a design, so three steps A-B-C-D count four designs, not six.
    state(count == 0 ? none : step(0).first);
    for (qsizetype i = 0; i < count; ++i)
        state(step(i).second);
    return n;
}

} // namespace

qint64 DesignHistory::bytes() const {
    return heldBytes(
        m_stack.count(),
        [this](qsizetype i) {
            const auto* step = static_cast<const Step*>(m_stack.command(int(i)));
            return std::pair<const DesignState&, const DesignState&>(step->before, step->after);
        },
        m_baseline);
}

void DesignHistory::rebuild(const QList<std::pair<DesignState, DesignState>>& steps, int index) {
    // push() and setIndex() call redo() and undo() on the commands; unless silenced, they would
    // drive the editor through old designs.
    const QScopedValueRollback silent(m_silent, true);
    m_stack.clear();
    for (const auto& [before, after] : steps)
        m_stack.push(new Step(this, before, after)); // m_merging is false: none merges
    m_stack.setIndex(index);
}

void DesignHistory::trim() {
    // The step limit is the stack's own; the memory's is kept here, the oldest steps going first, then
    // those undone.
    if (bytes() <= m_maxBytes)
        return;
    QList<std::pair<DesignState, DesignState>> steps = stepStates();
    int index = m_stack.index();
    // Measured afresh after each removal, because a shared picture frees its memory only when the
    // last state showing it goes.
    const auto held = [&] {
        return heldBytes(
            steps.size(),
            [&](qsizetype i) {
                return std::pair<const DesignState&, const DesignState&>(steps.at(i).first,
                                                                         steps.at(i).second);
            },
            m_baseline);
    };
    while (!steps.isEmpty() && held() > m_maxBytes) {
        // With five steps of which three are done, the three go from the front first, then the two
        // undone ones from the back, so what remains still joins on to the design shown. If one
        // design alone exceeds the limit, no step is left.
        if (index > 0) {
            steps.removeFirst();
            --index;
        } else if (steps.size() > index) {
            steps.removeLast();
        } else {
            break;
        }
    }
    rebuild(steps, index);
}

void DesignHistory::setMaxBytes(qint64 bytes) {
    m_maxBytes = bytes;
    trim();
}

void DesignHistory::clear() {
    {
        const QScopedValueRollback silent(m_silent, true);
        m_stack.clear();
    }
    // With no editor open this stays false, and the next attach() sets the baseline.
    m_started = false;
    m_baseline = DesignState(m_kind);
    m_mergeOpen = false;
    m_mergeSource = nullptr;
    cancelPending();
    if (editor()) {
        m_baseline = m_editor->designState();
        m_started = true;
    }
}
DesignHistory& designHistory(CardKind kind) {
    std::unique_ptr<DesignHistory>& h = histories()[kind];
    if (!h)
        h = std::make_unique<DesignHistory>(kind);
    return *h;
}

void clearDesignHistories() {
    // Emptied in place, not erased, since open editors hold pointers to these histories.
    for (auto& [kind, h] : histories())
        h->clear();
}

} // namespace kvr
