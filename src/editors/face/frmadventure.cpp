#include "editors/face/frmadventure.h"

#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/platform/fonts.h"
#include "core/platform/picturefile.h"
#include "core/platform/resources.h"
#include "core/rules/adventuretypes.h"
#include "editors/face/cardpictureframe.h"
#include "platform/controls.h"
#include "platform/textbox.h"
#include "shell/panel.h"
#include "shell/savecardfile.h"
#include "shell/saveexportimage.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

using namespace kvr;

namespace {

// Twips on the front face.
constexpr double TitleFrameTop = 525;
constexpr double NoTitleFrameTop = 345;
constexpr double BoldUpperLimit = 3330;
constexpr double PlainUpperLimit = 3660;
constexpr double TextBottom = 3675;
constexpr double BoldTextHeight = 165;
const QSize FaceSize(150, 254);

const QString SmallFonts = QStringLiteral("Small Fonts");
const QString Arial = QStringLiteral("Arial");

// Puts a text into an editable list box; the text it already holds is no change.
void setComboText(QComboBox* box, const QString& text) {
    if (box->currentText() != text)
        box->setEditText(text);
}

// Adds a text to a sorted list (letter case not counted, as the desktop list boxes sort); a text already
// in the list is added again, after its equals.
void insertSorted(QComboBox* box, const QString& text) {
    int at = 0;
    while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    const QString current = box->currentText();
    box->insertItem(at, text);
    setComboText(box, current);
}

QComboBox* makeList(QWidget* parent, const QString& name, QRect geometry, bool editable, const QFont& font) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(editable);
    box->setFont(font);
    box->setGeometry(geometry);
    box->setMaxVisibleItems(8);
    if (editable) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr); // no completion while typing: every keystroke is the user's own
        box->setDuplicatesEnabled(true);
    }
    return box;
}

Label* makeFaceLabel(QWidget* face, const QString& name, const QFont& font, Label::Align align) {
    auto* l = new Label(face);
    l->setObjectName(name);
    l->setLabelFont(font);
    l->setTransparent(true);
    l->setAlignment(align);
    l->setForeColor(colours::Black);
    return l;
}

} // namespace

const QStringList& frmAdventure::backEntries() {
    static const QStringList entries = {"NONE",
                                        "ADVENTURE",
                                        "CITY",
                                        "DUNGEON",
                                        "DUNGEON (ALT)",
                                        "ISLAND",
                                        "LOAN",
                                        "MYSTIC BREW",
                                        "PURCHASE",
                                        "SPELL",
                                        "KESTOVAR",
                                        "VARNHOLT",
                                        "VARNHOLT PURCHASE",
                                        "WARRANT",
                                        "USER-DEFINED"};
    return entries;
}

int frmAdventure::backBitmap(int listNumber) {
    static const int bitmaps[] = {125, 100, 101, 102, 114, 116, 108, 115, 103, 104, 105, 106, 107, 109};
    return listNumber >= 0 && listNumber < 14 ? bitmaps[listNumber] : 0;
}

frmAdventure::frmAdventure()
    : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [ADVENTURE CARD]"), 428, 364) {
    setObjectName(QStringLiteral("frmAdventure"));
    buildPreview();
    buildPanel();

    // Window load.
    setBack(0);
    m_frame->picture()->setCursor(resources::cursor(201));
    m_frame->runBarLayout();
}

