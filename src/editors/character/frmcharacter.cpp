/*
 * Edits a character card: the controls of the panel change the labels and pictures of the preview,
 * and the face is computed from the same values. A change runs its own handler first, which lays
 * out the labels, and then faceChanged(), which has the preview follow. The bindings tie the
 * controls to the design model and are the source of values(), used for the face. One more state
 * lies outside those values: whether the front still has its initial layout, which ends when the
 * bar is moved and is kept through layoutState() and restoreLayoutState().
 */
#include "editors/character/frmcharacter.h"

#include "core/faces/characterface.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/cardschema.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/bonuscards.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/designbindings.h"
#include "editors/common/facelabels.h"
#include "editors/common/facesides.h"
#include "editors/common/faceview.h"
#include "editors/common/hiddenword.h"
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
using character::Statistic;

namespace {

using G = CharacterGeometry; // twips on the front face, as its face draws it
// As made, the frame box is 5 twips narrower than a picture not yet loaded.
constexpr double InitialPictureWidth = G::InitialFrameWidth + 5;
// In twips: at 15 to a pixel the bar starts at pixel 137 and is 4 pixels wide.
constexpr double BarStart = 2055;
constexpr double BarWidth = 60;
// In pixels; the labels placed on this face use twips, in which it measures 4500 by 3810.
const QSize FaceSize(300, 254);

const QString SmallFonts = QStringLiteral("Small Fonts");

// The order counts: position 0 is what the constructor and Clear choose, and a bonus card gives
// its back as a position in this list.
const QList<ArtListChooser::Entry>& backArt() {
    static const QList<ArtListChooser::Entry> art = {
        {"NONE", 126}, {"CHARACTER", 110}, {"MASTER", 111}, {"MASTER (ALT)", 113}};
    return art;
}

// cboFront_Click() looks up the colours by position in this list, so a front added or moved here
// must match the rows of characterFrontColours().
const QList<ArtListChooser::Entry>& frontArt() {
    static const QList<ArtListChooser::Entry> art = {
        {"NONE", 0}, {"STANDARD", 150}, {"VARNHOLT", 151}, {"DRAGONS", 152}};
    return art;
}

const QStringList AlignmentEntries = {"AS PREVIOUS", "EVIL", "GOOD", "NEUTRAL"};
const QStringList StartEntries = {"CHAPEL",       "CITY",      "CRAGS",          "CURRENT LOCATION",
                                  "FOREST",       "GRAVEYARD", "MAGIC SHOPPE",   "PLAINS",
                                  "ROYAL CASTLE", "RUINS",     "SPACE FORTRESS", "TAVERN",
                                  "VILLAGE",      "VORTEX",    "WARP GATE",      "WHERE APPOINTED",
                                  "WOODS"};

// Raises the first letter for use in object names such as "img%1Label". The art name must not be
// empty, as its first character is read without a test.
QString statisticName(Statistic s) {
    QString name = character::artName(s);
    name[0] = name.at(0).toUpper();
    return name;
}

} // namespace

// The builders depend on each other: the statistics and the panel need the preview's boxes, the
// label colours need the labels, and the face views need the panel's controls. The bindings come
// after the defaults are in place, and the defaults are remembered last.
frmCharacter::frmCharacter()
    : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [CHARACTER CARD]"), 600, 384) {
    setObjectName(QStringLiteral("frmCharacter"));
    buildPreview();
    buildStatistics();
    buildPanel();
    buildLabelColours();
    buildFaceViews();

    // Window load: the defaults, each with its rule.
    m_alignment->setText(freshValue(CardKind::Character, keys::character::Alignment));
    m_start->setText(freshValue(CardKind::Character, keys::character::Start));
    m_back->choose(0);
    cboStrength->setCurrentIndex(character::noValuePosition(Statistic::Strength));
    cboCraft->setCurrentIndex(character::noValuePosition(Statistic::Craft));
    cboLives->setCurrentIndex(character::noValuePosition(Statistic::Lives));
    cboGold->setCurrentIndex(character::noValuePosition(Statistic::Gold));
    // Called for each list, because setting the index a list already has sends no signal and would
    // leave its images where buildStatistics() put them.
    for (Statistic s : character::Statistics)
        showStatistic(s);
    m_front->choose(freshIndex(CardKind::Character, keys::Front));
    // The same bitmap as the NONE entry of the backs.
    picCardShadow->setPicture(resources::bitmap(126));
    m_frame->picture()->setCursor(resources::cursor(201));
    m_sides->exportSizeRule();
    bindControls();
    rememberDefaults();
}

