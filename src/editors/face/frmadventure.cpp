/*
 * Runs the adventure card editor: it builds the preview and the property panel and keeps both in
 * step with one set of design values. An edit first reaches a handler that lays out the labels and
 * the picture frame, then faceChanged() marks the shared face stale. computedFace() later rebuilds
 * it from the bound values, the card's pictures and two things taken from the labels. The bar, the
 * bold text and a bonus card get their vertical layout from barLayout(). The values can be read
 * only once bindControls() has made the bindings.
 */
#include "editors/face/frmadventure.h"

#include "core/faces/adventureface.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/cardschema.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/adventuretypes.h"
#include "core/rules/bonuscards.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/designbindings.h"
#include "editors/common/facelabels.h"
#include "editors/common/facesides.h"
#include "editors/common/faceview.h"
#include "editors/common/sortededitablelist.h"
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

using G = AdventureGeometry; // twips on the front face
const QSize FaceSize(150, 254);

const QString SmallFonts = QStringLiteral("Small Fonts");

// The card backs by list number, before "USER-DEFINED".
const QList<ArtListChooser::Entry>& backArt() {
    // A back's position here is its list number: number 4 is "DUNGEON (ALT)" and gives bitmap 114.
    // Moving an entry changes what a number means, and "NONE" must stay first because the
    // constructor and the clear step choose number 0.
    static const QList<ArtListChooser::Entry> art = {{"NONE", 125},
                                                     {"ADVENTURE", 100},
                                                     {"CITY", 101},
                                                     {"DUNGEON", 102},
                                                     {"DUNGEON (ALT)", 114},
                                                     {"ISLAND", 116},
                                                     {"LOAN", 108},
                                                     {"MYSTIC BREW", 115},
                                                     {"PURCHASE", 103},
                                                     {"SPELL", 104},
                                                     {"KESTOVAR", 105},
                                                     {"VARNHOLT", 106},
                                                     {"VARNHOLT PURCHASE", 107},
                                                     {"WARRANT", 109}};
    return art;
}

} // namespace

const QStringList& frmAdventure::backEntries() {
    // Built once, on the first call, from the table the panel also uses. The 14 built-in backs
    // take numbers 0 to 13, so "USER-DEFINED" is number 14.
    static const QStringList entries = [] {
        QStringList e;
        for (const ArtListChooser::Entry& a : backArt())
            e << a.text;
        return e << ArtListChooser::UserDefined;
    }();
    return entries;
}

int frmAdventure::backBitmap(int listNumber) {
    // Number 14, the user's own picture, lies past the table and gives 0, as does a negative
    // number.
    return listNumber >= 0 && listNumber < backArt().size() ? backArt().at(listNumber).bitmap : 0;
}

frmAdventure::frmAdventure()
    : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [ADVENTURE CARD]"), 428, 364) {
    setObjectName(QStringLiteral("frmAdventure"));
    // The order matters: the panel hands m_preview and picCardBack to the card sides and the
    // picture frame, the colour keys hold labels made in buildPreview(), and the face views listen
    // to m_sides and m_frame.
    buildPreview();
    buildPanel();
    buildLabelColours();
    buildFaceViews();

    // Window load.
    m_back->choose(0);
    m_frame->picture()->setCursor(resources::cursor(201));
    m_frame->runBarLayout();
    bindControls();
    rememberDefaults();
}

void frmAdventure::bindControls() {
    using namespace keys::adventure;
    DesignModel* model = makeModel();
    m_bindings = new DesignBindings(model);
    DesignBindings& b = *m_bindings;
    b.editableList(m_type, Type);
    b.editableList(m_number, Number);
    b.text(txtTitle, keys::Title);
    b.text(txtBoldText, BoldText);
    b.lines(txtDescription, Details, {}, true);
    b.sidesFrameAndColours(m_sides, m_frame, m_labelColours);
    // These two buttons get their handlers here and not beside the save and create buttons in
    // buildPanel(); a further connection there would run them twice per click.
    b.step(cmdFront, [this] { cmdFront_Click(); });
    b.step(cmdClear, [this] { cmdClear_Click(); });
    connect(model, &DesignModel::valueChanged, this, &frmAdventure::faceChanged);
    model->refresh();
}

