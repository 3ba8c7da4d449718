#include "editors/cardback/frmsmallcardback.h"

#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/platform/fonts.h"
#include "core/platform/picturefile.h"
#include "core/platform/pixelops.h"
#include "core/platform/resources.h"
#include "shell/panel.h"
#include "shell/savecardfile.h"
#include "shell/saveexportimage.h"
#include "shell/shareddialogs.h"

#include <QCoreApplication>
#include <QPainter>

using namespace kvr;
using namespace kvr::cardback;
using kvr::panel::button;
using kvr::panel::checkBox;

namespace {
constexpr int CardWidth = 235;
constexpr int CardHeight = 133;
constexpr int FirstFontSize = 8;
constexpr int FontSizeCount = 23;  // 8 ... 30
}  // namespace

frmSmallCardBack::frmSmallCardBack() : EditorWindow("KESTOVAR CARD CREATOR [SMALL CARD BACK]", 552, 272) {
    setObjectName("frmSmallCardBack");
    const QFont plain = panel::boxFont();

    // Preview
    panel::frame(this, "fraPreview", "[CARD PREVIEW]", QRect(8, 8, 277, 185));
    Picture1 = new PictureBox(this);
    Picture1->setObjectName("Picture1");
    Picture1->setBackColor(colours::Grey);
    Picture1->setBorder(PictureBox::Border::Flat);
    Picture1->setGeometry(20, 32, 256, 152);

    picBorder = new PictureBox(this);
    picBorder->setObjectName("picBorder");
    picBorder->setBackColor(colours::White);
    picBorder->setGeometry(16, 28, 254, 150);

    picCardBack = new PictureBox(picBorder);
    picCardBack->setObjectName("picCardBack");
    picCardBack->setBackColor(colours::White);
    picCardBack->setAutoRedraw(true);
    picCardBack->setGeometry(9, 9, CardWidth, CardHeight);

    shpBorder = new Shape(picCardBack);
    shpBorder->setObjectName("shpBorder");
    shpBorder->setBorderColor(colours::WindowText);
    shpBorder->setGeometry(0, 0, CardWidth, CardHeight);
    shpBorder->hide();

    lblTitle = new Label(picCardBack);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setTransparent(true);
    lblTitle->setForeColor(colours::Black);
    lblTitle->setAlignment(Label::Align::Center);
    lblTitle->setUseMnemonic(false);
    lblTitle->setWordWrap(true);
    lblTitle->setAutoSize(true);
    lblTitle->setLabelFont(makeFont(m_fontName, 18, true));
    lblTitle->setGeometry(11, 0, 213, 28);

    Shape1 = new Shape(picBorder);
    Shape1->setObjectName("Shape1");
    Shape1->setBorderColor(colours::Grey);
    Shape1->setGeometry(0, 0, 254, 150);

    lblCreatedWith[0] = new Label(picBorder);
    lblCreatedWith[0]->setObjectName("lblCreatedWith(0)");
    lblCreatedWith[0]->setTransparent(true);
    lblCreatedWith[0]->setForeColor(colours::LightGrey);
    lblCreatedWith[0]->setAlignment(Label::Align::Center);
    lblCreatedWith[0]->setLabelFont(makeFont("Small Fonts", 3.75));
    lblCreatedWith[0]->setGeometry(0, 142, 253, 6);
    lblCreatedWith[0]->setCaption("CREATED  WITH  KVR 1.2");

    // Properties
    QGroupBox* props = panel::frame(this, "fraProperties", "[CARD PROPERTIES]", QRect(292, 8, 253, 257));
    panel::label(props, "[TITLE]", {8, 24});
    txtTitle = new MultiLineTextBox(props);
    txtTitle->setObjectName("txtTitle");
    txtTitle->setFont(plain);
    txtTitle->setGeometry(104, 20, 141, 37);

    panel::label(props, "[FONT]", {8, 68});
    txtFont = panel::textBox(props, "txtFont", QRect(104, 64, 121, 21), true);
    txtFont->setText(m_fontName);
    cmdFont = button(props, "cmdFont", "..", QRect(228, 64, 17, 22));

    panel::label(props, "[FONT SIZE]", {8, 96});
    cboFontSize = new QComboBox(props);
    cboFontSize->setObjectName("cboFontSize");
    cboFontSize->setFont(plain);
    cboFontSize->setGeometry(104, 92, 45, 22);
    for (int i = 0; i < FontSizeCount; ++i)
        cboFontSize->addItem(QString::number(FirstFontSize + i));
    cboFontSize->setCurrentIndex(-1);
    chkBold = checkBox(props, "chkBold", "[FONT BOLD]", QRect(156, 96, 89, 14));
    chkBold->setChecked(true);

    panel::label(props, "[BG PICTURE]", {8, 124});
    txtPicture = panel::textBox(props, "txtPicture", QRect(104, 120, 121, 21), true);
    cmdPicture = button(props, "cmdPicture", "..", QRect(228, 120, 17, 21));

    panel::label(props, "[TEXT COLOR]", {8, 152});
    picTextColor = swatch(props, "picTextColor", QRect(104, 148, 21, 21), colours::Black);
    cmdTextColor = button(props, "cmdTextColor", "..", QRect(128, 148, 17, 22));
    chkBorder = checkBox(props, "chkBorder", "[BORDER]", QRect(156, 152, 89, 14));

    panel::label(props, "[BG COLOR]", {8, 180});
    picBackColor = swatch(props, "picBackColor", QRect(104, 176, 21, 21), colours::White);
    picBackColor->setCursor(Qt::CrossCursor);
    cmdBackColor = button(props, "cmdBackColor", "..", QRect(128, 176, 17, 22));

    panel::label(props, "[BORDER COLOR]", {8, 208});
    picBorderColor = swatch(props, "picBorderColor", QRect(104, 204, 21, 21), colours::Black);
    cmdBorderColor = button(props, "cmdBorderColor", "..", QRect(128, 204, 17, 22));

    chkCut = checkBox(props, "chkCut", "[ADD CUT-OUT LINES]", QRect(4, 236, 141, 17));

    QGroupBox* buttons = panel::frame(this, "fraButtons", QString(), QRect(8, 192, 277, 42));
    cmdClear = button(buttons, "cmdClear", "[CLEAR]", QRect(4, 11, 90, 25));
    cmdSave = button(buttons, "cmdSave", "[SAVE]", QRect(94, 11, 90, 25));
    cmdCreate = button(buttons, "cmdCreate", "[CREATE]", QRect(183, 11, 90, 25));

    // Work boxes, beyond the window's visible area
    auto workBox = [this](const char* name, int x, int w, int h, Colour back) {
        auto* p = new PictureBox(this);
        p->setObjectName(name);
        p->setBackColor(back);
        p->setAutoRedraw(true);
        p->setGeometry(x, 0, w, h);
        return p;
    };
    picMaster = workBox("picMaster", 600, CardWidth, CardHeight, colours::White);
    picTexture = workBox("picTexture", 600, 1, 1, colours::White);
    picImage = workBox("picImage", 600, 254, 150, colours::White);
    picCreate = workBox("picCreate", 600, 150, 254, colours::Grey);

    m_progress = std::make_unique<ProgressBox>(this, QPoint(162, 120));
    picStatusBack = m_progress->picStatusBack;
    picStatus = m_progress->picStatus;

    connect(txtTitle, &QPlainTextEdit::textChanged, this, &frmSmallCardBack::txtTitle_Change);
    connect(txtTitle, &MultiLineTextBox::gotFocus, this, &frmSmallCardBack::txtTitle_GotFocus);
    connect(cboFontSize, &QComboBox::currentIndexChanged, this, &frmSmallCardBack::cboFontSize_Click);
    connect(chkBold, &QCheckBox::toggled, this, &frmSmallCardBack::chkBold_Click);
    connect(chkBorder, &QCheckBox::toggled, this, &frmSmallCardBack::chkBorder_Click);
    connect(chkCut, &QCheckBox::toggled, this, &frmSmallCardBack::chkCut_Click);
    connect(cmdFont, &QPushButton::clicked, this, &frmSmallCardBack::cmdFont_Click);
    connect(cmdTextColor, &QPushButton::clicked, this, &frmSmallCardBack::cmdTextColor_Click);
    connect(cmdBackColor, &QPushButton::clicked, this, &frmSmallCardBack::cmdBackColor_Click);
    connect(cmdBorderColor, &QPushButton::clicked, this, &frmSmallCardBack::cmdBorderColor_Click);
    connect(cmdPicture, &QPushButton::clicked, this, &frmSmallCardBack::cmdPicture_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmSmallCardBack::cmdClear_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSmallCardBack::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmSmallCardBack::cmdCreate_Click);
    connect(picBackColor, &PictureBox::clicked, this, [this] { emit bonusCardTriggered(7); });

    // Creation: the title centred, 14 pt, the frame drawn in the frame colour, the title "CARDBACK".
    layOutTitle();
    cboFontSize->setCurrentIndex(6);
    picMaster->setPicture(resources::bitmap(130));
    FillBorder(picBorderColor->backColor());
    txtTitle->setText("CARDBACK");
    chkCut_Click();
}

