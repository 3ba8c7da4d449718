#pragma once
// The small set of controls the windows are composed of. Geometry is held as doubles in the units of the
// container (pixels, or twips inside a twips-scaled PictureBox: 15 twips to a pixel) and rounded to whole
// pixels when placed. Mouse events carry the button (1 left, 2 right, 4 middle), the shift state (1 shift,
// 2 ctrl, 4 alt) and the position relative to the control in the container's units.
#include "core/faces/drawing.h"
#include "core/platform/drawing/colour.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QWidget>

#include <functional>
#include <memory>

namespace kvr {

constexpr double TwipsPerPixel = 15.0;
enum class ScaleMode { Pixels, Twips };

class Control {
public:
    explicit Control(QWidget* self) : m_self(self) {}
    virtual ~Control() = default;
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    void setLeft(double v);
    void setTop(double v);
    void setWidth(double v);
    void setHeight(double v);
    void move(double left, double top);
    void resize(double width, double height);
    void setGeometry(double left, double top, double width, double height);
    // Container units per pixel: 15 inside a twips-scaled PictureBox, else 1.
    double unitsPerPixel() const;
    // Places the widget again (after a change of the container's scale).
    void place();

protected:
    virtual void controlResized() {}
    QWidget* m_self;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
};

// Picture box: background colour, border, an optional picture drawn unscaled at its top-left, an optional
// persistent surface (auto-redraw) that keeps what is drawn on it, and the scale of its children.
class PictureBox : public QWidget, public Control {
    Q_OBJECT
public:
    enum class Border { None, Flat, Sunken }; // Flat: 1-pixel black line; Sunken: 2-pixel 3D edge
    explicit PictureBox(QWidget* parent = nullptr);
    // Geometry in the container's units (these hide QWidget's pixel forms of the same names).
    using Control::height;
    using Control::move;
    using Control::resize;
    using Control::setGeometry;
    using Control::width;

    Colour backColor() const { return m_backColor; }
    void setBackColor(Colour c); // also clears the surface to the new colour, as the desktop control does
    Border border() const { return m_border; }
    void setBorder(Border b);
    int borderWidth() const; // 0, 1 or 2 pixels on each side

    ScaleMode scaleMode() const { return m_scale; }
    void setScaleMode(ScaleMode m);
    // Inner (client) size in this box's own units.
    double scaleWidth() const;
    double scaleHeight() const;

    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // With auto-redraw, setting the picture resets the surface: background colour, then the picture.
    void setPicture(const QImage& picture);
    void clearPicture() { setPicture(QImage()); }

    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);
    // The persistent surface (inner size in pixels, RGB32). Draw on it, then call refresh().
    QImage& surface() { return m_surface; }
    const QImage& surface() const { return m_surface; }
    // Clears the surface to the background colour with the picture at its top-left.
    void cls();
    void refresh() { update(); }

signals:
    void clicked();
    void doubleClicked();
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void controlResized() override;

private:
    QSize innerSize() const; // in pixels
    void syncSurface();      // keeps the surface at the inner size, old content top-left
    void placeChildren();    // after a change of scale or border
    double ownUnitsPerPixel() const { return m_scale == ScaleMode::Twips ? TwipsPerPixel : 1.0; }
    Colour m_backColor = colours::White;
    Border m_border = Border::None;
    ScaleMode m_scale = ScaleMode::Pixels;
    QImage m_picture;
    bool m_autoRedraw = false;
    QImage m_surface;
    bool m_pressed = false;
};