void frmAdventure::buildPreview() {
    fraPreview =
        panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[CARD PREVIEW]"), {8, 8, 185, 305});

    TwoFacedPreview::Layout layout;
    layout.window = this;
    layout.frontAt = QPoint(20, 32);
    layout.faceSize = FaceSize;
    layout.exportBoxAt = QPoint(440, 20);
    m_preview = new TwoFacedPreview(layout, this);
    picCardBack = m_preview->front();
    picCardShadow = m_preview->back();
    Shape1 = m_preview->frontOutline();
    Shape2 = m_preview->backOutline();
    picCreate = m_preview->exportBox();

    const QFont small6 = makeFont(SmallFonts, 6);
    const QFont small675 = makeFont(SmallFonts, 6.75);
    const QFont small675b = makeFont(SmallFonts, 6.75, true);

    // The corner labels start with no width, so their left value is the point they grow from. This
    // one grows rightwards from 105, the right one leftwards from 2145 (2250 - 105), and the
    // number both ways from 1125, half the face's 2250 twips.
    lblCardTypeLeft = faceLabel(picCardBack, QStringLiteral("lblCardTypeLeft"), small6, Label::Align::Left);
    lblCardTypeLeft->setGeometry(105, 90, 0, 150);
    lblCardTypeLeft->setAutoSizeAnchor(Label::Align::Left);
    lblCardTypeLeft->setAutoSize(true);

    lblCardTypeRite = faceLabel(picCardBack, QStringLiteral("lblCardTypeRite"), small6, Label::Align::Right);
    lblCardTypeRite->setGeometry(2145, 90, 0, 150);
    lblCardTypeRite->setAutoSizeAnchor(Label::Align::Right);
    lblCardTypeRite->setAutoSize(true);

    lblCardNumber = faceLabel(picCardBack, QStringLiteral("lblCardNumber"), small675, Label::Align::Center);
    // The number box takes free text, so an ampersand in it must appear as typed and not mark a
    // shortcut letter.
    lblCardNumber->setUseMnemonic(false);
    lblCardNumber->setGeometry(1125, 90, 0, 165);
    lblCardNumber->setAutoSizeAnchor(Label::Align::Center);
    lblCardNumber->setAutoSize(true);

    lblCardTitle = faceLabel(picCardBack, QStringLiteral("lblCardTitle"), small675b, Label::Align::Center);
    lblCardTitle->setGeometry(0, 345, 2250, 165);
    lblCardTitle->setCaption(freshValue(CardKind::Adventure, keys::Title));

    lblBoldText = faceLabel(picCardBack, QStringLiteral("lblBoldText"), small675b, Label::Align::Center);
    // This top is a starting place: once there is bold text, barLayout() puts it 10 twips below
    // the bar and the details under it.
    lblBoldText->setGeometry(0, 2100, 2250, G::BoldTextHeight);

    lblCardDescription =
        faceLabel(picCardBack, QStringLiteral("lblCardDescription"), small675, Label::Align::Left);
    lblCardDescription->setWordWrap(true);
    lblCardDescription->setGeometry(120, 2050, 1995, 1625);

    lblCreatedWith0 = createdWithLine(picCardBack, QStringLiteral("lblCreatedWith(0)"), {0, 3705, 2250, 90});
    lblCreatedWith0->setCursor(Qt::CrossCursor);
    // A click on this line asks for bonus card 3. The face view drawn over it lets the mouse
    // through, so the label still receives the click.
    connect(lblCreatedWith0, &Label::clicked, this, [this] { emit bonusCardTriggered(3); });

    m_preview->raiseFrontOnClick(
        {lblCardTypeLeft, lblCardTypeRite, lblCardNumber, lblCardTitle, lblCardDescription});
    // A colour picked here goes straight to a label, past the panel's boxes, so the face is marked
    // stale and the bindings take in the controls' state. m_bindings is still null at this point;
    // it is used when a pick happens, after bindControls().
    pickColourOnDoubleClick(
        {lblCardTypeLeft, lblCardTypeRite, lblCardNumber, lblCardTitle, lblBoldText, lblCardDescription},
        this, [this](Label*) {
            faceChanged();
            m_bindings->pullAll();
        });
}

