/*
 * Supplies the shared drawing steps and small widgets of the card back editors. The frame is
 * recoloured on a master picture by flood fills from seed points, then laid over the card area
 * with one colour left transparent. The progress box is shown by start(), moved by advance() and
 * put away by finish(), in that order.
 */
#include "editors/cardback/cardbackparts.h"

#include "core/platform/pixelops.h"
#include "core/platform/resources.h"

#include <array>

namespace kvr::cardback {

std::span<const QPoint> smallFrameSeeds() {
    // Four points down each side (x = 6 and x = 228) and five along the top and bottom (y = 6 and
    // y = 126). The array is static, so the returned span stays valid.
    static const std::array<QPoint, 18> seeds{
        QPoint(6, 30),    QPoint(6, 60),    QPoint(6, 90),    QPoint(6, 120),   QPoint(228, 30),  QPoint(228, 60),
        QPoint(228, 90),  QPoint(228, 120), QPoint(60, 6),    QPoint(90, 6),    QPoint(120, 6),   QPoint(150, 6),
        QPoint(180, 6),   QPoint(60, 126),  QPoint(90, 126),  QPoint(120, 126), QPoint(150, 126), QPoint(180, 126)};
    return seeds;
}

void recolourFrame(PictureBox& master, std::span<const QPoint> seeds, Colour colour) {
    QImage& surface = master.surface();
    const QRgb fill = toRgb(colour);
    for (const QPoint& seed : seeds) {
        if (!surface.rect().contains(seed))
            continue;
        // The colour at the seed is read afresh for each fill, so a frame that was recoloured
        // before can be recoloured again. Seeds outside the picture are skipped above.
        pixelops::floodFillSurface(surface, seed, surface.pixel(seed), fill);
    }
    master.refresh();
}

void drawFrameOver(PictureBox& cardArea, const PictureBox& master) {
    const QImage& frame = master.surface();
    // The key colour is read from pixel (2,2), so a picture that does not reach it is not drawn.
    if (frame.isNull() || !frame.rect().contains(2, 2))
        return;
    pixelops::transparentBlit(cardArea.surface(), QPoint(0, 0), frame, frame.pixel(2, 2));
    cardArea.refresh();
}

ProgressBox::ProgressBox(QWidget* window, QPoint at) {
    picStatusBack = new PictureBox(window);
    picStatusBack->setObjectName("picStatusBack");
    picStatusBack->setBorder(PictureBox::Border::Sunken);
    picStatusBack->setBackColor(colours::Black);
    picStatusBack->setGeometry(at.x(), at.y(), 228, 36);
    picStatusBack->setPicture(resources::art("progress"));
    // The cover is a child of the box, so showing, hiding or raising the box takes the cover with
    // it.
    picStatus = new PictureBox(picStatusBack);
    picStatus->setObjectName("picStatus");
    picStatus->setBackColor(colours::Black);
    picStatus->setBorder(PictureBox::Border::Flat);
    picStatus->setGeometry(0, 0, 225, 33);
    picStatusBack->hide();
}

void ProgressBox::start() {
    picStatus->move(0, 0);
    picStatusBack->show();
    picStatusBack->raise();
    // Painted at once, as the work that follows may keep the event loop from running.
    picStatusBack->repaint();
}

void ProgressBox::advance(int done, int total) {
    // The place is worked out from done, not added up. With a width of 225 and a total of 150 the
    // step is 1.5: 16 done gives 24, and 150 gives 225, where the cover has left the picture. The
    // total must not be 0.
    const double step = picStatus->width() / double(total);
    picStatus->move(step * done, 0);
    if (done % 16 == 0 || done == total)
        picStatusBack->repaint();
}

void ProgressBox::finish() {
    picStatusBack->hide();
    picStatus->move(0, 0);
}

PictureBox* swatch(QWidget* parent, const char* name, QRect geometry, Colour colour) {
    auto* p = new PictureBox(parent);
    p->setObjectName(name);
    p->setBorder(PictureBox::Border::Flat);
    p->setBackColor(colour);
    p->setGeometry(geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return p;
}

}  // namespace kvr::cardback
