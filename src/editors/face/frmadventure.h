#pragma once
// The adventure card editor: a small portrait card of 150x254 pixels with its type in the two top corners,
// a number, a title, a picture in the card picture frame, a line of bold text and the details on the front,
// and a back chosen from the built-in card backs or a picture of the user's.
#include "core/faces/face.h"
#include "editors/common/facelabels.h"
#include "shell/editorwindow.h"

#include <QString>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;

namespace kvr {
class ArtListChooser;
class CardPictureFrame;
class DesignBindings;
class FaceSides;
class FaceView;
class Label;
class MultiLineTextBox;
class PictureBox;
class Shape;
class SortedEditableList;
class TextBox;
class TwoFacedPreview;

class frmAdventure : public kvr::EditorWindow {
    Q_OBJECT
public:
    frmAdventure();

    CardKind cardKind() const override { return CardKind::Adventure; }
    CardValues values() const override;
    void fillBonusCard(const bonus::BonusCard& card) override;

protected:
    void apply(const CardValues& values) override;
    void resetDesign() override;
    QImage builtInPicture() const override;
    void showBuiltInPicture(const QImage& picture) override;
    BeforeCardKeys beforeSave() override;

public:
    // Places both type labels for one line (0) or two lines (1); any other value changes nothing.
    void ResizeType(int SzMode);

    kvr::CardPictureFrame* frame() const { return m_frame; }
    // The remembered path of the user's back picture (kept while a built-in back is chosen).
    QString userBackPath() const;
    // The face of the current values (core/faces/adventureface.h), with the pictures the faces show.
    Face face() const override;

    // The back list's entries, by list number (0 "NONE" ... 14 "USER-DEFINED"), and their bitmaps.
    static const QStringList& backEntries();
    static int backBitmap(int listNumber); // 0 for "USER-DEFINED"
    static constexpr int UserDefinedBack = 14;

private slots:
    void cboType_Change();
    void cboType_Click();
    void cboType_Enter();
    void cboNumber_Change();
    void txtTitle_Change();
    void txtBoldText_Change();
    void txtDescription_Change();
    void cmdFront_Click();
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdCreate_Click();

private:
    void buildPreview();
    void buildPanel();
    void buildLabelColours();
    void typeRule(bool touchNumber);
    void barLayout(double t);
    void buildFaceViews();
    Face computedFace() const; // the face of the values as they stand, computed now
    void faceChanged();        // a value of the face changed: both views show it when next painted

    kvr::TwoFacedPreview* m_preview = nullptr;
    kvr::CardPictureFrame* m_frame = nullptr;
    kvr::SortedEditableList* m_type = nullptr;
    kvr::SortedEditableList* m_number = nullptr;
    kvr::ArtListChooser* m_back = nullptr;
    kvr::FaceSides* m_sides = nullptr;
    kvr::LabelColourKeys m_labelColours;
    // The controls bound to the card's keys, in the order OpenSave shows them.
    void bindControls();
    kvr::DesignBindings* m_bindings = nullptr;

public:
    // The controls, named as on the window (objectName the same).
    // Preview.
    kvr::PictureBox* picCardBack = nullptr;
    kvr::PictureBox* picCardShadow = nullptr;
    kvr::Shape* Shape1 = nullptr;
    kvr::Shape* Shape2 = nullptr;
    kvr::Label* lblCardTypeLeft = nullptr;
    kvr::Label* lblCardTypeRite = nullptr;
    kvr::Label* lblCardNumber = nullptr;
    kvr::Label* lblCardTitle = nullptr;
    kvr::Label* lblBoldText = nullptr;
    kvr::Label* lblCardDescription = nullptr;
    kvr::Label* lblCreatedWith0 = nullptr;
    kvr::PictureBox* picCreate = nullptr; // the export box
    // Each face as the card's face shows it (TwoFacedPreview::showFaces).
    std::array<kvr::FaceView*, 2> previewFace{};

    // Properties panel.
    QGroupBox* fraPreview = nullptr;
    QGroupBox* fraProperties = nullptr;
    QGroupBox* fraButtons = nullptr;
    QComboBox* cboType = nullptr;
    QComboBox* cboNumber = nullptr;
    kvr::TextBox* txtTitle = nullptr;
    QComboBox* cboBack = nullptr;
    kvr::TextBox* txtFront = nullptr;
    QPushButton* cmdFront = nullptr;
    kvr::TextBox* txtBoldText = nullptr;
    kvr::MultiLineTextBox* txtDescription = nullptr;
    QCheckBox* chkCut = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCreate = nullptr;
};

} // namespace kvr
