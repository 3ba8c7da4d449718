#pragma once
// The places of a window's controls as the window was made (left, top, width and height in their
// containers' units, whether each was hidden, and a label's caption, which may differ from what the
// window's own rules later make of it), to put them all back there at once.
#include <QList>
#include <QPointer>
#include <QWidget>

namespace kvr {

class Control;

class ControlPlaces {
public:
    // Every control in the window, containers before what they contain.
    void remember(QWidget* window);
    bool isEmpty() const { return m_places.isEmpty(); }
    void restore() const;

private:
    struct Place {
        QPointer<QWidget> widget;
        Control* control = nullptr;
        double left = 0, top = 0, width = 0, height = 0;
        bool hidden = false;
        QString caption; // of a label
    };
    QList<Place> m_places;
};

} // namespace kvr