// Makes the two faces and the labels that stand on the front. The labels are children of
// picCardBack and are placed in twips from its corner.
void frmCharacter::buildPreview() {
    fraPreview =
        panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[CARD PREVIEW]"), {8, 8, 337, 305});

    TwoFacedPreview::Layout layout;
    layout.window = this;
    layout.frontAt = QPoint(20, 32);
    layout.faceSize = FaceSize;
    layout.exportBoxAt = QPoint(620, 20);
    m_preview = new TwoFacedPreview(layout, this);
    picCardBack = m_preview->front();
    picCardShadow = m_preview->back();
    Shape1 = m_preview->frontOutline();
    Shape2 = m_preview->backOutline();
    picCreate = m_preview->exportBox();

    const QFont small6b = makeFont(SmallFonts, 6, true);
    const QFont small675 = makeFont(SmallFonts, 6.75);
    const QFont small675b = makeFont(SmallFonts, 6.75, true);

    lblCharacterName =
        faceLabel(picCardBack, QStringLiteral("lblCharacterName"), small675b, Label::Align::Center);
    lblCharacterName->setForeColor(colours::White);
    // A typed "&" is shown as it is instead of underlining the next letter.
    lblCharacterName->setUseMnemonic(false);
    lblCharacterName->setGeometry(1485, 15, 1545, 165);
    lblCharacterName->setAutoSizeAnchor(Label::Align::Left);
    lblCharacterName->setAutoSize(true);
    // Not the text of the name box: it stays until that text changes, and layoutState() records it
    // as long as the two differ.
    lblCharacterName->setCaption(QStringLiteral("NEW CHARACTER "));

    lblAlignment = faceLabel(picCardBack, QStringLiteral("lblAlignment"), small6b, Label::Align::Left);
    lblAlignment->setGeometry(G::TextLeft, 240, G::TextWidth, 150);
    lblAlignment->setCaption(QStringLiteral("ALIGNMENT:"));

    lblStart = faceLabel(picCardBack, QStringLiteral("lblStart"), small6b, Label::Align::Left);
    lblStart->setGeometry(G::TextLeft, 420, G::TextWidth, 150);
    lblStart->setCaption(QStringLiteral("START:"));

    lblSpecial = faceLabel(picCardBack, QStringLiteral("lblSpecial"), small675b, Label::Align::Center);
    // The four text labels share TextLeft and TextWidth, the place for the initial layout;
    // barLayout() moves them together and restoreLayoutState() brings them back here.
    lblSpecial->setGeometry(G::TextLeft, 600, G::TextWidth, 165);
    lblSpecial->setCaption(QStringLiteral("SPECIAL ABILITIES"));

    lblAbility = faceLabel(picCardBack, QStringLiteral("lblAbility"), small675, Label::Align::Left);
    lblAbility->setUseMnemonic(false);
    lblAbility->setWordWrap(true);
    lblAbility->setGeometry(G::TextLeft, 840, G::TextWidth, 2655);

    lblCreatedWith1 = createdWithLine(picCardBack, QStringLiteral("lblCreatedWIth(1)"), {0, 3525, 4490, 90});

    m_preview->raiseFrontOnClick({lblCharacterName, lblAlignment, lblStart, lblSpecial, lblAbility});
    // A colour picked on a label does not come through a bound control, so the face is told and
    // the bindings take up the new colours. m_bindings does not exist yet at this point; it is
    // read when a colour is picked, after bindControls() has made it.
    const auto picked = [this](Label*) {
        faceChanged();
        m_bindings->pullAll();
    };
    pickColourOnDoubleClick({lblCharacterName, lblAlignment, lblStart, lblSpecial}, this, picked);
    // The abilities react to a single click, the other labels to a double click.
    pickColourOnClick({lblAbility}, this, picked);
}

