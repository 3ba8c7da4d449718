#pragma once
// An editor's preview as a view of its card's face (core/faces): one side of the face of the editor's current
// values, painted by the face painter at the card's own pixels, so that what the preview shows and what
// "[CREATE]" writes are one drawing. The editor says when a value changed; the face is computed again once,
// before the view next paints, however many values changed meanwhile (never once per paint, never while the
// view is not shown). The two faces of a card are two views of one face, computed once for both and for
// "[CREATE]".
//
// The view lets every mouse event and drop through to the controls beneath it: the preview's controls stay
// where they are, under the view, as the targets the user double-clicks, drags or clicks, with their names,
// states, cursors and signals as before; only their drawing is covered by the face's.
#include "core/faces/face.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kvr {

class FaceView : public QWidget {
    Q_OBJECT
public:
    using Source = std::function<Face()>;
    // A view on `parent` computing its face with `source`; it shows side `side` of it.
    FaceView(QWidget* parent, Source source, int side = 0);
    // A view on `parent` of the face `shared` shows, showing side `side` of it: the face is computed once for
    // both, and a change told to either shows in both.
    FaceView(QWidget* parent, FaceView* shared, int side);

    // A value changed: the face is computed again before the view next paints.
    void invalidate();
    // The side of the face shown.
    void showSide(int side);
    int side() const { return m_side; }
    // The face as it stands (computed now when a value changed since).
    const Face& face();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Shared {
        Source source;
        Face face;
        bool stale = true;
        QList<QPointer<FaceView>> views;
    };
    std::shared_ptr<Shared> m_shared;
    int m_side = 0;
};

} // namespace kvr
