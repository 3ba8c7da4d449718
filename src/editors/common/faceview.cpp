/*
 * Paints one side of a face that several views share through a single state block. A change told
 * to one view marks that face stale and schedules a repaint of each view still alive. The first
 * view to need the face runs the source and clears the flag, so the others reuse the result.
 */
#include "editors/common/faceview.h"

#include "core/faces/drawing.h"
#include "core/faces/facepainter.h"

#include <QPainter>

namespace kvr {

FaceView::FaceView(QWidget* parent, Source source, int side)
    : QWidget(parent), m_shared(std::make_shared<Shared>()), m_side(side) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shared->source = std::move(source);
    m_shared->views.append(this);
}

FaceView::FaceView(QWidget* parent, FaceView* shared, int side)
    : QWidget(parent), m_shared(shared->m_shared), m_side(side) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_shared->views.append(this);
}

void FaceView::invalidate() {
    m_shared->stale = true;
    for (FaceView* view : std::as_const(m_shared->views))
        if (view)
            view->update();
}

void FaceView::showSide(int side) {
    if (side == m_side)
        return;
    m_side = side;
    update();
}

const Face& FaceView::face() {
    if (m_shared->stale) {
        m_shared->face = m_shared->source();
        m_shared->stale = false;
    }
    return m_shared->face;
}

void FaceView::paintEvent(QPaintEvent*) {
    const Face& shown = face();
    // A side the face does not have paints nothing, so whatever lies beneath the view shows
    // through.
    if (m_side < 0 || m_side >= shown.sides.size())
        return;
    QPainter painter(this);
    // By a painter at another scale the face is drawn at that resolution, as the controls are.
    facepainter::paintSide(painter, shown.sides.at(m_side), drawing::scaledPainter(painter));
}

} // namespace kvr
