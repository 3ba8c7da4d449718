#pragma once
// The alternate ending editor: a large portrait card of 254x300 pixels with a title and a picture in the
// card picture frame on a front picture (the plain black-bordered front at first), and a back that is the
// built-in alternate ending back or a picture of the user's.
#include "core/faces/face.h"
#include "core/faces/faceparts.h"
#include "shell/editorwindow.h"

#include <QString>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kvr {
class CardPictureFrame;
class DesignBindings;
class FaceView;
class FaceSides;
class Label;
class PictureBox;
class Shape;
class TextBox;
class TwoFacedPreview;

class frmAlternate : public kvr::EditorWindow {
    Q_OBJECT
public:
    frmAlternate();

    CardKind cardKind() const override { return CardKind::AlternateEnding; }
    CardValues values() const override;

protected:
    void apply(const CardValues& values) override;
    void resetDesign() override;

public:
    // The pop-up menu's "Border" and "Size to fit".
    void mnuAlternate_Border_Click();
    void mnuAlternate_Fit_Click();

    kvr::CardPictureFrame* frame() const { return m_frame; }
    // The remembered path of the user's back picture (kept while another back is chosen).
    QString userBackPath() const;
    // The face of the current values (core/faces/alternateface.h), with the pictures the faces show.
    Face face() const override;

private slots:
    void txtTitle_Change();
    void cmdFront_Click();
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdCreate_Click();

private:
    void buildPreview();
    void buildPanel();
    void buildFaceViews();
    Face computedFace() const; // the face of the values as they stand, computed now
    void faceChanged();        // a value of the face changed: both views show it when next painted

    kvr::TwoFacedPreview* m_preview = nullptr;
    kvr::CardPictureFrame* m_frame = nullptr;
    kvr::FaceSides* m_sides = nullptr;
    // The controls bound to the card's keys, in the order OpenSave shows them.
    void bindControls();
    kvr::DesignBindings* m_bindings = nullptr;

public:
    // The controls, named as on the window (objectName the same).
    // Preview.
    QGroupBox* fraPreview = nullptr;
    kvr::PictureBox* picCardBack = nullptr;   // the front face
    kvr::PictureBox* picCardShadow = nullptr; // the back face
    kvr::Shape* Shape2 = nullptr;             // the front's outline
    kvr::Shape* Shape1 = nullptr;             // the back's outline
    kvr::Label* lblTitle = nullptr;
    kvr::Label* Label2 = nullptr; // "CREATED  WITH  KVR 1.2"
    kvr::PictureBox* picCreate = nullptr;
    // Each face as the card's face shows it (TwoFacedPreview::showFaces).
    std::array<kvr::FaceView*, 2> previewFace{};

    // Properties panel.
    QGroupBox* fraProperties = nullptr;
    QGroupBox* fraButtons = nullptr;
    kvr::TextBox* txtTitle = nullptr;
    QComboBox* cboBack = nullptr;
    kvr::TextBox* txtFront = nullptr;
    QPushButton* cmdFront = nullptr;
    QCheckBox* chkCut = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCreate = nullptr;
};

} // namespace kvr
