/*
 * Builds and runs one movable picture frame on a card face from a CardPictureFrameSpec: the frame
 * boxes, the pictures inside them, the menu and the optional path box, bar and visibility box.
 * Pointer events, menu items and stored card values end in the same few operations, which change
 * the controls and then emit changed(). With two boxes, a new image or a drag is applied to both
 * pictures, and the first one answers questions about state. m_fitOn and m_borderOn hold the real
 * switches, and the menu's check marks follow them. When a card is opened, applyStoredFrame has to
 * run before applyStoredPlace, because switching Size to fit on moves the picture to (0,0).
 */
#include "editors/common/cardpictureframe.h"

#include "controls/checkbox.h"
#include "controls/controls.h"
#include "controls/filedrops.h"
#include "controls/textbox.h"
#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/faces/pictureframe.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/picturefilesteps.h"
#include "shell/shareddialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTransform>

#include <climits>
#include <cmath>

namespace kvr {

namespace {

constexpr int OpenHand = 201;
constexpr int ClosedHand = 202;
constexpr int BarCursor = 0;

// The pointer of a bar dragged sideways: the resize bar's up-down pointer turned a quarter turn.
QCursor sidewaysBarCursor() {
    const QCursor upDown = resources::cursor(BarCursor);
    // A quarter turn clockwise takes a point (x, y) of a pixmap h pixels high to (h - 1 - y, x),
    // and the turned width equals the old height h. With h = 32, a hot spot at (15, 10) goes to
    // (21, 15), so the pointer still grips at the same spot of its drawing.
    const QPixmap turned = upDown.pixmap().transformed(QTransform().rotate(90));
    const QPoint hot = upDown.hotSpot();
    return QCursor(turned, turned.width() - 1 - hot.y(), hot.x());
}

} // namespace

// Controls are made only for what the spec asks for, so the pointers to the shape, path box,
// choose button, bar and visibility box can stay null, and the methods below test them before use.
// The menu and its actions are made in every case.
CardPictureFrame::CardPictureFrame(const CardPictureFrameSpec& spec, QObject* parent)
    : QObject(parent), m_spec(spec), m_borderOn(spec.borderOn) {
    const QFont panelFont = makeFont(QStringLiteral("Arial"), 8.25);

    // One box and one picture are appended per turn, so m_boxes and m_pictures have equal length
    // and index i means the same pair in both. fitSize, toggleFit and centrePicture rely on that.
    for (const CardPictureFrameSpec::Box& b : m_spec.boxes) {
        auto* box = new PictureBox(b.face);
        box->setObjectName(b.boxName);
        box->setScaleMode(ScaleMode::Twips);
        box->setBackColor(colours::White);
        box->setGeometry(m_spec.boxGeometry.x(), m_spec.boxGeometry.y(), m_spec.boxGeometry.width(),
                         m_spec.boxGeometry.height());
        if (m_spec.borderKind == CardPictureFrameSpec::BorderKind::WindowBorder)
            box->setBorder(m_borderOn ? PictureBox::Border::Flat : PictureBox::Border::None);
        connect(box, &PictureBox::mouseDown, this, &CardPictureFrame::boxMouseDown);

        auto* picture = new ImageControl(box);
        picture->setObjectName(b.pictureName);
        picture->setGeometry(0, 0, m_spec.pictureSize.width(), m_spec.pictureSize.height());
        picture->setCursor(resources::cursor(OpenHand));
        connect(picture, &ImageControl::mouseDown, this, &CardPictureFrame::pictureMouseDown);
        connect(picture, &ImageControl::mouseMove, this, &CardPictureFrame::pictureMouseMove);
        connect(picture, &ImageControl::mouseUp, this, &CardPictureFrame::pictureMouseUp);

        m_boxes.append(box);
        m_pictures.append(picture);
    }

    if (m_spec.borderKind == CardPictureFrameSpec::BorderKind::Shape && !m_boxes.isEmpty()) {
        m_shape = new Shape(m_boxes.first());
        m_shape->setObjectName(m_spec.shapeName);
        m_shape->setBorderColor(colours::WindowText);
        m_shape->setGeometry(m_spec.shapeGeometry.x(), m_spec.shapeGeometry.y(), m_spec.shapeGeometry.width(),
                             m_spec.shapeGeometry.height());
        m_shape->setVisible(m_borderOn);
    }

    // Without a panel there is no path box and no choose button; path() is then empty, and the
    // boxes accept no drops, since a drop works by clicking that button.
    if (m_spec.panel) {
        m_path = new TextBox(m_spec.panel);
        m_path->setObjectName(QStringLiteral("txtPicture"));
        m_path->setReadOnly(true);
        m_path->setFont(panelFont);
        m_path->setGeometry(m_spec.pathGeometry);
        m_choose = new QPushButton(QStringLiteral(".."), m_spec.panel);
        m_choose->setObjectName(QStringLiteral("cmdPicture"));
        m_choose->setFont(panelFont);
        m_choose->setGeometry(m_spec.chooseGeometry);
        connect(m_choose, &QPushButton::clicked, this, &CardPictureFrame::choosePicture);
        // A picture dropped on a frame is chosen as if picked with "..".
        for (PictureBox* box : std::as_const(m_boxes))
            drops::acceptDrops(box, [button = m_choose] { button->click(); });
    }

    // The bar is a child of the first face and not of the frame box, so the frame does not clip it
    // and hiding the frame leaves it visible. It is raised to lie above the frame box where the
    // two overlap.
    if (m_spec.bar != CardPictureFrameSpec::Bar::None && !m_spec.boxes.isEmpty()) {
        m_bar = new ImageControl(m_spec.boxes.first().face);
        m_bar->setObjectName(QStringLiteral("picResize"));
        m_bar->setGeometry(m_spec.barGeometry.x(), m_spec.barGeometry.y(), m_spec.barGeometry.width(),
                           m_spec.barGeometry.height());
        m_bar->setCursor(m_spec.bar == CardPictureFrameSpec::Bar::Vertical ? sidewaysBarCursor()
                                                                           : resources::cursor(BarCursor));
        m_bar->raise();
        connect(m_bar, &ImageControl::mouseDown, this, &CardPictureFrame::barMouseDown);
        connect(m_bar, &ImageControl::mouseMove, this, &CardPictureFrame::barMouseMove);
        connect(m_bar, &ImageControl::mouseUp, this, &CardPictureFrame::barMouseUp);
    }

    if (m_spec.visibilityBox && m_spec.visibilityParent) {
        m_visible = new CheckBox(QStringLiteral("Check1"), m_spec.visibilityParent);
        m_visible->setObjectName(QStringLiteral("chkPicVis"));
        m_visible->setGeometry(m_spec.visibilityGeometry);
        // Checked before the signal is connected, so the starting state neither runs the handler
        // nor emits changed().
        m_visible->setChecked(true);
        connect(m_visible, &QCheckBox::stateChanged, this, [this](int state) {
            // 0 hides the frame with its picture and border, 1 shows it.
            if (state == Qt::Unchecked || state == Qt::Checked)
                for (PictureBox* box : std::as_const(m_boxes))
                    box->setVisible(state == Qt::Checked);
            emit changed();
        });
    }

    m_menu = new QMenu(m_spec.owner);
    m_menu->setObjectName(m_spec.menuName);
    auto item = [this](const char* suffix, const QString& caption) {
        QAction* a = m_menu->addAction(caption);
        a->setObjectName(m_spec.menuName + QLatin1String(suffix));
        return a;
    };
    // A separator carries no text: the menu would draw it beside the line as a section label.
    auto separator = [this](const char* suffix) {
        QAction* a = m_menu->addSeparator();
        a->setObjectName(m_spec.menuName + QLatin1String(suffix));
    };
    m_fit = item("_Fit", QStringLiteral("Size to fit"));
    m_fit->setCheckable(true);
    m_borderItem = item("_Border", QStringLiteral("Border"));
    m_borderItem->setCheckable(true);
    separator("_Sep1");
    m_back = item("_Back", QStringLiteral("Back Color..."));
    separator("_Sep3");
    m_center = item("_Center", QStringLiteral("Center picture"));
    separator("_Sep2");
    m_clear = item("_Clear", QStringLiteral("Clear picture"));
    m_fit->setChecked(false);
    m_borderItem->setChecked(m_borderOn);
    setPictureItemsEnabled(false);
    // The items are connected through triggered, which setChecked() does not emit. toggleFit and
    // showBorder can therefore set the check marks themselves without being called again.
    connect(m_fit, &QAction::triggered, this, &CardPictureFrame::toggleFit);
    connect(m_borderItem, &QAction::triggered, this, &CardPictureFrame::toggleBorder);
    connect(m_back, &QAction::triggered, this, &CardPictureFrame::chooseBackColour);
    connect(m_center, &QAction::triggered, this, &CardPictureFrame::centrePicture);
    connect(m_clear, &QAction::triggered, this, &CardPictureFrame::clearPictureItem);
    // Background boxes come first, then frame boxes. resetDesign joins the two lists in the same
    // order and picks the colours by index, so both places must change together.
    for (const PictureBox* b : m_spec.backgroundBoxes + m_boxes)
        m_initialBacks.append(b->backColor());
}

// Replaces the earlier list and brings each widget in line with the current border state at once.
// The list must hold no null pointers, as each entry is used directly. The widgets stay the
// editor's own: they are held as QPointer, so one destroyed later simply drops out.
void CardPictureFrame::setExternalBorders(const QList<QWidget*>& borders) {
    m_external.clear();
    for (QWidget* w : borders) {
        m_external.append(w);
        w->setVisible(m_borderOn);
    }
}

// The first picture speaks for all, because setPictures gives each of them the same image.
bool CardPictureFrame::hasPicture() const {
    return !m_pictures.isEmpty() && m_pictures.first()->hasPicture();
}

QString CardPictureFrame::path() const {
    return m_path ? m_path->text() : QString();
}

double CardPictureFrame::pictureTop() const {
    return m_pictures.isEmpty() ? 0 : m_pictures.first()->top();
}

double CardPictureFrame::pictureLeft() const {
    return m_pictures.isEmpty() ? 0 : m_pictures.first()->left();
}

void CardPictureFrame::movePicture(double left, double top) {
    for (ImageControl* p : std::as_const(m_pictures))
        p->move(left, top);
    emit changed();
}

// ----------------------------------------------------------------------------------------- operations

void CardPictureFrame::setPictures(const QImage& image) {
    // Any new image ends the built-in state; setPictureImage sets the mark again afterwards.
    m_builtIn = false;
    for (ImageControl* p : std::as_const(m_pictures))
        p->setPicture(image);
    emit changed();
}

void CardPictureFrame::choosePicture() {
    // A file that cannot be used is named; the previous picture and its path stay.
    const ChosenPicture chosen = choosePictureFile(m_spec.owner, texts::OpenCardPictureTitle);
    if (!chosen.loaded())
        return;
    // The path is set before setPictures emits changed(), so a listener that reads path() then
    // gets the new file.
    if (m_path)
        m_path->setText(chosen.path);
    // Not stretched, the image takes the picture's own size; stretched, it keeps its size.
    setPictures(chosen.image);
    // Pending events run before the move, so whatever they do to the picture's place is overridden
    // by (0,0).
    QCoreApplication::processEvents();
    movePicture(0, 0);
    setPictureItemsEnabled(true);
}

// Covers only the items that need a picture; Border and Back Color... stay available without one.
void CardPictureFrame::setPictureItemsEnabled(bool on) {
    m_clear->setEnabled(on);
    m_fit->setEnabled(on);
    m_center->setEnabled(on);
}

// A fixed size from the spec wins over the box. Otherwise the box is measured anew at each call,
// so callers must resize the box first. The index must be a valid one.
QSizeF CardPictureFrame::fitSize(int i) const {
    if (m_spec.fixedFitSize)
        return *m_spec.fixedFitSize;
    const PictureBox* b = m_boxes.at(i);
    return QSizeF(b->scaleWidth(), b->scaleHeight());
}

// Stretch is switched on before the geometry is set, because an unstretched image goes by its own
// size and not by the one given. Switching on also moves the picture to (0,0); switching off does
// not bring back the place it had before.
void CardPictureFrame::toggleFit() {
    if (!m_fitOn) {
        m_fitOn = true;
        for (int i = 0; i < m_pictures.size(); ++i) {
            ImageControl* p = m_pictures.at(i);
            p->setStretch(true);
            const QSizeF s = fitSize(i);
            p->setGeometry(0, 0, s.width(), s.height());
        }
    } else {
        m_fitOn = false;
        for (ImageControl* p : std::as_const(m_pictures))
            p->setStretch(false); // back to the picture's own size, the top-left corner kept
    }
    m_fit->setChecked(m_fitOn);
    emit changed();
}

// Sets the border to a given state for whichever kind the spec names, and is shared by
// toggleBorder and resetDesign. The menu's check mark is set here too, so it is right even when
// the change did not come from the menu.
void CardPictureFrame::showBorder(bool on) {
    m_borderOn = on;
    switch (m_spec.borderKind) {
    case CardPictureFrameSpec::BorderKind::Shape:
        if (m_shape)
            m_shape->setVisible(on);
        break;
    case CardPictureFrameSpec::BorderKind::WindowBorder:
        for (PictureBox* b : std::as_const(m_boxes))
            b->setBorder(on ? PictureBox::Border::Flat : PictureBox::Border::None);
        break;
    case CardPictureFrameSpec::BorderKind::External:
        // An entry is null once its widget has been destroyed.
        for (const QPointer<QWidget>& w : std::as_const(m_external))
            if (w)
                w->setVisible(on);
        break;
    }
    m_borderItem->setChecked(on);
    emit changed();
}

void CardPictureFrame::toggleBorder() {
    showBorder(!m_borderOn);
}

void CardPictureFrame::chooseBackColour() {
    // A result of -1 is no colour and leaves the frame as it is.
    const Colour c = ChooseColorDialog(m_spec.owner);
    if (c != -1)
        setBackColour(c);
}

// Background boxes take precedence over the frame boxes, and their first one is read. With
// neither, the result is 0.
Colour CardPictureFrame::backColour() const {
    if (!m_spec.backgroundBoxes.isEmpty())
        return m_spec.backgroundBoxes.first()->backColor();
    return m_boxes.isEmpty() ? 0 : m_boxes.first()->backColor();
}

void CardPictureFrame::setBackColour(Colour colour) {
    for (PictureBox* b : std::as_const(m_spec.backgroundBoxes))
        b->setBackColor(colour);
    for (PictureBox* b : std::as_const(m_boxes))
        b->setBackColor(colour);
    emit changed();
}

// Each picture is centred in its own box. A picture larger than the box gets a negative offset and
// overhangs equally on both sides: a box 3000 wide and a picture 4000 wide give (3000 - 4000) / 2
// = -500.
void CardPictureFrame::centrePicture() {
    for (int i = 0; i < m_pictures.size(); ++i) {
        ImageControl* p = m_pictures.at(i);
        const PictureBox* b = m_boxes.at(i);
        // By the frame box's outer size, a window border included.
        p->move((b->width() - p->width()) / 2, (b->height() - p->height()) / 2);
    }
    emit changed();
}

void CardPictureFrame::clearPictureItem() {
    removePicture();
    clearPath();
    setPictureItemsEnabled(false);
}

// Size to fit is switched off by hand and not through toggleFit, which would switch it on if it
// were off. The border goes to the spec's initial state whatever it is now. changed() is emitted
// several times on the way; the last one comes when the colours are back as well.
void CardPictureFrame::resetDesign() {
    setPictures(QImage());
    for (ImageControl* p : std::as_const(m_pictures))
        p->setStretch(false);
    m_fitOn = false;
    m_fit->setChecked(false);
    showBorder(m_spec.borderOn);
    clearPath();
    setPictureItemsEnabled(false);
    if (m_visible)
        m_visible->setChecked(true);
    const QList<PictureBox*> backs = m_spec.backgroundBoxes + m_boxes;
    for (qsizetype i = 0; i < backs.size(); ++i)
        backs[i]->setBackColor(m_initialBacks.value(i));
    // A zero bar anchor is what runBarLayout needs to work from the bar's true position.
    m_anchorX = m_anchorY = m_barAnchor = 0;
    emit changed();
}

void CardPictureFrame::removePicture() {
    setPictures(QImage());
}

void CardPictureFrame::clearPath() {
    if (m_path)
        m_path->clear();
}

void CardPictureFrame::setPictureImage(const QImage& image) {
    setPictures(image);
    // The path of a picture shown before would name a file that is no longer the card's picture.
    clearPath();
    // Must come after setPictures, which clears the mark. A null image leaves it cleared, so there
    // is nothing to write on saving.
    m_builtIn = !image.isNull();
}

void CardPictureFrame::showBuiltInPicture(const QImage& image, double left, double top) {
    setPictureImage(image);
    movePicture(left, top);
}

QImage CardPictureFrame::builtInPicture() const {
    return m_builtIn && hasPicture() ? m_pictures.first()->picture() : QImage();
}

// Only the last extension is cut off, so "my.card.kvr" gives "my.card-picture.bmp".
QString CardPictureFrame::builtInPicturePath(const QString& cardPath) {
    const QFileInfo card(cardPath);
    return QDir(card.absolutePath()).filePath(card.completeBaseName() + QStringLiteral("-picture.bmp"));
}

// Returns true as well when there is nothing to write, so false means only a failed write. The
// error text is optional and may be null.
bool CardPictureFrame::writeBuiltInPicture(const QString& cardPath, QString* error) {
    if (!m_builtIn || !hasPicture())
        return true;
    const QString file = builtInPicturePath(cardPath);
    QString reason;
    if (!cardexport::writeBmp24(m_pictures.first()->picture(), file, &reason)) {
        if (error)
            *error = QStringLiteral("Its picture could not be written to %1:\n%2")
                         .arg(QDir::toNativeSeparators(file), reason);
        return false;
    }
    // Cleared only after the bitmap is written, so a failed attempt can be repeated. From here on
    // the picture counts as one from a file, and another call writes nothing.
    m_builtIn = false;
    if (m_path)
        m_path->setText(file);
    setPictureItemsEnabled(true);
    return true;
}

// The returned function holds a bare pointer to this frame and must not be called after the frame
// is gone.
std::function<bool(const QString&, QString*)> CardPictureFrame::beforeSave() {
    return [this](const QString& cardPath, QString* error) { return writeBuiltInPicture(cardPath, error); };
}

// ------------------------------------------------------------------------------------------- geometry

void CardPictureFrame::setFrameTop(double top) {
    for (PictureBox* b : std::as_const(m_boxes))
        b->setTop(top);
    emit changed();
}

// Adjusts only the height, and only while Size to fit is on. With a fixed fit size the height
// stays that of the spec, whatever the frame does.
void CardPictureFrame::fitHeight() {
    if (!m_fitOn)
        return;
    for (int i = 0; i < m_pictures.size(); ++i)
        m_pictures.at(i)->setHeight(fitSize(i).height());
}

void CardPictureFrame::setFrameHeight(double height) {
    // A negative height becomes 0. So does NaN, since std::max returns its first argument when the
    // comparison is false.
    const double h = std::max(0.0, height);
    // The boxes are resized before fitHeight runs, because fitSize reads the inner size from them.
    for (PictureBox* b : std::as_const(m_boxes))
        b->setHeight(h);
    if (m_shape)
        m_shape->setHeight(h);
    fitHeight();
    emit changed();
}

void CardPictureFrame::setFrameWidth(double width) {
    const double w = std::max(0.0, width);
    for (PictureBox* b : std::as_const(m_boxes))
        b->setWidth(w);
    if (m_shape)
        m_shape->setWidth(w);
    // Unlike setFrameHeight, this sets both width and height of a stretched picture to the fit
    // size.
    if (m_fitOn) {
        for (int i = 0; i < m_pictures.size(); ++i) {
            const QSizeF s = fitSize(i);
            m_pictures.at(i)->resize(s.width(), s.height());
        }
    }
    emit changed();
}

// ------------------------------------------------------------------------------------------------ mouse

void CardPictureFrame::popUp() {
    // popup() returns at once and does not wait for a choice; the items act through their own
    // signals.
    m_menu->popup(QCursor::pos());
}

// Remembers where in the picture the press landed, which is the fixed point for the drag. Button 2
// opens the menu, button 1 shows the closed hand.
void CardPictureFrame::pictureMouseDown(int button, int, double x, double y) {
    m_anchorX = pictureframe::wholeTwips(x);
    m_anchorY = pictureframe::wholeTwips(y);
    if (button == 2) {
        popUp();
    } else if (button == 1) {
        for (ImageControl* p : std::as_const(m_pictures))
            p->setCursor(resources::cursor(ClosedHand));
    }
}

void CardPictureFrame::pictureMouseMove(int button, int, double x, double y) {
    if (button != 1)
        return;
    // The pointer position is relative to the picture, so the anchor stays the same for the whole
    // drag. Pressed at x = 300 with the picture at left = 100, a move to x = 340 gives dx = 40 and
    // left = 140, which puts the pointer over 300 again. Nothing limits the drag to the frame.
    const double dx = x - m_anchorX;
    const double dy = y - m_anchorY;
    for (ImageControl* p : std::as_const(m_pictures))
        p->move(p->left() + dx, p->top() + dy);
    emit changed();
}

void CardPictureFrame::pictureMouseUp(int, int, double, double) {
    for (ImageControl* p : std::as_const(m_pictures))
        p->setCursor(resources::cursor(OpenHand));
}

// Gives the same menu on the part of the frame that the picture does not cover, for example when
// there is no picture.
void CardPictureFrame::boxMouseDown(int button, int, double, double) {
    if (button == 2)
        popUp();
}

double CardPictureFrame::barPosition() const {
    if (!m_bar)
        return 0;
    return m_spec.bar == CardPictureFrameSpec::Bar::Vertical ? m_bar->left() : m_bar->top();
}

void CardPictureFrame::setBarPosition(double value) {
    if (!m_bar)
        return;
    if (m_spec.bar == CardPictureFrameSpec::Bar::Vertical)
        m_bar->setLeft(value);
    else
        m_bar->setTop(value);
}

void CardPictureFrame::barMouseDown(int, int, double x, double y) {
    m_barAnchor = pictureframe::wholeTwips(m_spec.bar == CardPictureFrameSpec::Bar::Vertical ? x : y);
}

// Works out where the bar should go and hands that to barLayout; the bar itself is not moved here,
// so the layout has to call setBarPosition. With the bar at 2000, an anchor of 30 and the pointer
// at 80, the layout gets 2050. With pointer and anchor both 0, as in runBarLayout, it gets the
// present position.
void CardPictureFrame::barMouseMove(int button, int, double x, double y) {
    if (button != 1 || !m_bar)
        return;
    const double pointer = m_spec.bar == CardPictureFrameSpec::Bar::Vertical ? x : y;
    const double t = barPosition() + (pointer - m_barAnchor);
    if (!std::isfinite(t))
        return;
    if (m_spec.barLayout)
        m_spec.barLayout(t);
}

void CardPictureFrame::barMouseUp(int, int, double, double) {
    // An anchor left at 30 would make the next runBarLayout ask for a position 30 twips too low.
    m_barAnchor = 0;
}

// ------------------------------------------------------------------------------------------- card files

std::optional<double> CardPictureFrame::storedPosition(const QString& value) {
    return pictureframe::storedPosition(value);
}

void CardPictureFrame::storeInto(CardValues& values) const {
    // A built-in picture has an empty path until writeBuiltInPicture has run, so that step must
    // come before this one for the card to name its picture.
    values.set(keys::Picture, path());
    if (m_visible)
        values.set(keys::PictureVisible, m_visible->isChecked());
    values.set(keys::Top, pictureTop());
    values.set(keys::Left, pictureLeft());
    values.set(keys::SizeToFit, m_fitOn);
    values.set(keys::Border, m_borderOn);
    if (m_bar)
        values.set(keys::Resize, barPosition());
    values.set(keys::BackColour, backColour());
}

// An empty path changes nothing at all. When loading fails, the picture shown before stays, and
// the three picture items are enabled all the same.
void CardPictureFrame::applyStoredPicture(const QString& path) {
    if (path.isEmpty())
        return;
    const QImage image =
        pictureframe::asBonusPicture(loadStoredPicture(m_spec.owner, path, texts::PictureNotFound));
    if (image.isNull()) {
        if (m_path && m_spec.pathShownWhenLoadFails)
            m_path->setText(path);
    } else {
        setPictures(image);
        if (m_path)
            m_path->setText(path);
    }
    setPictureItemsEnabled(true);
}

void CardPictureFrame::applyStoredFit(const QString& value) {
    // toggleFit flips the state, so the test of m_fitOn keeps a second "True" from switching it
    // off again. Other text, "False" included, does nothing.
    if (value == QLatin1String("True") && !m_fitOn)
        toggleFit();
}

// Acts only while the border is still in its initial state. If the spec starts with the border on,
// "False" switches it off, and applying "False" again does not switch it back on. A value equal to
// the initial state does nothing, even if the border was changed meanwhile.
void CardPictureFrame::applyStoredBorder(const QString& value) {
    const QString opposite = m_spec.borderOn ? QStringLiteral("False") : QStringLiteral("True");
    if (value == opposite && m_borderOn == m_spec.borderOn)
        toggleBorder();
}

void CardPictureFrame::applyStoredBackColour(const QString& value) {
    // Text that gives no colour leaves the present one.
    if (const auto c = readColour(value))
        setBackColour(*c);
}

void CardPictureFrame::applyStoredResize(const QString& value) {
    if (!m_bar)
        return;
    const double v = readReal(value);
    if (!std::isfinite(v))
        return;
    // The bar goes to the value and the layout runs as for a move with the pointer there; the layout puts
    // the bar where its limits allow, so an unreachable value is never placed on the screen.
    m_barAnchor = pictureframe::wholeTwips(v);
    // For a whole value such as 2400 the anchor is 2400 too, and t stays 2400; a fraction can make
    // t differ from v.
    const double t = v + (v - m_barAnchor);
    if (m_spec.barLayout)
        m_spec.barLayout(t);
    m_barAnchor = 0;
}

// The bar comes before Size to fit, so that toggleFit measures the frame as the layout left it.
// The picture's place is not set here but in applyStoredPlace, because toggleFit resets it.
void CardPictureFrame::applyStoredFrame(const CardValues& values) {
    applyStoredVisibility(values.text(keys::PictureVisible));
    applyStoredResize(values.text(keys::Resize));
    applyStoredPicture(values.text(keys::Picture));
    applyStoredFit(values.text(keys::SizeToFit));
    applyStoredBorder(values.text(keys::Border));
    applyStoredBackColour(values.text(keys::BackColour));
}

void CardPictureFrame::applyStoredPlace(const CardValues& values) {
    QCoreApplication::processEvents();
    applyStoredTop(values.text(keys::Top));
    applyStoredLeft(values.text(keys::Left));
}

// An unusable value leaves the top as it is and has no effect on the left, which is read
// separately. changed() is emitted either way.
void CardPictureFrame::applyStoredTop(const QString& value) {
    if (const auto v = storedPosition(value))
        for (ImageControl* p : std::as_const(m_pictures))
            p->setTop(*v);
    emit changed();
}

void CardPictureFrame::applyStoredLeft(const QString& value) {
    if (const auto v = storedPosition(value))
        for (ImageControl* p : std::as_const(m_pictures))
            p->setLeft(*v);
    emit changed();
}

void CardPictureFrame::applyStoredVisibility(const QString& value) {
    if (!m_visible)
        return;
    const auto v = readIndex(value);
    // Values other than 0 and 1 are ignored. The frame is shown or hidden by the box's
    // stateChanged handler, which runs only when the state really changes.
    if (v && (*v == 0 || *v == 1))
        m_visible->setChecked(*v == 1);
}

} // namespace kvr