// Makes three images for each statistic: its label, a plus and one digit. The label starts at its
// place for no value, and showStatistic() later moves it and shows the others as the chosen entry
// requires.
void frmCharacter::buildStatistics() {
    for (Statistic s : character::Statistics) {
        const QString art = QStringLiteral("stat/") + character::artName(s) + QLatin1Char('/');
        const QString name = statisticName(s);
        const character::StatisticPlaces& at = character::statisticPlaces(s);
        StatisticImages& images = m_statistics.at(std::size_t(s));
        auto image = [&](const QString& objectName, const QImage& picture, double top) {
            auto* i = new ImageControl(picCardBack);
            i->setObjectName(objectName);
            i->setPixelArt(true); // printed as sharp blocks, one for each pixel of the glyphs
            i->setPicture(picture);
            i->move(at.left, top);
            return i;
        };
        images.label =
            image(QStringLiteral("img%1Label").arg(name), resources::art(art + "label"), at.labelTopNoValue);
        images.plus = image(QStringLiteral("img%1Plus").arg(name), resources::art(art + "plus"), at.plusTop);
        // The nine digit pictures are loaded once and kept, so a change of value only swaps the
        // picture. Digit d lies at index d - 1, and there is no picture for 0.
        for (int d = 1; d <= 9; ++d)
            images.digits.at(std::size_t(d - 1)) = resources::art(art + QString::number(d));
        images.digit = image(QStringLiteral("img%1").arg(name), images.digits.at(0), at.digitTop);
        // Hidden until showStatistic() has a value to show.
        images.plus->hide();
        images.digit->hide();
    }
    imgGoldLabel = m_statistics.at(std::size_t(Statistic::Gold)).label;
    imgGoldLabel->setCursor(Qt::CrossCursor);
    // The gold label doubles as a click target that asks for bonus card 8.
    connect(imgGoldLabel, &ImageControl::clicked, this, [this] { emit bonusCardTriggered(8); });
}