void frmAdventure::buildPreview() {
    const QFont bold = makeFont(Arial, 8.25, true);

    fraPreview =
        panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[CARD PREVIEW]"), {8, 8, 185, 305});

    picCardShadow = new PictureBox(this);
    picCardShadow->setObjectName(QStringLiteral("picCardShadow"));
    picCardShadow->setBackColor(colours::White);
    picCardShadow->setGeometry(32, 44, 150, 254);
    Shape2 = new Shape(picCardShadow);
    Shape2->setObjectName(QStringLiteral("Shape2"));
    Shape2->setBorderColor(colours::Grey);
    Shape2->setGeometry(0, 0, 150, 254);
    connect(picCardShadow, &PictureBox::clicked, this, &frmAdventure::backToTop);

    picCardBack = new PictureBox(this);
    picCardBack->setObjectName(QStringLiteral("picCardBack"));
    picCardBack->setBackColor(colours::White);
    picCardBack->setGeometry(20, 32, 150, 254);
    picCardBack->setScaleMode(ScaleMode::Twips);
    connect(picCardBack, &PictureBox::clicked, this, &frmAdventure::frontToTop);

    Shape1 = new Shape(picCardBack);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setBorderColor(colours::Grey);
    Shape1->setGeometry(0, 0, 2250, 3810);

    const QFont small6 = makeFont(SmallFonts, 6);
    const QFont small675 = makeFont(SmallFonts, 6.75);
    const QFont small675b = makeFont(SmallFonts, 6.75, true);

    lblCardTypeLeft =
        makeFaceLabel(picCardBack, QStringLiteral("lblCardTypeLeft"), small6, Label::Align::Left);
    lblCardTypeLeft->setGeometry(105, 90, 0, 150);
    lblCardTypeLeft->setAutoSizeAnchor(Label::Align::Left);
    lblCardTypeLeft->setAutoSize(true);

    lblCardTypeRite =
        makeFaceLabel(picCardBack, QStringLiteral("lblCardTypeRite"), small6, Label::Align::Right);
    lblCardTypeRite->setGeometry(2145, 90, 0, 150);
    lblCardTypeRite->setAutoSizeAnchor(Label::Align::Right);
    lblCardTypeRite->setAutoSize(true);

    lblCardNumber =
        makeFaceLabel(picCardBack, QStringLiteral("lblCardNumber"), small675, Label::Align::Center);
    lblCardNumber->setUseMnemonic(false);
    lblCardNumber->setGeometry(1125, 90, 0, 165);
    lblCardNumber->setAutoSizeAnchor(Label::Align::Center);
    lblCardNumber->setAutoSize(true);

    lblCardTitle =
        makeFaceLabel(picCardBack, QStringLiteral("lblCardTitle"), small675b, Label::Align::Center);
    lblCardTitle->setGeometry(0, 345, 2250, 165);
    lblCardTitle->setCaption(QStringLiteral("NEW CARD"));

    lblBoldText = makeFaceLabel(picCardBack, QStringLiteral("lblBoldText"), small675b, Label::Align::Center);
    lblBoldText->setGeometry(0, 2100, 2250, BoldTextHeight);

    lblCardDescription =
        makeFaceLabel(picCardBack, QStringLiteral("lblCardDescription"), small675, Label::Align::Left);
    lblCardDescription->setWordWrap(true);
    lblCardDescription->setGeometry(120, 2050, 1995, 1625);

    lblCreatedWith0 = makeFaceLabel(picCardBack, QStringLiteral("lblCreatedWith(0)"),
                                    makeFont(SmallFonts, 3.75), Label::Align::Center);
    lblCreatedWith0->setForeColor(colours::LightGrey);
    lblCreatedWith0->setGeometry(0, 3705, 2250, 90);
    lblCreatedWith0->setCaption(QStringLiteral("CREATED  WITH  KVR 1.2"));
    lblCreatedWith0->setCursor(Qt::CrossCursor);
    connect(lblCreatedWith0, &Label::clicked, this, [this] { emit bonusCardTriggered(3); });

    for (Label* l : {lblCardTypeLeft, lblCardTypeRite, lblCardNumber, lblCardTitle, lblCardDescription})
        connect(l, &Label::clicked, this, &frmAdventure::frontToTop);
    for (Label* l :
         {lblCardTypeLeft, lblCardTypeRite, lblCardNumber, lblCardTitle, lblBoldText, lblCardDescription})
        connect(l, &Label::doubleClicked, this, [this, l] { PickLabelColor(*l, this); });

    // The export box, beyond the right edge of the window's visible area.
    picCreate = new PictureBox(this);
    picCreate->setObjectName(QStringLiteral("picCreate"));
    picCreate->setBackColor(colours::Grey);
    picCreate->setAutoRedraw(true);
    picCreate->setGeometry(440, 20, FaceSize.width(), FaceSize.height());
}

