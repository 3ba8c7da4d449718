#pragma once
// The card picture frame of the face editors: a frame box on the card face that clips a user-chosen picture
// the user drags about, with a pop-up menu (Size to fit, Border, Back Color..., Center picture, Clear
// picture), an optional resize bar and an optional visibility box. Each editor describes its instance
// (where the boxes lie, which border is switched, the fit size, the bar) and composes the rest itself.
#include "core/cardfile/cardschema.h"
#include "core/platform/drawing/colour.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QWidget;

namespace kvr {

class ImageControl;
class PictureBox;
class Shape;
class TextBox;

struct CardPictureFrameSpec {
    enum class BorderKind {
        Shape,        // a rectangle inside the (first) frame box, following the frame's height and width
        WindowBorder, // the frame box's own flat 1-pixel border
        External,     // rectangles of the editor's own, handed over with setExternalBorders()
    };
    enum class Bar { None, Horizontal, Vertical };

    struct Box {
        PictureBox* face = nullptr; // the twips-scaled face the frame box lies on
        QString boxName;            // "picCardPictureBox", "picPlayingPieceBox(0)"
        QString pictureName;        // "picCardPicture", "picCardPicture(0)"
    };

    QWidget* owner = nullptr; // the editor window: owns the dialogs and the pop-up menu
    QString menuName;         // "mnuAdventure": the items are menuName + "_Fit", "_Border", ...
    QList<Box> boxes;         // one, or two whose pictures move and change together
    QRectF boxGeometry;       // frame box on its face, twips
    QSizeF pictureSize;       // the picture's size before a picture is loaded, twips

    BorderKind borderKind = BorderKind::Shape;
    QString shapeName = QStringLiteral("Shape3");
    QRectF shapeGeometry; // inside the frame box, twips
    bool borderOn = true; // the initial check mark of "Border"

    // "Size to fit" stretches to this fixed size (twips), or, when unset, to the frame box's inner size at
    // that moment.
    std::optional<QSizeF> fixedFitSize;

    // The path box and the choose button "..", in the properties panel (pixels).
    QWidget* panel = nullptr;
    QRect pathGeometry;
    QRect chooseGeometry;

    // A stored picture that cannot be loaded still shows its path in the path box (the playing piece).
    bool pathShownWhenLoadFails = false;

    // Where the frame's background colour lives when the editor keeps it in boxes of its own (the playing
    // piece's background boxes, which start at the system window colour): the first one's colour is what
    // BACKCOLOR stores, and a new colour ("Back Color...", a card file, the editor's Clear) goes into these
    // boxes and the frame boxes alike. Empty: the frame boxes hold it.
    QList<PictureBox*> backgroundBoxes;

    // The resize bar on the first face (twips): dragged along its axis it calls barLayout with the new
    // position, and the editor applies its limits and lays the face out.
    Bar bar = Bar::None;
    QRectF barGeometry;
    std::function<void(double)> barLayout;

    // The visibility box "chkPicVis" (pixels, in visibilityParent).
    bool visibilityBox = false;
    QWidget* visibilityParent = nullptr;
    QRect visibilityGeometry;
};

class CardPictureFrame : public QObject {
    Q_OBJECT
public:
    explicit CardPictureFrame(const CardPictureFrameSpec& spec, QObject* parent = nullptr);

    // Controls (objectNames as in the description).
    PictureBox* box(int i = 0) const { return m_boxes.value(i); }
    ImageControl* picture(int i = 0) const { return m_pictures.value(i); }
    int boxCount() const { return int(m_boxes.size()); }
    Shape* borderShape() const { return m_shape; }
    TextBox* pathBox() const { return m_path; }
    QPushButton* chooseButton() const { return m_choose; }
    ImageControl* resizeBar() const { return m_bar; }
    QCheckBox* visibilityBox() const { return m_visible; }
    QMenu* menu() const { return m_menu; }
    QAction* fitItem() const { return m_fit; }
    QAction* borderItem() const { return m_borderItem; }
    QAction* backItem() const { return m_back; }
    QAction* centerItem() const { return m_center; }
    QAction* clearItem() const { return m_clear; }

    void setExternalBorders(const QList<QWidget*>& borders);

    // State.
    bool fitChecked() const { return m_fitOn; }
    bool borderChecked() const { return m_borderOn; }
    bool hasPicture() const;
    QString path() const;
    double pictureTop() const;
    double pictureLeft() const;
    void movePicture(double left, double top); // every picture