void frmAdventure::buildPanel() {
    const QFont plain = panel::boxFont();

    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 {200, 8, 221, 337});
    QWidget* props = fraProperties;

    panel::label(props, QStringLiteral("[TYPE]"), {8, 20});
    m_type = new SortedEditableList(props, QStringLiteral("cboType"), {88, 16, 125, 21},
                                    adventure::cardTypes(), plain);
    cboType = m_type->box();

    panel::label(props, QStringLiteral("[NUMBER]"), {8, 48});
    m_number = new SortedEditableList(props, QStringLiteral("cboNumber"), {88, 44, 125, 21},
                                      {"1", "2", "3", "4", "5", "6"}, plain);
    cboNumber = m_number->box();

    panel::label(props, QStringLiteral("[TITLE]"), {8, 76});
    txtTitle = panel::textBox(props, QStringLiteral("txtTitle"), {88, 72, 125, 21});
    // Set before the signals are connected further down, because txtTitle_Change() uses m_frame,
    // which does not exist yet.
    txtTitle->setText(freshValue(CardKind::Adventure, keys::Title));

    panel::label(props, QStringLiteral("[PICTURE]"), {8, 104});

    FaceSidesSpec sides;
    sides.editor = this;
    sides.preview = m_preview;
    sides.panel = props;
    sides.sizeNote = QStringLiteral("[150x254 PIXELS]");
    sides.backLabelAt = {8, 128};
    sides.backGeometry = {88, 128, 125, 21};
    sides.backs = backArt();
    sides.backNotFound = texts::BackNotFound;
    sides.frontLabelAt = {8, 156};
    sides.frontPathGeometry = {88, 156, 105, 21};
    sides.frontButtonGeometry = {196, 156, 17, 21};
    sides.cutGeometry = {8, 312, 141, 17};
    m_sides = new FaceSides(sides, this);
    m_back = m_sides->back();
    cboBack = m_back->list();
    txtFront = m_sides->frontPath();
    cmdFront = m_sides->frontButton();
    chkCut = m_sides->cutBox();

    panel::label(props, QStringLiteral("[DETAILS / EFFECTS]"), {8, 184});
    panel::label(props, QStringLiteral("[BOLD TEXT]"), {8, 204});
    txtBoldText = panel::textBox(props, QStringLiteral("txtBoldText"), {88, 200, 125, 21});

    txtDescription = new MultiLineTextBox(props);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setFont(plain);
    txtDescription->setGeometry(8, 228, 206, 74);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The cut-out box, made with the card sides above, comes after the details when tabbing.
    QWidget::setTabOrder(txtDescription, chkCut);

    const panel::EditorButtons buttons =
        panel::editorButtons(this, {8, 316, 185, 42}, {4, 63, 122}, {59, 25});
    fraButtons = buttons.frame;
    cmdClear = buttons.clear;
    cmdSave = buttons.save;
    cmdCreate = buttons.create;

    // The picture frame.
    CardPictureFrameSpec spec;
    // Two scales meet in this spec: the box, picture, outline and bar are in twips on the front
    // face, while the path, its button and the visibility box are in pixels on the panel. The box
    // spans 120 to 2130 of the face's 2250 twips, which leaves 120 on either side.
    spec.owner = this;
    spec.menuName = QStringLiteral("mnuAdventure");
    spec.boxes = {{picCardBack, QStringLiteral("picCardPictureBox"), QStringLiteral("picCardPicture")}};
    spec.boxGeometry = QRectF(120, G::TitleFrameTop, 2010, 1505);
    spec.pictureSize = QSizeF(2010, 1505);
    spec.borderKind = CardPictureFrameSpec::BorderKind::Shape;
    spec.shapeGeometry = QRectF(0, 0, 2010, 1500);
    spec.borderOn = true;
    spec.panel = props;
    spec.pathGeometry = QRect(88, 100, 105, 21);
    spec.chooseGeometry = QRect(196, 100, 17, 21);
    spec.bar = CardPictureFrameSpec::Bar::Horizontal;
    spec.barGeometry = QRectF(15, 2040, 2220, 65);
    // barLayout() works on m_frame, which is set by the assignment below, so the layout may not
    // run before the frame's constructor has returned.
    spec.barLayout = [this](double t) { barLayout(t); };
    spec.visibilityBox = true;
    spec.visibilityParent = props;
    spec.visibilityGeometry = QRect(72, 104, 13, 17);
    m_frame = new CardPictureFrame(spec, this);
    // The texts below the frame lie under the bar, which takes the mouse over its whole strip.
    m_frame->resizeBar()->raise();
    lblCreatedWith0->raise();

    connect(m_type, &SortedEditableList::changed, this, &frmAdventure::cboType_Change);
    connect(m_type, &SortedEditableList::chosen, this, &frmAdventure::cboType_Click);
    connect(m_type, &SortedEditableList::enterPressed, this, &frmAdventure::cboType_Enter);
    connect(m_number, &SortedEditableList::changed, this, &frmAdventure::cboNumber_Change);
    // All three number signals share one handler, which just copies the box to the label. Running
    // it twice for one choice is harmless, and Enter refreshes the label even though the text did
    // not change.
    connect(m_number, &SortedEditableList::chosen, this, &frmAdventure::cboNumber_Change);
    connect(m_number, &SortedEditableList::enterPressed, this, &frmAdventure::cboNumber_Change);
    connect(txtTitle, &QLineEdit::textChanged, this, &frmAdventure::txtTitle_Change);
    connect(txtBoldText, &QLineEdit::textChanged, this, &frmAdventure::txtBoldText_Change);
    connect(txtDescription, &QPlainTextEdit::textChanged, this, &frmAdventure::txtDescription_Change);
    for (TextBox* box : {txtTitle, txtBoldText})
        connect(box, &TextBox::gotFocus, box, &TextBox::selectAllSoon);
    connect(txtDescription, &MultiLineTextBox::gotFocus, txtDescription, &MultiLineTextBox::selectAllSoon);
    connect(cmdSave, &QPushButton::clicked, this, &frmAdventure::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmAdventure::cmdCreate_Click);
}