// Builds the properties panel, the button row and the picture frame, and connects the handlers at
// the end. Texts set before those connections do not reach the labels through them.
void frmCharacter::buildPanel() {
    const QFont plain = panel::boxFont();

    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 {352, 8, 241, 369});
    QWidget* props = fraProperties;

    panel::label(props, QStringLiteral("[NAME]"), {8, 20});
    txtName = panel::textBox(props, QStringLiteral("txtName"), {88, 16, 145, 22});
    // Set before textChanged is connected below, so the name label keeps its "NEW CHARACTER "
    // caption.
    txtName->setText(freshValue(CardKind::Character, keys::character::Name));

    panel::label(props, QStringLiteral("[ALIGNMENT]"), {8, 48});
    m_alignment = new SortedEditableList(props, QStringLiteral("cboAlignment"), {88, 44, 145, 22},
                                         AlignmentEntries, plain);
    cboAlignment = m_alignment->box();

    panel::label(props, QStringLiteral("[START]"), {8, 76});
    m_start =
        new SortedEditableList(props, QStringLiteral("cboStart"), {88, 72, 145, 22}, StartEntries, plain);
    cboStart = m_start->box();

    panel::label(props, QStringLiteral("[PICTURE]"), {8, 104});

    // The back, the front and the cut box are made together by FaceSides; the members set after it
    // are only shortcuts to its parts.
    FaceSidesSpec sides;
    sides.editor = this;
    sides.preview = m_preview;
    sides.panel = props;
    sides.sizeNote = QStringLiteral("[300x254 PIXELS]");
    sides.backLabelAt = {8, 128};
    sides.backGeometry = {88, 128, 145, 22};
    sides.backs = backArt();
    sides.backNotFound = texts::BackNotFound;
    sides.frontLabelAt = {8, 156};
    sides.fronts = frontArt();
    sides.frontListGeometry = {88, 156, 145, 22};
    sides.cutGeometry = {8, 348, 141, 17};
    m_sides = new FaceSides(sides, this);
    m_back = m_sides->back();
    m_front = m_sides->frontList();
    cboBack = m_back->list();
    cboFront = m_front->list();
    chkCut = m_sides->cutBox();

    auto fixedList = [&](const QString& name, QRect geometry, Statistic s) {
        auto* box = new QComboBox(props);
        box->setObjectName(name);
        box->setFont(plain);
        box->setGeometry(geometry);
        box->addItems(character::statisticEntries(s));
        // Room for the whole list, so it opens without scrolling.
        box->setMaxVisibleItems(int(character::statisticEntries(s).size()));
        // Connected after the entries are added. Filling an empty list selects its first entry and
        // sends this signal, and showStatistic() would then read the list through a member that is
        // not set until this lambda returns.
        connect(box, &QComboBox::currentIndexChanged, this, [this, s] { showStatistic(s); });
        return box;
    };
    panel::label(props, QStringLiteral("[STRENGTH]"), {8, 188});
    cboStrength = fixedList(QStringLiteral("cboStrength"), {88, 184, 41, 22}, Statistic::Strength);
    panel::label(props, QStringLiteral("[GOLD]"), {136, 188});
    cboGold = fixedList(QStringLiteral("cboGold"), {192, 184, 41, 22}, Statistic::Gold);
    panel::label(props, QStringLiteral("[CRAFT]"), {8, 216});
    cboCraft = fixedList(QStringLiteral("cboCraft"), {88, 212, 41, 22}, Statistic::Craft);
    panel::label(props, QStringLiteral("[LIFE]"), {136, 216});
    cboLives = fixedList(QStringLiteral("cboLives"), {192, 212, 41, 22}, Statistic::Lives);

    panel::label(props, QStringLiteral("[ABILITIES]"), {8, 244});
    cmdSal = panel::button(props, QStringLiteral("cmdSal"), QStringLiteral("[SAL]"), {176, 240, 56, 18});
    txtAbility = new MultiLineTextBox(props);
    txtAbility->setObjectName(QStringLiteral("txtAbility"));
    txtAbility->setFont(plain);
    txtAbility->setGeometry(8, 260, 226, 82);
    txtAbility->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Save and Create are connected at the end of this method, Clear in bindControls(), where it
    // becomes a step of the design.
    const panel::EditorButtons buttons =
        panel::editorButtons(this, {8, 312, 337, 42}, {4, 114, 223}, {110, 25});
    fraButtons = buttons.frame;
    cmdClear = buttons.clear;
    cmdSave = buttons.save;
    cmdCreate = buttons.create;

    // The picture frame, with the bar that moves its right edge.
    CardPictureFrameSpec spec;
    spec.owner = this;
    spec.menuName = QStringLiteral("mnuCharacter");
    spec.boxes = {{picCardBack, QStringLiteral("picCardPictureBox"), QStringLiteral("picCardPicture")}};
    // The box starts at InitialFrameWidth, while the picture and the border shape start 5 twips
    // wider. restoreLayoutState() sets up the same difference, so these numbers must change
    // together.
    spec.boxGeometry = QRectF(G::FrameLeft, G::FrameTop, G::InitialFrameWidth, G::FrameHeight);
    spec.pictureSize = QSizeF(InitialPictureWidth, G::FrameHeight);
    spec.borderKind = CardPictureFrameSpec::BorderKind::Shape;
    spec.shapeGeometry = QRectF(0, 0, InitialPictureWidth, G::FrameHeight);
    spec.borderOn = false;
    spec.panel = props;
    spec.pathGeometry = QRect(88, 100, 125, 22);
    spec.chooseGeometry = QRect(216, 100, 17, 22);
    spec.bar = CardPictureFrameSpec::Bar::Vertical;
    spec.barGeometry = QRectF(BarStart, G::FrameTop, BarWidth, G::FrameHeight);
    // The frame reports a new bar position here, and barLayout() places the labels and sets the
    // frame width for it.
    spec.barLayout = [this](double left) { barLayout(left); };
    m_frame = new CardPictureFrame(spec, this);

    connect(txtName, &QLineEdit::textChanged, this, &frmCharacter::txtName_Change);
    connect(txtName, &TextBox::gotFocus, txtName, &TextBox::selectAllSoon);
    // A hidden word in the name box asks for bonus card 5.
    triggerBonusCardOnHiddenWord(txtName, this, 5);
    connect(txtAbility, &QPlainTextEdit::textChanged, this, &frmCharacter::txtAbility_Change);
    connect(txtAbility, &MultiLineTextBox::gotFocus, txtAbility, &MultiLineTextBox::selectAllSoon);
    // The list reports a typed change, a chosen entry and the Enter key by separate signals; the
    // label must follow all three.
    for (auto signal :
         {&SortedEditableList::changed, &SortedEditableList::chosen, &SortedEditableList::enterPressed}) {
        connect(m_alignment, signal, this, &frmCharacter::cboAlignment_Change);
        connect(m_start, signal, this, &frmCharacter::cboStart_Change);
    }
    connect(m_front, &ArtListChooser::chosen, this, &frmCharacter::cboFront_Click);
    connect(cmdSal, &QPushButton::clicked, this, &frmCharacter::abilityLibraryRequested);
    connect(cmdSave, &QPushButton::clicked, this, &frmCharacter::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmCharacter::cmdCreate_Click);
}

