#pragma once
// The texts on a card face: labels with a transparent background in black, the colour a click or double-click
// lets the user choose for a label, and the line "CREATED  WITH  KVR 1.2" every card face carries.
#include "controls/controls.h"
#include "core/cardfile/cardschema.h"
#include "core/faces/faceparts.h"

#include <QList>
#include <QRectF>
#include <functional>

namespace kvr {

// A label on a face: transparent, black, in `font`, aligned as given (geometry in the face's units).
Label* faceLabel(QWidget* face, const QString& name, const QFont& font, Label::Align align);

// "CREATED  WITH  KVR 1.2" (two blanks between the words) in "Small Fonts" 3.75 pt, &H00C0C0C0, centred
// across `geometry` (the face's units), transparent.
Label* createdWithLine(QWidget* face, const QString& name, const QRectF& geometry);

// A double-click on any of the labels runs PickLabelColor on that label, owned by `owner`; `afterwards`
// runs after the dialog with the label (its colour unchanged when the dialog was cancelled).
void pickColourOnDoubleClick(const QList<Label*>& labels, QWidget* owner,
                             const std::function<void(Label*)>& afterwards = {});
// The same for a single click.
void pickColourOnClick(const QList<Label*>& labels, QWidget* owner,
                       const std::function<void(Label*)>& afterwards = {});

// A colour key of FONTPROPERTIES and the face labels it colours: saved from the first, opened into all.
struct LabelColourKey {
    ColourKey key;
    QList<Label*> labels;
};
using LabelColourKeys = QList<LabelColourKey>;
// Each key's value of the design from the first of its labels.
void storeLabelColours(CardValues& values, const LabelColourKeys& keys);
// Each key read as a colour into its labels; a value that overflows leaves them as they are.
void applyLabelColours(const CardValues& values, const LabelColourKeys& keys);

} // namespace kvr
