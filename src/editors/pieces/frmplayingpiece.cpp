/*
 * Builds the editor window for a two-sided playing piece whose front and back carry the same title
 * and picture, and keeps a live preview of both. The controls hold the design: DesignBindings ties
 * them to the card's keys, values() reads them back, and playingPieceFace turns those values into
 * the face that is previewed and exported. One CardPictureFrame serves both sides, so everything
 * about the picture, its border and the back colour is passed on to it. Changes to the title, its
 * colour, the picture or the check boxes end in faceChanged, which marks the previews as out of
 * date. Construction has a fixed order: preview, panel, the frame that needs widgets of both, the
 * face views, and then the bindings.
 */
#include "editors/pieces/frmplayingpiece.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/faces/playingpieceface.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/bonuscards.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/designbindings.h"
#include "editors/common/facelabels.h"
#include "editors/common/faceview.h"
#include "editors/common/hiddenword.h"
#include "editors/common/twofacedpreview.h"
#include "shell/designmodel.h"
#include "shell/panel.h"
#include "shell/savecardfile.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>

#include <limits>

using namespace kvr;

namespace {

const QSize SideSize(150, 254);
const QString NewTitle = freshValue(CardKind::PlayingPiece, keys::Title);

// On each side, in twips: the background box, and above it the picture box, which leaves the background
// showing as a 1-pixel margin left, right and below it and as a 16-pixel band above it for the title.
const QRectF BackgroundGeometry(120, 120, 2010, 3570);
// At 15 twips a pixel this is 132x221 pixels at (9, 24), and the background is 134x238 at (8, 8):
// 24 - 8 leaves the 16-pixel band, 9 - 8 the 1-pixel margin. A change to one rectangle must be
// matched in the other.
const QRectF PictureBoxGeometry(135, 360, 1980, 3315);
// On the background box, in pixels.
const QRect BorderGeometry(0, 0, 134, 238);
// As wide as the background box, so that a centred title is centred on the side.
const QRect TitleGeometry(0, 3, 134, 14);

constexpr int ImageBonusCard = 4;
constexpr int HiddenWordBonusCard = 6;

// Gives object names such as "picBg(1)". The second arg call searches the result of the first, so
// a name must hold no % marker of its own.
QString indexed(const char* name, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
}

} // namespace

frmPlayingPiece::frmPlayingPiece()
    : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [PLAYING PIECE]"), 428, 312) {
    setObjectName(QStringLiteral("frmPlayingPiece"));
    buildPreview();
    buildPanel();
    buildFrame();

    // The face over each side's controls, under its grey outline; the preview shows the back also when only
    // the front is exported.
    const std::array<PictureBox*, 2> sides = {picCardBack, picCardShadow};
    // In the same order as the sides above, since one index serves both arrays. Despite its name
    // picCardBack is the front side, and picCardShadow is the back.
    const std::array<Shape*, 2> outlines = {Shape1, Shape2};
    for (int i : {Front, Back}) {
        previewFace[i] = new FaceView(
            sides[i],
            [this] {
                // The callback reads through m_bindings, which bindControls creates further down,
                // so it must not run before then.
                CardValues shown = values();
                // Only this copy is changed: chkSides and the values that are saved keep the
                // user's choice.
                shown.set(keys::playingpiece::BothSides, true);
                return playingPieceFace(shown, faceResources());
            },
            i);
        previewFace[i]->setObjectName(indexed("previewFace", i));
        previewFace[i]->setGeometry(0, 0, SideSize.width(), SideSize.height());
        previewFace[i]->raise();
        // Raised after the face view, because the widget raised last lies on top; in the other
        // order the face would cover the outline.
        outlines[i]->raise();
    }
    // The picture's path is a value of the face too.
    connect(m_frame, &CardPictureFrame::changed, this, &frmPlayingPiece::faceChanged);
    connect(txtPicture, &QLineEdit::textChanged, this, &frmPlayingPiece::faceChanged);

    // Window load.
    exportSizeRule();
    bindControls();
    rememberDefaults();
}

