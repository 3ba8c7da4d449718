#include "controls/checkbox.h"

#include "controls/controls.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace kvr {

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {}

void CheckBox::paintEvent(QPaintEvent* event) {
    QCheckBox::paintEvent(event);
    if (!desktopIsDark())
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's own edge in the highlight colour, for the keyboard's focus, stays.
    if (option.state.testFlag(QStyle::State_HasFocus) &&
        option.state.testFlag(QStyle::State_KeyboardFocusChange))
        return;
    // A box wider than the check box is closed at the check box's edge.
    const QRect box =
        style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this).intersected(rect());
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box.adjusted(0, 0, -1, -1));
}

} // namespace kvr
