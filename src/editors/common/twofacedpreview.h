#pragma once
// The two faces of a card in an editor's preview: the front lies above the back, which shows 12 pixels
// right of and below it; a click on the visible part of either face brings it to the top. "[CREATE]" draws
// the card's face into the export box `picCreate`, whose grey shows as the 1-pixel gap between the faces and
// as the cut-out lines.
#include "controls/controls.h"
#include "core/faces/face.h"
#include "core/platform/drawing/colour.h"
#include "editors/common/faceview.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <array>

namespace kvr {

class TwoFacedPreview : public QObject {
    Q_OBJECT
public:
    struct Layout {
        QWidget* window = nullptr; // the editor: owns the faces, the export box and the bitmap dialog
        QPoint frontAt;            // the front face on the window (pixels); the back lies 12 pixels further
        QSize faceSize;            // one face, pixels
        ScaleMode frontScale = ScaleMode::Twips; // the units of each face's own contents
        ScaleMode backScale = ScaleMode::Pixels;
        QString frontOutlineName = QStringLiteral("Shape1"); // the grey outlines, hidden while copied
        QString backOutlineName = QStringLiteral("Shape2");
        Colour outlineColour = colours::Grey;
        QPoint exportBoxAt; // `picCreate`, beyond the window's visible area
    };

    explicit TwoFacedPreview(const Layout& layout, QObject* parent = nullptr);

    PictureBox* front() const { return m_front; } // `picCardBack`
    PictureBox* back() const { return m_back; }   // `picCardShadow`
    Shape* frontOutline() const { return m_frontOutline; }
    Shape* backOutline() const { return m_backOutline; }
    PictureBox* exportBox() const { return m_export; } // `picCreate`
    QSize faceSize() const { return m_layout.faceSize; }

    void frontToTop();
    void backToTop();
    // A click on a label of the front face brings the front to the top, as a click on the face does.
    void raiseFrontOnClick(const QList<Label*>& labels);

    // The export size rule: one face, or both side by side with one grey column between them; each 1 pixel
    // larger all round with cut-out lines.
    void sizeExportBox(bool withBack, bool cutLines);
    // The faces as views of one face (faceview.h), computed by `source` once after a change for both: each
    // view over its face's controls (which stay the targets of the mouse) and under its outline, named
    // "previewFace(0)" and "previewFace(1)". With no back ("NONE") the back's view draws nothing and the back
    // face's own picture shows. Returns the views, the front's first.
    std::array<FaceView*, 2> showFaces(FaceView::Source source);
    // A value of the face changed: both views show it when next painted.
    void faceChanged();
    // The face the views show (computed now when a value changed since).
    Face face() const;

    // "[CREATE]" from the card's face: the face painter's bitmap of `face` into the export box, the front
    // brought to the top as after every export, then the export dialog. True when a file was written.
    bool create(const Face& face);

private:
    Layout m_layout;
    PictureBox* m_back = nullptr;
    PictureBox* m_front = nullptr;
    Shape* m_frontOutline = nullptr;
    Shape* m_backOutline = nullptr;
    PictureBox* m_export = nullptr;
    std::array<FaceView*, 2> m_views{};
};

} // namespace kvr
