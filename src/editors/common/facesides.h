#pragma once
// The two sides of a face editor's card as its properties panel offers them: "[CARD BACK]", a list of
// built-in backs ending in "USER-DEFINED" (a picture of the user's), shown on the back face; "[CARD FRONT]",
// a picture drawn under everything on the front face, or a list of built-in fronts ending in "USER-DEFINED"
// (the character card); "[ADD CUT-OUT LINES]"; and the export of the front alone (the first back, "NONE")
// or of both faces side by side. Each editor gives its rows' places and its lists; its card file keeps the
// three as CARDBACK, CARDFRONT and CARDLINES.
#include "core/cardfile/cardschema.h"
#include "core/faces/faceparts.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/picturefilesteps.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>

class QCheckBox;
class QPushButton;

namespace kvr {

class CardPictureFrame;
class EditorWindow;
class TextBox;
class TwoFacedPreview;

struct FaceSidesSpec {
    EditorWindow* editor = nullptr;     // owns the dialogs; its loading flag keeps the back's dialog shut
    TwoFacedPreview* preview = nullptr; // the faces and the export box
    QWidget* panel = nullptr;           // the properties panel
    QString sizeNote;                   // "[150x254 PIXELS]", under each row's label

    QPoint backLabelAt;
    QRect backGeometry;                 // `cboBack`
    QList<ArtListChooser::Entry> backs; // before "USER-DEFINED"; the first is "NONE"
    QString backNotFound;               // the message for a stored back picture that cannot be loaded

    QPoint frontLabelAt;
    QRect frontPathGeometry;   // `txtFront`, read-only
    QRect frontButtonGeometry; // `cmdFront` ".."
    // Given, the front is the list `cboFront` of these (before "USER-DEFINED") at frontListGeometry instead
    // of a path and its button.
    QList<ArtListChooser::Entry> fronts;
    QRect frontListGeometry;
    // A stored front picture that cannot be loaded still shows its path, so that a later save keeps it.
    bool frontPathShownWhenLoadFails = false;

    QRect cutGeometry; // `chkCut`
};

class FaceSides : public QObject {
    Q_OBJECT
public:
    explicit FaceSides(const FaceSidesSpec& spec, QObject* parent = nullptr);

    ArtListChooser* back() const { return m_back; }
    ArtListChooser* frontList() const { return m_frontList; } // with a list of fronts, else nullptr
    TextBox* frontPath() const { return m_frontPath; }
    QPushButton* frontButton() const { return m_frontButton; }
    QCheckBox* cutBox() const { return m_cut; }

    // Sizes the export box for the front alone or both faces, with or without cut-out lines; runs after every
    // choice of back and every change of the cut-out box.
    void exportSizeRule();

    // Without a list of fronts: the front picture dialog, a picture loaded goes onto the front face with its
    // path; cancelled or unusable (then named in a message) the front stays, and the editor decides what a
    // cancel means.
    ChosenPicture chooseFront();
    // The front path emptied; the face shows `plain` (no picture when null).
    void clearFront(const QImage& plain = QImage());

    // The sides as made: no cut-out lines, the first back, no picture of the user's; without a list of
    // fronts the front path empty and the face showing `plainFront`. A list of fronts is the editor's.
    void resetDesign(const QImage& plainFront = QImage());

    // The faces' values of the design: the back, the front and the cut-out lines.
    void storeInto(CardValues& values) const;
    // The pictures the card's face shows as the editor shows them: the picture of `frame` (asked for whole,
    // a bonus card's own picture where it names no file), the user's front and back (asked for at the
    // face's size); a path whose picture is not shown shows none.
    FaceResources faceResources(const CardPictureFrame& frame) const;
    // Runs `changed` (in `context`) after each change of what the faces show of the sides and of `frame`:
    // the back or front chosen, the front's or the frame's path, the cut-out lines, the frame itself.
    void whenFaceChanges(CardPictureFrame* frame, QObject* context, const std::function<void()>& changed);
    void applyStoredLines(const CardValues& values);
    void applyStoredBack(const CardValues& values);
    // CARDFRONT: loaded onto the front face, or "The picture file for the front of this card was not found!";
    // with a list of fronts, a value of fewer than three characters is its list position.
    void applyStoredFront(const CardValues& values);

private:
    FaceSidesSpec m_spec;
    ArtListChooser* m_back = nullptr;
    ArtListChooser* m_frontList = nullptr;
    TextBox* m_frontPath = nullptr;
    QPushButton* m_frontButton = nullptr;
    QCheckBox* m_cut = nullptr;
};

} // namespace kvr
