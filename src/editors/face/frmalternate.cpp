/*
 * Builds the editor window for an alternate ending card and ties its controls to the stored card
 * values. The preview makes the two faces and the title label, the panel makes the entry controls,
 * the side chooser and the picture frame, and bindControls then joins them to the card's keys.
 * From there a change flows from a control into the bindings, and faceChanged tells the preview
 * that its face is out of date. The face is worked out from values(), which reads the bindings, so
 * saving, previewing and exporting share one source.
 */
#include "editors/face/frmalternate.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/faces/alternateface.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/designbindings.h"
#include "editors/common/facelabels.h"
#include "editors/common/facesides.h"
#include "editors/common/faceview.h"
#include "editors/common/twofacedpreview.h"
#include "shell/designmodel.h"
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
// Given to both the title label and the title box, so the two agree before any binding exists.
const QString NewTitle = freshValue(CardKind::AlternateEnding, keys::Title);

// The backs by list number, before "USER-DEFINED".
const QList<ArtListChooser::Entry>& backArt() {
    // The position in this list is the list number that choose() takes: choose(0) picks "NONE", 1
    // is "ALTERNATE ENDING", and "USER-DEFINED" follows as 2. A new entry put in front would
    // change what choose(0) selects at start and on clear.
    static const QList<ArtListChooser::Entry> art = {{"NONE", 127}, {"ALTERNATE ENDING", 112}};
    return art;
}

} // namespace

frmAlternate::frmAlternate()
    : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [ALTERNATE ENDING]"), 540, 360) {
    setObjectName(QStringLiteral("frmAlternate"));
    // The one editor that opens at its own place: its outer top-left corner at (105,102) on the screen.
    move(105, 102);
    // The order matters: buildPanel hands m_preview and picCardBack to the sides and the frame,
    // and buildFaceViews needs m_sides and m_frame. computedFace() reads m_bindings, which stays
    // null until bindControls, so the face must not be asked for before that.
    buildPreview();
    buildPanel();
    buildFaceViews();

    // Window load.
    m_sides->back()->choose(0);
    m_frame->picture()->setCursor(resources::cursor(201));
    m_sides->exportSizeRule();
    bindControls();
    // Comes last, when the controls are bound and stand in their starting state.
    rememberDefaults();
}

void frmAlternate::bindControls() {
    DesignModel* model = makeModel();
    m_bindings = new DesignBindings(model);
    DesignBindings& b = *m_bindings;
    CardPictureFrame* f = m_frame;
    FaceSides* sides = m_sides;
    // The caption is set from the stored value itself, not left to the box's textChanged, which Qt
    // doesn't send when the text stays the same.
    b.text(txtTitle, keys::Title, [this](const CardValues& v) { lblTitle->setCaption(v.text(keys::Title)); });
    b.frame(f, keys::Picture, [f](const QString& v) { f->applyStoredPicture(v); });
    b.part(sides, keys::Lines, [sides](const CardValues& v) { sides->applyStoredLines(v); });
    // The click handler toggles and doesn't set, so a checked value comes out right only if the
    // fit is off beforehand.
    b.frame(f, keys::SizeToFit, [this](const QString& v) {
        if (readCheckMark(v))
            mnuAlternate_Fit_Click();
    });
    // The border starts on (borderOn in buildPanel), so only a stored "False" needs the toggle;
    // any other text, an empty one included, leaves the border alone. This too relies on the frame
    // being in its fresh state.
    b.frame(f, keys::Border, [this](const QString& v) {
        if (v == QLatin1String("False"))
            mnuAlternate_Border_Click();
    });
    b.frame(f, keys::BackColour, [f](const QString& v) { f->applyStoredBackColour(v); });
    b.add(
        keys::TitleColour, lblTitle,
        [this](CardValues& v) { v.set(keys::TitleColour, lblTitle->foreColor()); },
        [this](const CardValues& v) {
            // A value that gives no colour leaves the label's present colour.
            if (const auto c = v.colour(keys::TitleColour))
                lblTitle->setForeColor(*c);
        });
    // A front that cannot be loaded keeps its path in the box (a later save keeps it) and the plain front.
    b.part(sides, keys::Front, [sides](const CardValues& v) { sides->applyStoredFront(v); });
    b.part(sides, keys::Back, [sides](const CardValues& v) {
        sides->applyStoredBack(v);
        // Lets waiting events run before the next binding is shown, so handlers may run while the
        // card is only partly applied.
        QCoreApplication::processEvents();
    });
    b.frame(f, keys::Top, [f](const QString& v) { f->applyStoredTop(v); });
    b.frame(f, keys::Left, [f](const QString& v) { f->applyStoredLeft(v); });
    // The sides' changes, the front's dialog and [CLEAR].
    connect(txtFront, &QLineEdit::textChanged, m_bindings, [this] { m_bindings->pull(m_sides); });
    connect(m_sides->back(), &ArtListChooser::chosen, m_bindings, [this] { m_bindings->pull(m_sides); });
    connect(chkCut, &QCheckBox::stateChanged, m_bindings, [this] { m_bindings->pull(m_sides); });
    // These two buttons get their click handling here, which is why buildPanel connects only save
    // and create.
    b.step(cmdFront, [this] { cmdFront_Click(); });
    b.step(cmdClear, [this] { cmdClear_Click(); });
    connect(model, &DesignModel::valueChanged, this, &frmAlternate::faceChanged);
    // Refreshed after valueChanged is connected, so a change it reports reaches faceChanged.
    model->refresh();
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
    // At x 548 the export box lies to the right of the 540 wide window, out of view.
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
    // Without this an "&" in a title would be taken as a shortcut mark and not shown as typed.
    lblTitle->setUseMnemonic(false);
    lblTitle->setForeColor(colours::White);
    // Positions on the face count about 15 to the pixel: 3800 is roughly the 254 pixel width, and
    // 4320 is 288 pixels down.
    lblTitle->setGeometry(0, 4320, 3800, 210);
    lblTitle->setCaption(NewTitle);
    // The label sends no text change for a new colour, so the bindings are told to pull it in
    // here; otherwise values() could miss it.
    pickColourOnDoubleClick({lblTitle}, this, [this](Label*) {
        faceChanged();
        m_bindings->pullAll();
    });
}

