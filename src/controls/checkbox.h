#pragma once
// A check box of a window's panel. On a dark desktop the desktop's style may draw an unchecked box as a
// square barely darker than the panel, with no edge to be seen: there the box gets an edge in the desktop's
// text colour, so that it stands out from the panel as its caption does. On a light desktop it is drawn as
// the style draws it.
#include <QCheckBox>

namespace kvr {

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kvr