// Drawing ------------------------------------------------------------------------------------------------

void frmSmallCardBack::FillBackground(Colour crNewColor) {
    QImage& surface = picCardBack->surface();
    pixelops::floodFillSurface(surface, QPoint(2, 2), surface.pixel(10, 10), toRgb(crNewColor));
    picCardBack->refresh();
}

void frmSmallCardBack::FillBorder(Colour colour) {
    recolourFrame(*picMaster, smallFrameSeeds(), colour);
    QCoreApplication::processEvents();
    drawFrameOver(*picCardBack, *picMaster);
}

void frmSmallCardBack::FillTexture() {
    picCardBack->cls();
    const QImage& tile = picTexture->picture();
    if (!tile.isNull()) {
        QPainter p(&picCardBack->surface());
        for (int i = 0; i <= CardWidth / tile.width() + 1; ++i)
            for (int j = 0; j <= CardHeight / tile.height() + 1; ++j)
                p.drawImage(i * tile.width(), j * tile.height(), tile);
    }
    QCoreApplication::processEvents();
    drawFrameOver(*picCardBack, *picMaster);
    picTexture->clearPicture();
}

void frmSmallCardBack::loadTexture(const QImage& picture) {
    picTexture->resize(picture.width(), picture.height());
    picTexture->setPicture(picture);
}

