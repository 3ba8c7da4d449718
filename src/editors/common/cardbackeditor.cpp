#include "editors/common/cardbackeditor.h"

#include "controls/controls.h"
#include "controls/filedrops.h"
#include "controls/textbox.h"
#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/faces/cardbackface.h"
#include "core/faces/facepainter.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/drawing/pixelops.h"
#include "core/platform/drawing/printframe.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/designbindings.h"
#include "editors/common/facelabels.h"
#include "editors/common/faceview.h"
#include "editors/common/picturefilesteps.h"
#include "shell/designmodel.h"
#include "shell/panel.h"
#include "shell/savecardfile.h"
#include "shell/saveexportimage.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

namespace kvr {

void CardBackLayout::placeCardAsItsFace() {
    const CardBackGeometry& face = cardBackGeometry(kind);
    preview = face.preview;
    cardArea = face.cardArea;
    titleWidth = face.titleWidth;
    initialTitle = face.initialTitle;
    createdWith = face.createdWith;
    frameBitmap = face.frameBitmap;
}

namespace {

constexpr int FirstFontSize = 8;
// 8 ... 30
const int FontSizeCount = int(valueRange(CardKind::SmallCardBack, keys::cardback::FontSize).high) + 1;
// The font size of a fresh card back ("14"), a position in the list.
int freshFontSize() {
    return freshIndex(CardKind::SmallCardBack, keys::cardback::FontSize);
}
constexpr int TitleLeft = 11;

// A colour swatch: a flat box with a 1-pixel black border.
PictureBox* swatch(QWidget* parent, const char* name, int y, Colour colour) {
    auto* p = new PictureBox(parent);
    p->setObjectName(QLatin1String(name));
    p->setBorder(PictureBox::Border::Flat);
    p->setBackColor(colour);
    p->setGeometry(104, y - 4, 21, 21);
    return p;
}

} // namespace

// The progress box shown while the preview is turned: a sunken box holding the progress picture, covered by
// a black cover that slides to the right as the work proceeds.
class CardBackEditor::ProgressBox {
public:
    ProgressBox(QWidget* window, QPoint at) {
        back = new PictureBox(window);
        back->setObjectName(QStringLiteral("picStatusBack"));
        back->setBorder(PictureBox::Border::Sunken);
        back->setBackColor(colours::Black);
        back->setGeometry(at.x(), at.y(), 228, 36);
        back->setPicture(resources::art(QStringLiteral("progress")));
        cover = new PictureBox(back);
        cover->setObjectName(QStringLiteral("picStatus"));
        cover->setBackColor(colours::Black);
        cover->setBorder(PictureBox::Border::Flat);
        cover->setGeometry(0, 0, 225, 33);
        back->hide();
    }
    void start() {
        cover->move(0, 0);
        back->show();
        back->raise();
        back->repaint();
    }
    void advance(int done, int total) {
        const double step = cover->width() / double(total);
        cover->move(step * done, 0);
        if (done % 16 == 0 || done == total)
            back->repaint();
    }
    void finish() {
        back->hide();
        cover->move(0, 0);
    }
    PictureBox* back = nullptr;
    PictureBox* cover = nullptr;
};

CardBackEditor::CardBackEditor(const CardBackLayout& layout)
    : EditorWindow(layout.caption, layout.client.width(), layout.client.height()), m_layout(layout) {
    setObjectName(layout.objectName);
    buildPreview();
    buildPanel();

    // Work boxes, beyond the window's visible area
    auto workBox = [this](const char* name, QSize size, Colour back) {
        auto* p = new PictureBox(this);
        p->setObjectName(QLatin1String(name));
        p->setBackColor(back);
        p->setAutoRedraw(true);
        p->setGeometry(m_layout.workBoxesLeft, 0, size.width(), size.height());
        return p;
    };
    picMaster = workBox("picMaster", layout.cardArea, colours::White);
    // The texture box only holds the picture while it is tiled: it keeps no surface of its own.
    picTexture = workBox("picTexture", QSize(1, 1), colours::White);
    picTexture->setAutoRedraw(false);
    picImage = workBox("picImage", layout.preview, colours::White);
    picCreate = workBox("picCreate", layout.preview.transposed(), colours::Grey);

    m_progress = std::make_unique<ProgressBox>(this, layout.progressAt);
    picStatusBack = m_progress->back;
    picStatus = m_progress->cover;

    connect(txtTitle, &QPlainTextEdit::textChanged, this, &CardBackEditor::txtTitle_Change);
    connect(txtTitle, &MultiLineTextBox::gotFocus, this, &CardBackEditor::txtTitle_GotFocus);
    connect(cboFontSize, &QComboBox::currentIndexChanged, this, &CardBackEditor::cboFontSize_Click);
    connect(chkBold, &QCheckBox::toggled, this, &CardBackEditor::chkBold_Click);
    connect(chkBorder, &QCheckBox::toggled, this, &CardBackEditor::chkBorder_Click);
    connect(chkCut, &QCheckBox::toggled, this, &CardBackEditor::chkCut_Click);
    bindControls();
    // The buttons that ask a dialog, and [CLEAR], are one step each.
    m_bindings->step(cmdFont, [this] { cmdFont_Click(); });
    m_bindings->step(cmdTextColor, [this] { cmdTextColor_Click(); });
    m_bindings->step(cmdBackColor, [this] { cmdBackColor_Click(); });
    m_bindings->step(cmdBorderColor, [this] { cmdBorderColor_Click(); });
    m_bindings->step(cmdPicture, [this] { cmdPicture_Click(); });
    // A picture dropped on the card is its texture, as if picked with "..".
    drops::acceptDrops(picCardBack, [this] { cmdPicture->click(); });
    m_bindings->step(cmdClear, [this] { cmdClear_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, &CardBackEditor::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &CardBackEditor::cmdCreate_Click);
    // The preview follows the design; the picture's path and the font's name are values of the face too.
    connect(m_model, &DesignModel::valueChanged, previewFace, &FaceView::invalidate);
    connect(txtPicture, &QLineEdit::textChanged, previewFace, &FaceView::invalidate);
    connect(txtFont, &QLineEdit::textChanged, previewFace, &FaceView::invalidate);

    // Creation: the title centred, 14 pt, the frame drawn in the frame colour, the title's first text.
    layOutTitle();
    cboFontSize->setCurrentIndex(freshFontSize());
    reloadFrame();
    FillBorder(picBorderColor->backColor());
    txtTitle->setText(layout.initialTitle);
    exportSizeRule();
    m_model->refresh();
}

CardBackEditor::~CardBackEditor() = default;

void CardBackEditor::bindControls() {
    using namespace keys::cardback;
    m_model = makeModel();
    m_bindings = new DesignBindings(m_model);
    DesignBindings& b = *m_bindings;
    b.lines(txtTitle, Title);
    // An empty font name keeps the title's font. Another font lays the title out again, as the font button
    // does, so that the title sits where it sat when the card was saved.
    b.text(txtFont, Font, [this](const CardValues& v) {
        if (const QString font = v.text(Font); !font.isEmpty()) {
            m_fontName = font;
            applyTitleFont();
            layOutTitle();
        }
    });
    b.listPosition(cboFontSize, FontSize);
    b.checkBox(chkBold, FontBold);
    b.checkBox(chkCut, keys::Lines);
    b.checkBox(chkBorder, Border);
    b.colour(picTextColor, TextColour, [this](Colour c) { lblTitle->setForeColor(c); });
    b.colour(picBackColor, BackgroundColour, [this](Colour c) { FillBackground(c); });
    b.colour(picBorderColor, BorderColour, [this](Colour c) { FillBorder(c); });
    // The picture tiled over the card area, when it can be read.
    b.add(
        Picture, txtPicture, [this](CardValues& v) { v.set(Picture, txtPicture->text()); },
        [this](const CardValues& v) {
            const QString picture = v.text(Picture);
            if (const QImage texture =
                    loadStoredPicture(this, picture, texts::PictureNotFound, m_layout.cardArea);
                !texture.isNull()) {
                loadTexture(texture);
                FillTexture();
                txtPicture->setText(picture);
            }
        });
}

void CardBackEditor::buildPreview() {
    const QSize preview = m_layout.preview;
    const QSize card = m_layout.cardArea;
    panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[CARD PREVIEW]"), m_layout.previewFrame);
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColor(colours::Grey);
    Picture1->setBorder(PictureBox::Border::Flat);
    Picture1->setGeometry(20, 32, preview.width() + 2, preview.height() + 2);

    picBorder = new PictureBox(this);
    picBorder->setObjectName(QStringLiteral("picBorder"));
    picBorder->setBackColor(colours::White);
    picBorder->setGeometry(16, 28, preview.width(), preview.height());

    picCardBack = new PictureBox(picBorder);
    picCardBack->setObjectName(QStringLiteral("picCardBack"));
    picCardBack->setBackColor(colours::White);
    picCardBack->setAutoRedraw(true);
    picCardBack->setGeometry(9, 9, card.width(), card.height());

    shpBorder = new Shape(picCardBack);
    shpBorder->setObjectName(QStringLiteral("shpBorder"));
    shpBorder->setBorderColor(colours::WindowText);
    shpBorder->setGeometry(0, 0, card.width(), card.height());
    shpBorder->hide();

    lblTitle = new Label(picCardBack);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setTransparent(true);
    lblTitle->setForeColor(colours::Black);
    lblTitle->setAlignment(Label::Align::Center);
    lblTitle->setUseMnemonic(false);
    lblTitle->setWordWrap(true);
    lblTitle->setAutoSize(true);
    lblTitle->setLabelFont(makeFont(m_fontName, 18, true));
    lblTitle->setGeometry(TitleLeft, 0, m_layout.titleWidth, 28);

    Shape1 = new Shape(picBorder);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setBorderColor(colours::Grey);
    Shape1->setGeometry(0, 0, preview.width(), preview.height());

    lblCreatedWith[0] = createdWithLine(picBorder, QStringLiteral("lblCreatedWith(0)"), m_layout.createdWith);

    // The face over the preview box's controls, under its grey outline.
    previewFace = new FaceView(picBorder, [this] { return face(); });
    previewFace->setObjectName(QStringLiteral("previewFace"));
    previewFace->setGeometry(0, 0, preview.width(), preview.height());
    previewFace->raise();
    Shape1->raise();
}

void CardBackEditor::buildPanel() {
    fraProperties = panel::frame(this, QStringLiteral("fraProperties"), QStringLiteral("[CARD PROPERTIES]"),
                                 m_layout.propertiesFrame);
    for (const CardBackRow& row : m_layout.rows)
        buildRow(fraProperties, row);
    chkCut = panel::checkBox(fraProperties, QStringLiteral("chkCut"), QStringLiteral("[ADD CUT-OUT LINES]"),
                             m_layout.cutBox);

    QGroupBox* buttons = panel::frame(this, QStringLiteral("fraButtons"), QString(), m_layout.buttonsFrame);
    auto button = [&](const char* name, const char* caption, int i) {
        return panel::button(buttons, QLatin1String(name), QLatin1String(caption),
                             QRect(m_layout.buttonLefts[i], 11, m_layout.buttonWidth, 25));
    };
    cmdClear = button("cmdClear", "[CLEAR]", 0);
    cmdSave = button("cmdSave", "[SAVE]", 1);
    cmdCreate = button("cmdCreate", "[CREATE]", 2);
}

void CardBackEditor::buildRow(QWidget* props, const CardBackRow& row) {
    const int y = row.y;
    auto dots = [&](const char* name, int x, int height) {
        return panel::button(props, QLatin1String(name), QStringLiteral(".."), QRect(x, y - 4, 17, height));
    };
    switch (row.kind) {
    case CardBackRow::Kind::Title:
        panel::label(props, QStringLiteral("[TITLE]"), {8, y});
        txtTitle = new MultiLineTextBox(props);
        txtTitle->setObjectName(QStringLiteral("txtTitle"));
        txtTitle->setFont(panel::boxFont());
        txtTitle->setGeometry(104, y - 4, 141, m_layout.titleBoxHeight);
        break;
    case CardBackRow::Kind::Font:
        panel::label(props, QStringLiteral("[FONT]"), {8, y});
        txtFont = panel::textBox(props, QStringLiteral("txtFont"), QRect(104, y - 4, 121, 21), true);
        txtFont->setText(m_fontName);
        cmdFont = dots("cmdFont", 228, 22);
        break;
    case CardBackRow::Kind::FontSize:
        panel::label(props, QStringLiteral("[FONT SIZE]"), {8, y});
        cboFontSize = new QComboBox(props);
        cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
        cboFontSize->setFont(panel::boxFont());
        cboFontSize->setGeometry(104, y - 4, 45, 22);
        for (int i = 0; i < FontSizeCount; ++i)
            cboFontSize->addItem(QString::number(FirstFontSize + i));
        cboFontSize->setCurrentIndex(-1);
        chkBold = panel::checkBox(props, QStringLiteral("chkBold"), QStringLiteral("[FONT BOLD]"),
                                  QRect(156, y, 89, 14));
        chkBold->setChecked(true);
        break;
    case CardBackRow::Kind::Picture:
        panel::label(props, QStringLiteral("[BG PICTURE]"), {8, y});
        txtPicture = panel::textBox(props, QStringLiteral("txtPicture"), QRect(104, y - 4, 121, 21), true);
        cmdPicture = dots("cmdPicture", 228, 21);
        break;
    case CardBackRow::Kind::TextColour:
        panel::label(props, QStringLiteral("[TEXT COLOR]"), {8, y});
        picTextColor =
            swatch(props, "picTextColor", y, freshColour(m_layout.kind, keys::cardback::TextColour));
        cmdTextColor = dots("cmdTextColor", 128, 22);
        chkBorder = panel::checkBox(props, QStringLiteral("chkBorder"), QStringLiteral("[BORDER]"),
                                    QRect(156, y, 89, 14));
        break;
    case CardBackRow::Kind::BackColour:
        panel::label(props, QStringLiteral("[BG COLOR]"), {8, y});
        picBackColor =
            swatch(props, "picBackColor", y, freshColour(m_layout.kind, keys::cardback::BackgroundColour));
        cmdBackColor = dots("cmdBackColor", 128, 22);
        break;
    case CardBackRow::Kind::BorderColour:
        panel::label(props, QStringLiteral("[BORDER COLOR]"), {8, y});
        picBorderColor =
            swatch(props, "picBorderColor", y, freshColour(m_layout.kind, keys::cardback::BorderColour));
        cmdBorderColor = dots("cmdBorderColor", 128, 22);
        break;
    }
}

// Drawing ------------------------------------------------------------------------------------------------

void CardBackEditor::FillBackground(Colour crNewColor) {
    QImage& surface = picCardBack->surface();
    pixelops::floodFillSurface(surface, QPoint(2, 2), surface.pixel(10, 10), toRgb(crNewColor));
    picCardBack->refresh();
    previewFace->invalidate();
}

void CardBackEditor::FillBorder(Colour colour) {
    QImage& frame = picMaster->surface();
    const QRgb fill = toRgb(colour);
    for (const QPoint& seed : std::as_const(m_layout.frameSeeds))
        if (frame.rect().contains(seed))
            pixelops::floodFillSurface(frame, seed, frame.pixel(seed), fill);
    picMaster->refresh();
    QCoreApplication::processEvents();
    drawFrame();
}

void CardBackEditor::drawFrame() {
    const QImage& frame = picMaster->surface();
    if (frame.isNull() || !frame.rect().contains(2, 2))
        return;
    pixelops::transparentBlit(picCardBack->surface(), QPoint(0, 0), frame, frame.pixel(2, 2));
    picCardBack->refresh();
    previewFace->invalidate();
}

void CardBackEditor::reloadFrame() {
    picMaster->setPicture(resources::bitmap(m_layout.frameBitmap));
}

void CardBackEditor::FillTexture() {
    picCardBack->cls();
    const QImage& tile = picTexture->picture();
    if (!tile.isNull() && !picCardBack->surface().isNull()) {
        // The picture at its own size, unscaled, repeated from the top-left corner: one fill with the
        // picture as its pattern, so that a picture of one pixel costs no more than a large one.
        QPainter p(&picCardBack->surface());
        p.fillRect(QRect(QPoint(0, 0), m_layout.cardArea), QBrush(tile));
        m_textureShown = true;
        m_tile = tile;
    }
    previewFace->invalidate();
    QCoreApplication::processEvents();
    drawFrame();
    picTexture->clearPicture();
}

// The texture is tiled from the card area's top-left corner, so that no more of it than the card area's
// size is ever shown: the picture is loaded as that part alone, and the work box is no larger.
void CardBackEditor::loadTexture(const QImage& picture) {
    picTexture->resize(picture.width(), picture.height());
    // Tiled from the top-left corner, a picture larger than the card area shows only its top-left part;
    // only that part is kept.
    const QSize card = m_layout.cardArea;
    const bool larger = picture.width() > card.width() || picture.height() > card.height();
    picTexture->setPicture(larger ? picture.copy(0, 0, qMin(picture.width(), card.width()),
                                                 qMin(picture.height(), card.height()))
                                  : picture);
}

void CardBackEditor::layOutTitle() {
    lblTitle->setCaption(txtTitle->text());
    lblTitle->setLeft(TitleLeft);
    lblTitle->setWidth(m_layout.titleWidth);
    lblTitle->setTop((m_layout.cardArea.height() - lblTitle->height()) / 2);
    previewFace->invalidate();
}

void CardBackEditor::applyTitleFont() {
    QFont f = makeFont(m_fontName, cboFontSize->currentIndex() >= 0 ? cboFontSize->currentText().toInt() : 14,
                       chkBold->isChecked());
    lblTitle->setLabelFont(f);
    previewFace->invalidate();
}

// Handlers -----------------------------------------------------------------------------------------------

void CardBackEditor::txtTitle_Change() {
    layOutTitle();
}

void CardBackEditor::txtTitle_GotFocus() {
    txtTitle->selectAllSoon();
}

void CardBackEditor::cboFontSize_Click() {
    if (cboFontSize->currentIndex() < 0)
        return;
    applyTitleFont();
    layOutTitle();
}

void CardBackEditor::chkBold_Click() {
    // The weight changes; the title is not laid out again.
    QFont f = lblTitle->labelFont();
    f.setBold(chkBold->isChecked());
    lblTitle->setLabelFont(f);
    previewFace->invalidate();
}

void CardBackEditor::chkBorder_Click() {
    shpBorder->setVisible(chkBorder->isChecked());
    previewFace->invalidate();
}

void CardBackEditor::chkCut_Click() {
    exportSizeRule();
}

void CardBackEditor::exportSizeRule() {
    const QSize side = turnsForExport() ? m_layout.preview.transposed() : m_layout.preview;
    const QSize size = cardexport::exportSize(side, false, chkCut->isChecked());
    picCreate->resize(size.width(), size.height());
    previewFace->invalidate(); // the export box is the face's too
}

void CardBackEditor::cmdFont_Click() {
    const QString face = ChooseFontDialog(this);
    if (!face.isEmpty()) {
        txtFont->setText(face);
        m_fontName = face;
        applyTitleFont();
    }
    layOutTitle();
}

void CardBackEditor::cmdTextColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c == -1)
        return;
    lblTitle->setForeColor(c);
    picTextColor->setBackColor(c);
    previewFace->invalidate();
}

