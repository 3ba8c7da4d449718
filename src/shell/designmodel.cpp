/*
 * Keeps an editor's values and signals each real change: every row is written through setValue(),
 * and a depth counter gathers the changes of nested steps under one closing stepEnded().
 */
#include "shell/designmodel.h"

namespace kvr {

DesignModel::DesignModel(CardKind kind, QObject* parent) : QObject(parent), m_values(freshCardValues(kind)) {}

int DesignModel::rowOf(QStringView key) const {
    const CardRow* row = schemaRow(kind(), key);
    return row ? int(row - cardSchema(kind()).constData()) : -1;
}

bool DesignModel::setValue(int row, const QString& value, const QObject* source) {
    const CardRow& r = cardSchema(kind()).at(row);
    const QString held = formValue(r, value);
    if (m_values.byRow().at(row) == held)
        return false;
    m_values.setValue(r, held);
    if (m_depth > 0)
        m_changedInStep = true;
    emit valueChanged(row, source);
    return true;
}

void DesignModel::setValues(const CardValues& values) {
    const QList<QString>& rows = values.byRow();
    for (int i = 0; i < rows.size(); ++i)
        setValue(i, rows.at(i));
}

void DesignModel::beginStep() {
    if (m_depth++ == 0)
        m_changedInStep = false;
}

void DesignModel::endStep() {
    // An inner end only lowers the depth, and an unmatched one leaves it at 0; neither signals.
    if (m_depth == 0 || m_depth > 1) {
        m_depth = qMax(0, m_depth - 1);
        return;
    }
    // Must run before the depth drops to 0, so that what it finds counts as part of this step and
    // not as changes outside it.
    refresh(); // what the step changed in controls that say nothing of their changes
    m_depth = 0;
    const bool changed = m_changedInStep;
    m_changedInStep = false;
    emit stepEnded(changed);
}

} // namespace kvr
