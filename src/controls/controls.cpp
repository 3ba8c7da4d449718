/*
 * Implements the controls' geometry, painting and input. Control keeps position and size as
 * doubles in the container's units, and place() turns them into the widget's whole pixels. Setters
 * that change the size then call controlResized(), where a PictureBox refits its surface and a
 * Label its autosized box. A PictureBox also fixes the scale and origin of its direct child
 * controls, so a change of its scale or border places them again. Mouse handlers convert pixels
 * back to units before they emit their signals.
 */
#include "controls/controls.h"

#include "controls/accessiblenames.h"

#include "core/faces/drawing.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/metafile.h"
#include "core/platform/pictures/resources.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kvr {

namespace {

// 1 left, 2 right, 4 middle: one button for a press or release, the buttons held for a move.
int buttonCode(Qt::MouseButtons buttons) {
    // The codes add up: left and right held together during a move give 3, no button gives 0.
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= 1;
    if (buttons & Qt::RightButton)
        code |= 2;
    if (buttons & Qt::MiddleButton)
        code |= 4;
    return code;
}

// 1 shift, 2 ctrl, 4 alt.
int shiftCode(Qt::KeyboardModifiers mods) {
    int code = 0;
    if (mods & Qt::ShiftModifier)
        code |= 1;
    if (mods & Qt::ControlModifier)
        code |= 2;
    if (mods & Qt::AltModifier)
        code |= 4;
    return code;
}

// A painter that draws at another scale than the card's own pixels (a screen of more pixels to the inch)
// draws the 1-pixel lines as whole card pixels, pictures smoothly, and surfaces composed pixel by pixel as
// their pixels (drawing::scaledPainter).
bool drawnAtScale(const QPainter& p) {
    return drawing::scaledPainter(p);
}

// The 1-pixel outline of `r`'s pixels.
void drawPixelOutline(QPainter& p, const QRect& r, const QColor& colour) {
    drawing::drawPixelOutline(p, r, colour, drawnAtScale(p));
}

// A picture at `target` (see drawing::drawPicture).
void drawPicture(QPainter& p, const QRect& target, const QImage& picture) {
    drawing::drawPicture(p, target, picture, drawnAtScale(p));
}

} // namespace

// ---------------------------------------------------------------------------------------------- Control

void Control::setLeft(double v) {
    m_left = v;
    place();
}

void Control::setTop(double v) {
    m_top = v;
    place();
}

void Control::setWidth(double v) {
    m_width = v;
    // The widget must have its new pixel size before controlResized() runs, since
    // PictureBox::innerSize() reads it from the widget.
    place();
    controlResized();
}

void Control::setHeight(double v) {
    m_height = v;
    place();
    controlResized();
}

void Control::move(double left, double top) {
    m_left = left;
    m_top = top;
    // Position and size are rounded separately in place(), so a move cannot change the pixel size
    // and controlResized() is not needed.
    place();
}

void Control::resize(double width, double height) {
    m_width = width;
    m_height = height;
    place();
    controlResized();
}

void Control::setGeometry(double left, double top, double width, double height) {
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    place();
    controlResized();
}

double Control::unitsPerPixel() const {
    // Only the direct parent counts; with no parent, or one that is not a PictureBox, the cast
    // gives null and a unit is a pixel.
    const auto* box = qobject_cast<const PictureBox*>(m_self->parentWidget());
    return box && box->scaleMode() == ScaleMode::Twips ? TwipsPerPixel : 1.0;
}

void Control::place() {
    const double upp = unitsPerPixel();
    // Inside a picture box the coordinates start at the inner (client) area, within its border.
    int offset = 0;
    if (const auto* box = qobject_cast<const PictureBox*>(m_self->parentWidget()))
        offset = box->borderWidth();
    // Left 100 in a twips box with a sunken border is 100 / 15 = 6.67, rounded to 7, plus 2 for
    // the border: x is 9. The members keep the unrounded 100, so rounding errors do not pile up
    // over repeated moves. A negative size is placed as 0.
    const int x = qRound(m_left / upp) + offset;
    const int y = qRound(m_top / upp) + offset;
    const int w = std::max(0, qRound(m_width / upp));
    const int h = std::max(0, qRound(m_height / upp));
    m_self->QWidget::setGeometry(x, y, w, h);
}

