/*
 * Builds a card's two overlapping faces and the box its export is drawn into, and lays a view of
 * one shared face over each. A changed value goes through faceChanged() to the shared state, and
 * both views repaint from the same result. Which face is on top is purely the stacking order of
 * sibling widgets, so a click just raises one.
 */
#include "editors/common/twofacedpreview.h"

#include "core/cardfile/cardexport.h"
#include "core/faces/facepainter.h"
#include "shell/saveexportimage.h"

#include <QCoreApplication>

namespace kvr {

namespace {

constexpr int BackOffset = 12;

PictureBox* makeFace(QWidget* window, const char* name, QPoint at, QSize size, ScaleMode scale) {
    auto* face = new PictureBox(window);
    face->setObjectName(QLatin1String(name));
    face->setBackColor(colours::White);
    face->setGeometry(at.x(), at.y(), size.width(), size.height());
    face->setScaleMode(scale);
    return face;
}

Shape* makeOutline(PictureBox* face, const QString& name, QSize size, Colour colour) {
    auto* outline = new Shape(face);
    outline->setObjectName(name);
    outline->setBorderColor(colour);
    // The outline is measured in its face's own units: at 15 twips to the pixel, a face of 150 by
    // 254 pixels needs 2250 by 3810.
    const double units = face->scaleMode() == ScaleMode::Twips ? TwipsPerPixel : 1.0;
    outline->setGeometry(0, 0, size.width() * units, size.height() * units);
    return outline;
}

} // namespace

TwoFacedPreview::TwoFacedPreview(const Layout& layout, QObject* parent) : QObject(parent), m_layout(layout) {
    const QSize size = layout.faceSize;
    // The back first, so that the front lies above it.
    m_back = makeFace(layout.window, "picCardShadow", layout.frontAt + QPoint(BackOffset, BackOffset), size,
                      layout.backScale);
    m_backOutline = makeOutline(m_back, layout.backOutlineName, size, layout.outlineColour);
    connect(m_back, &PictureBox::clicked, this, &TwoFacedPreview::backToTop);

    m_front = makeFace(layout.window, "picCardBack", layout.frontAt, size, layout.frontScale);
    m_frontOutline = makeOutline(m_front, layout.frontOutlineName, size, layout.outlineColour);
    connect(m_front, &PictureBox::clicked, this, &TwoFacedPreview::frontToTop);

    m_export = new PictureBox(layout.window);
    m_export->setObjectName(QStringLiteral("picCreate"));
    m_export->setBackColor(colours::Grey);
    m_export->setAutoRedraw(true);
    m_export->setGeometry(layout.exportBoxAt.x(), layout.exportBoxAt.y(), size.width(), size.height());
}

void TwoFacedPreview::frontToTop() {
    m_front->raise();
}

void TwoFacedPreview::backToTop() {
    m_back->raise();
}

void TwoFacedPreview::raiseFrontOnClick(const QList<Label*>& labels) {
    for (Label* l : labels)
        connect(l, &Label::clicked, this, &TwoFacedPreview::frontToTop);
}

void TwoFacedPreview::sizeExportBox(bool withBack, bool cutLines) {
    const QSize size = cardexport::exportSize(m_layout.faceSize, withBack, cutLines);
    m_export->resize(size.width(), size.height());
}

std::array<FaceView*, 2> TwoFacedPreview::showFaces(FaceView::Source source) {
    const std::array<PictureBox*, 2> faces = {m_front, m_back};
    const std::array<Shape*, 2> outlines = {m_frontOutline, m_backOutline};
    // The front's view has to come first: it takes over the source, and the back's view is made
    // from it. Each outline is raised after its view, or the view would cover it.
    for (int i : {0, 1}) {
        m_views[i] =
            i == 0 ? new FaceView(faces[i], std::move(source), i) : new FaceView(faces[i], m_views[0], i);
        m_views[i]->setObjectName(QStringLiteral("previewFace(%1)").arg(i));
        m_views[i]->setGeometry(0, 0, m_layout.faceSize.width(), m_layout.faceSize.height());
        m_views[i]->raise();
        outlines[i]->raise();
    }
    return m_views;
}

void TwoFacedPreview::faceChanged() {
    // Before showFaces() there are no views, so a change is ignored and face() returns an empty
    // face.
    if (m_views[0])
        m_views[0]->invalidate(); // both views show it
}

Face TwoFacedPreview::face() const {
    return m_views[0] ? m_views[0]->face() : Face();
}

bool TwoFacedPreview::create(const Face& face) {
    m_export->cls();
    // The box receives the painted bitmap for display, while the save step below is given the face
    // itself and not the box's contents.
    m_export->surface() = facepainter::faceBitmap(face);
    m_export->refresh();
    frontToTop();
    return cardexport::SaveExportImage(m_layout.window, face);
}

} // namespace kvr