void CardBackEditor::cmdBackColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c == -1)
        return;
    picCardBack->cls();
    m_textureShown = false;
    picBackColor->setBackColor(c);
    FillBackground(c);
    picCardBack->refresh();
    txtPicture->setText(QString());
    QCoreApplication::processEvents();
    drawFrame();
}

void CardBackEditor::cmdBorderColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c == -1)
        return;
    reloadFrame(); // the frame starts from the built-in black
    FillBorder(c);
    picBorderColor->setBackColor(c);
}

void CardBackEditor::cmdPicture_Click() {
    // A file that cannot be used is named; the design stays as it was.
    const ChosenPicture chosen =
        choosePictureFile(this, texts::OpenCardPictureTitle, PathBlanks::Trimmed, m_layout.cardArea);
    if (!chosen.loaded())
        return;
    txtPicture->setText(chosen.path);
    loadTexture(chosen.image);
    QCoreApplication::processEvents();
    FillTexture();
}

void CardBackEditor::cmdClear_Click() {
    if (!AskClear(this))
        return;
    // The title, its colour and weight, the border and the colours as fresh (the title named as the large
    // card back's fresh one, on both sizes); the picture's path stays while the card area no longer shows it.
    m_bindings->showFresh({txtTitle, picTextColor, chkBold, chkBorder, picBackColor, picBorderColor});
    txtTitle->setText(freshValue(CardKind::LargeCardBack, keys::cardback::Title));
    picCardBack->cls();
    m_textureShown = false;
    clearExtras();
    // The frame starts from the built-in black again, whatever colour it was given before (the key colour
    // would otherwise leave no frame to draw).
    reloadFrame();
    FillBorder(picBorderColor->backColor());
}