void frmSmallCardBack::layOutTitle() {
    lblTitle->setCaption(txtTitle->text());
    lblTitle->setLeft(11);
    lblTitle->setWidth(213);
    lblTitle->setTop((CardHeight - lblTitle->height()) / 2);
}

void frmSmallCardBack::applyTitleFont() {
    QFont f = makeFont(m_fontName, cboFontSize->currentIndex() >= 0 ? cboFontSize->currentText().toInt() : 14,
                       chkBold->isChecked());
    lblTitle->setLabelFont(f);
}

// Handlers -----------------------------------------------------------------------------------------------

void frmSmallCardBack::txtTitle_Change() { layOutTitle(); }

void frmSmallCardBack::txtTitle_GotFocus() { txtTitle->selectAllSoon(); }

void frmSmallCardBack::cboFontSize_Click() {
    if (cboFontSize->currentIndex() < 0)
        return;
    applyTitleFont();
    layOutTitle();
}

void frmSmallCardBack::chkBold_Click() {
    // The weight changes; the title is not laid out again.
    QFont f = lblTitle->labelFont();
    f.setBold(chkBold->isChecked());
    lblTitle->setLabelFont(f);
}

void frmSmallCardBack::chkBorder_Click() { shpBorder->setVisible(chkBorder->isChecked()); }

void frmSmallCardBack::chkCut_Click() {
    // The export stands upright: the preview box's height by its width.
    const QSize size = cardexport::exportSize(QSize(150, 254), false, chkCut->isChecked());
    picCreate->resize(size.width(), size.height());
}

void frmSmallCardBack::cmdFont_Click() {
    const QString face = ChooseFontDialog(this);
    if (!face.isEmpty()) {
        txtFont->setText(face);
        m_fontName = face;
        applyTitleFont();
    }
    layOutTitle();
}

void frmSmallCardBack::cmdTextColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c == -1)
        return;
    lblTitle->setForeColor(c);
    picTextColor->setBackColor(c);
}

void frmSmallCardBack::cmdBackColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c == -1)
        return;
    picCardBack->cls();
    picBackColor->setBackColor(c);
    FillBackground(c);
    picCardBack->refresh();
    txtPicture->setText(QString());
    QCoreApplication::processEvents();
    drawFrameOver(*picCardBack, *picMaster);
}

void frmSmallCardBack::cmdBorderColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c == -1)
        return;
    picMaster->setPicture(resources::bitmap(130));
    FillBorder(c);
    picBorderColor->setBackColor(c);
}

void frmSmallCardBack::cmdPicture_Click() {
    const QString path = OpenFileDialog(texts::PictureFilter, texts::PicturePattern, texts::OpenCardPictureTitle, this);
    if (path.isEmpty())
        return;
    const QString trimmed = path.trimmed();
    const QImage picture = loadPictureFile(trimmed);
    if (picture.isNull()) {
        ShowUnusablePictureMessage(this, trimmed);  // the design stays as it was
        return;
    }
    txtPicture->setText(trimmed);
    loadTexture(picture);
    QCoreApplication::processEvents();
    FillTexture();
}

