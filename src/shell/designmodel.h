#pragma once
// The design an editor holds: its kind's values (one per row of its card file, in the form the file holds
// them), changed through setters that say which row changed and from which control, and a signal for each
// change. The editor's preview, its undo history and its recovery copy follow the signal.
//
// A step of the user (a click, a choice made in a dialog, [CLEAR]) can change several rows: the changes made
// between beginStep() and the matching endStep() (or within a Step's life) are one step, announced by
// stepEnded() once the outermost step ends. A change made outside any step is a step of its own.
#include "core/cardfile/cardschema.h"

#include <QObject>

#include <functional>

namespace kvr {

class DesignModel : public QObject {
    Q_OBJECT
public:
    explicit DesignModel(CardKind kind, QObject* parent = nullptr);
    CardKind kind() const { return m_values.kind(); }
    const CardValues& values() const { return m_values; }
    // The row of the kind's schema that holds `key` (its index in values().byRow()); -1 when none.
    int rowOf(QStringView key) const;
    const QString& value(int row) const { return m_values.byRow().at(row); }

    // Sets one row's value, as the card file holds it (formValue); true (and valueChanged) when it changed.
    // `source`: the control the change came from, or nullptr.
    bool setValue(int row, const QString& value, const QObject* source = nullptr);
    // Sets every row; valueChanged for each row that changed.
    void setValues(const CardValues& values);

    // How the design is read from the editor's controls (its bindings): refresh() takes it in, as the end
    // of a step and the end of showing values do.
    void setReader(std::function<CardValues()> read) { m_read = std::move(read); }
    void refresh() {
        if (m_read)
            setValues(m_read());
    }

    // A step of several changes. Steps nest: the outermost one ends the step.
    void beginStep();
    void endStep();
    bool inStep() const { return m_depth > 0; }
    class Step {
    public:
        explicit Step(DesignModel* model) : m_model(model) {
            if (m_model)
                m_model->beginStep();
        }
        ~Step() {
            if (m_model)
                m_model->endStep();
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        DesignModel* m_model;
    };

    // Typing in `box` has ended (its focus left it): what is typed next is a step of its own.
    void endTyping(const QObject* box) { emit typingEnded(box); }

signals:
    // A row's value changed (from `source`, or nullptr when it was not a control's).
    void valueChanged(int row, const QObject* source);
    // The outermost step ended; `changed`: whether a value changed within it.
    void stepEnded(bool changed);
    void typingEnded(const QObject* box);

private:
    CardValues m_values;
    std::function<CardValues()> m_read;
    int m_depth = 0;
    bool m_changedInStep = false;
};

} // namespace kvr