// ------------------------------------------------------------------------------------------- PictureBox

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), Control(this) {
    // Tells Qt not to erase the background before painting, so paintEvent() has to cover every
    // pixel itself, border included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported without a button held as well; their button code is then 0.
    setMouseTracking(true);
    place();
}

void PictureBox::setBackColor(Colour c) {
    m_backColor = c;
    cls();
}

void PictureBox::setBorder(Border b) {
    if (b == m_border)
        return;
    m_border = b;
    // The border takes its pixels from the inner area: a box 100 pixels wide has 98 inside a flat
    // border and 96 inside a sunken one. The surface must follow, and the children shift with the
    // new origin.
    syncSurface();
    placeChildren();
    update();
}

int PictureBox::borderWidth() const {
    switch (m_border) {
    case Border::None:
        return 0;
    case Border::Flat:
        return 1;
    case Border::Sunken:
        return 2;
    }
    return 0;
}

void PictureBox::setScaleMode(ScaleMode m) {
    if (m == m_scale)
        return;
    m_scale = m;
    placeChildren();
}

double PictureBox::scaleWidth() const {
    // A box 104 pixels wide with a sunken border and twips scale gives (104 - 4) * 15 = 1500.
    return innerSize().width() * ownUnitsPerPixel();
}

double PictureBox::scaleHeight() const {
    return innerSize().height() * ownUnitsPerPixel();
}

void PictureBox::setPicture(const QImage& picture) {
    m_picture = picture;
    // The surface is what gets painted under auto-redraw, so a new picture must be drawn into it;
    // this discards earlier drawing. Without auto-redraw paintEvent() draws the picture directly.
    if (m_autoRedraw)
        cls();
    update();
}

void PictureBox::setAutoRedraw(bool on) {
    if (on == m_autoRedraw)
        return;
    m_autoRedraw = on;
    // Drawn content does not survive a switch in either direction; switching on starts from the
    // background colour and the picture.
    m_surface = QImage();
    if (on)
        cls();
    update();
}

void PictureBox::cls() {
    if (m_autoRedraw) {
        const QSize inner = innerSize();
        if (inner.isEmpty()) {
            m_surface = QImage();
        } else {
            // surface() hands out a writable reference, so the format is checked along with the
            // size before the image is used again.
            if (m_surface.size() != inner || m_surface.format() != QImage::Format_RGB32)
                m_surface = QImage(inner, QImage::Format_RGB32);
            m_surface.fill(toQColor(m_backColor));
            if (!m_picture.isNull()) {
                QPainter p(&m_surface);
                p.drawImage(0, 0, m_picture);
            }
        }
    }
    update();
}

QSize PictureBox::innerSize() const {
    const int b = borderWidth();
    // Plain width() here would be Control's value in container units; the qualified call gives the
    // widget's pixels.
    return QSize(std::max(0, QWidget::width() - 2 * b), std::max(0, QWidget::height() - 2 * b));
}

void PictureBox::syncSurface() {
    if (!m_autoRedraw)
        return;
    const QSize inner = innerSize();
    if (m_surface.size() == inner)
        return;
    if (inner.isEmpty()) {
        m_surface = QImage();
        return;
    }
    // Serves shrinking too. Going from 100 to 80 pixels wide drops the right 20 columns, and going
    // back to 100 fills them with the background colour, not with what was there.
    QImage grown(inner, QImage::Format_RGB32);
    grown.fill(toQColor(m_backColor));
    if (!m_surface.isNull()) {
        QPainter p(&grown);
        p.drawImage(0, 0, m_surface);
    }
    m_surface = grown;
}

void PictureBox::placeChildren() {
    // Control is not a QObject, hence dynamic_cast. Grandchildren need no placing, as their
    // coordinates refer to their own parent.
    for (QObject* child : children()) {
        if (auto* control = dynamic_cast<Control*>(child))
            control->place();
    }
}

