#pragma once
// The card back editor, built from a layout description: a card area with a background of one colour or a
// tiled picture, a built-in frame recoloured in a chosen colour, an optional thin border, and a title in a
// chosen font, size, weight and colour. The preview lies as designed; the export is the preview turned a
// quarter turn clockwise (always, or while the editor says so). The small and the large card back editors
// are instances; an instance adds its own controls, keys and rules through the hooks below.
#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardkind.h"
#include "core/faces/face.h"
#include "core/platform/drawing/colour.h"
#include "shell/editorwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <memory>

namespace kvr {

class DesignBindings;
class DesignModel;
class FaceView;

// One row of the properties panel: its label stands at (8, y), its controls to the right of it.
struct CardBackRow {
    enum class Kind {
        Title,        // "[TITLE]": txtTitle
        Font,         // "[FONT]": txtFont, cmdFont
        FontSize,     // "[FONT SIZE]": cboFontSize, chkBold
        Picture,      // "[BG PICTURE]": txtPicture, cmdPicture
        TextColour,   // "[TEXT COLOR]": picTextColor, cmdTextColor, chkBorder
        BackColour,   // "[BG COLOR]": picBackColor, cmdBackColor
        BorderColour, // "[BORDER COLOR]": picBorderColor, cmdBorderColor
    };
    Kind kind;
    int y;
};

struct CardBackLayout {
    CardKind kind = CardKind::SmallCardBack;
    QString objectName; // "frmSmallCardBack"
    QString caption;
    QSize client;       // the window's inner size
    QRect previewFrame; // "[CARD PREVIEW]"
    QSize preview;  // the preview box picBorder at (16,28); its shadow Picture1 at (20,32), 2 pixels larger
    QSize cardArea; // picCardBack at (9,9) in the preview box
    int titleWidth = 0; // the title at left 11, centred in the card area's height
    QString initialTitle;
    QRect createdWith;     // lblCreatedWith(0), in the preview box
    QRect propertiesFrame; // "[CARD PROPERTIES]"
    QList<CardBackRow> rows;
    int titleBoxHeight = 0;           // txtTitle
    QRect cutBox;                     // chkCut, in the properties frame
    QRect buttonsFrame;               // the frame without caption round the three buttons
    std::array<int, 3> buttonLefts{}; // "[CLEAR]", "[SAVE]", "[CREATE]"
    int buttonWidth = 0;
    int workBoxesLeft = 0;    // the work boxes lie from here on, beyond the window's visible area
    QPoint progressAt;        // picStatusBack
    int frameBitmap = 0;      // the frame picture, key colour at its pixel (2,2)
    QList<QPoint> frameSeeds; // one in each frame piece

    // The card's own sizes and places (the preview, the card area, the title's width, the first title and
    // the "created with" line) and its frame picture as its kind's face draws them.
    void placeCardAsItsFace();
};

class CardBackEditor : public EditorWindow {
    Q_OBJECT
public:
    explicit CardBackEditor(const CardBackLayout& layout);
    ~CardBackEditor() override;

    CardKind cardKind() const override { return m_layout.kind; }
    CardValues values() const override;
    void FillBackground(Colour crNewColor);
    void FillBorder(Colour colour);
    void FillTexture();
    // Turns the capture in picImage a quarter turn clockwise into picCreate, inside the cut-out margin. False
    // (nothing turned) when there is no capture or the export box cannot hold it.
    bool NewRotate();

    const CardBackLayout& layout() const { return m_layout; }
    // The face of the current values (core/faces/cardbackface.h), with the picture the card area shows.
    Face face() const override;

    // Preview
    PictureBox* Picture1 = nullptr;
    PictureBox* picBorder = nullptr;
    PictureBox* picCardBack = nullptr;
    Shape* shpBorder = nullptr;
    Label* lblTitle = nullptr;
    Shape* Shape1 = nullptr;
    std::array<Label*, 1> lblCreatedWith{};
    // The preview box as the face shows it, over the controls above (which stay the targets of the mouse).
    FaceView* previewFace = nullptr;
    // Properties
    QGroupBox* fraProperties = nullptr;
    MultiLineTextBox* txtTitle = nullptr;
    TextBox* txtFont = nullptr;
    QPushButton* cmdFont = nullptr;
    QComboBox* cboFontSize = nullptr;
    QCheckBox* chkBold = nullptr;
    TextBox* txtPicture = nullptr;
    QPushButton* cmdPicture = nullptr;
    PictureBox* picTextColor = nullptr;
    QPushButton* cmdTextColor = nullptr;
    QCheckBox* chkBorder = nullptr;
    PictureBox* picBackColor = nullptr;
    QPushButton* cmdBackColor = nullptr;
    PictureBox* picBorderColor = nullptr;
    QPushButton* cmdBorderColor = nullptr;
    QCheckBox* chkCut = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCreate = nullptr;
    // Work boxes, outside the visible area
    PictureBox* picMaster = nullptr;
    PictureBox* picTexture = nullptr;
    PictureBox* picImage = nullptr;
    PictureBox* picCreate = nullptr;
    PictureBox* picStatusBack = nullptr;
    PictureBox* picStatus = nullptr;

protected:
    void apply(const CardValues& values) override;
    void resetDesign() override;
    // "[CLEAR]" leaves the picture's path while the card area no longer shows it tiled.
    QString layoutState() const override;
    void restoreLayoutState(const QString& state) override;
    // Hooks of an instance. The export is turned a quarter turn clockwise while this says so.
    virtual bool turnsForExport() const { return true; }
    // "[CLEAR]", after the card area is emptied and before the frame is drawn again.
    virtual void clearExtras() {}
    // The controls bound to the design's keys, in the order OpenSave shows them: the title, the font, its
    // size, bold, the cut-out lines, the border, the colours of the text, the card area and the frame, and
    // the picture. An instance adds its own rows (after the border, before the text colour).
    DesignBindings& bindings() const { return *m_bindings; }
    // The export size rule: the preview's size, turned when the export is, 2 pixels larger each way with
    // cut-out lines. It runs at creation before the instance's own controls exist; an instance whose
    // turnsForExport() depends on them runs it again at the end of its constructor.
    void exportSizeRule();

private slots:
    void txtTitle_Change();
    void txtTitle_GotFocus();
    void cboFontSize_Click();
    void chkBold_Click();
    void chkBorder_Click();
    void chkCut_Click();
    void cmdFont_Click();
    void cmdTextColor_Click();
    void cmdBackColor_Click();
    void cmdBorderColor_Click();
    void cmdPicture_Click();
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdCreate_Click();

private:
    class ProgressBox;
    void buildPreview();
    void buildPanel();
    void buildRow(QWidget* panel, const CardBackRow& row);
    void layOutTitle();
    void loadTexture(const QImage& picture); // into picTexture, at the picture's own size
    void applyTitleFont();
    void reloadFrame();
    void drawFrame(); // picMaster over the card area, its key colour transparent

    void bindControls();

    CardBackLayout m_layout;
    DesignModel* m_model = nullptr;
    DesignBindings* m_bindings = nullptr;
    QString m_fontName = freshValue(CardKind::SmallCardBack, keys::cardback::Font);
    bool m_textureShown = false; // the card area shows the picture tiled
    QImage m_tile;               // the picture tiled, as loaded
    std::unique_ptr<ProgressBox> m_progress;
};

} // namespace kvr