// Must run after buildPanel(): Qt calls slots in the order they were connected, so the handlers
// there have set the labels before faceChanged() runs from here.
void frmCharacter::buildFaceViews() {
    // The preview calls back for the face when it needs one, so the function given must work from
    // the present state of the controls.
    previewFace = m_preview->showFaces([this] { return computedFace(); });
    // After each handler has laid the controls out, the face follows its values.
    for (auto signal :
         {&SortedEditableList::changed, &SortedEditableList::chosen, &SortedEditableList::enterPressed}) {
        connect(m_alignment, signal, this, &frmCharacter::faceChanged);
        connect(m_start, signal, this, &frmCharacter::faceChanged);
    }
    for (Statistic s : character::Statistics)
        connect(statisticList(s), &QComboBox::currentIndexChanged, this, &frmCharacter::faceChanged);
    connect(txtName, &QLineEdit::textChanged, this, &frmCharacter::faceChanged);
    connect(txtAbility, &QPlainTextEdit::textChanged, this, &frmCharacter::faceChanged);
    // Covers the back, the front and the picture frame, which have no connections of their own
    // here.
    m_sides->whenFaceChanges(m_frame, this, [this] { faceChanged(); });
}

void frmCharacter::faceChanged() {
    m_preview->faceChanged();
}

Face frmCharacter::face() const {
    return m_preview->face();
}

Face frmCharacter::computedFace() const {
    // The front keeps its first layout until the bar is first moved, and the frame box the image the front
    // chosen last gave it.
    CharacterLayout shown;
    shown.initialLayout = m_initialLayout;
    // Read from the box and not from the front's position, because a front of the user's own
    // leaves the earlier image in place.
    shown.frameBoxImage = m_frame->box()->picture();
    return characterFace(values(), m_sides->faceResources(*m_frame), shown);
}

QString frmCharacter::userBackPath() const {
    return m_back->userPath();
}

QString frmCharacter::userFrontPath() const {
    return m_front->userPath();
}

// The switch has no default. A statistic added without a case of its own would get the list of
// lives.
QComboBox* frmCharacter::statisticList(Statistic s) const {
    switch (s) {
    case Statistic::Strength:
        return cboStrength;
    case Statistic::Craft:
        return cboCraft;
    case Statistic::Gold:
        return cboGold;
    case Statistic::Lives:
        break;
    }
    return cboLives;
}