void frmSmallCardBack::cmdClear_Click() {
    if (!AskClear(this))
        return;
    txtTitle->setText("CARD BACK");
    lblTitle->setForeColor(colours::Black);
    picTextColor->setBackColor(colours::Black);
    chkBold->setChecked(true);
    chkBorder->setChecked(false);
    picBackColor->setBackColor(colours::White);
    picBorderColor->setBackColor(colours::Black);
    picCardBack->cls();
    FillBorder(colours::Black);
}

// Files --------------------------------------------------------------------------------------------------

void frmSmallCardBack::cmdSave_Click() {
    SaveCardFile(this, CardKind::SmallCardBack, [this](CardFileWriter& w) {
        const QString& s = sections::Card;
        w.multiLineText(s, "CARDTITLE", txtTitle->text());
        w.text(s, "CARDFONT", txtFont->text());
        w.number(s, "CARDFONTSIZE", cboFontSize->currentIndex());
        w.checkBox(s, "CARDFONTBOLD", chkBold->isChecked());
        w.text(s, "CARDPICTURE", txtPicture->text());
        w.checkBox(s, "CARDBORDER", chkBorder->isChecked());
        w.checkBox(s, "CARDLINES", chkCut->isChecked());
        w.colour(s, "CARDTEXTCOLOR", picTextColor->backColor());
        w.colour(s, "CARDBGCOLOR", picBackColor->backColor());
        w.colour(s, "CARDBORDERCOLOR", picBorderColor->backColor());
    });
}

void frmSmallCardBack::OpenSave(const QString& FNAME) {
    m_loading = true;
    showEditor();
    const CardFileReader file(FNAME);
    const QString& s = sections::Card;
    const QString title = file.multiLineText(s, "CARDTITLE");
    const QString font = file.text(s, "CARDFONT");
    const QString fontSize = file.text(s, "CARDFONTSIZE");
    const QString bold = file.text(s, "CARDFONTBOLD");
    const QString lines = file.text(s, "CARDLINES");
    const QString border = file.text(s, "CARDBORDER");
    const QString picture = file.text(s, "CARDPICTURE");
    const QString textColour = file.text(s, "CARDTEXTCOLOR");
    const QString backColour = file.text(s, "CARDBGCOLOR");
    const QString borderColour = file.text(s, "CARDBORDERCOLOR");

    auto setCheck = [](QCheckBox* box, const QString& value) {
        if (auto v = readIndex(value); v && (*v == 0 || *v == 1))
            box->setChecked(*v == 1);
    };

    txtTitle->setText(title);
    txtFont->setText(font);
    if (!font.isEmpty()) {
        // An empty font name keeps the title's font. Another font lays the title out again, as the font
        // button does, so that the title sits where it sat when the card was saved.
        m_fontName = font;
        applyTitleFont();
        layOutTitle();
    }
    if (auto v = readIndex(fontSize); v && *v >= 0 && *v < FontSizeCount)
        cboFontSize->setCurrentIndex(*v);
    setCheck(chkBold, bold);
    setCheck(chkCut, lines);
    setCheck(chkBorder, border);
    if (auto c = readColour(textColour)) {
        picTextColor->setBackColor(*c);
        lblTitle->setForeColor(*c);
    }
    if (auto c = readColour(backColour)) {
        picBackColor->setBackColor(*c);
        FillBackground(*c);
    }
    if (auto c = readColour(borderColour)) {
        picBorderColor->setBackColor(*c);
        FillBorder(*c);
    }
    if (!picture.isEmpty()) {
        const QImage texture = loadPictureFile(picture);
        if (texture.isNull()) {
            ShowErrorMessage(this, texts::PictureNotFound);
        } else {
            loadTexture(texture);
            FillTexture();
            txtPicture->setText(picture);
        }
    }
    m_loading = false;
}

// Export -------------------------------------------------------------------------------------------------

void frmSmallCardBack::NewRotate() {
    picCreate->cls();
    m_progress->start();
    const int margin = chkCut->isChecked() ? 1 : 0;
    const int columns = picImage->surface().width();
    pixelops::rotateClockwise(picImage->surface(), picCreate->surface(), margin,
                         [this, columns](int done) { m_progress->advance(done, columns); });
    m_progress->finish();
    picCreate->refresh();
}

void frmSmallCardBack::cmdCreate_Click() {
    Shape1->hide();
    picCreate->cls();
    QCoreApplication::processEvents();
    QImage& capture = picImage->surface();
    capture = grabWidget(picBorder);
    QCoreApplication::processEvents();
    NewRotate();
    QCoreApplication::processEvents();
    cardexport::SaveExportImage(this, picCreate->surface());
    Shape1->show();
}
