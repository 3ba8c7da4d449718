#pragma once
// Undo and redo of an editor's design. Each kind keeps one history for the life of the program, handed to
// every editor of the kind that is made, so that a closed design comes back: closing the editor is a step
// from its design to the defaults a new editor shows.
//
// Each kind's steps are a QUndoStack: a command per step holds the design before and after it (values,
// pictures as read, what the layout keeps; a picture is shared, never copied), consecutive typing in one box
// merges into one command, and the oldest commands go first when the steps or the memory they hold run over.
//
// An editor keeps its design in a design model (DesignModel), which says its steps: a change of the model
// outside a step of several changes is recorded once the events pending have run (one handler's changes are
// one step; while a dialog is up or a mouse button held it waits), a step of several changes (a click, a
// choice made through a dialog, [CLEAR], a bonus card taken) when it ends. Typing in one box merges into one
// step until the focus leaves the box or a second passes without a keystroke; a drag of the picture or of
// the resize bar is one step when the button is released. While the editor applies a card file, nothing is
// recorded.
//
// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo, in an editor's window wherever its focus is (a text box's own
// undo gives way to the design's); not while a dialog or a pop-up is open.
#include "core/cardfile/cardkind.h"
#include "shell/designstate.h"
#include "shell/historyeditor.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUndoStack>

#include <utility>

namespace kvr {

class DesignHistory {
public:
    // At most this many steps are kept, and the states kept hold at most this much memory (the pictures
    // counted once however many states show them); the oldest steps go first.
    static constexpr int MaxSteps = 200;
    static constexpr qint64 MaxBytes = qint64(256) << 20;

    explicit DesignHistory(CardKind kind);
    ~DesignHistory();
    DesignHistory(const DesignHistory&) = delete;
    DesignHistory& operator=(const DesignHistory&) = delete;

    // The editor of the kind now open records here. The first editor's defaults start the history; the
    // design of a later one is a step once the event that made it has been handled.
    void attach(HistoryEditor* editor);
    HistoryEditor* editor() const { return m_editorObject ? m_editor : nullptr; }
    // The editor is going: it records no more.
    void detach(HistoryEditor* editor);

    // Compares the design with the last one recorded and records a step when it differs; true when it
    // did. `source`: the text box typed into (the step merges with the last one typed there), or nullptr.
    bool record(const QObject* source = nullptr);
    // Typing in `box` no longer merges into the last step.
    void endMerge(const QObject* box);

    bool undo();
    bool redo();
    bool canUndo() const { return m_stack.canUndo(); }
    bool canRedo() const { return m_stack.canRedo(); }
    // The steps that can be undone and redone, and the memory the states kept hold.
    qsizetype steps() const { return m_stack.count(); }
    qint64 bytes() const;
    // The memory the states kept may hold (MaxBytes unless set otherwise, as a test sets a smaller one);
    // the oldest steps go at once when they hold more.
    qint64 maxBytes() const { return m_maxBytes; }
    void setMaxBytes(qint64 bytes);
    // A check once the events pending have run (after the editor has applied a card file).
    void recordSoon();
    // Everything forgotten (a new program's history).
    void clear();

    // Records what is still pending (before an undo, or when the editor goes away).
    void flush();

private:
    class Step;
    friend class Step;
    void show(const DesignState& state);
    void modelChanged(const QObject* source);
    // A change to be recorded once the events pending have run (retried while a dialog is up, a button is
    // held or a card is applied); forgotten; recorded now.
    void schedulePending(int delay = 0);
    void cancelPending();
    void recordPending();
    void trim();
    // The stack made again of `steps` (before, after), `index` of them done.
    void rebuild(const QList<std::pair<DesignState, DesignState>>& steps, int index);
    QList<std::pair<DesignState, DesignState>> stepStates() const;

    CardKind m_kind;
    qint64 m_maxBytes = MaxBytes;
    HistoryEditor* m_editor = nullptr;
    QPointer<QObject> m_editorObject; // the editor as an object, null once it is destroyed
    QList<QMetaObject::Connection> m_modelConnections;
    QUndoStack m_stack;
    bool m_started = false;
    DesignState m_baseline; // the design as last recorded or given back
    const QObject* m_mergeSource = nullptr;
    bool m_mergeOpen = false;
    qint64 m_lastChange = 0;
    bool m_merging = false; // the step being pushed goes on the last one
    bool m_cameToNothing = false;
    bool m_silent = false; // the stack is made again: its commands show nothing
    bool m_restoring = false;
    // A change of the editor's design model still to be recorded, and the box it was typed in.
    bool m_pending = false;
    quint64 m_pendingRun = 0; // which scheduling runs (an older one finds a newer one and stops)
    const QObject* m_pendingSource = nullptr;
};

// The history of a kind's editors.
DesignHistory& designHistory(CardKind kind);
// Every kind's history forgotten.
void clearDesignHistories();

} // namespace kvr