// ---------------------------------------------------------------------------------------------- texts

void frmCharacter::txtName_Change() {
    // A caption that still reads "NEW CHARACTER " is replaced here; from then on label and box
    // agree.
    lblCharacterName->setCaption(txtName->text());
}

void frmCharacter::txtAbility_Change() {
    lblAbility->setCaption(txtAbility->text());
}

void frmCharacter::cboAlignment_Change() {
    // The word before the text belongs to the caption alone; the value that is bound is the bare
    // text of the list.
    lblAlignment->setCaption(QStringLiteral("ALIGNMENT: ") + m_alignment->text());
}

void frmCharacter::cboStart_Change() {
    lblStart->setCaption(QStringLiteral("START: ") + m_start->text());
}

// ------------------------------------------------------------------------------------------ statistics

void frmCharacter::showStatistic(Statistic s) {
    // The rules for the places and for what is shown live in statisticDisplay(); this method only
    // applies its answer for the list's current position.
    const character::StatisticDisplay d = character::statisticDisplay(s, statisticList(s)->currentIndex());
    StatisticImages& images = m_statistics.at(std::size_t(s));
    images.label->setTop(d.labelTop);
    images.plus->setVisible(d.plusShown);
    // Digit 4 takes index 3. The test must stay, as a statistic without a digit has no valid
    // index.
    if (d.digitShown)
        images.digit->setPicture(images.digits.at(std::size_t(d.digit - 1)));
    images.digit->setVisible(d.digitShown);
}

// ------------------------------------------------------------------------------------- front and frame

void frmCharacter::cboFront_Click(int position) {
    // Gives the labels and the frame box the colours that belong to the chosen front. They
    // overwrite colours picked by hand, so whoever restores saved or fresh colours must choose the
    // front first.
    const CharacterFrontColours* front = characterFrontColours(position);
    if (!front)
        return; // the user's own front leaves the colours as they are
    const CharacterFrontColours& row = *front;
    lblCharacterName->setForeColor(row.name);
    for (Label* l : {lblAlignment, lblStart, lblSpecial})
        l->setForeColor(row.lines);
    m_frame->setBackColour(row.frameBox);
    // A bitmap number of 0 stands for no image: the empty picture clears what the former front
    // left in the box.
    m_frame->box()->setPicture(row.frameBoxImage ? resources::bitmap(row.frameBoxImage) : QImage());
    lblAbility->setForeColor(row.abilities);
}

void frmCharacter::picResize_MouseMove(int Button, int Shift, double X, double Y) {
    // Passes the movement on to the frame, which owns the bar. fillBonusCard() also calls it to
    // have the front laid out without a real drag.
    m_frame->barMouseMove(Button, Shift, X, Y);
}

void frmCharacter::barLayout(double left) {
    // Cleared even when the bar ends where it was: from here on the front uses the widths computed
    // below instead of its initial ones.
    m_initialLayout = false;
    // Also an endless value from a card file stops at a limit.
    left = std::clamp(left, G::BarLowest, G::BarHighest);
    m_frame->setBarPosition(left);
    // The right edge of the text is fixed. A bar moved right by 150 twips within its limits moves
    // the labels right by 150, makes them 150 narrower and makes the frame 150 wider.
    const double textLeft = left + G::TextOffset;
    const double textWidth = G::TextRight - textLeft;
    for (Label* l : {lblAbility, lblSpecial, lblAlignment, lblStart}) {
        l->setLeft(textLeft);
        l->setWidth(textWidth);
    }
    // The border rectangle and a fitted picture follow the frame box.
    m_frame->setFrameWidth(left - G::BarGap - G::FrameLeft);
    // The labels were moved by code, which sends no change signal of a control, so the face is
    // told directly.
    faceChanged();
}

// ---------------------------------------------------------------------------------------------- export

void frmCharacter::cmdCreate_Click() {
    // The face the preview shows, drawn by the face painter.
    m_preview->create(m_preview->face());
}

// ----------------------------------------------------------------------------------------------- clear