void frmAlternate::buildPanel() {
    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 {304, 8, 230, 157});
    QWidget* props = fraProperties;

    panel::label(props, QStringLiteral("[TITLE]"), {12, 24});
    txtTitle = panel::textBox(props, QStringLiteral("txtTitle"), {92, 20, 125, 22});
    // Set before textChanged is connected below, so txtTitle_Change doesn't run while the window
    // is being built.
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
    // FaceSides makes these controls; the members are just pointers to them under the window's
    // names.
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
    // The box is 30 larger each way than this (3270 against 3240, 3975 against 3945), which leaves
    // 15, or one pixel, for the border on each side.
    spec.fixedFitSize = QSizeF(3240, 3945);
    spec.panel = props;
    spec.pathGeometry = QRect(92, 48, 105, 22);
    spec.chooseGeometry = QRect(200, 48, 17, 22);
    m_frame = new CardPictureFrame(spec, this);

    connect(txtTitle, &QLineEdit::textChanged, this, &frmAlternate::txtTitle_Change);
    connect(txtTitle, &TextBox::gotFocus, txtTitle, &TextBox::selectAllSoon);
    connect(cmdSave, &QPushButton::clicked, this, &frmAlternate::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmAlternate::cmdCreate_Click);
}

void frmAlternate::buildFaceViews() {
    // The preview gets a function and not a finished face, so it can ask for the current values
    // again after a change.
    previewFace = m_preview->showFaces([this] { return computedFace(); });
    // The paths of the pictures are values of the face too.
    m_sides->whenFaceChanges(m_frame, this, [this] { faceChanged(); });
}

void frmAlternate::faceChanged() {
    m_preview->faceChanged();
}

// Goes through the preview, whose face comes from computedFace() by way of the function given in
// buildFaceViews.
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
    // Runs after a cancelled dialog too, as the outcome of chooseFront isn't looked at.
    faceChanged();
}

void frmAlternate::cmdCreate_Click() {
    // The face the preview shows, drawn by the face painter.
    m_preview->create(m_preview->face());
}

// ----------------------------------------------------------------------------------------------- clear

void frmAlternate::cmdClear_Click() {
    // On a refusal nothing has been touched yet, so the card stays as it was.
    if (!AskClear(this))
        return;
    // Clearing resets the design piece by piece, where resetDesign() has the frame and the sides
    // reset themselves as a whole.
    m_bindings->showFresh({txtTitle, lblTitle}); // the title and its colour as fresh
    m_frame->clearPath();
    m_sides->clearFront(resources::bitmap(PlainFront));
    m_sides->back()->choose(0);
    m_frame->removePicture();
    m_frame->setBackColour(freshColour(CardKind::AlternateEnding, keys::BackColour));
    // Called once the pieces are all reset, so the final state is what gets drawn.
    faceChanged();
}

// ------------------------------------------------------------------------------------------ card files

CardValues frmAlternate::values() const {
    return m_bindings->read();
}

void frmAlternate::cmdSave_Click() {
    saveDesign();
}

void frmAlternate::resetDesign() {
    m_frame->resetDesign();
    m_bindings->showFresh({txtTitle, lblTitle});
    m_sides->resetDesign(resources::bitmap(PlainFront));
    faceChanged();
}

// Showing the values runs the show functions given in bindControls, including the fit and border
// toggles, so the frame should be fresh when this is called.
void frmAlternate::apply(const CardValues& v) {
    m_bindings->show(v);
    faceChanged();
}