// Files --------------------------------------------------------------------------------------------------

CardValues CardBackEditor::values() const {
    return m_bindings->read();
}

void CardBackEditor::cmdSave_Click() {
    saveDesign();
}

void CardBackEditor::apply(const CardValues& v) {
    m_bindings->show(v);
    previewFace->invalidate();
}

void CardBackEditor::resetDesign() {
    m_bindings->showFresh();
    // The card area empty, the frame drawn again from the built-in black.
    txtPicture->setText(QString());
    picTexture->clearPicture();
    picCardBack->cls();
    m_textureShown = false;
    reloadFrame();
    FillBorder(picBorderColor->backColor());
    exportSizeRule();
    previewFace->invalidate();
}

namespace {
const QString TextureNotShown = QStringLiteral("picture not tiled");
} // namespace

QString CardBackEditor::layoutState() const {
    return !txtPicture->text().isEmpty() && !m_textureShown ? TextureNotShown : QString();
}

void CardBackEditor::restoreLayoutState(const QString& state) {
    if (state != TextureNotShown)
        return;
    // The design without its picture, the path kept in its box.
    const QString path = txtPicture->text();
    CardValues v = values();
    v.set(keys::cardback::Picture, QString());
    setValues(v);
    txtPicture->setText(path);
    previewFace->invalidate();
}