void frmCharacter::cmdClear_Click() {
    // Nothing has been changed yet when the question is answered with no.
    if (!AskClear(this))
        return;
    m_bindings->showFresh(
        {txtName, m_alignment, m_start, cboStrength, cboCraft, cboGold, cboLives, txtAbility});
    m_frame->clearPath();
    // Position 0 is NONE.
    m_back->choose(0);
    // Choosing the front may recolour the labels and the frame box, so the fresh colours have to
    // come after it.
    m_front->choose(freshIndex(CardKind::Character, keys::Front));
    m_frame->removePicture();
    // The labels' colours as fresh, after the front that colours them was chosen.
    QList<const QObject*> colours;
    // The first label of an entry stands for the whole entry when the bindings are asked for its
    // fresh colour.
    for (const LabelColourKey& k : std::as_const(m_labelColours))
        colours << k.labels.value(0);
    m_bindings->showFresh(colours);
    // Also after the front, whose handler sets this colour too.
    m_frame->setBackColour(freshColour(CardKind::Character, keys::BackColour));
    faceChanged();
}

// ------------------------------------------------------------------------------------------ card files

void frmCharacter::buildLabelColours() {
    using namespace keys::character;
    // Pairs each colour key with the labels it colours. The labels must exist already, and
    // bindControls() and Clear both work from this list.
    m_labelColours = {{NameColour, {lblCharacterName}},
                      {AlignmentColour, {lblAlignment}},
                      {StartColour, {lblStart}},
                      {SpecialColour, {lblSpecial}},
                      {AbilityColour, {lblAbility}}};
}

namespace {
// The statistics and their lists.
template <typename Editor> auto statistics(Editor& e) {
    using namespace keys::character;
    // Pairs each key with its own list in one place; a crossed pair would store one statistic
    // under the name of another.
    return std::array<std::pair<NumberKey, QComboBox*>, 4>{
        {{Strength, e.cboStrength}, {Craft, e.cboCraft}, {Gold, e.cboGold}, {Lives, e.cboLives}}};
}
} // namespace

// Ties the controls to the keys of a card file. Any control whose value should be saved needs a
// binding here, since values() and apply() go through the bindings alone.
void frmCharacter::bindControls() {
    using namespace keys::character;
    DesignModel* model = makeModel();
    m_bindings = new DesignBindings(model);
    DesignBindings& b = *m_bindings;
    b.text(txtName, Name);
    b.editableList(m_alignment, Alignment);
    b.editableList(m_start, Start);
    // A position outside its list leaves the list as it was.
    for (const auto& [key, box] : statistics(*this))
        b.listPosition(box, key);
    b.lines(txtAbility, Ability, {}, true);
    b.sidesFrameAndColours(m_sides, m_frame, m_labelColours);
    // Run as a step, so the many changes Clear makes count as one change of the design.
    b.step(cmdClear, [this] { cmdClear_Click(); });
    connect(model, &DesignModel::valueChanged, this, &frmCharacter::faceChanged);
    // Comes last, once the controls are bound and the face is connected.
    model->refresh();
}

CardValues frmCharacter::values() const {
    // Read from the bindings at each call; this class keeps no second copy of the values.
    return m_bindings->read();
}

BeforeCardKeys frmCharacter::beforeSave() {
    return m_frame->beforeSave();
}

void frmCharacter::cmdSave_Click() {
    saveDesign();
}

void frmCharacter::apply(const CardValues& v) {
    // Values equal to those already shown may send no signal, so the face is told once more
    // afterwards.
    m_bindings->show(v);
    faceChanged();
}

QImage frmCharacter::builtInPicture() const {
    return m_frame->builtInPicture();
}

void frmCharacter::showBuiltInPicture(const QImage& picture) {
    // The new picture goes where the present one lies, as its left and top are passed back
    // unchanged.
    m_frame->showBuiltInPicture(picture, m_frame->pictureLeft(), m_frame->pictureTop());
}

