#pragma once
// Pieces both card back editors are made of: the frame picture with its flood-fill seeds, the progress box
// shown while the preview is turned, and the colour swatches.
#include "platform/controls.h"

#include <QWidget>
#include <span>

namespace kvr::cardback {

// The seeds of the frame pieces of bitmap 130: each lies in exactly one piece.
std::span<const QPoint> smallFrameSeeds();

// Recolours every frame piece of `master` (seeded at `seeds`) to `colour`, then draws the frame over `cardArea`
// with the colour of the master's pixel (2,2) transparent.
void recolourFrame(PictureBox& master, std::span<const QPoint> seeds, Colour colour);
void drawFrameOver(PictureBox& cardArea, const PictureBox& master);

// The progress box: a sunken box holding the progress picture, covered by a black cover that slides right.
class ProgressBox {
public:
    ProgressBox(QWidget* window, QPoint at);
    PictureBox* picStatusBack;
    PictureBox* picStatus;
    void start();
    void advance(int done, int total);
    void finish();
};

PictureBox* swatch(QWidget* parent, const char* name, QRect geometry, Colour colour);

}  // namespace kvr::cardback
