#include "shell/controlplaces.h"

#include "controls/controls.h"

namespace kvr {

namespace {
// Hidden in its container, whether or not the window is shown yet.
bool hiddenIn(const QWidget* w) {
    return w->parentWidget() && !w->isVisibleTo(w->parentWidget());
}
} // namespace

void ControlPlaces::remember(QWidget* window) {
    m_places.clear();
    // Found depth first, a container before its children.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        auto* control = dynamic_cast<Control*>(w);
        if (!control)
            continue;
        const auto* label = qobject_cast<const Label*>(w);
        m_places.append({w, control, control->left(), control->top(), control->width(), control->height(),
                         hiddenIn(w), label ? label->caption() : QString()});
    }
}

void ControlPlaces::restore() const {
    for (const Place& p : m_places) {
        if (!p.widget)
            continue;
        if (auto* label = qobject_cast<Label*>(p.widget.data()))
            label->setCaption(p.caption);
        p.control->setGeometry(p.left, p.top, p.width, p.height);
        if (hiddenIn(p.widget) != p.hidden)
            p.widget->setVisible(!p.hidden);
    }
}

} // namespace kvr
