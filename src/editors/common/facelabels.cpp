/*
 * Makes the labels of a card face, lets the user recolour them with the mouse, and carries their
 * colours to and from card values. The labels themselves hold the colours: a key is stored from
 * its first label and applied to all of them. The picker gets just the label that was hit, so
 * `afterwards` is the place to bring a key's other labels into line.
 */
#include "editors/common/facelabels.h"

#include "core/cardfile/cardkind.h"
#include "core/platform/drawing/fonts.h"
#include "shell/shareddialogs.h"

namespace kvr {

Label* faceLabel(QWidget* face, const QString& name, const QFont& font, Label::Align align) {
    auto* l = new Label(face);
    l->setObjectName(name);
    l->setLabelFont(font);
    l->setTransparent(true);
    l->setAlignment(align);
    l->setForeColor(colours::Black);
    return l;
}

Label* createdWithLine(QWidget* face, const QString& name, const QRectF& geometry) {
    Label* l = faceLabel(face, name, makeFont(QStringLiteral("Small Fonts"), 3.75), Label::Align::Center);
    l->setForeColor(colours::LightGrey);
    l->setGeometry(geometry.x(), geometry.y(), geometry.width(), geometry.height());
    l->setCaption(CreatedWithText);
    return l;
}

namespace {
// Taking the signal as a parameter lets click and double-click share one body. `owner` is the
// connection's context, so the handler goes when it is deleted.
template <typename Signal>
void pickColourOn(const QList<Label*>& labels, QWidget* owner, Signal signal,
                  const std::function<void(Label*)>& afterwards) {
    for (Label* l : labels)
        QObject::connect(l, signal, owner, [l, owner, afterwards] {
            PickLabelColor(*l, owner);
            if (afterwards)
                afterwards(l);
        });
}
} // namespace

void pickColourOnDoubleClick(const QList<Label*>& labels, QWidget* owner,
                             const std::function<void(Label*)>& afterwards) {
    pickColourOn(labels, owner, &Label::doubleClicked, afterwards);
}

void pickColourOnClick(const QList<Label*>& labels, QWidget* owner,
                       const std::function<void(Label*)>& afterwards) {
    pickColourOn(labels, owner, &Label::clicked, afterwards);
}

void storeLabelColours(CardValues& values, const LabelColourKeys& keys) {
    for (const LabelColourKey& k : keys) {
        const Label* first = k.labels.value(0);
        // A key without labels is stored as 0; its earlier value is not kept.
        values.set(k.key, first ? first->foreColor() : 0);
    }
}

void applyLabelColours(const CardValues& values, const LabelColourKeys& keys) {
    for (const LabelColourKey& k : keys)
        if (const auto c = values.colour(k.key))
            for (Label* l : k.labels)
                l->setForeColor(*c);
}

} // namespace kvr