void frmAdventure::buildFaceViews() {
    previewFace = m_preview->showFaces([this] { return computedFace(); });
    // After each handler has laid the controls out, the face follows its values.
    for (auto signal :
         {&SortedEditableList::changed, &SortedEditableList::chosen, &SortedEditableList::enterPressed}) {
        // Qt runs slots in the order they were connected, so buildFaceViews() has to stay after
        // buildPanel() for the layout handlers to go first.
        connect(m_type, signal, this, &frmAdventure::faceChanged);
        connect(m_number, signal, this, &frmAdventure::faceChanged);
    }
    for (TextBox* box : {txtTitle, txtBoldText})
        connect(box, &QLineEdit::textChanged, this, &frmAdventure::faceChanged);
    connect(txtDescription, &QPlainTextEdit::textChanged, this, &frmAdventure::faceChanged);
    m_sides->whenFaceChanges(m_frame, this, [this] { faceChanged(); });
}

void frmAdventure::faceChanged() {
    m_preview->faceChanged();
}

Face frmAdventure::face() const {
    return m_preview->face();
}

Face frmAdventure::computedFace() const {
    // Each type label shows its own colour, and the number label what the type rule left in it.
    AdventureLabels shown;
    // The saved type colour is the left corner's, so a right corner coloured differently is known
    // only to its own label.
    shown.rightTypeColour = lblCardTypeRite->foreColor();
    // For a shipping hazard the number box is empty while the label holds the hazard's text, so
    // the box could not supply what the card shows.
    shown.number = lblCardNumber->caption();
    return adventureFace(values(), m_sides->faceResources(*m_frame), shown);
}

QString frmAdventure::userBackPath() const {
    return m_back->userPath();
}

// ------------------------------------------------------------------------------------------- the type

void frmAdventure::ResizeType(int SzMode) {
    double top = 0;
    double height = 0;
    // Two lines need 300 twips, twice the 150 of one line. They start at 30 instead of 90, so the
    // label ends at 330 and not at 390. Another mode leaves both labels as they are.
    if (SzMode == adventure::OneLine) {
        top = 90;
        height = 150;
    } else if (SzMode == adventure::TwoLines) {
        top = 30;
        height = 300;
    } else {
        return;
    }
    for (Label* l : {lblCardTypeLeft, lblCardTypeRite}) {
        l->setTop(top);
        l->setHeight(height);
    }
}

// Applies what the type means for the corners and, when touchNumber is true, for the number as
// well. Typing or choosing a type passes true; Enter passes false, so a number the user has
// changed since then stays.
void frmAdventure::typeRule(bool touchNumber) {
    const adventure::TypeRule rule = adventure::typeRule(m_type->text());
    if (rule.showsShippingHazard) {
        ResizeType(adventure::OneLine);
        if (touchNumber) {
            // Emptying the box comes first: if it held a number, its change signal runs
            // cboNumber_Change() at once and blanks the label. In the reverse order that would
            // wipe out the hazard's text.
            m_number->setText(QString());
            lblCardNumber->setCaption(adventure::ShippingHazard);
        }
        lblCardTypeLeft->setCaption(QString());
        lblCardTypeRite->setCaption(QString());
        return;
    }
    ResizeType(rule.corners.lineMode);
    lblCardTypeLeft->setCaption(rule.corners.left);
    lblCardTypeRite->setCaption(rule.corners.right);
    if (touchNumber && rule.setsNumber) {
        m_number->setText(rule.number);
        // The number label shows the number the type set, also when the box held it already.
        lblCardNumber->setCaption(m_number->text());
    }
}

