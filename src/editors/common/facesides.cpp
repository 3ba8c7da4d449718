/*
 * Builds the panel controls for a card's back, front and cut-out lines and ties them to the two
 * faces of the preview. The constructor settles the front's form: a chooser list when the spec has
 * front entries, otherwise a path box with a button, and the other methods branch on which one
 * exists. storeInto writes the controls' states as card values and the applyStored methods show
 * such values again. faceResources passes on pictures already loaded, so that a face can be drawn
 * from them.
 */
#include "editors/common/facesides.h"

#include "controls/controls.h"
#include "controls/filedrops.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/platform/drawing/fonts.h"
#include "editors/common/cardpictureframe.h"
#include "editors/common/twofacedpreview.h"
#include "shell/editorwindow.h"
#include "shell/panel.h"
#include "shell/shareddialogs.h"

#include <QCheckBox>
#include <QPushButton>

namespace kvr {

namespace {
const QPoint NoteBelowLabel(0, 12);
} // namespace

FaceSides::FaceSides(const FaceSidesSpec& spec, QObject* parent) : QObject(parent), m_spec(spec) {
    const QFont plain = panel::boxFont();
    const QFont note = makeFont(QStringLiteral("Small Fonts"), 6);
    QWidget* props = spec.panel;

    panel::label(props, QStringLiteral("[CARD BACK]"), spec.backLabelAt);
    panel::label(props, spec.sizeNote, spec.backLabelAt + NoteBelowLabel, note);
    ArtListChooser::Spec back;
    back.editor = spec.editor;
    back.parent = props;
    back.name = QStringLiteral("cboBack");
    back.geometry = spec.backGeometry;
    back.entries = spec.backs;
    back.face = spec.preview->back();
    back.dialogTitle = texts::OpenPictureTitle;
    back.notFound = spec.backNotFound;
    m_back = new ArtListChooser(back, plain, this);

    panel::label(props, QStringLiteral("[CARD FRONT]"), spec.frontLabelAt);
    panel::label(props, spec.sizeNote, spec.frontLabelAt + NoteBelowLabel, note);
    if (!spec.fronts.isEmpty()) {
        // Starts as a copy of the back's spec, so editor and parent are shared; every field that
        // differs for the front has to be replaced below.
        ArtListChooser::Spec front = back;
        front.name = QStringLiteral("cboFront");
        front.geometry = spec.frontListGeometry;
        front.entries = spec.fronts;
        front.face = spec.preview->front();
        front.dialogTitle = texts::OpenCardPictureTitle;
        front.notFound = texts::FrontNotFound;
        m_frontList = new ArtListChooser(front, plain, this);
    } else {
        m_frontPath = panel::textBox(props, QStringLiteral("txtFront"), spec.frontPathGeometry, true);
        m_frontButton = panel::button(props, QStringLiteral("cmdFront"), QStringLiteral(".."),
                                      spec.frontButtonGeometry, plain);
    }

    // A picture dropped on a face is chosen as if picked in its dialog: the front's "..", or the
    // "USER-DEFINED" entry of the face's list.
    auto userDefined = [](ArtListChooser* list) {
        return [list] { list->choose(list->userDefinedPosition()); };
    };
    drops::acceptDrops(spec.preview->back(), userDefined(m_back));
    if (m_frontList)
        drops::acceptDrops(spec.preview->front(), userDefined(m_frontList));
    else
        drops::acceptDrops(spec.preview->front(), [button = m_frontButton] { button->click(); });

    m_cut = panel::checkBox(props, QStringLiteral("chkCut"), QStringLiteral("[ADD CUT-OUT LINES]"),
                            spec.cutGeometry);

    // Connected last, because exportSizeRule reads both the back list and the check box, and both
    // must exist by then.
    connect(m_back, &ArtListChooser::chosen, this, &FaceSides::exportSizeRule);
    connect(m_cut, &QCheckBox::stateChanged, this, &FaceSides::exportSizeRule);
}

void FaceSides::exportSizeRule() {
    m_spec.preview->sizeExportBox(m_back->hasArt(), m_cut->isChecked());
}

// Returns an empty result when the front is a list. If no picture was loaded, the path and the
// face stay as they were.
ChosenPicture FaceSides::chooseFront() {
    if (!m_frontPath)
        return {};
    ChosenPicture chosen = choosePictureFile(m_spec.editor, texts::OpenCardPictureTitle, PathBlanks::Trimmed,
                                             partShownIn(m_spec.preview->front()));
    if (chosen.loaded()) {
        m_frontPath->setText(chosen.path);
        m_spec.preview->front()->setPicture(chosen.image);
    }
    return chosen;
}

// Serves both forms of the front: the picture is replaced in either, but only the path form has a
// text to clear.
void FaceSides::clearFront(const QImage& plain) {
    if (m_frontPath)
        m_frontPath->clear();
    m_spec.preview->front()->setPicture(plain);
}

// With a front list, the front's entry and picture are left alone here.
void FaceSides::resetDesign(const QImage& plainFront) {
    m_cut->setChecked(false);
    m_back->reset(0);
    if (!m_frontList)
        clearFront(plainFront);
    // Called directly because a check box that was already clear sends no signal when it is
    // cleared again.
    exportSizeRule();
}

void FaceSides::storeInto(CardValues& values) const {
    values.set(keys::Back, m_back->cardFileValue());
    values.set(keys::Front, m_frontList ? m_frontList->cardFileValue() : m_frontPath->text());
    values.set(keys::Lines, m_cut->isChecked());
}

FaceResources FaceSides::faceResources(const CardPictureFrame& frame) const {
    FaceResources shown;
    const QImage framePicture = frame.hasPicture() ? frame.picture()->picture() : QImage();
    const QString framePath = frame.path();
    // The path form is tested first, since m_frontList is then not there to ask. A front or back
    // taken from a built-in entry yields a null image below.
    const bool userFront = m_frontPath || m_frontList->isUserDefined();
    const QImage front = userFront ? m_spec.preview->front()->picture() : QImage();
    const QString frontPath = m_frontPath ? m_frontPath->text() : m_frontList->userPath();
    const QImage back = m_back->isUserDefined() ? m_spec.preview->back()->picture() : QImage();
    const QString backPath = m_back->userPath();
    // Captures copies of the paths and images above and not `this`, so it shows the state at the
    // time of the call and later changes to the controls do not reach it. An empty part size asks
    // for the frame's picture; any other size is matched against the front's path, then the
    // back's. An unknown path gives a null image.
    shown.picture = [=](const QString& stored, QSize part) {
        if (part.isEmpty())
            return stored == framePath ? framePicture : QImage();
        if (stored == frontPath)
            return front;
        return stored == backPath ? back : QImage();
    };
    shown.builtInPicture = frame.builtInPicture();
    return shown;
}

// `changed` gets no hint of what changed, and one action may call it more than once, so it should
// read the state afresh each time. Deleting `context` ends the connections.
void FaceSides::whenFaceChanges(CardPictureFrame* frame, QObject* context,
                                const std::function<void()>& changed) {
    connect(frame, &CardPictureFrame::changed, context, changed);
    connect(frame->pathBox(), &QLineEdit::textChanged, context, changed);
    if (m_frontPath)
        connect(m_frontPath, &QLineEdit::textChanged, context, changed);
    else
        connect(m_frontList, &ArtListChooser::chosen, context, changed);
    connect(m_back, &ArtListChooser::chosen, context, changed);
    connect(m_cut, &QCheckBox::stateChanged, context, changed);
}

void FaceSides::applyStoredLines(const CardValues& values) {
    // A value that is not a check box state leaves the box as it is.
    if (const auto on = values.checkBox(keys::Lines))
        m_cut->setChecked(*on);
}

void FaceSides::applyStoredBack(const CardValues& values) {
    m_back->applyStored(values.text(keys::Back));
}

void FaceSides::applyStoredFront(const CardValues& values) {
    const QString path = values.text(keys::Front);
    if (m_frontList) {
        m_frontList->applyStored(path);
        return;
    }
    // Decides what a failed load leaves behind: with the flag, the new path over the old picture;
    // without it, the old path and the old picture.
    if (m_spec.frontPathShownWhenLoadFails)
        m_frontPath->setText(path);
    const QImage image =
        loadStoredPicture(m_spec.editor, path, texts::FrontNotFound, partShownIn(m_spec.preview->front()));
    if (image.isNull())
        return;
    // The picture goes in before the path, so that without the flag, whoever listens to the path's
    // textChanged already finds the new picture on the face. With the flag the text is the same by
    // now, and setting it again sends no signal.
    m_spec.preview->front()->setPicture(image);
    m_frontPath->setText(path);
}

} // namespace kvr
