#pragma once
#include "editors/common/cardbackeditor.h"

namespace kvr {

// The small card back editor: the back of the small (150x254) cards, designed lying on its side (254x150)
// and exported upright.
class frmSmallCardBack : public CardBackEditor {
    Q_OBJECT
public:
    frmSmallCardBack();

    // The layout of the window, its frame picture (bitmap 130) and the 18 seeds of its frame pieces.
    static const CardBackLayout& smallLayout();
};

} // namespace kvr
