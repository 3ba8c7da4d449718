#pragma once
// An editable drop-down list kept in sorted order, into which the user types or chooses a text (the
// adventure card's `cboType` and `cboNumber`, the character card's `cboAlignment` and `cboStart`). Enter
// adds the typed text to the list in its sorted place, also when the list holds it already.
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

class QComboBox;
class QFont;

namespace kvr {

class SortedEditableList : public QObject {
    Q_OBJECT
public:
    SortedEditableList(QWidget* parent, const QString& name, QRect geometry, const QStringList& entries,
                       const QFont& font);

    QComboBox* box() const { return m_box; }
    QString text() const;
    // Puts a text into the box; the text it already holds is no change (no change signal).
    void setText(const QString& text);
    // Adds a text in its sorted place (letter case not counted, as desktop lists sort); a text already in the
    // list goes after its equals. The box keeps its text.
    void addSorted(const QString& text);

signals:
    // Every change of the text: typed, put in by the program, or chosen from the list.
    void changed();
    // A choice from the list. Leaving the box makes the list pick the entry matching the typed text; that is
    // no choice of the user's and is not reported.
    void chosen();
    // Enter (character 13) was pressed in the box: the text has been added; once per key press.
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* m_box = nullptr;
    bool m_leaving = false; // the box is losing the focus
};

} // namespace kvr
