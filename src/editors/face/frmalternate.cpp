#include "editors/face/frmalternate.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/faces/alternateface.h"
#include "core/platform/fonts.h"
#include "core/platform/resources.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/facelabels.h"
#include "editors/common/facesides.h"
#include "editors/common/faceview.h"
#include "editors/common/twofacedpreview.h"
#include "shell/panel.h"
#include "shell/savecardfile.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>

using namespace kvr;

namespace {

const QSize FaceSize(254, 300);
constexpr int PlainFront = 153;
const QString NewTitle = freshValue(CardKind::AlternateEnding, keys::Title);

// The backs by list number, before "USER-DEFINED".
const QList<ArtListChooser::Entry>& backArt() {
    static const QList<ArtListChooser::Entry> art = {{"NONE", 127}, {"ALTERNATE ENDING", 112}};
    return art;
}

} // namespace

frmAlternate::frmAlternate()
    : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [ALTERNATE ENDING]"), 540, 360) {
    setObjectName(QStringLiteral("frmAlternate"));
    // The one editor that opens at its own place: its outer top-left corner at (105,102) on the screen.
    move(105, 102);
    buildPreview();
    buildPanel();
    buildFaceViews();

    // Window load.
    m_sides->back()->choose(0);
    m_frame->picture()->setCursor(resources::cursor(201));
    m_sides->exportSizeRule();
    rememberDefaults();
}

void frmAlternate::buildPreview() {
    fraPreview =
        panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[CARD PREVIEW]"), {8, 8, 289, 345});

    TwoFacedPreview::Layout layout;
    layout.window = this;
    layout.frontAt = QPoint(20, 28);
    layout.faceSize = FaceSize;
    layout.frontOutlineName = QStringLiteral("Shape2");
    layout.backOutlineName = QStringLiteral("Shape1");
    layout.outlineColour = colours::WindowText;
    layout.exportBoxAt = QPoint(548, 12);
    m_preview = new TwoFacedPreview(layout, this);
    picCardBack = m_preview->front();
    picCardShadow = m_preview->back();
    Shape2 = m_preview->frontOutline();
    Shape1 = m_preview->backOutline();
    picCreate = m_preview->exportBox();
    picCardBack->setPicture(resources::bitmap(PlainFront));

    Label2 = createdWithLine(picCardBack, QStringLiteral("Label2"), {0, 4230, 3800, 90});

    lblTitle = faceLabel(picCardBack, QStringLiteral("lblTitle"),
                         makeFont(QStringLiteral("Small Fonts"), 6.75, true), Label::Align::Center);
    lblTitle->setUseMnemonic(false);
    lblTitle->setForeColor(colours::White);
    lblTitle->setGeometry(0, 4320, 3800, 210);
    lblTitle->setCaption(NewTitle);
    pickColourOnDoubleClick({lblTitle}, this, [this](Label*) { faceChanged(); });
}

void frmAlternate::buildPanel() {
    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 {304, 8, 230, 157});
    QWidget* props = fraProperties;

    panel::label(props, QStringLiteral("[TITLE]"), {12, 24});
    txtTitle = panel::textBox(props, QStringLiteral("txtTitle"), {92, 20, 125, 22});
    txtTitle->setText(NewTitle);

    panel::label(props, QStringLiteral("[PICTURE]"), {12, 52});

    FaceSidesSpec sides;
    sides.editor = this;
    sides.preview = m_preview;
    sides.panel = props;
    sides.sizeNote = QStringLiteral("[254x300 PIXELS]");
    sides.backLabelAt = {12, 76};
    sides.backGeometry = {92, 76, 125, 21};
    sides.backs = backArt();
    sides.backNotFound = texts::UserBackNotFound;
    sides.frontLabelAt = {12, 104};
    sides.frontPathGeometry = {92, 104, 105, 22};
    sides.frontButtonGeometry = {200, 104, 17, 22};
    sides.frontPathShownWhenLoadFails = true;
    sides.cutGeometry = {8, 132, 141, 17};
    m_sides = new FaceSides(sides, this);
    cboBack = m_sides->back()->list();
    txtFront = m_sides->frontPath();
    cmdFront = m_sides->frontButton();
    chkCut = m_sides->cutBox();

    const panel::EditorButtons buttons =
        panel::editorButtons(this, {304, 164, 230, 42}, {4, 78, 152}, {74, 25});
    fraButtons = buttons.frame;
    cmdClear = buttons.clear;
    cmdSave = buttons.save;
    cmdCreate = buttons.create;

    // The picture frame: its own window border is the border, and "Size to fit" stretches to the inner
    // area the box has with that border.
    CardPictureFrameSpec spec;
    spec.owner = this;
    spec.menuName = QStringLiteral("mnuAlternate");
    spec.boxes = {{picCardBack, QStringLiteral("picCardPictureBox"), QStringLiteral("picCardPicture")}};
    spec.boxGeometry = QRectF(270, 270, 3270, 3975);
    spec.pictureSize = QSizeF(3240, 3945);
    spec.borderKind = CardPictureFrameSpec::BorderKind::WindowBorder;
    spec.borderOn = true;
    spec.fixedFitSize = QSizeF(3240, 3945);
    spec.panel = props;
    spec.pathGeometry = QRect(92, 48, 105, 22);
    spec.chooseGeometry = QRect(200, 48, 17, 22);
    m_frame = new CardPictureFrame(spec, this);

    connect(txtTitle, &QLineEdit::textChanged, this, &frmAlternate::txtTitle_Change);
    connect(txtTitle, &TextBox::gotFocus, txtTitle, &TextBox::selectAllSoon);
    connect(cmdFront, &QPushButton::clicked, this, &frmAlternate::cmdFront_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAlternate::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAlternate::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmAlternate::cmdCreate_Click);
}

