/*
 * Sets out the small card back editor, whose controls and behaviour come from the shared card back
 * editor. The layout is built once and handed to the base constructor; what is added here is a
 * click on the background swatch that asks for bonus card 7.
 */
#include "editors/cardback/frmsmallcardback.h"

#include "controls/controls.h"
#include "core/platform/drawing/frameseeds.h"

namespace kvr {

const CardBackLayout& frmSmallCardBack::smallLayout() {
    static const CardBackLayout layout = [] {
        using Row = CardBackRow::Kind;
        CardBackLayout l;
        l.kind = CardKind::SmallCardBack;
        l.objectName = QStringLiteral("frmSmallCardBack");
        l.caption = QStringLiteral("KESTOVAR CARD CREATOR [SMALL CARD BACK]");
        l.client = QSize(552, 272);
        l.previewFrame = QRect(8, 8, 277, 185);
        l.placeCardAsItsFace();
        l.propertiesFrame = QRect(292, 8, 253, 257);
        l.rows = {{Row::Title, 24},        {Row::Font, 68},        {Row::FontSize, 96},
                  {Row::Picture, 124},     {Row::TextColour, 152}, {Row::BackColour, 180},
                  {Row::BorderColour, 208}};
        // The title box ends at 24 + 37 = 61, above the font row at 68.
        l.titleBoxHeight = 37;
        l.cutBox = QRect(4, 236, 141, 17);
        l.buttonsFrame = QRect(8, 192, 277, 42);
        l.buttonLefts = {4, 94, 183};
        l.buttonWidth = 90;
        // Beyond the client width of 552, so outside the visible window.
        l.workBoxesLeft = 600;
        l.progressAt = QPoint(162, 120);
        l.frameSeeds = resources::frameSeeds(l.frameBitmap);
        return l;
    }();
    return layout;
}

frmSmallCardBack::frmSmallCardBack() : CardBackEditor(smallLayout()) {
    picBackColor->setCursor(Qt::CrossCursor);
    connect(picBackColor, &PictureBox::clicked, this, [this] { emit bonusCardTriggered(7); });
    rememberDefaults();
}

} // namespace kvr
