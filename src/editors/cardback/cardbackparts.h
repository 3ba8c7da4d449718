#pragma once
// Pieces both card back editors are made of: the frame picture with its flood-fill seeds, the progress box
// shown while the preview is turned, and the helpers that build the property panel.
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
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

QLabel* rowLabel(QWidget* parent, const QString& text, int x, int y);
QPushButton* button(QWidget* parent, const char* name, const QString& text, QRect geometry);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text, QRect geometry);
PictureBox* swatch(QWidget* parent, const char* name, QRect geometry, Colour colour);
QGroupBox* frame(QWidget* parent, const QString& caption, QRect geometry);

}  // namespace kvr::cardback