namespace {
const QString InitialLayout = QStringLiteral("initial layout");
} // namespace

// The first line: whether the front keeps its initial layout; a second line, when the name label does not
// show the name box's text (a new editor shows "NEW CHARACTER " with a blank), the label's caption.
QString frmCharacter::layoutState() const {
    // A new editor gives "initial layout", a line break and "NEW CHARACTER ". Once the bar has
    // been moved and the name typed, the state is empty. With only the bar moved, it is an empty
    // first line followed by the caption.
    const QString caption = lblCharacterName->caption();
    QString state = m_initialLayout ? InitialLayout : QString();
    if (caption != txtName->text())
        state += QLatin1Char('\n') + caption;
    return state;
}

void frmCharacter::restoreLayoutState(const QString& state) {
    // Splitting an empty state still gives one empty entry, so first() below is valid.
    const QStringList lines = state.split(QLatin1Char('\n'));
    // Without a second line the caption comes from the name box, so the box must hold its restored
    // text before this call.
    lblCharacterName->setCaption(lines.size() > 1 ? lines.at(1) : txtName->text());
    if (lines.first() != InitialLayout)
        return;
    // Set step by step and not through barLayout(), which would clear m_initialLayout and compute
    // the text places from the bar instead of using the initial ones.
    m_frame->setBarPosition(BarStart);
    for (Label* l : {lblAbility, lblSpecial, lblAlignment, lblStart}) {
        l->setLeft(G::TextLeft);
        l->setWidth(G::TextWidth);
    }
    m_frame->setFrameWidth(G::InitialFrameWidth);
    // After setFrameWidth(), which also fits the border to the frame box; the initial border is 5
    // twips wider than that.
    m_frame->borderShape()->setWidth(InitialPictureWidth);
    m_initialLayout = true;
    faceChanged();
}

// Brings the window back to a fresh design without asking, unlike Clear, and puts the initial
// layout flag back as well.
void frmCharacter::resetDesign() {
    m_initialLayout = true;
    m_frame->resetDesign();
    m_bindings->showFresh(
        {txtName, m_alignment, m_start, cboStrength, cboCraft, cboGold, cboLives, txtAbility});
    // Each text and statistic laid out by its rule, also where its control held it already.
    txtName_Change();
    cboAlignment_Change();
    cboStart_Change();
    for (Statistic s : character::Statistics)
        showStatistic(s);
    txtAbility_Change();
    m_sides->resetDesign();
    m_front->reset(freshIndex(CardKind::Character, keys::Front));
    // Repeats the last steps of the constructor: the back of the NONE entry and the size of the
    // export box.
    picCardShadow->setPicture(resources::bitmap(126));
    m_sides->exportSizeRule();
    faceChanged();
}

void frmCharacter::fillBonusCard(const bonus::BonusCard& card) {
    // The step lasts as long as this object, so it must keep its name: an unnamed one would end on
    // this same line and leave the changes below outside it.
    const DesignModel::Step step(model()); // the card taken is one step
    txtName->setText(card.title);
    m_alignment->setText(card.alignment);
    m_start->setText(card.start);
    m_back->choose(card.back);
    // Strength and craft are given as positions in their lists, not as the numbers shown. Gold and
    // lives are not set here and keep what they had.
    cboStrength->setCurrentIndex(card.strength);
    cboCraft->setCurrentIndex(card.craft);
    // Placed before the bar is set, so that the layout below works on the bonus card's own
    // picture.
    m_frame->showBuiltInPicture(resources::bitmap(card.picture), card.pictureLeft, card.pictureTop);
    // The bar is put in its place and the front laid out for it (the bar anchor of an editor whose bar is
    // not being dragged is 0, so the bar stays there).
    m_frame->setBarPosition(card.barLeft);
    picResize_MouseMove(1, 0, 0, 0);
    txtAbility->setText(card.details);
    faceChanged();
}

void frmCharacter::addAbility(const QString& text) {
    // In place of the box's selection, or at its caret; the box's own change handling follows.
    txtAbility->insertPlainText(text);
}