void PictureBox::controlResized() {
    syncSurface();
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int b = borderWidth();
    const QRect inner(QPoint(b, b), innerSize());
    if (m_autoRedraw && !m_surface.isNull()) {
        // Where the surface does not match the inner area, the fill covers the pixels it leaves
        // free, which Qt has not erased.
        if (m_surface.size() != inner.size())
            p.fillRect(inner, toQColor(m_backColor));
        drawing::drawSurface(p, inner.topLeft(), m_surface, drawnAtScale(p));
    } else {
        p.fillRect(inner, toQColor(m_backColor));
        if (!m_picture.isNull()) {
            p.save();
            // Keeps a picture larger than the inner area off the border; the restore lifts the
            // clip again so that the border can be drawn.
            p.setClipRect(inner, Qt::IntersectClip);
            drawPicture(p, QRect(inner.topLeft(), m_picture.size()), m_picture);
            p.restore();
        }
    }
    const int w = QWidget::width();
    const int h = QWidget::height();
    const bool atScale = drawnAtScale(p);
    if (m_border == Border::Flat) {
        if (atScale) {
            drawPixelOutline(p, rect(), Qt::black);
        } else {
            p.setPen(Qt::black);
            // A 1-pixel pen draws one pixel beyond the given width and height, so w - 1 by h - 1
            // fills exactly w by h.
            p.drawRect(0, 0, w - 1, h - 1);
        }
    } else if (m_border == Border::Sunken) {
        // Outer ring: shadow above and left, highlight below and right; inner ring: dark shadow and light.
        auto line = [&](int x1, int y1, int x2, int y2) {
            if (atScale)
                drawing::fillPixelLine(p, x1, y1, x2, y2, p.pen().color());
            else
                p.drawLine(x1, y1, x2, y2);
        };
        auto ring = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
            // For a width of 10 the outer ring spans columns 0 to 9. The top line stops at 8 and
            // the left line one short of the bottom, so the top-right and bottom-left corners take
            // the lower-right colour. The inner ring spans 1 to 8.
            const int l = inset, t = inset, r = w - 1 - inset, bo = h - 1 - inset;
            p.setPen(topLeft);
            line(l, t, r - 1, t);
            line(l, t, l, bo - 1);
            p.setPen(bottomRight);
            line(l, bo, r, bo);
            line(r, t, r, bo);
        };
        ring(0, QColor(128, 128, 128), QColor(255, 255, 255));
        ring(1, QColor(0, 0, 0), QColor(192, 192, 192));
    }
}

void PictureBox::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    const double upp = ownUnitsPerPixel();
    const int b = borderWidth();
    // Positions count from the inner area: pixel 12 in a twips box with a sunken border gives (12
    // - 2) * 15 = 150. A press on the left or top border gives a negative value.
    emit mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), (e->position().x() - b) * upp,
                   (e->position().y() - b) * upp);
}

void PictureBox::mouseMoveEvent(QMouseEvent* e) {
    const double upp = ownUnitsPerPixel();
    const int b = borderWidth();
    // Qt's button() is empty for a move, so the held buttons are read from buttons().
    emit mouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), (e->position().x() - b) * upp,
                   (e->position().y() - b) * upp);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    const double upp = ownUnitsPerPixel();
    const int b = borderWidth();
    // Qt keeps sending events to the pressed widget even when the mouse leaves it, so a release
    // outside must be told apart: it gives mouseUp without clicked. The result is taken before
    // m_pressed is cleared.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    emit mouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), (e->position().x() - b) * upp,
                 (e->position().y() - b) * upp);
    if (click)
        emit clicked();
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* e) {
    // The first click has been reported; the release of the second press is not another click.
    if (e->button() == Qt::LeftButton) {
        // Qt delivers press, release, double click, release. Listeners therefore get mouseDown,
        // mouseUp, clicked, doubleClicked, mouseUp, with no second mouseDown.
        m_pressed = false;
        emit doubleClicked();
    }
}

// ----------------------------------------------------------------------------------------- ImageControl

ImageControl::ImageControl(QWidget* parent) : QWidget(parent), Control(this) {
    setMouseTracking(true);
    place();
}

void ImageControl::setPicture(const QImage& picture) {
    m_picture = picture;
    if (!m_stretch)
        fitToPicture();
    update();
}

void ImageControl::setStretch(bool on) {
    m_stretch = on;
    if (!on)
        fitToPicture();
    update();
}

void ImageControl::setPixelArt(bool on) {
    m_pixelArt = on;
    update();
}

void ImageControl::fitToPicture() {
    // Without a picture the control keeps its size.
    if (!hasPicture())
        return;
    // A picture 20 pixels wide becomes 300 units in a twips box, which place() turns back into 20
    // pixels.
    const double upp = unitsPerPixel();
    Control::resize(pictureSize().width() * upp, pictureSize().height() * upp);
}

