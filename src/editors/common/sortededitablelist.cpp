#include "editors/common/sortededitablelist.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace kvr {

SortedEditableList::SortedEditableList(QWidget* parent, const QString& name, QRect geometry,
                                       const QStringList& entries, const QFont& font)
    : QObject(parent) {
    m_box = new QComboBox(parent);
    m_box->setObjectName(name);
    m_box->setEditable(true);
    m_box->setFont(font);
    m_box->setGeometry(geometry);
    m_box->setMaxVisibleItems(8);
    m_box->setInsertPolicy(QComboBox::NoInsert);
    m_box->setCompleter(nullptr); // no completion while typing: every keystroke is the user's own
    m_box->setDuplicatesEnabled(true);
    m_box->addItems(entries);
    m_box->setCurrentIndex(-1);
    setText(QString());

    connect(m_box, &QComboBox::editTextChanged, this, &SortedEditableList::changed);
    connect(m_box, &QComboBox::activated, this, [this] {
        if (!m_leaving)
            emit chosen();
    });
    // The box is its line edit's focus proxy: typed keys reach the box first, which hands them to the line
    // edit itself. Both are watched, so that a key sent to either is seen once.
    m_box->installEventFilter(this);
    m_box->lineEdit()->installEventFilter(this);
}

QString SortedEditableList::text() const {
    return m_box->currentText();
}

void SortedEditableList::setText(const QString& text) {
    if (m_box->currentText() != text)
        m_box->setEditText(text);
}

void SortedEditableList::addSorted(const QString& text) {
    int at = 0;
    while (at < m_box->count() && QString::compare(m_box->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    const QString current = m_box->currentText();
    m_box->insertItem(at, text);
    setText(current);
}

bool SortedEditableList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_box && watched != m_box->lineEdit())
        return false;
    if (event->type() == QEvent::FocusOut && !m_leaving) {
        m_leaving = true;
        watched->event(event);
        m_leaving = false;
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            addSorted(text());
            emit enterPressed();
            return true;
        }
    }
    return false;
}

} // namespace kvr