void frmAdventure::buildPanel() {
    const QFont bold = makeFont(Arial, 8.25, true);
    const QFont plain = makeFont(Arial, 8.25);
    const QFont note = makeFont(SmallFonts, 6);

    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 {200, 8, 221, 337});
    QWidget* props = fraProperties;

    panel::label(props, QStringLiteral("[TYPE]"), {8, 20});
    cboType = makeList(props, QStringLiteral("cboType"), {88, 16, 125, 21}, true, plain);
    cboType->addItems(adventure::cardTypes());
    cboType->setCurrentIndex(-1);
    setComboText(cboType, QString());

    panel::label(props, QStringLiteral("[NUMBER]"), {8, 48});
    cboNumber = makeList(props, QStringLiteral("cboNumber"), {88, 44, 125, 21}, true, plain);
    cboNumber->addItems({"1", "2", "3", "4", "5", "6"});
    cboNumber->setCurrentIndex(-1);
    setComboText(cboNumber, QString());

    panel::label(props, QStringLiteral("[TITLE]"), {8, 76});
    txtTitle = panel::textBox(props, QStringLiteral("txtTitle"), {88, 72, 125, 21});
    txtTitle->setText(QStringLiteral("NEW CARD"));

    panel::label(props, QStringLiteral("[PICTURE]"), {8, 104});

    panel::label(props, QStringLiteral("[CARD BACK]"), {8, 128});
    panel::label(props, QStringLiteral("[150x254 PIXELS]"), {8, 140}, note);
    cboBack = makeList(props, QStringLiteral("cboBack"), {88, 128, 125, 21}, false, plain);
    cboBack->addItems(backEntries());
    cboBack->setMaxVisibleItems(15);

    panel::label(props, QStringLiteral("[CARD FRONT]"), {8, 156});
    panel::label(props, QStringLiteral("[150x254 PIXELS]"), {8, 168}, note);
    txtFront = panel::textBox(props, QStringLiteral("txtFront"), {88, 156, 105, 21}, true);
    cmdFront =
        panel::button(props, QStringLiteral("cmdFront"), QStringLiteral(".."), {196, 156, 17, 21}, plain);

    panel::label(props, QStringLiteral("[DETAILS / EFFECTS]"), {8, 184});
    panel::label(props, QStringLiteral("[BOLD TEXT]"), {8, 204});
    txtBoldText = panel::textBox(props, QStringLiteral("txtBoldText"), {88, 200, 125, 21});

    txtDescription = new MultiLineTextBox(props);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setFont(plain);
    txtDescription->setGeometry(8, 228, 206, 74);
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    chkCut = panel::checkBox(props, QStringLiteral("chkCut"), QStringLiteral("[ADD CUT-OUT LINES]"),
                             {8, 312, 141, 17});

    fraButtons = panel::frame(this, QStringLiteral("fraButtons"), QString(), {8, 316, 185, 42});
    auto button = [&](const QString& name, const QString& caption, int x) {
        return panel::button(fraButtons, name, caption, {x, 11, 59, 25});
    };
    cmdClear = button(QStringLiteral("cmdClear"), QStringLiteral("[CLEAR]"), 4);
    cmdSave = button(QStringLiteral("cmdSave"), QStringLiteral("[SAVE]"), 63);
    cmdCreate = button(QStringLiteral("cmdCreate"), QStringLiteral("[CREATE]"), 122);

    // The picture frame.
    CardPictureFrameSpec spec;
    spec.owner = this;
    spec.menuName = QStringLiteral("mnuAdventure");
    spec.boxes = {{picCardBack, QStringLiteral("picCardPictureBox"), QStringLiteral("picCardPicture")}};
    spec.boxGeometry = QRectF(120, TitleFrameTop, 2010, 1505);
    spec.pictureSize = QSizeF(2010, 1505);
    spec.borderKind = CardPictureFrameSpec::BorderKind::Shape;
    spec.shapeGeometry = QRectF(0, 0, 2010, 1500);
    spec.borderOn = true;
    spec.panel = props;
    spec.pathGeometry = QRect(88, 100, 105, 21);
    spec.chooseGeometry = QRect(196, 100, 17, 21);
    spec.bar = CardPictureFrameSpec::Bar::Horizontal;
    spec.barGeometry = QRectF(15, 2040, 2220, 65);
    spec.barLayout = [this](double t) { barLayout(t); };
    spec.visibilityBox = true;
    spec.visibilityParent = props;
    spec.visibilityGeometry = QRect(72, 104, 13, 17);
    m_frame = new CardPictureFrame(spec, this);
    // The texts below the frame lie under the bar, which takes the mouse over its whole strip.
    m_frame->resizeBar()->raise();
    lblCreatedWith0->raise();

    connect(cboType, &QComboBox::editTextChanged, this, &frmAdventure::cboType_Change);
    connect(cboType, &QComboBox::activated, this, &frmAdventure::cboType_Click);
    cboType->installEventFilter(this);
    cboType->lineEdit()->installEventFilter(this);
    connect(cboNumber, &QComboBox::editTextChanged, this, &frmAdventure::cboNumber_Change);
    connect(cboNumber, &QComboBox::activated, this, &frmAdventure::cboNumber_Change);
    cboNumber->lineEdit()->installEventFilter(this);
    connect(txtTitle, &QLineEdit::textChanged, this, &frmAdventure::txtTitle_Change);
    connect(txtBoldText, &QLineEdit::textChanged, this, &frmAdventure::txtBoldText_Change);
    connect(txtDescription, &QPlainTextEdit::textChanged, this, &frmAdventure::txtDescription_Change);
    for (QWidget* w : std::initializer_list<QWidget*>{txtTitle, txtBoldText})
        connect(static_cast<TextBox*>(w), &TextBox::gotFocus, this,
                [w] { static_cast<TextBox*>(w)->selectAllSoon(); });
    connect(txtDescription, &MultiLineTextBox::gotFocus, this, [this] { txtDescription->selectAllSoon(); });
    connect(cboBack, &QComboBox::activated, this, &frmAdventure::cboBack_Click);
    connect(cmdFront, &QPushButton::clicked, this, &frmAdventure::cmdFront_Click);
    connect(chkCut, &QCheckBox::stateChanged, this, &frmAdventure::chkCut_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmAdventure::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAdventure::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmAdventure::cmdCreate_Click);
}