void ImageControl::setKeyboardCommand(bool on) {
    m_keyboardCommand = on;
    // StrongFocus lets a mouse click take the focus as well as Tab; the frame still waits for the
    // keyboard.
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (!on)
        m_focusShown = false;
    update();
}

void ImageControl::paintEvent(QPaintEvent*) {
    // With nothing painted the container shows through. A control without a picture still paints
    // when it has a focus frame to show.
    if (!hasPicture() && !m_focusShown)
        return;
    QPainter p(this);
    const QRect target = m_stretch ? rect() : QRect(QPoint(0, 0), pictureSize());
    if (m_pixelArt)
        drawing::drawPixelArt(p, target, m_picture, drawnAtScale(p));
    else if (!m_picture.isNull())
        drawPicture(p, target, m_picture);
    // m_focusShown stays set after the focus has gone, so this test takes the frame from a control
    // that lost it to another. The window's focusWidget() is remembered while the window is
    // inactive, where hasFocus() would be false.
    if (m_focusShown && window()->focusWidget() == this) {
        // A frame two pixels wide inside the edge, in the desktop's highlight colour.
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        // The 2-pixel pen is centred on its line, so moving the line in by 1 keeps its full width
        // inside the widget.
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ImageControl::keyPressEvent(QKeyEvent* e) {
    const int key = e->key();
    // Any key counts here, not only those that click: a control focused by the mouse shows its
    // frame from the first key press on.
    if (m_keyboardCommand && !m_focusShown) {
        m_focusShown = true;
        update();
    }
    // Enter on the number pad carries the keypad modifier, so that one is ignored. With Ctrl, Alt
    // or Shift the key goes to the base class, which lets the parent have it.
    if (m_keyboardCommand && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ImageControl::focusInEvent(QFocusEvent* e) {
    // The focus frame shows once the keyboard moves the focus, not when a window merely gets it.
    if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
        e->reason() == Qt::ShortcutFocusReason)
        m_focusShown = m_keyboardCommand;
    // For other focus reasons the flag keeps its value, so a frame shown earlier comes back when
    // the window is activated again.
    update();
    QWidget::focusInEvent(e);
}

void ImageControl::focusOutEvent(QFocusEvent* e) {
    update();
    QWidget::focusOutEvent(e);
}

void ImageControl::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    // The scale is the container's, as an image control has none of its own: pixel 10 in a twips
    // box is reported as 150. There is no border to subtract.
    const double upp = unitsPerPixel();
    emit mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), e->position().x() * upp,
                   e->position().y() * upp);
}

void ImageControl::mouseMoveEvent(QMouseEvent* e) {
    const double upp = unitsPerPixel();
    emit mouseMove(buttonCode(e->buttons()), shiftCode(e->modifiers()), e->position().x() * upp,
                   e->position().y() * upp);
}

void ImageControl::mouseReleaseEvent(QMouseEvent* e) {
    const double upp = unitsPerPixel();
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    emit mouseUp(buttonCode(e->button()), shiftCode(e->modifiers()), e->position().x() * upp,
                 e->position().y() * upp);
    if (click)
        emit clicked();
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) {
        m_pressed = false;
        emit doubleClicked();
    }
}

// ------------------------------------------------------------------------------------------------ Label

namespace {
int labelFlags(Label::Align align, bool wordWrap, bool mnemonic) {
    // relayout() measures and paintEvent() draws with these same flags, so the autosized box fits
    // the text as drawn.
    return drawing::textFlags(align, wordWrap, mnemonic);
}
} // namespace

Label::Label(QWidget* parent) : QWidget(parent), Control(this), m_font(makeFont("Arial", 8.25)) {
    place();
}

bool desktopIsDark() {
    const QPalette desktop = QApplication::palette();
    // Reads the application's palette, so colours set on a single widget do not count. Equal
    // lightness counts as light.
    return desktop.color(QPalette::WindowText).lightness() > desktop.color(QPalette::Window).lightness();
}

void Label::setPanelText(bool on) {
    m_panelText = on;
    update();
}

void Label::setCaption(const QString& text) {
    m_caption = text;
    // Changes the accessible name only if giveAccessibleNames gave it; otherwise the call does
    // nothing.
    captionChanged(this, text);
    relayout();
}

void Label::setLabelFont(const QFont& f) {
    m_font = f;
    relayout();
}

