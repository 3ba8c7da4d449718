#include "editors/common/faceview.h"

#include "core/faces/drawing.h"
#include "core/faces/facepainter.h"

#include <QPainter>

namespace kvr {

FaceView::FaceView(QWidget* parent, Source source, int side)
    : QWidget(parent), m_source(std::move(source)), m_side(side) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FaceView::invalidate() {
    m_stale = true;
    update();
}

void FaceView::showSide(int side) {
    if (side == m_side)
        return;
    m_side = side;
    update();
}

const Face& FaceView::face() {
    if (m_stale) {
        m_face = m_source();
        m_stale = false;
    }
    return m_face;
}

void FaceView::paintEvent(QPaintEvent*) {
    const Face& shown = face();
    if (m_side < 0 || m_side >= shown.sides.size())
        return;
    QPainter painter(this);
    // By a painter at another scale the face is drawn at that resolution, as the controls are.
    facepainter::paintSide(painter, shown.sides.at(m_side), drawing::scaledPainter(painter));
}

} // namespace kvr