// Export -------------------------------------------------------------------------------------------------

bool CardBackEditor::NewRotate() {
    picCreate->cls();
    const QImage& capture = picImage->surface();
    QImage& out = picCreate->surface();
    const int margin = chkCut->isChecked() ? 1 : 0;
    const QSize turned = capture.size().transposed() + QSize(2 * margin, 2 * margin);
    // A capture that is missing, or an export box that cannot hold it turned, is no card to write.
    if (capture.isNull() || out.isNull() || out.width() < turned.width() || out.height() < turned.height())
        return false;
    m_progress->start();
    const int columns = capture.width();
    pixelops::rotateClockwise(capture, out, margin,
                              [this, columns](int done) { m_progress->advance(done, columns); });
    m_progress->finish();
    picCreate->refresh();
    return true;
}

Face CardBackEditor::face() const {
    // The picture the card area shows tiled; a path whose picture is not shown tiled shows none.
    FaceResources shown;
    shown.picture = [this](const QString& stored, QSize) {
        return m_textureShown && stored == txtPicture->text() ? m_tile : QImage();
    };
    return cardBackFace(values(), shown);
}

void CardBackEditor::cmdCreate_Click() {
    // The face the preview shows, drawn by the face painter; the quarter turn goes pixel by pixel and shows
    // its progress. A preview box that cannot show the whole face writes nothing.
    const Face shown = previewFace->face();
    const bool turn = turnsForExport();
    Shape1->hide();
    picCreate->cls();
    if (picBorder->rect().contains(QRect(QPoint(0, 0), m_layout.preview))) {
        if (turn)
            m_progress->start();
        picCreate->surface() =
            facepainter::faceBitmap(shown, [this](int done, int total) { m_progress->advance(done, total); });
        if (turn)
            m_progress->finish();
    } else {
        picCreate->surface() = QImage();
    }
    picCreate->refresh();
    QCoreApplication::processEvents();
    if (picCreate->surface().isNull())
        ShowErrorMessage(this, texts::ExportNotComposed);
    else
        cardexport::SaveExportImage(this, shown);
    Shape1->show();
}

} // namespace kvr
