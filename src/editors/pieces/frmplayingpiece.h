#pragma once
// The playing piece editor: a stand-up piece of two sides of 150x254 pixels, a front and an identical back,
// each with a title above a picture on a coloured background. Everything done to one side is done to the
// other; the export holds the front alone or both sides, the back the same way round as the front.
#include "core/faces/face.h"
#include "core/faces/faceparts.h"
#include "shell/editorwindow.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;

namespace kvr {
class CardPictureFrame;
class DesignBindings;
class FaceView;
class ImageControl;
class Label;
class PictureBox;
class Shape;
class TextBox;
class TwoFacedPreview;

class frmPlayingPiece : public kvr::EditorWindow {
    Q_OBJECT
public:
    frmPlayingPiece();

    CardKind cardKind() const override { return CardKind::PlayingPiece; }
    CardValues values() const override;
    void fillBonusCard(const bonus::BonusCard& card) override;

protected:
    void apply(const CardValues& values) override;
    void resetDesign() override;
    QImage builtInPicture() const override;
    void showBuiltInPicture(const QImage& picture) override;
    BeforeCardKeys beforeSave() override;

public:
    kvr::CardPictureFrame* frame() const { return m_frame; }
    // The face of the current values (core/faces/playingpieceface.h), with the picture the frame shows.
    Face face() const override;

    static constexpr int Front = 0; // picBg, shpBorder, picPlayingPieceBox, picCardPicture
    static constexpr int Back = 1;
    static constexpr int FrontTitle = 1; // lblName
    static constexpr int BackTitle = 0;

private slots:
    void txtTitle_Change();
    void Image1_Click();
    void exportSizeRule(); // chkSides and chkCut clicked or set
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdCreate_Click();

private:
    void buildPreview();
    void buildPanel();
    void buildFrame();
    void setTitleColour(Colour colour);
    FaceResources faceResources() const;
    void faceChanged(); // a value of the face changed: both views show it when next painted

    kvr::TwoFacedPreview* m_preview = nullptr;
    kvr::CardPictureFrame* m_frame = nullptr;
    // The controls bound to the piece's keys, in the order OpenSave shows them.
    void bindControls();
    kvr::DesignBindings* m_bindings = nullptr;

public:
    // The controls, named as on the window (objectName the same; arrays as "picBg(0)").
    // Preview.
    kvr::PictureBox* picCardBack = nullptr;   // the front side
    kvr::PictureBox* picCardShadow = nullptr; // the back side
    kvr::Shape* Shape1 = nullptr;
    kvr::Shape* Shape2 = nullptr;
    std::array<kvr::PictureBox*, 2> picBg{};
    std::array<kvr::Shape*, 2> shpBorder{};
    std::array<kvr::Label*, 2> lblName{};
    std::array<kvr::PictureBox*, 2> picPlayingPieceBox{};
    std::array<kvr::ImageControl*, 2> picCardPicture{};
    kvr::Label* lblCreatedWith0 = nullptr;
    kvr::PictureBox* picCreate = nullptr; // the export box
    // Each side as the face shows it, over the side's controls (which stay the targets of the mouse) and
    // under its grey outline; each lies on its side, so that the side a click brings to the top shows whole.
    std::array<kvr::FaceView*, 2> previewFace{};
    kvr::ImageControl* Image1 = nullptr; // the bonus spot
    QMenu* mnuPlayingPiece = nullptr;

    // Properties panel.
    QGroupBox* fraPreview = nullptr;
    QGroupBox* fraProperties = nullptr;
    QGroupBox* fraButtons = nullptr;
    kvr::TextBox* txtTitle = nullptr;
    kvr::TextBox* txtPicture = nullptr;
    QPushButton* cmdPicture = nullptr;
    QCheckBox* chkSides = nullptr;
    QCheckBox* chkCut = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCreate = nullptr;
};

} // namespace kvr
