/*
 * Sets out the large card back editor and adds the rotate option to the shared card back editor.
 * The layout is handed to the base constructor, which builds the common controls; the constructor
 * here then adds its own to the properties frame. The check box decides through turnsForExport()
 * which way round the card is exported.
 */
#include "editors/cardback/frmlargecardback.h"

#include "controls/controls.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/drawing/frameseeds.h"
#include "editors/common/designbindings.h"
#include "shell/panel.h"

namespace kvr {

const CardBackLayout& frmLargeCardBack::largeLayout() {
    // Built at the first call and kept for the whole run. The function is static because the base
    // constructor needs the layout before this object's own members exist.
    static const CardBackLayout layout = [] {
        using Row = CardBackRow::Kind;
        CardBackLayout l;
        l.kind = CardKind::LargeCardBack;
        l.objectName = QStringLiteral("frmLargeCardBack");
        l.caption = QStringLiteral("KESTOVAR CARD CREATOR [LARGE CARD BACK]");
        l.client = QSize(600, 320);
        l.previewFrame = QRect(8, 8, 325, 289);
        l.placeCardAsItsFace();
        l.propertiesFrame = QRect(340, 8, 253, 265);
        l.rows = {{Row::Title, 24},        {Row::Font, 76},        {Row::FontSize, 104},
                  {Row::Picture, 132},     {Row::TextColour, 160}, {Row::BackColour, 188},
                  {Row::BorderColour, 216}};
        // The title box ends at 24 + 45 = 69, above the font row at 76.
        l.titleBoxHeight = 45;
        l.cutBox = QRect(4, 244, 149, 17);
        l.buttonsFrame = QRect(340, 272, 253, 42);
        l.buttonLefts = {4, 86, 167};
        l.buttonWidth = 82;
        // Beyond the client width of 600, so the work boxes lie outside the visible window.
        l.workBoxesLeft = 640;
        l.progressAt = QPoint(186, 144);
        l.frameSeeds = resources::frameSeeds(l.frameBitmap);
        return l;
    }();
    return layout;
}

frmLargeCardBack::frmLargeCardBack() : CardBackEditor(largeLayout()) {
    fraRotate = panel::frame(fraProperties, QStringLiteral("fraRotate"), QString(), QRect(160, 176, 85, 81));
    chkRotate = panel::checkBox(fraRotate, QStringLiteral("chkRotate"), QStringLiteral("[ROTATE]"),
                                QRect(4, 10, 73, 14));
    lblLabel8 = new Label(fraRotate);
    lblLabel8->setObjectName(QStringLiteral("lblLabel(8)"));
    lblLabel8->setLabelFont(makeFont(QStringLiteral("Small Fonts"), 5.25));
    lblLabel8->setForeColor(colours::Black);
    lblLabel8->setPanelText(true);
    lblLabel8->setTransparent(true);
    lblLabel8->setWordWrap(true);
    lblLabel8->setCursor(Qt::CrossCursor);
    lblLabel8->setGeometry(4, 28, 77, 44);
    lblLabel8->setCaption(
        QStringLiteral("(SELECT IF YOU PLAN TO USE THIS CARD BACK IN THE ALTERNATE ENDING CARD CREATOR)"));

    connect(chkRotate, &QCheckBox::toggled, this, &frmLargeCardBack::chkRotate_Click);
    // Shown after the border and before the text colour.
    bindings().checkBox(chkRotate, keys::cardback::Rotate);
    bindings().moveBefore(chkRotate, picTextColor);
    connect(lblLabel8, &Label::clicked, this, [this] { emit bonusCardTriggered(9); });

    // Needs chkRotate, which turnsForExport() reads, so it comes after the box is made.
    exportSizeRule();
    rememberDefaults();
}

bool frmLargeCardBack::turnsForExport() const {
    // The pointer is null until the constructor has made the box; until then the answer is no
    // turn.
    return chkRotate && chkRotate->isChecked();
}

void frmLargeCardBack::chkRotate_Click() {
    exportSizeRule();
}

void frmLargeCardBack::clearExtras() {
    // Any further control of this class that Clear should reset belongs in this list.
    bindings().showFresh({chkRotate});
}

} // namespace kvr
