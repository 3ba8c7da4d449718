#pragma once
// The character card editor: a large landscape card of 300x254 pixels with the character's name on the
// front's top band, alignment and start lines, the four statistics drawn along the side edges, a picture in
// the card picture frame (whose right edge a resize bar moves sideways), the special abilities text, a front
// art chosen from the built-in fronts or a picture of the user's, and a back chosen likewise.
#include "core/faces/face.h"
#include "core/rules/characterstatistics.h"
#include "editors/common/facelabels.h"
#include "shell/editorwindow.h"

#include <QImage>
#include <QString>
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
class ImageControl;
class Label;
class MultiLineTextBox;
class PictureBox;
class Shape;
class SortedEditableList;
class TextBox;
class TwoFacedPreview;

class frmCharacter : public kvr::EditorWindow {
    Q_OBJECT
public:
    frmCharacter();

    CardKind cardKind() const override { return CardKind::Character; }
    CardValues values() const override;
    void fillBonusCard(const bonus::BonusCard& card) override;

protected:
    void apply(const CardValues& values) override;
    void resetDesign() override;
    QImage builtInPicture() const override;
    void showBuiltInPicture(const QImage& picture) override;
    // Until the resize bar is first moved (or a card file or a bonus card lays the front out) the front
    // keeps its initial layout, which the bar's own layout at the same place does not give exactly.
    QString layoutState() const override;
    void restoreLayoutState(const QString& state) override;
    BeforeCardKeys beforeSave() override;

public:
    // The resize bar's drag step (X on the bar, twips): with the left button alone the bar moves by X less
    // the bar anchor, within its limits, and the front is laid out for the bar's place.
    void picResize_MouseMove(int Button, int Shift, double X, double Y);

    kvr::CardPictureFrame* frame() const { return m_frame; }
    // The remembered paths of the user's back and front pictures (kept while a built-in entry is chosen).
    QString userBackPath() const;
    QString userFrontPath() const;
    // The face of the current values (core/faces/characterface.h), with the pictures the faces show; the
    // front keeps its initial layout until the bar is first moved.
    Face face() const override;

    // Where a statistic's images are on the front: the word, the plus and the digit place.
    struct StatisticImages {
        kvr::ImageControl* label = nullptr;
        kvr::ImageControl* plus = nullptr;
        kvr::ImageControl* digit = nullptr;
        std::array<QImage, 9> digits; // the hidden set the digit place copies from: 1 to 9
    };
    const StatisticImages& statisticImages(character::Statistic s) const {
        return m_statistics.at(std::size_t(s));
    }
    QComboBox* statisticList(character::Statistic s) const;

    static constexpr int UserDefined = 4; // the list position of "USER-DEFINED" in both art lists

public slots:
    // A text of the special ability library, put into the abilities box in place of its selection (or at
    // its caret); the card's abilities text follows.
    void addAbility(const QString& text);

signals:
    // "[SAL]": the special ability library is to be shown.
    void abilityLibraryRequested();

private slots:
    void txtName_Change();
    void txtAbility_Change();
    void cboAlignment_Change();
    void cboStart_Change();
    void cboFront_Click(int position);
    void cmdClear_Click();
    void cmdSave_Click();
    void cmdCreate_Click();

private:
    void buildPreview();
    void buildStatistics();
    void buildPanel();
    void buildLabelColours();
    void showStatistic(character::Statistic s);
    void barLayout(double left);
    void buildFaceViews();
    Face computedFace() const; // the face of the values as they stand, computed now
    void faceChanged();        // a value of the face changed: both views show it when next painted
    bool m_initialLayout = true;

    kvr::TwoFacedPreview* m_preview = nullptr;
    kvr::CardPictureFrame* m_frame = nullptr;
    kvr::SortedEditableList* m_alignment = nullptr;
    kvr::SortedEditableList* m_start = nullptr;
    kvr::FaceSides* m_sides = nullptr;
    kvr::ArtListChooser* m_back = nullptr;
    kvr::ArtListChooser* m_front = nullptr;
    std::array<StatisticImages, 4> m_statistics;
    kvr::LabelColourKeys m_labelColours;
    // The controls bound to the card's keys, in the order OpenSave shows them.
    void bindControls();
    kvr::DesignBindings* m_bindings = nullptr;

public:
    // The controls, named as on the window (objectName the same).
    // Preview.
    kvr::PictureBox* picCardBack = nullptr;   // the front
    kvr::PictureBox* picCardShadow = nullptr; // the back
    kvr::Shape* Shape1 = nullptr;
    kvr::Shape* Shape2 = nullptr;
    kvr::Label* lblCharacterName = nullptr;
    kvr::Label* lblAlignment = nullptr;
    kvr::Label* lblStart = nullptr;
    kvr::Label* lblSpecial = nullptr;
    kvr::Label* lblAbility = nullptr;
    kvr::Label* lblCreatedWith1 = nullptr; // objectName "lblCreatedWIth(1)"
    kvr::ImageControl* imgGoldLabel = nullptr;
    kvr::PictureBox* picCreate = nullptr; // the export box
    // Each face as the card's face shows it (TwoFacedPreview::showFaces).
    std::array<kvr::FaceView*, 2> previewFace{};

    // Properties panel.
    QGroupBox* fraPreview = nullptr;
    QGroupBox* fraProperties = nullptr;
    QGroupBox* fraButtons = nullptr;
    kvr::TextBox* txtName = nullptr;
    QComboBox* cboAlignment = nullptr;
    QComboBox* cboStart = nullptr;
    QComboBox* cboBack = nullptr;
    QComboBox* cboFront = nullptr;
    QComboBox* cboStrength = nullptr;
    QComboBox* cboGold = nullptr;
    QComboBox* cboCraft = nullptr;
    QComboBox* cboLives = nullptr;
    QPushButton* cmdSal = nullptr;
    kvr::MultiLineTextBox* txtAbility = nullptr;
    QCheckBox* chkCut = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCreate = nullptr;
};

} // namespace kvr