void Label::setForeColor(Colour c) {
    m_foreColor = c;
    update();
}

void Label::setBackColor(Colour c) {
    m_backColor = c;
    update();
}

void Label::setTransparent(bool on) {
    m_transparent = on;
    update();
}

void Label::setAlignment(Align a) {
    m_align = a;
    update();
}

void Label::setAutoSize(bool on) {
    m_autoSize = on;
    relayout();
}

void Label::setAutoSizeAnchor(Align edge) {
    // Lays nothing out by itself; the edge counts from the next change of text, font or size.
    m_anchor = edge;
}

void Label::setWordWrap(bool on) {
    m_wordWrap = on;
    relayout();
}

void Label::setUseMnemonic(bool on) {
    m_mnemonic = on;
    relayout();
}

void Label::controlResized() {
    // A size set from outside does not last on an autosized label: without word wrap the box
    // returns to the text's size, with it only the height does.
    relayout();
}

void Label::relayout() {
    update();
    // The repaint above comes first, so labels of fixed size get it too. setHeight() and
    // setGeometry() below call controlResized() and so come back here; m_inLayout ends that second
    // call, which would otherwise repeat without end.
    if (!m_autoSize || m_inLayout)
        return;
    m_inLayout = true;
    const int flags = labelFlags(m_align, m_wordWrap, m_mnemonic);
    const double upp = unitsPerPixel();
    if (m_wordWrap) {
        // The width stays; the height follows the lines the text wraps into.
        const QSize box = drawing::textBoxSize(m_font, m_caption, flags, std::max(0, qRound(m_width / upp)));
        Control::setHeight(box.height() * upp);
    } else {
        const QSize box = drawing::textBoxSize(m_font, m_caption, flags);
        const double newWidth = box.width() * upp;
        double newLeft = m_left;
        // With left 100, width 60 and a new width of 40, a Right anchor gives left 120 and the
        // right edge stays at 160; a Center anchor gives 110 and the middle stays at 130.
        if (m_anchor == Align::Right)
            newLeft = m_left + m_width - newWidth;
        else if (m_anchor == Align::Center)
            newLeft = m_left + (m_width - newWidth) / 2.0;
        Control::setGeometry(newLeft, m_top, newWidth, box.height() * upp);
    }
    m_inLayout = false;
}

void Label::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A transparent label fills nothing, so the container's painting stays visible behind the
    // text.
    if (!m_transparent)
        p.fillRect(rect(), toQColor(m_backColor));
    drawing::drawText(p, rect(), m_font,
                      m_panelText && desktopIsDark() ? palette().color(QPalette::WindowText)
                                                     : toQColor(m_foreColor),
                      labelFlags(m_align, m_wordWrap, m_mnemonic), m_caption);
}

void Label::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_pressed = true;
    const double upp = unitsPerPixel();
    emit mouseDown(buttonCode(e->button()), shiftCode(e->modifiers()), e->position().x() * upp,
                   e->position().y() * upp);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    // The same click rule as for the other controls, but a label has no mouseUp signal, so a
    // release outside it reports nothing.
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        m_pressed = false;
    if (click)
        emit clicked();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    // As on the desktop: the first click has been reported as a click, the second press as a double click.
    if (e->button() == Qt::LeftButton) {
        m_pressed = false;
        emit doubleClicked();
    }
}

// ------------------------------------------------------------------------------------------------ Shape

Shape::Shape(QWidget* parent) : QWidget(parent), Control(this) {
    // Qt passes the mouse to the widget beneath, so an outline laid over a picture does not block
    // its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    place();
}

void Shape::setBorderColor(Colour c) {
    m_color = c;
    update();
}

void Shape::paintEvent(QPaintEvent*) {
    const int w = QWidget::width();
    const int h = QWidget::height();
    if (w <= 0 || h <= 0)
        return;
    QPainter p(this);
    drawPixelOutline(p, rect(), toQColor(m_color));
}

// ------------------------------------------------------------------------------------------- grabWidget

QImage grabWidget(QWidget* w) {
    // A null widget or one of no size gives a null image, which callers can tell by isNull().
    if (!w || w->size().isEmpty())
        return QImage();
    QImage image(w->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so parts that no widget paints need a colour first: the
    // widget's own background.
    image.fill(w->palette().color(w->backgroundRole()));
    w->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    return image;
}

} // namespace kvr
