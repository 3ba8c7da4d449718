#pragma once
// The counter sheet editor: 25 square counters of 50x50 pixels in a 5-by-5 sheet, each with a short text of
// its own; the text colour, background colour, font, size, boldness and an optional background picture are
// the whole sheet's. The sheet is exported as one bitmap of 246x246 pixels.
#include "core/faces/face.h"
#include "core/platform/drawing/colour.h"
#include "shell/editorwindow.h"

#include <QImage>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kvr {

class DesignBindings;
class FaceView;
class ImageControl;
class Label;
class PictureBox;
class TextBox;

class frmCounter : public EditorWindow {
    Q_OBJECT
public:
    static constexpr int Counters = 25;
    static constexpr int Columns = 5;
    static constexpr int FirstFontSize = 8; // entry n of the size list is 8 + n points
    // 8 ... 30
    static inline const int FontSizeCount =
        int(valueRange(CardKind::Counter, keys::counter::FontSize).high) + 1;
    static const QString ClearQuestion;
    static const QString CreatedText;

    frmCounter();

    CardKind cardKind() const override { return CardKind::Counter; }
    CardValues values() const override;

protected:
    void apply(const CardValues& values) override;
    void resetDesign() override;

public:
    // The sheet's inner area as displayed: the 25 counters with their border lines, 246x246 pixels.
    QImage sheetImage();
    // The face of the current values (core/faces/counterface.h), with the picture the counters show.
    Face face() const override;

    // Preview.
    QGroupBox* fraPreview = nullptr;
    PictureBox* Picture1 = nullptr;       // the shadow under the sheet
    PictureBox* picCounterBack = nullptr; // the sheet
    std::array<PictureBox*, Counters> picCounter{};
    std::array<ImageControl*, Counters> imgCounter{};
    std::array<Label*, Counters> lblCounter{};
    // The sheet's inside as the face shows it, over the counters (which stay the targets of the mouse).
    FaceView* previewFace = nullptr;
    PictureBox* picCreate = nullptr; // the export box, beyond the visible area

    // Properties panel.
    QGroupBox* fraProperties = nullptr;
    PictureBox* picTextColor = nullptr;
    QPushButton* cmdTextColor = nullptr;
    PictureBox* picBackColor = nullptr;
    QPushButton* cmdBackColor = nullptr;
    TextBox* txtFont = nullptr;
    QPushButton* cmdFont = nullptr;
    QComboBox* cboFontSize = nullptr;
    QCheckBox* chkBold = nullptr;
    TextBox* txtPicture = nullptr;
    QPushButton* cmdPicture = nullptr;
    std::array<TextBox*, Counters> txtCounter{};
    QGroupBox* fraButtons = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCreate = nullptr;

private slots:
    void txtCounter_Change(int Index);
    void txtCounter_GotFocus(int Index);
    void cmdTextColor_Click();
    void cmdBackColor_Click();
    void cmdFont_Click();
    void cboFontSize_Click();
    void chkBold_Click();
    void cmdPicture_Click();
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdCreate_Click();

private:
    void buildPreview();
    void buildPanel();
    // The counter layout rule for counter i, and for all 25.
    void layOutCounter(int i);
    void layOutCounters();
    // The font of all 25 labels from the font name, the selected size and the bold box.
    void applyFont();
    void setTextColour(Colour colour);
    // Clears every counter's surface to white and floods it with the colour; the swatch shows it.
    void fillCounters(Colour colour);
    void setPicture(const QImage& picture);

    // The controls bound to the sheet's keys, in the order OpenSave shows them: the colours, the font, its
    // size and weight, the picture, the counters' texts.
    void bindControls();
    // No picture: the counters show none, and the path is empty.
    void clearPicture();
    DesignBindings* m_bindings = nullptr;
    QImage m_picture; // the picture the counters show, as loaded
    QString m_fontName = freshValue(CardKind::Counter, keys::counter::Font);
};

} // namespace kvr