void frmAlternate::buildFaceViews() {
    previewFace = m_preview->showFaces([this] { return computedFace(); });
    // The paths of the pictures are values of the face too.
    m_sides->whenFaceChanges(m_frame, this, [this] { faceChanged(); });
}

void frmAlternate::faceChanged() {
    m_preview->faceChanged();
}

Face frmAlternate::face() const {
    return m_preview->face();
}

Face frmAlternate::computedFace() const {
    return alternateEndingFace(values(), m_sides->faceResources(*m_frame));
}

QString frmAlternate::userBackPath() const {
    return m_sides->back()->userPath();
}

void frmAlternate::mnuAlternate_Border_Click() {
    m_frame->toggleBorder();
}

void frmAlternate::mnuAlternate_Fit_Click() {
    m_frame->toggleFit();
}

// ----------------------------------------------------------------------------------- title and front

void frmAlternate::txtTitle_Change() {
    lblTitle->setCaption(txtTitle->text());
    faceChanged();
}

void frmAlternate::cmdFront_Click() {
    // Cancelled, the front picture stays.
    m_sides->chooseFront();
    faceChanged();
}

void frmAlternate::cmdCreate_Click() {
    // The face the preview shows, drawn by the face painter.
    m_preview->create(m_preview->face());
}

// ----------------------------------------------------------------------------------------------- clear

void frmAlternate::cmdClear_Click() {
    if (!AskClear(this))
        return;
    txtTitle->setText(NewTitle);
    lblTitle->setForeColor(colours::White);
    m_frame->clearPath();
    m_sides->clearFront(resources::bitmap(PlainFront));
    m_sides->back()->choose(0);
    m_frame->removePicture();
    m_frame->setBackColour(colours::White);
    faceChanged();
}

// ------------------------------------------------------------------------------------------ card files

CardValues frmAlternate::values() const {
    CardValues v(CardKind::AlternateEnding);
    v.set(keys::Title, txtTitle->text());
    m_frame->storeInto(v);
    m_sides->storeInto(v);
    v.set(keys::TitleColour, lblTitle->foreColor());
    return v;
}

void frmAlternate::cmdSave_Click() {
    saveDesign();
}

void frmAlternate::resetDesign() {
    m_frame->resetDesign();
    txtTitle->setText(NewTitle);
    lblTitle->setCaption(NewTitle);
    lblTitle->setForeColor(colours::White);
    m_sides->resetDesign(resources::bitmap(PlainFront));
    faceChanged();
}

void frmAlternate::apply(const CardValues& v) {
    const QString title = v.text(keys::Title);
    txtTitle->setText(title);
    lblTitle->setCaption(title);
    m_frame->applyStoredPicture(v.text(keys::Picture));
    m_sides->applyStoredLines(v);
    if (v.checkMark(keys::SizeToFit))
        mnuAlternate_Fit_Click();
    if (v.text(keys::Border) == QLatin1String("False"))
        mnuAlternate_Border_Click();
    m_frame->applyStoredBackColour(v.text(keys::BackColour));
    if (const auto c = v.colour(keys::TitleColour))
        lblTitle->setForeColor(*c);

    // A front that cannot be loaded keeps its path in the box (a later save keeps it) and the plain front.
    m_sides->applyStoredFront(v);
    m_sides->applyStoredBack(v);

    QCoreApplication::processEvents();
    m_frame->applyStoredTop(v.text(keys::Top));
    m_frame->applyStoredLeft(v.text(keys::Left));
    faceChanged();
}
