#pragma once
#include "editors/cardback/cardbackparts.h"
#include "platform/controls.h"
#include "platform/textbox.h"
#include "shell/editorwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <array>
#include <memory>

namespace kvr {

// The small card back editor: a background colour or tiled picture, the built-in frame in a chosen colour,
// an optional thin border and a title. The preview lies on its side; the export stands upright.
class frmSmallCardBack : public kvr::EditorWindow {
    Q_OBJECT
public:
    frmSmallCardBack();

    void OpenSave(const QString& FNAME) override;
    void FillBackground(kvr::Colour crNewColor);
    void FillBorder(kvr::Colour colour);
    void FillTexture();
    void NewRotate();

    // Preview
    kvr::PictureBox* Picture1;
    kvr::PictureBox* picBorder;
    kvr::PictureBox* picCardBack;
    kvr::Shape* shpBorder;
    kvr::Label* lblTitle;
    kvr::Shape* Shape1;
    std::array<kvr::Label*, 1> lblCreatedWith{};
    // Properties
    kvr::MultiLineTextBox* txtTitle;
    kvr::TextBox* txtFont;
    QPushButton* cmdFont;
    QComboBox* cboFontSize;
    QCheckBox* chkBold;
    kvr::TextBox* txtPicture;
    QPushButton* cmdPicture;
    kvr::PictureBox* picTextColor;
    QPushButton* cmdTextColor;
    QCheckBox* chkBorder;
    kvr::PictureBox* picBackColor;
    QPushButton* cmdBackColor;
    kvr::PictureBox* picBorderColor;
    QPushButton* cmdBorderColor;
    QCheckBox* chkCut;
    QPushButton* cmdClear;
    QPushButton* cmdSave;
    QPushButton* cmdCreate;
    // Work boxes, outside the visible area
    kvr::PictureBox* picMaster;
    kvr::PictureBox* picTexture;
    kvr::PictureBox* picImage;
    kvr::PictureBox* picCreate;
    kvr::PictureBox* picStatusBack;
    kvr::PictureBox* picStatus;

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
    void layOutTitle();
    void loadTexture(const QImage& picture);  // into picTexture, at the picture's own size
    void applyTitleFont();
    QString m_fontName = QStringLiteral("ARIAL");
    std::unique_ptr<kvr::cardback::ProgressBox> m_progress;
};

}  // namespace kvr