void frmPlayingPiece::bindControls() {
    DesignModel* model = makeModel();
    m_bindings = new DesignBindings(model);
    DesignBindings& b = *m_bindings;
    CardPictureFrame* f = m_frame;
    // The callback ignores the values it is given and copies the box's text to both labels, so the
    // box must already hold the new title.
    b.text(txtTitle, keys::Title, [this](const CardValues&) { txtTitle_Change(); });
    // The stored path stays in the path box also when its picture cannot be loaded.
    b.frame(f, keys::Picture, [f](const QString& v) { f->applyStoredPicture(v); });
    b.checkBox(chkSides, keys::playingpiece::BothSides);
    b.checkBox(chkCut, keys::Lines);
    b.frame(f, keys::SizeToFit, [f](const QString& v) { f->applyStoredFit(v); });
    b.frame(f, keys::Border, [f](const QString& v) { f->applyStoredBorder(v); });
    // The title colour has no control of its own. The front label stands for it when it is read,
    // which is enough because setTitleColour gives both labels the same colour.
    b.add(
        keys::TitleColour, lblName[FrontTitle],
        [this](CardValues& v) { v.set(keys::TitleColour, lblName[FrontTitle]->foreColor()); },
        [this](const CardValues& v) {
            // Values without a usable colour leave the labels as they are.
            if (const auto c = v.colour(keys::TitleColour))
                setTitleColour(*c);
        });
    b.frame(f, keys::BackColour, [f](const QString& v) {
        // The colour is applied first, then waiting events are handled, so other handlers can run
        // here before the remaining values have been shown.
        f->applyStoredBackColour(v);
        QCoreApplication::processEvents();
    });
    b.frame(f, keys::Top, [f](const QString& v) { f->applyStoredTop(v); });
    b.frame(f, keys::Left, [f](const QString& v) { f->applyStoredLeft(v); });
    // buildPanel connects no handler to this button; it is attached here, so that clearing several
    // values counts as one step.
    b.step(cmdClear, [this] { cmdClear_Click(); });
    connect(model, &DesignModel::valueChanged, this, &frmPlayingPiece::faceChanged);
    model->refresh();
}

void frmPlayingPiece::buildPreview() {
    fraPreview =
        panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[CARD PREVIEW]"), {8, 8, 185, 297});

    TwoFacedPreview::Layout layout;
    layout.window = this;
    layout.frontAt = QPoint(20, 28);
    layout.faceSize = SideSize;
    // Children placed directly on a side are therefore measured in twips, while those on a
    // background box are measured in pixels.
    layout.frontScale = ScaleMode::Twips;
    layout.backScale = ScaleMode::Twips;
    // The window is 428 pixels wide, so a box at x = 440 lies outside its visible area.
    layout.exportBoxAt = QPoint(440, 20);
    m_preview = new TwoFacedPreview(layout, this);
    picCardBack = m_preview->front();
    picCardShadow = m_preview->back();
    Shape1 = m_preview->frontOutline();
    Shape2 = m_preview->backOutline();
    picCreate = m_preview->exportBox();

    const QFont titleFont = makeFont(QStringLiteral("Small Fonts"), 6.75, true);
    const std::array<PictureBox*, 2> sides = {picCardBack, picCardShadow};
    // lblName is indexed by FrontTitle and BackTitle, not by the side's own index, so each side is
    // mapped to its label here.
    const std::array<int, 2> titleIndex = {FrontTitle, BackTitle};
    for (int i : {Front, Back}) {
        auto* bg = new PictureBox(sides[i]);
        bg->setObjectName(indexed("picBg", i));
        bg->setBackColor(colours::WindowBackground);
        bg->setGeometry(BackgroundGeometry.x(), BackgroundGeometry.y(), BackgroundGeometry.width(),
                        BackgroundGeometry.height());
        picBg[i] = bg;

        auto* border = new Shape(bg);
        border->setObjectName(indexed("shpBorder", i));
        border->setBorderColor(colours::WindowText);
        border->setGeometry(BorderGeometry.x(), BorderGeometry.y(), BorderGeometry.width(),
                            BorderGeometry.height());
        shpBorder[i] = border;

        const int t = titleIndex[i];
        Label* title = faceLabel(bg, indexed("lblName", t), titleFont, Label::Align::Center);
        // An ampersand in a title shows as typed and is not taken for a shortcut mark.
        title->setUseMnemonic(false);
        title->setGeometry(TitleGeometry.x(), TitleGeometry.y(), TitleGeometry.width(),
                           TitleGeometry.height());
        // buildPanel puts the same text in txtTitle before textChanged is connected, so the label
        // has to get its first caption here.
        title->setCaption(NewTitle);
        lblName[t] = title;
    }

    // In twips: 3705 / 15 = 247 and 90 / 15 = 6, so the line fills pixels 247 to 252 of the
    // 254-pixel side, just below the background box, which ends at 246.
    lblCreatedWith0 = createdWithLine(picCardBack, QStringLiteral("lblCreatedWith(0)"), {0, 3705, 2250, 90});

    // Double-clicking either title chooses the colour of both.
    pickColourOnDoubleClick({lblName[0], lblName[1]}, this, [this](Label* chosen) {
        // The label that was double-clicked already has the new colour; this copies it to the
        // other one. The labels are changed outside any bound step, so the bindings are then told
        // to read the controls again.
        setTitleColour(chosen->foreColor());
        m_bindings->pullAll();
    });

    Image1 = new ImageControl(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(388, 276, 20, 20);
    Image1->setCursor(Qt::CrossCursor);
    connect(Image1, &ImageControl::clicked, this, &frmPlayingPiece::Image1_Click);
}

void frmPlayingPiece::buildPanel() {
    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 {200, 8, 221, 129});
    QWidget* props = fraProperties;

    panel::label(props, QStringLiteral("[TITLE]"), {8, 24});
    txtTitle = panel::textBox(props, QStringLiteral("txtTitle"), {80, 20, 129, 21});
    // Lifts QLineEdit's default limit of 32767 characters, which would cut a longer title short.
    txtTitle->setMaxLength(std::numeric_limits<int>::max());
    txtTitle->setText(NewTitle);

    // Only the caption is made here; the path box and the choose button of this row come from the
    // picture frame in buildFrame.
    panel::label(props, QStringLiteral("[PICTURE]"), {8, 52});

    chkSides = panel::checkBox(props, QStringLiteral("chkSides"), QStringLiteral("[SAVE BOTH SIDES]"),
                               {4, 80, 141, 14});
    chkSides->setChecked(true);
    chkCut = panel::checkBox(props, QStringLiteral("chkCut"), QStringLiteral("[ADD CUT-OUT LINES]"),
                             {4, 104, 141, 17});

    // The buttons touch: 4 + 71 = 75 and 75 + 71 = 146, and the last ends at 217 within the
    // 221-pixel frame.
    const panel::EditorButtons buttons =
        panel::editorButtons(this, {200, 136, 221, 42}, {4, 75, 146}, {71, 25});
    fraButtons = buttons.frame;
    cmdClear = buttons.clear;
    cmdSave = buttons.save;
    cmdCreate = buttons.create;

    // Connected after the first values are set, so filling the panel runs none of these handlers;
    // the constructor calls exportSizeRule once itself.
    connect(txtTitle, &QLineEdit::textChanged, this, &frmPlayingPiece::txtTitle_Change);
    connect(txtTitle, &TextBox::gotFocus, txtTitle, &TextBox::selectAllSoon);
    triggerBonusCardOnHiddenWord(txtTitle, this, HiddenWordBonusCard);
    connect(chkSides, &QCheckBox::stateChanged, this, &frmPlayingPiece::exportSizeRule);
    connect(chkCut, &QCheckBox::stateChanged, this, &frmPlayingPiece::exportSizeRule);
    connect(cmdSave, &QPushButton::clicked, this, &frmPlayingPiece::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmPlayingPiece::cmdCreate_Click);
}

