#include "editors/pieces/frmcounter.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/faces/counterface.h"
#include "core/faces/facepainter.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/drawing/pixelops.h"
#include "core/print/printlayout.h"
#include "editors/common/designbindings.h"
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
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

namespace kvr {

const QString frmCounter::ClearQuestion =
    QStringLiteral("Are you sure that you want to clear these counters?");
const QString frmCounter::CreatedText = QStringLiteral("Your counters have been created!");

namespace {

constexpr int CounterStep = 49;  // neighbouring counters share one border line
constexpr int CounterOuter = 50; // a counter's size with its two border lines
constexpr int CounterInner = 48;
constexpr int SheetInner = 246; // 4 x 49 + 50
// The font size of a new sheet ("14"), a position in the list.
const int InitialFontSize = freshIndex(CardKind::Counter, keys::counter::FontSize);
// The picture is stretched over every counter: read no larger than a counter is ever drawn, at the highest
// resolution the sheet is printed at.
constexpr PictureNeed PictureDrawn =
    PictureNeed::wholeAtMost(CounterInner * printlayout::MaxDpi / printlayout::ScreenDpi);

PictureBox* colourSwatch(QWidget* parent, const QString& name, QRect geometry, Colour colour) {
    auto* p = new PictureBox(parent);
    p->setObjectName(name);
    p->setBorder(PictureBox::Border::Sunken);
    p->setBackColor(colour);
    p->setGeometry(geometry.x(), geometry.y(), geometry.width(), geometry.height());
    return p;
}

} // namespace

frmCounter::frmCounter() : EditorWindow(QStringLiteral("KESTOVAR CARD CREATOR [COUNTERS]"), 532, 332) {
    setObjectName(QStringLiteral("frmCounter"));
    buildPreview();
    buildPanel();

    // Window load: every counter laid out, then the size list at "14", which lays them out again.
    layOutCounters();
    cboFontSize->setCurrentIndex(InitialFontSize);
    bindControls();
    rememberDefaults();
}

void frmCounter::bindControls() {
    using namespace keys::counter;
    DesignModel* model = makeModel();
    m_bindings = new DesignBindings(model);
    DesignBindings& b = *m_bindings;
    b.colour(picTextColor, TextColour, [this](Colour c) { setTextColour(c); });
    b.colour(picBackColor, BackgroundColour, [this](Colour c) { fillCounters(c); });
    // The font box shows the name the file gives, also when it is empty; the counters then keep the sheet's
    // font (on a new sheet "ARIAL"), so that their texts still show in a font of the sheet's own.
    b.text(txtFont, Font, [this](const CardValues& v) {
        if (const QString font = v.text(Font); !font.isEmpty()) {
            m_fontName = font;
            applyFont();
            layOutCounters();
        }
    });
    b.listPosition(cboFontSize, FontSize);
    b.checkBox(chkBold, FontBold);
    b.add(
        keys::counter::Picture, txtPicture,
        [this](CardValues& v) { v.set(keys::counter::Picture, txtPicture->text()); },
        [this](const CardValues& v) {
            const QString picture = v.text(keys::counter::Picture);
            if (const QImage image = loadStoredPicture(this, picture, texts::CountersNotFound, PictureDrawn);
                !image.isNull()) {
                setPicture(image);
                txtPicture->setText(picture);
            }
            QCoreApplication::processEvents();
        });
    for (int i = 0; i < Counters; ++i)
        b.text(txtCounter[i], Texts[std::size_t(i)]);
    // The buttons that ask a dialog, and [CLEAR], are one step each.
    b.step(cmdTextColor, [this] { cmdTextColor_Click(); });
    b.step(cmdBackColor, [this] { cmdBackColor_Click(); });
    b.step(cmdFont, [this] { cmdFont_Click(); });
    b.step(cmdPicture, [this] { cmdPicture_Click(); });
    b.step(cmdClear, [this] { cmdClear_Click(); });
    // The preview follows the design.
    connect(model, &DesignModel::valueChanged, previewFace, &FaceView::invalidate);
    model->refresh();
}

void frmCounter::buildPreview() {
    fraPreview = panel::frame(this, QStringLiteral("fraPreview"), QStringLiteral("[COUNTER PREVIEW]"),
                              {8, 8, 269, 277});

    // The shadow lies under the sheet, so that a grey strip of 4 pixels shows right of and below it.
    Picture1 = new PictureBox(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setBackColor(colours::Grey);
    Picture1->setBorder(PictureBox::Border::Flat);
    Picture1->setGeometry(22, 30, 248, 248);

    picCounterBack = new PictureBox(this);
    picCounterBack->setObjectName(QStringLiteral("picCounterBack"));
    picCounterBack->setBackColor(colours::White);
    picCounterBack->setBorder(PictureBox::Border::Flat);
    picCounterBack->setGeometry(18, 26, 248, 248);

    const QFont font = makeFont(m_fontName, 14, true);
    for (int i = 0; i < Counters; ++i) {
        const int r = i / Columns;
        const int c = i % Columns;
        auto* counter = new PictureBox(picCounterBack);
        counter->setObjectName(QStringLiteral("picCounter(%1)").arg(i));
        counter->setBackColor(colours::White);
        counter->setBorder(PictureBox::Border::Flat);
        counter->setAutoRedraw(true);
        counter->setGeometry(CounterStep * c, CounterStep * r, CounterOuter, CounterOuter);
        picCounter[i] = counter;

        auto* image = new ImageControl(counter);
        image->setObjectName(QStringLiteral("imgCounter(%1)").arg(i));
        image->setStretch(true);
        image->setGeometry(0, 0, CounterInner, CounterInner);
        imgCounter[i] = image;

        auto* label = new Label(counter);
        label->setObjectName(QStringLiteral("lblCounter(%1)").arg(i));
        label->setTransparent(true);
        label->setAlignment(Label::Align::Center);
        label->setUseMnemonic(false);
        label->setForeColor(colours::Black);
        label->setLabelFont(font);
        lblCounter[i] = label;
    }

    // The face over the sheet's inside, within its border line.
    previewFace = new FaceView(picCounterBack, [this] { return face(); });
    previewFace->setObjectName(QStringLiteral("previewFace"));
    const int border = picCounterBack->borderWidth();
    previewFace->setGeometry(border, border, SheetInner, SheetInner);
    previewFace->raise();

    // The export box, beyond the right edge of the window's visible area; its image is the sheet's inner
    // area.
    picCreate = new PictureBox(this);
    picCreate->setObjectName(QStringLiteral("picCreate"));
    picCreate->setBackColor(colours::White);
    picCreate->setBorder(PictureBox::Border::Flat);
    picCreate->setAutoRedraw(true);
    picCreate->setGeometry(540, 12, 248, 248);
}

void frmCounter::buildPanel() {
    fraProperties = panel::frame(this, QStringLiteral("fraProperties"),
                                 QStringLiteral("[COUNTER PROPERTIES]"), {284, 8, 241, 305});
    QWidget* props = fraProperties;
    auto dots = [props](const QString& name, int x, int y) {
        return panel::button(props, name, QStringLiteral(".."), {x, y, 17, 22});
    };

    panel::label(props, QStringLiteral("[TEXT COLOR]"), {8, 24});
    picTextColor = colourSwatch(props, QStringLiteral("picTextColor"), {92, 20, 22, 22},
                                freshColour(CardKind::Counter, keys::counter::TextColour));
    cmdTextColor = dots(QStringLiteral("cmdTextColor"), 116, 20);

    panel::label(props, QStringLiteral("[BG COLOR]"), {8, 52});
    picBackColor = colourSwatch(props, QStringLiteral("picBackColor"), {92, 48, 22, 22},
                                freshColour(CardKind::Counter, keys::counter::BackgroundColour));
    cmdBackColor = dots(QStringLiteral("cmdBackColor"), 116, 48);

    panel::label(props, QStringLiteral("[FONT]"), {8, 80});
    txtFont = panel::textBox(props, QStringLiteral("txtFont"), {92, 76, 121, 21}, true);
    txtFont->setText(m_fontName);
    cmdFont = dots(QStringLiteral("cmdFont"), 216, 76);

    panel::label(props, QStringLiteral("[FONT SIZE]"), {8, 108});
    cboFontSize = new QComboBox(props);
    cboFontSize->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize->setFont(panel::boxFont());
    cboFontSize->setGeometry(92, 104, 45, 22);
    for (int i = 0; i < FontSizeCount; ++i)
        cboFontSize->addItem(QString::number(FirstFontSize + i));
    cboFontSize->setCurrentIndex(-1);
    chkBold =
        panel::checkBox(props, QStringLiteral("chkBold"), QStringLiteral("[FONT BOLD]"), {144, 108, 89, 14});
    chkBold->setChecked(true);

    panel::label(props, QStringLiteral("[BG PICTURE]"), {8, 136});
    txtPicture = panel::textBox(props, QStringLiteral("txtPicture"), {92, 132, 121, 21}, true);
    cmdPicture = dots(QStringLiteral("cmdPicture"), 216, 132);

    panel::label(props, QStringLiteral("[COUNTER TEXT]"), {8, 164});
    for (int i = 0; i < Counters; ++i) {
        const int r = i / Columns;
        const int c = i % Columns;
        txtCounter[i] = panel::textBox(props, QStringLiteral("txtCounter(%1)").arg(i),
                                       {8 + 32 * c, 180 + 24 * r, 25, 21});
        connect(txtCounter[i], &QLineEdit::textChanged, this, [this, i] { txtCounter_Change(i); });
        connect(txtCounter[i], &TextBox::gotFocus, this, [this, i] { txtCounter_GotFocus(i); });
    }

    fraButtons = panel::frame(this, QStringLiteral("fraButtons"), QString(), {8, 284, 269, 42});
    cmdClear =
        panel::button(fraButtons, QStringLiteral("cmdClear"), QStringLiteral("[CLEAR]"), {4, 11, 87, 25});
    cmdSave =
        panel::button(fraButtons, QStringLiteral("cmdSave"), QStringLiteral("[SAVE]"), {91, 11, 87, 25});
    cmdCreate =
        panel::button(fraButtons, QStringLiteral("cmdCreate"), QStringLiteral("[CREATE]"), {178, 11, 87, 25});

    connect(cboFontSize, &QComboBox::currentIndexChanged, this, &frmCounter::cboFontSize_Click);
    connect(chkBold, &QCheckBox::toggled, this, &frmCounter::chkBold_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmCounter::cmdSave_Click);
    connect(cmdCreate, &QPushButton::clicked, this, &frmCounter::cmdCreate_Click);
    // The picture's path and the font's name are values of the face too.
    connect(txtPicture, &QLineEdit::textChanged, previewFace, &FaceView::invalidate);
    connect(txtFont, &QLineEdit::textChanged, previewFace, &FaceView::invalidate);
}

// Layout and drawing -------------------------------------------------------------------------------------

void frmCounter::layOutCounter(int i) {
    Label* label = lblCounter[i];
    // A counter shows one line: a line break in its text shows as a blank, as the card file keeps it.
    QString text = txtCounter[i]->text();
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    label->setCaption(text);

    const QFontMetrics metrics(label->labelFont());
    const int lineHeight = metrics.height();
    // The label stands in the 48-pixel inner area while the 50 counts both border lines, so the text sits
    // one pixel below the exact middle; half a pixel places the label one pixel further down.
    label->setGeometry(0, (CounterOuter - lineHeight) / 2.0, CounterInner, lineHeight);
    // A text too wide for the counter shows its beginning and is cut at the counter's inner right edge.
    label->setAlignment(metrics.horizontalAdvance(text) > CounterInner ? Label::Align::Left
                                                                       : Label::Align::Center);
    // Whatever the font's line height, nothing of the text is drawn over the border lines: the label is
    // clipped to the counter's inner area.
    const int border = picCounter[i]->borderWidth();
    const QPoint at = label->QWidget::pos();
    label->setMask(QRegion(border - at.x(), border - at.y(), CounterInner, CounterInner));
    previewFace->invalidate();
}

void frmCounter::layOutCounters() {
    for (int i = 0; i < Counters; ++i)
        layOutCounter(i);
}

void frmCounter::applyFont() {
    const int size = FirstFontSize + std::max(0, cboFontSize->currentIndex());
    const QFont font = makeFont(m_fontName, size, chkBold->isChecked());
    for (Label* label : lblCounter)
        label->setLabelFont(font);
    previewFace->invalidate();
}

void frmCounter::setTextColour(Colour colour) {
    for (Label* label : lblCounter)
        label->setForeColor(colour);
    picTextColor->setBackColor(colour);
    previewFace->invalidate();
}

void frmCounter::fillCounters(Colour colour) {
    const QRgb fill = toRgb(colour);
    for (PictureBox* counter : picCounter) {
        counter->cls();
        QImage& surface = counter->surface();
        pixelops::floodFillSurface(surface, QPoint(2, 2), surface.pixel(10, 10), fill);
        counter->refresh();
    }
    picBackColor->setBackColor(colour);
    previewFace->invalidate();
}

void frmCounter::setPicture(const QImage& picture) {
    // Scaled once: every counter shows the same 48x48 picture, however large the file was.
    const QImage small =
        picture.scaled(CounterInner, CounterInner, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    for (ImageControl* image : imgCounter)
        image->setPicture(small);
    m_picture = picture;
    previewFace->invalidate();
}

QImage frmCounter::sheetImage() {
    return facepainter::faceBitmap(previewFace->face());
}

// Handlers -----------------------------------------------------------------------------------------------

void frmCounter::txtCounter_Change(int Index) {
    layOutCounter(Index);
}

void frmCounter::txtCounter_GotFocus(int Index) {
    txtCounter[Index]->selectAllSoon();
}

void frmCounter::cmdTextColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c != -1)
        setTextColour(c);
}

void frmCounter::cmdBackColor_Click() {
    const Colour c = ChooseColorDialog(this);
    if (c != -1)
        fillCounters(c);
}

void frmCounter::cmdFont_Click() {
    const QString face = ChooseFontDialog(this);
    if (!face.isEmpty()) {
        m_fontName = face;
        txtFont->setText(face);
        applyFont();
    }
    layOutCounters();
}

void frmCounter::cboFontSize_Click() {
    if (cboFontSize->currentIndex() < 0)
        return;
    applyFont();
    layOutCounters();
}

void frmCounter::chkBold_Click() {
    applyFont();
    layOutCounters();
}

void frmCounter::cmdPicture_Click() {
    // A file that cannot be used is named in a message; the picture shown before and its path stay.
    const ChosenPicture chosen =
        choosePictureFile(this, texts::OpenCardPictureTitle, PathBlanks::Trimmed, PictureDrawn);
    if (!chosen.loaded())
        return;
    txtPicture->setText(chosen.path);
    setPicture(chosen.image);
    QCoreApplication::processEvents();
}

void frmCounter::cmdClear_Click() {
    if (!AskClear(this, ClearQuestion))
        return;
    // The colours, the weight and the counters' texts as fresh; no picture.
    QList<const QObject*> cleared = {picTextColor, picBackColor, chkBold};
    for (TextBox* box : txtCounter)
        cleared << box;
    m_bindings->showFresh(cleared);
    clearPicture();
}

void frmCounter::clearPicture() {
    for (ImageControl* image : imgCounter)
        image->clearPicture();
    txtPicture->setText(QString());
    for (PictureBox* counter : picCounter)
        counter->cls();
    m_picture = QImage();
    previewFace->invalidate();
}

// Files and export ---------------------------------------------------------------------------------------

static_assert(keys::counter::Texts.size() == frmCounter::Counters, "a key for every counter");

CardValues frmCounter::values() const {
    return m_bindings->read();
}

void frmCounter::cmdSave_Click() {
    saveDesign();
}

void frmCounter::apply(const CardValues& v) {
    m_bindings->show(v);
    previewFace->invalidate();
}

void frmCounter::resetDesign() {
    m_bindings->showFresh();
    clearPicture();
    layOutCounters();
}

Face frmCounter::face() const {
    FaceResources shown;
    shown.picture = [this](const QString& stored, QSize) {
        return stored == txtPicture->text() ? m_picture : QImage();
    };
    return counterFace(values(), shown);
}

void frmCounter::cmdCreate_Click() {
    // The face the preview shows, drawn by the face painter.
    const Face shown = previewFace->face();
    picCreate->cls();
    picCreate->surface() = facepainter::faceBitmap(shown);
    picCreate->refresh();
    cardexport::SaveExportImage(this, shown, CreatedText);
}

} // namespace kvr