    // The operations of the frame.
    void choosePicture();    // cmdPicture: the picture dialog, then the picture at (0,0)
    void toggleFit();        // "Size to fit"
    void toggleBorder();     // "Border"
    void chooseBackColour(); // "Back Color...": the colour dialog, then setBackColour
    Colour backColour() const;
    void setBackColour(Colour colour);
    void centrePicture();    // "Center picture"
    void clearPictureItem(); // "Clear picture": also disables the three picture items
    void setPictureItemsEnabled(bool on);
    // The frame as made: no picture and no path, the pop-up menu's check marks and items, the visibility box
    // and the back colour as at first (the places of the boxes, the picture and the bar are the editor's).
    void resetDesign();
    // The editors' Clear: the picture and the path go, the menu keeps its states.
    void removePicture();
    void clearPath();
    // A picture from the program's own bitmaps (bonus cards): no path, the menu unchanged.
    void setPictureImage(const QImage& image);
    // A built-in picture (a bonus card's) at its offsets in the frame (twips).
    void showBuiltInPicture(const QImage& image, double left, double top);
    // The built-in picture shown (null when the picture came from a file or there is none).
    QImage builtInPicture() const;
    // Where a card file saved at `cardPath` keeps its built-in picture: "card.kvr" -> "card-picture.bmp"
    // in the same folder, as an absolute path.
    static QString builtInPicturePath(const QString& cardPath);
    // Before a card is saved at `cardPath`: a built-in picture is written as a bitmap there, and the frame
    // then holds it as a picture chosen from that file (its path in the path box, the picture items
    // enabled), so that CARDPICTURE names it. False (with *error) when the bitmap cannot be written; the
    // frame then stays as it was. Any other picture is left alone.
    bool writeBuiltInPicture(const QString& cardPath, QString* error);
    // That step, for "[SAVE]".
    std::function<bool(const QString& cardPath, QString* error)> beforeSave();

    // Frame box geometry (twips on the face); the border rectangle and a stretched picture follow.
    void setFrameTop(double top);
    void setFrameHeight(double height);
    void setFrameWidth(double width);

    // The resize bar. The editor's own layout calls barMouseMove(1, 0, 0, 0) while the anchor is 0.
    double barPosition() const;
    void setBarPosition(double value); // moves the bar only; the editor's layout calls it
    void barMouseDown(int button, int shift, double x, double y);
    void barMouseMove(int button, int shift, double x, double y);
    void barMouseUp(int button, int shift, double x, double y);
    void runBarLayout() { barMouseMove(1, 0, 0, 0); }
    int barAnchor() const { return m_barAnchor; }

    // The frame's values of the design: the picture path (the path box), its visibility (with a
    // visibility box), its place, Size to fit, Border, the bar's position (with a bar) and the back colour.
    void storeInto(CardValues& values) const;
    // CARDPICTURE on open: when not empty the file is loaded (the path box takes it on success, the message
    // "The picture file for this card was not found!" comes on failure) and the three items are enabled.
    void applyStoredPicture(const QString& path);
    void applyStoredFit(const QString& value);    // "True" switches Size to fit on
    void applyStoredBorder(const QString& value); // the value opposite to the initial state toggles Border
    void applyStoredBackColour(const QString& value);
    void applyStoredResize(const QString& value); // bar placed at the value, layout, anchor cleared
    void applyStoredTop(const QString& value);
    void applyStoredLeft(const QString& value);
    void applyStoredVisibility(const QString& value);

    // The frame's keys as every editor applies them, read into `values` by the editor's table: first
    // CARDPICTUREVISIBLE (with a visibility box), RESIZE (with a bar), CARDPICTURE, SIZETOFIT, BORDER and
    // BACKCOLOR, each as above ...
    void applyStoredFrame(const CardValues& values);
    // ... and last of all, after pending window events have run, TOP and then LEFT.
    void applyStoredPlace(const CardValues& values);

    // A position from a card file is taken when it is finite and lies within the widget system's reach
    // (16,777,215 pixels either way); otherwise that one step is skipped.
    static std::optional<double> storedPosition(const QString& value);

signals:
    // Something the card shows of the frame changed: its picture, the picture's place or size, Size to fit,
    // the border, the back colour, or the frame box's place or size (the path box has its own signal).
    void changed();

private:
    void pictureMouseDown(int button, int shift, double x, double y);
    void pictureMouseMove(int button, int shift, double x, double y);
    void pictureMouseUp(int button, int shift, double x, double y);
    void boxMouseDown(int button, int shift, double x, double y);
    void popUp();
    void setPictures(const QImage& image);
    QSizeF fitSize(int i) const;
    void fitHeight();
    void showBorder(bool on);

    CardPictureFrameSpec m_spec;
    QList<PictureBox*> m_boxes;
    QList<ImageControl*> m_pictures;
    Shape* m_shape = nullptr;
    QList<QPointer<QWidget>> m_external;
    TextBox* m_path = nullptr;
    QPushButton* m_choose = nullptr;
    ImageControl* m_bar = nullptr;
    QCheckBox* m_visible = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_fit = nullptr;
    QAction* m_borderItem = nullptr;
    QAction* m_back = nullptr;
    QAction* m_center = nullptr;
    QAction* m_clear = nullptr;

    bool m_fitOn = false;
    bool m_borderOn = true;
    QList<Colour> m_initialBacks; // of the background boxes, then of the frame boxes
    bool m_builtIn = false;       // the picture is one of the program's own bitmaps, with no file yet
    // Pointer positions in whole twips at the last press (held wider than 16 bits, so that a point far
    // inside a large picture is anchored exactly).
    int m_anchorX = 0;
    int m_anchorY = 0;
    int m_barAnchor = 0;
};

} // namespace kvr