void frmPlayingPiece::buildFrame() {
    // One picture frame over both sides: its two pictures move and change together, its border is the
    // border round each background box, and its background colour is held by the background boxes.
    CardPictureFrameSpec spec;
    spec.owner = this;
    spec.menuName = QStringLiteral("mnuPlayingPiece");
    spec.boxes = {{picCardBack, indexed("picPlayingPieceBox", Front), indexed("picCardPicture", Front)},
                  {picCardShadow, indexed("picPlayingPieceBox", Back), indexed("picCardPicture", Back)}};
    // In twips, because the picture boxes are placed on the sides and not on the background boxes.
    spec.boxGeometry = PictureBoxGeometry;
    spec.pictureSize = PictureBoxGeometry.size();
    spec.borderKind = CardPictureFrameSpec::BorderKind::External;
    spec.borderOn = true;
    spec.panel = fraProperties;
    spec.pathGeometry = QRect(80, 48, 109, 21);
    spec.chooseGeometry = QRect(192, 48, 17, 21);
    spec.pathShownWhenLoadFails = true;
    spec.backgroundBoxes = {picBg[Front], picBg[Back]};
    m_frame = new CardPictureFrame(spec, this);
    // The border kind is External, so the frame draws on these shapes; they are given in the order
    // of spec.boxes, front first.
    m_frame->setExternalBorders({shpBorder[Front], shpBorder[Back]});

    for (int i : {Front, Back}) {
        picPlayingPieceBox[i] = m_frame->box(i);
        picCardPicture[i] = m_frame->picture(i);
    }
    txtPicture = m_frame->pathBox();
    cmdPicture = m_frame->chooseButton();
    mnuPlayingPiece = m_frame->menu();

    // The path box and its button are created after the check boxes and would come after them by
    // default. Each call puts its second widget behind its first, so the chain must be built from
    // the title onwards.
    setTabOrder(txtTitle, txtPicture);
    setTabOrder(txtPicture, cmdPicture);
    setTabOrder(cmdPicture, chkSides);
    setTabOrder(chkSides, chkCut);
    setTabOrder(chkCut, cmdClear);
}

