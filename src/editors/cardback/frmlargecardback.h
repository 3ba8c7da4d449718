#pragma once
#include "editors/common/cardbackeditor.h"

namespace kvr {

// The large card back editor: the back of the large cards, exported landscape (300x254) for character cards,
// or with "[ROTATE]" turned a quarter turn clockwise (254x300) for alternate ending cards.
class frmLargeCardBack : public CardBackEditor {
    Q_OBJECT
public:
    frmLargeCardBack();

    // The layout of the window, its frame picture (bitmap 131) and the 26 seeds of its frame pieces.
    static const CardBackLayout& largeLayout();

    QGroupBox* fraRotate = nullptr; // the frame without caption round "[ROTATE]" and its note
    QCheckBox* chkRotate = nullptr;
    Label* lblLabel8 = nullptr; // lblLabel(8): what "[ROTATE]" is for

protected:
    bool turnsForExport() const override;
    void clearExtras() override;

private slots:
    void chkRotate_Click();
};

} // namespace kvr