void frmAdventure::cboType_Change() {
    typeRule(true);
}

void frmAdventure::cboType_Click() {
    typeRule(true);
}

void frmAdventure::cboType_Enter() {
    typeRule(false);
}

void frmAdventure::cboNumber_Change() {
    lblCardNumber->setCaption(m_number->text());
}

// ------------------------------------------------------------------------------------- title and texts

void frmAdventure::txtTitle_Change() {
    const QString title = txtTitle->text();
    if (!title.isEmpty()) {
        m_frame->setFrameTop(G::TitleFrameTop);
        lblCardTitle->setVisible(true);
        lblCardTitle->setCaption(title);
    } else {
        m_frame->setFrameTop(G::NoTitleFrameTop);
        lblCardTitle->setVisible(false);
    }
    const double frameTop = m_frame->box()->top();
    // The bar stays where it is while the frame's top moves, so the height is worked out anew,
    // ending 10 twips above the bar. With the bar at 2040 and a top of 525 it is 1505. It turns
    // negative when the new top lies lower than 10 twips above the bar.
    const double height = m_frame->barPosition() - 10 - frameTop;
    if (height < 0)
        barLayout(frameTop + 40); // the bar lay too high for the frame: it goes to its lower limit
    else
        m_frame->setFrameHeight(height);
}

void frmAdventure::txtBoldText_Change() {
    lblBoldText->setCaption(txtBoldText->text());
    // Bold text appearing or vanishing changes the bar's upper limit and the place where the
    // details begin, so the layout runs again.
    m_frame->runBarLayout();
}

void frmAdventure::txtDescription_Change() {
    lblCardDescription->setCaption(txtDescription->text());
}

// Places what hangs on the bar for a wanted bar top t in twips: the bold text, the details and the
// frame's bottom edge. When the limits leave t at 2040 and there is no bold text, the details
// start at 2050 and the frame ends at 2030.
void frmAdventure::barLayout(double t) {
    const bool bold = !txtBoldText->text().isEmpty();
    const double upper = bold ? G::BoldUpperLimit : G::PlainUpperLimit;
    if (t > upper)
        t = upper;
    const double frameTop = m_frame->box()->top();
    const double lower = frameTop + 40;
    // Tested after the upper limit, so the lower one wins should the two cross. It keeps the frame
    // at least 30 twips tall: 40 less the gap of 10 above the bar.
    if (t < lower)
        t = lower;
    m_frame->setBarPosition(t);
    if (bold) {
        lblBoldText->setTop(t + 10);
        const double top = lblBoldText->top() + lblBoldText->height();
        lblCardDescription->setTop(top);
        lblCardDescription->setHeight(G::TextBottom - top - G::BoldTextHeight);
    } else {
        lblCardDescription->setTop(t + 10);
        lblCardDescription->setHeight(G::TextBottom - lblCardDescription->top());
    }
    m_frame->setFrameHeight(t - 10 - frameTop);
}

// ------------------------------------------------------------------------------------------ the front

void frmAdventure::cmdFront_Click() {
    // The picture's place is read before the dialog opens and put back once pending events have
    // run, so choosing a front leaves the card's picture where it was.
    const double top = m_frame->pictureTop();
    const double left = m_frame->pictureLeft();
    const ChosenPicture chosen = m_sides->chooseFront();
    if (chosen.cancelled()) {
        // FaceSides keeps the old front on a cancel and leaves its meaning to the editor; here it
        // removes the front.
        m_sides->clearFront();
        return;
    }
    if (!chosen.loaded())
        return; // the file was named; the front shown before and its path stay
    QCoreApplication::processEvents();
    m_frame->movePicture(left, top);
}

// ---------------------------------------------------------------------------------------------- export

void frmAdventure::cmdCreate_Click() {
    // The face the preview shows, drawn by the face painter.
    m_preview->create(m_preview->face());
}

// ----------------------------------------------------------------------------------------------- clear