// Image control: shows a picture; sizes itself to the picture unless stretched.
class ImageControl : public QWidget, public Control {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent = nullptr);
    // Geometry in the container's units (these hide QWidget's pixel forms of the same names).
    using Control::height;
    using Control::move;
    using Control::resize;
    using Control::setGeometry;
    using Control::width;
    const QImage& picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }
    // Not stretched: takes the picture's own size.
    void setPicture(const QImage& picture);
    void clearPicture() { setPicture(QImage()); }
    bool stretch() const { return m_stretch; }
    void setStretch(bool on); // switching off returns to the picture's own size, top-left kept
    // Pixel art (a picture of whole pixels in a few colours, such as a pixel font) is drawn at another scale
    // as a filled block of its colour for each pixel, each edge where the pixel's edge falls, never smoothed.
    bool pixelArt() const { return m_pixelArt; }
    void setPixelArt(bool on);
    // A command chosen from the keyboard too: Tab reaches it, Return, Enter or Space clicks it, and a focus
    // frame shows where the keyboard is once the keyboard has moved it. Off by default.
    void setKeyboardCommand(bool on);

signals:
    void clicked();
    void doubleClicked();
    void mouseDown(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void focusInEvent(QFocusEvent*) override;
    void focusOutEvent(QFocusEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    void fitToPicture();
    QSize pictureSize() const { return m_picture.size(); }
    QImage m_picture;
    bool m_stretch = false;
    bool m_pixelArt = false;
    bool m_pressed = false;
    bool m_keyboardCommand = false;
    bool m_focusShown = false;
};

// Label: caption, font, colours, alignment, autosize, word wrap, transparent background, "&" mnemonics.
// Whether the desktop's colours are dark: its window text lighter than its window background.
bool desktopIsDark();

class Label : public QWidget, public Control {
    Q_OBJECT
public:
    using Align = TextAlign;
    explicit Label(QWidget* parent = nullptr);
    // Geometry in the container's units (these hide QWidget's pixel forms of the same names).
    using Control::height;
    using Control::move;
    using Control::resize;
    using Control::setGeometry;
    using Control::width;

    QString caption() const { return m_caption; }
    void setCaption(const QString& text); // CR LF, CR and LF all break lines
    void setLabelFont(const QFont& f);
    QFont labelFont() const { return m_font; }
    Colour foreColor() const { return m_foreColor; }
    void setForeColor(Colour c);
    Colour backColor() const { return m_backColor; }
    void setBackColor(Colour c);
    bool transparent() const { return m_transparent; }
    void setTransparent(bool on);
    Align alignment() const { return m_align; }
    void setAlignment(Align a);
    // Autosize: without word wrap the box takes the text's width and height, keeping its left edge (or the
    // edge named by setAutoSizeAnchor); with word wrap the width stays and the height follows the lines.
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);
    void setAutoSizeAnchor(Align edge); // Left (default), Right or Center
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);
    bool useMnemonic() const { return m_mnemonic; }
    void setUseMnemonic(bool on); // on: "&x" underlines x and "&&" shows "&"; off: "&" as written
    // A caption of a window's panel, not a text of a card: on a dark desktop it takes the desktop's text
    // colour (as the window takes its background), elsewhere its own colour.
    bool panelText() const { return m_panelText; }
    void setPanelText(bool on);

signals:
    void clicked();
    void doubleClicked();
    void mouseDown(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void controlResized() override;

private:
    void relayout();
    QString m_caption;
    QFont m_font;
    Colour m_foreColor = colours::Black;
    Colour m_backColor = colours::FormGrey;
    bool m_transparent = false;
    Align m_align = Align::Left;
    Align m_anchor = Align::Left;
    bool m_autoSize = false;
    bool m_wordWrap = false;
    bool m_mnemonic = true;
    bool m_panelText = false;
    bool m_inLayout = false;
    bool m_pressed = false;
};

// Rectangle shape: a 1-pixel outline inside its box; takes no mouse input.
class Shape : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);
    // Geometry in the container's units (these hide QWidget's pixel forms of the same names).
    using Control::height;
    using Control::move;
    using Control::resize;
    using Control::setGeometry;
    using Control::width;
    Colour borderColor() const { return m_color; }
    void setBorderColor(Colour c);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Colour m_color = colours::Black;
};

// Renders a widget with its children as displayed into an RGB32 image of its size.
QImage grabWidget(QWidget* w);

} // namespace kvr