// Enter (character 13) in the two editable lists: their Enter rules, once per key press.
bool frmAdventure::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == cboType || watched == cboType->lineEdit()) &&
        !m_typeLeaving) {
        // Leaving the box makes the list pick the entry that matches the typed text and report it as a
        // choice; that is no choice of the user's, and the number typed since must stay.
        m_typeLeaving = true;
        watched->event(event);
        m_typeLeaving = false;
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cboType->lineEdit()) {
                cboType_Enter();
                return true;
            }
            if (watched == cboNumber->lineEdit()) {
                cboNumber_Enter();
                return true;
            }
        }
    }
    return EditorWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------------------------------- the type

void frmAdventure::ResizeType(int SzMode) {
    double top = 0;
    double height = 0;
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

void frmAdventure::typeRule(bool touchNumber) {
    const adventure::TypeRule rule = adventure::typeRule(cboType->currentText());
    if (rule.showsShippingHazard) {
        ResizeType(adventure::OneLine);
        if (touchNumber) {
            setComboText(cboNumber, QString());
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
        setComboText(cboNumber, rule.number);
        // The number label shows the number the type set, also when the box held it already.
        lblCardNumber->setCaption(cboNumber->currentText());
    }
}

void frmAdventure::cboType_Change() {
    typeRule(true);
}

void frmAdventure::cboType_Click() {
    if (!m_typeLeaving)
        typeRule(true);
}

void frmAdventure::cboType_Enter() {
    insertSorted(cboType, cboType->currentText());
    typeRule(false);
}

void frmAdventure::cboNumber_Change() {
    lblCardNumber->setCaption(cboNumber->currentText());
}

void frmAdventure::cboNumber_Enter() {
    lblCardNumber->setCaption(cboNumber->currentText());
    insertSorted(cboNumber, cboNumber->currentText());
}

// ------------------------------------------------------------------------------------- title and texts

void frmAdventure::txtTitle_Change() {
    const QString title = txtTitle->text();
    if (!title.isEmpty()) {
        m_frame->setFrameTop(TitleFrameTop);
        lblCardTitle->setVisible(true);
        lblCardTitle->setCaption(title);
    } else {
        m_frame->setFrameTop(NoTitleFrameTop);
        lblCardTitle->setVisible(false);
    }
    const double frameTop = m_frame->box()->top();
    const double height = m_frame->barPosition() - 10 - frameTop;
    if (height < 0)
        barLayout(frameTop + 40); // the bar lay too high for the frame: it goes to its lower limit
    else
        m_frame->setFrameHeight(height);
}

void frmAdventure::txtBoldText_Change() {
    lblBoldText->setCaption(txtBoldText->text());
    m_frame->runBarLayout();
}

void frmAdventure::txtDescription_Change() {
    lblCardDescription->setCaption(txtDescription->text());
}

void frmAdventure::barLayout(double t) {
    const bool bold = !txtBoldText->text().isEmpty();
    const double upper = bold ? BoldUpperLimit : PlainUpperLimit;
    if (t > upper)
        t = upper;
    const double frameTop = m_frame->box()->top();
    const double lower = frameTop + 40;
    if (t < lower)
        t = lower;
    m_frame->setBarPosition(t);
    if (bold) {
        lblBoldText->setTop(t + 10);
        const double top = lblBoldText->top() + lblBoldText->height();
        lblCardDescription->setTop(top);
        lblCardDescription->setHeight(TextBottom - top - BoldTextHeight);
    } else {
        lblCardDescription->setTop(t + 10);
        lblCardDescription->setHeight(TextBottom - lblCardDescription->top());
    }
    m_frame->setFrameHeight(t - 10 - frameTop);
}

// ---------------------------------------------------------------------------------------- faces, back

void frmAdventure::frontToTop() {
    picCardBack->raise();
}

void frmAdventure::backToTop() {
    picCardShadow->raise();
}

bool frmAdventure::hasBack() const {
    return cboBack->currentIndex() != 0;
}

void frmAdventure::setBack(int listNumber) {
    cboBack->setCurrentIndex(listNumber);
    cboBack_Click();
}

void frmAdventure::cboBack_Click() {
    const int n = cboBack->currentIndex();
    if (n >= 0 && n < UserDefinedBack) {
        picCardShadow->setPicture(resources::bitmap(backBitmap(n)));
        m_backShown = n;
    } else if (n == UserDefinedBack && !m_loading) {
        const QString path =
            OpenFileDialog(texts::PictureFilter, texts::PicturePattern, texts::OpenPictureTitle, this);
        if (path.isEmpty()) {
            setBack(0);
            return;
        }
        const QImage image = loadPictureFile(path);
        if (image.isNull()) {
            // The file is named; the back shown before, its list entry and the remembered path stay.
            ShowUnusablePictureMessage(this, path);
            cboBack->setCurrentIndex(m_backShown);
        } else {
            picCardShadow->setPicture(image);
            m_userBackPath = path;
            m_backShown = UserDefinedBack;
        }
    }
    exportSizeRule();
}

void frmAdventure::cmdFront_Click() {
    const QString answer =
        OpenFileDialog(texts::PictureFilter, texts::PicturePattern, texts::OpenCardPictureTitle, this);
    if (answer.isEmpty()) {
        txtFront->clear();
        picCardBack->clearPicture();
        return;
    }
    const double top = m_frame->pictureTop();
    const double left = m_frame->pictureLeft();
    const QString path = answer.trimmed();
    const QImage image = loadPictureFile(path);
    if (image.isNull()) {
        // The file is named; the front shown before and its path stay.
        ShowUnusablePictureMessage(this, path);
        return;
    }
    txtFront->setText(path);
    picCardBack->setPicture(image);
    QCoreApplication::processEvents();
    m_frame->movePicture(left, top);
}

// ---------------------------------------------------------------------------------------------- export

void frmAdventure::chkCut_Click() {
    exportSizeRule();
}

void frmAdventure::exportSizeRule() {
    const QSize size = cardexport::exportSize(FaceSize, hasBack(), chkCut->isChecked());
    picCreate->resize(size.width(), size.height());
}

void frmAdventure::cmdCreate_Click() {
    frontToTop();
    Shape1->hide();
    Shape2->hide();
    picCreate->cls();
    QCoreApplication::processEvents();

    const bool cut = chkCut->isChecked();
    QImage& surface = picCreate->surface();
    {
        QPainter p(&surface);
        p.drawImage(cardexport::frontPosition(cut), grabWidget(picCardBack));
    }
    if (hasBack()) {
        backToTop();
        QCoreApplication::processEvents();
        QPainter p(&surface);
        p.drawImage(cardexport::backPosition(FaceSize, cut), grabWidget(picCardShadow));
        p.end();
        frontToTop();
    }
    picCreate->refresh();

    cardexport::SaveExportImage(this, picCreate->surface());

    Shape1->show();
    Shape2->show();
}

// ----------------------------------------------------------------------------------------------- clear

void frmAdventure::cmdClear_Click() {
    if (!AskClear(this))
        return;
    setComboText(cboType, QString());
    setComboText(cboNumber, QString());
    // The number label shows the emptied box also when the box was empty already (a shipping hazard).
    lblCardNumber->setCaption(cboNumber->currentText());
    txtTitle->setText(QStringLiteral("NEW CARD"));
    lblCardTitle->setForeColor(colours::Black);
    m_frame->clearPath();
    setBack(0);
    txtDescription->setText(QString());
    lblCardDescription->setForeColor(colours::Black);
    lblCardTypeLeft->setForeColor(colours::Black);
    lblCardTypeRite->setForeColor(colours::Black);
    lblCardNumber->setForeColor(colours::Black);
    txtBoldText->setText(QString());
    lblBoldText->setForeColor(colours::Black);
    picCardBack->clearPicture();
    txtFront->clear();
    m_frame->removePicture();
    m_frame->box()->setBackColor(colours::White);
}

// ------------------------------------------------------------------------------------------ card files

void frmAdventure::cmdSave_Click() {
    SaveCardFile(this, CardKind::Adventure, [this](CardFileWriter& w) {
        const QString& card = sections::Card;
        w.text(card, QStringLiteral("CARDTYPELR"), cboType->currentText());
        w.text(card, QStringLiteral("CARDNUMBER"), cboNumber->currentText());
        w.text(card, QStringLiteral("CARDTITLE"), txtTitle->text());
        w.checkBox(card, QStringLiteral("CARDPICTUREVISIBLE"), m_frame->visibilityBox()->isChecked());
        w.text(card, QStringLiteral("CARDPICTURE"), m_frame->path());
        if (cboBack->currentIndex() == UserDefinedBack)
            w.text(card, QStringLiteral("CARDBACK"), m_userBackPath);
        else
            w.number(card, QStringLiteral("CARDBACK"), cboBack->currentIndex());
        w.text(card, QStringLiteral("CARDFRONT"), txtFront->text());
        w.checkBox(card, QStringLiteral("CARDLINES"), chkCut->isChecked());
        w.text(card, QStringLiteral("CARDBOLDTEXT"), txtBoldText->text());
        w.multiLineText(card, QStringLiteral("CARDDETAILS"), txtDescription->text());
        m_frame->writePictureProperties(w);
        const QString& font = sections::Font;
        w.colour(font, QStringLiteral("TYPETEXT"), lblCardTypeLeft->foreColor());
        w.colour(font, QStringLiteral("NUMBERTEXT"), lblCardNumber->foreColor());
        w.colour(font, QStringLiteral("TITLETEXT"), lblCardTitle->foreColor());
        w.colour(font, QStringLiteral("BOLDTEXT"), lblBoldText->foreColor());
        w.colour(font, QStringLiteral("DETAILTEXT"), lblCardDescription->foreColor());
    });
}

void frmAdventure::OpenSave(const QString& FNAME) {
    showEditor();

    const CardFileReader file(FNAME);
    auto card = [&](const char* key) { return file.text(sections::Card, QLatin1String(key)); };
    auto picture = [&](const char* key) { return file.text(sections::Picture, QLatin1String(key)); };
    auto font = [&](const char* key) { return file.text(sections::Font, QLatin1String(key)); };
    const QString type = card("CARDTYPELR");
    const QString number = card("CARDNUMBER");
    const QString title = card("CARDTITLE");
    const QString visible = card("CARDPICTUREVISIBLE");
    const QString picturePath = card("CARDPICTURE");
    const QString back = card("CARDBACK");
    const QString front = card("CARDFRONT");
    const QString lines = card("CARDLINES");
    const QString boldText = card("CARDBOLDTEXT");
    const QString details =
        file.multiLineText(sections::Card, QStringLiteral("CARDDETAILS"), CardFileReader::LongBuffer);
    const QString top = picture("TOP");
    const QString left = picture("LEFT");
    const QString fit = picture("SIZETOFIT");
    const QString border = picture("BORDER");
    const QString resize = picture("RESIZE");
    const QString typeColour = font("TYPETEXT");
    const QString numberColour = font("NUMBERTEXT");
    const QString titleColour = font("TITLETEXT");
    const QString boldColour = font("BOLDTEXT");
    const QString detailColour = font("DETAILTEXT");
    const QString backColour = picture("BACKCOLOR");

    m_loading = true;

    setComboText(cboType, type);
    setComboText(cboNumber, number);
    txtTitle->setText(title);
    txtBoldText->setText(boldText);
    if (txtDescription->text() != details)
        txtDescription->setText(details);
    if (const auto v = readIndex(lines); v && (*v == 0 || *v == 1))
        chkCut->setChecked(*v == 1);

    // The back: a short value is a list number, a longer one the path of the user's back picture.
    if (back.size() < 3) {
        const auto n = back.isEmpty() ? std::optional<int>(0) : readIndex(back);
        if (n && *n >= 0 && *n < backEntries().size())
            setBack(*n);
    } else {
        const QImage image = loadPictureFile(back);
        if (image.isNull()) {
            ShowErrorMessage(this, texts::BackNotFound);
        } else {
            picCardShadow->setPicture(image);
            m_userBackPath = back;
            m_backShown = UserDefinedBack;
            setBack(UserDefinedBack);
        }
    }

    if (!front.isEmpty()) {
        const QImage image = loadPictureFile(front);
        if (image.isNull()) {
            ShowErrorMessage(this, texts::FrontNotFound);
        } else {
            picCardBack->setPicture(image);
            txtFront->setText(front);
        }
    }

    m_frame->applyStoredVisibility(visible);
    m_frame->applyStoredResize(resize);
    m_frame->applyStoredPicture(picturePath);
    m_frame->applyStoredFit(fit);
    m_frame->applyStoredBorder(border);
    m_frame->applyStoredBackColour(backColour);

    if (const auto c = readColour(typeColour)) {
        lblCardTypeLeft->setForeColor(*c);
        lblCardTypeRite->setForeColor(*c);
    }
    const std::pair<const QString*, Label*> colourKeys[] = {{&numberColour, lblCardNumber},
                                                            {&titleColour, lblCardTitle},
                                                            {&boldColour, lblBoldText},
                                                            {&detailColour, lblCardDescription}};
    for (const auto& [value, label] : colourKeys)
        if (const auto c = readColour(*value))
            label->setForeColor(*c);

    QCoreApplication::processEvents();
    m_frame->applyStoredTop(top);
    m_frame->applyStoredLeft(left);

    m_loading = false;
}