void frmAdventure::cmdClear_Click() {
    if (!AskClear(this))
        return;
    // The texts and the labels' colours as fresh.
    QList<const QObject*> cleared = {m_type, m_number, txtTitle, txtDescription, txtBoldText};
    // Each colour is named to showFresh() by the first label of its key, so the left corner stands
    // for both type labels.
    for (const LabelColourKey& k : std::as_const(m_labelColours))
        cleared << k.labels.value(0);
    m_bindings->showFresh(cleared);
    // The number label shows the emptied box also when the box was empty already (a shipping hazard).
    lblCardNumber->setCaption(m_number->text());
    m_frame->clearPath();
    // The cut-out box is not touched by this handler, whereas resetDesign() switches the lines off
    // through FaceSides.
    m_back->choose(0);
    m_sides->clearFront();
    m_frame->removePicture();
    m_frame->setBackColour(freshColour(CardKind::Adventure, keys::BackColour));
    faceChanged();
}

// ------------------------------------------------------------------------------------------ card files

void frmAdventure::buildLabelColours() {
    // The type's colour is saved from the left corner and opened into both.
    m_labelColours = {{keys::adventure::TypeColour, {lblCardTypeLeft, lblCardTypeRite}},
                      {keys::adventure::NumberColour, {lblCardNumber}},
                      {keys::TitleColour, {lblCardTitle}},
                      {keys::adventure::BoldColour, {lblBoldText}},
                      {keys::adventure::DetailColour, {lblCardDescription}}};
}

CardValues frmAdventure::values() const {
    return m_bindings->read();
}

BeforeCardKeys frmAdventure::beforeSave() {
    return m_frame->beforeSave();
}

void frmAdventure::cmdSave_Click() {
    saveDesign();
}

void frmAdventure::apply(const CardValues& v) {
    m_bindings->show(v);
    // Marks the face even where a box already held the shown value and so sent no change signal.
    faceChanged();
}

QImage frmAdventure::builtInPicture() const {
    return m_frame->builtInPicture();
}

void frmAdventure::showBuiltInPicture(const QImage& picture) {
    m_frame->showBuiltInPicture(picture, m_frame->pictureLeft(), m_frame->pictureTop());
}

void frmAdventure::resetDesign() {
    // The frame is reset first, because a title changed by showFresh() runs txtTitle_Change(),
    // which fits the frame's top and height to the bar's position at that moment.
    m_frame->resetDesign();
    QList<const QObject*> texts = {m_type, m_number, txtTitle, txtBoldText, txtDescription};
    for (const LabelColourKey& k : std::as_const(m_labelColours))
        texts << k.labels.value(0);
    m_bindings->showFresh(texts);
    // The labels show the fresh texts also where a box held them already.
    lblCardTypeLeft->setCaption(QString());
    lblCardTypeRite->setCaption(QString());
    lblCardNumber->setCaption(QString());
    lblCardTitle->setCaption(txtTitle->text());
    lblBoldText->setCaption(QString());
    lblCardDescription->setCaption(QString());
    m_sides->resetDesign();
    faceChanged();
}

// The adventure face's resize bar lies this far below the bottom of the frame box (twips).
constexpr double BonusBarGap = 10;

void frmAdventure::fillBonusCard(const bonus::BonusCard& card) {
    const DesignModel::Step step(model()); // the card taken is one step
    // A changed type runs typeRule(), which sets the corners and, where the type has one, the
    // number; that is why no number is filled in here.
    m_type->setText(card.type);
    txtTitle->setText(card.title);
    m_back->choose(card.back);
    txtDescription->setText(card.details);
    const QImage picture = resources::bitmap(card.picture);
    m_frame->showBuiltInPicture(picture, card.pictureLeft, card.pictureTop);
    // toggleBorder() flips the border, so it is called only while the border is on. Emptying the
    // title hides its label and moves the frame to its top without a title, so this must come
    // before the bar's place is reckoned from that top.
    if (card.borderOff) {
        if (m_frame->borderChecked())
            m_frame->toggleBorder();
        txtTitle->setText(QString());
    }
    // The frame is made as tall as the picture, through the bar's own layout, so that the details have all
    // the room below it and end inside their box.
    m_frame->setBarPosition(m_frame->box()->top() + picture.height() * TwipsPerPixel + BonusBarGap);
    // With a picture 100 pixels (1500 twips) tall and a frame top of 525, the bar is asked for at
    // 2035 and the layout makes the frame 2035 - 10 - 525 = 1500 tall. For a taller picture
    // barLayout() may hold the bar at its upper limit, and the frame is then shorter than the
    // picture.
    m_frame->runBarLayout();
    faceChanged();
}