// ----------------------------------------------------------------------------------------------- title

void frmPlayingPiece::txtTitle_Change() {
    const QString title = txtTitle->text();
    for (Label* l : lblName)
        l->setCaption(title);
    faceChanged();
}

void frmPlayingPiece::setTitleColour(Colour colour) {
    for (Label* l : lblName)
        l->setForeColor(colour);
    faceChanged();
}

// Skips a side whose view has not been made yet, so handlers may call this while the window is
// still being built.
void frmPlayingPiece::faceChanged() {
    for (FaceView* view : previewFace)
        if (view)
            view->invalidate();
}

void frmPlayingPiece::Image1_Click() {
    emit bonusCardTriggered(ImageBonusCard);
}

// ---------------------------------------------------------------------------------------------- export

void frmPlayingPiece::exportSizeRule() {
    m_preview->sizeExportBox(chkSides->isChecked(), chkCut->isChecked());
    faceChanged();
}

FaceResources frmPlayingPiece::faceResources() const {
    // The picture the frame shows: the file the path box names, or a bonus card's own picture; a path whose
    // picture is not shown shows none.
    FaceResources shown;
    // The front picture stands for both sides, as the frame changes the two together.
    const QImage picture = m_frame->hasPicture() ? m_frame->picture(Front)->picture() : QImage();
    const QString path = txtPicture->text();
    // Captured by value, so the resources stay usable after this function returns and do not
    // follow later changes of the frame. The requested size is ignored: the picture is given as
    // the frame holds it.
    shown.picture = [picture, path](const QString& stored, QSize) {
        return stored == path ? picture : QImage();
    };
    shown.builtInPicture = m_frame->builtInPicture();
    return shown;
}

// Unlike the preview's callback, this leaves BothSides as the check box has it.
Face frmPlayingPiece::face() const {
    return playingPieceFace(values(), faceResources());
}

void frmPlayingPiece::cmdCreate_Click() {
    // The face the preview shows (with the back only when both sides are saved), drawn by the face painter.
    m_preview->create(face());
}

// ----------------------------------------------------------------------------------------------- clear

void frmPlayingPiece::cmdClear_Click() {
    if (!AskClear(this))
        return;
    // The title and its colour as fresh; no picture, the frame's back colour white.
    m_bindings->showFresh({txtTitle, lblName[FrontTitle]});
    // The path and the picture are separate state, so both are cleared. chkSides and chkCut are
    // not in the list above and keep their setting, unlike in resetDesign.
    m_frame->clearPath();
    m_frame->removePicture();
    m_frame->setBackColour(colours::White);
}

// ------------------------------------------------------------------------------------------ card files

CardValues frmPlayingPiece::values() const {
    return m_bindings->read();
}

BeforeCardKeys frmPlayingPiece::beforeSave() {
    return m_frame->beforeSave();
}

void frmPlayingPiece::cmdSave_Click() {
    saveDesign();
}

void frmPlayingPiece::apply(const CardValues& v) {
    m_bindings->show(v);
}

QImage frmPlayingPiece::builtInPicture() const {
    return m_frame->builtInPicture();
}

void frmPlayingPiece::showBuiltInPicture(const QImage& picture) {
    // Passing the current left and top back in keeps the picture's place; fillBonusCard uses the
    // card's own place instead.
    m_frame->showBuiltInPicture(picture, m_frame->pictureLeft(), m_frame->pictureTop());
}

void frmPlayingPiece::resetDesign() {
    m_frame->resetDesign();
    m_bindings->showFresh({txtTitle, lblName[FrontTitle], chkSides, chkCut});
    // Called directly because a check box that already had its fresh state emits no stateChanged.
    exportSizeRule();
}

// Both sides take the title, the picture and its place.
void frmPlayingPiece::fillBonusCard(const bonus::BonusCard& card) {
    // If the text differs, textChanged runs txtTitle_Change, which carries the title to both
    // labels.
    txtTitle->setText(card.title);
    m_frame->showBuiltInPicture(resources::bitmap(card.picture), card.pictureLeft, card.pictureTop);
}
