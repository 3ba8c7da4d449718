#include "editors/common/artlistchooser.h"

#include "controls/controls.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/openedcard.h"
#include "core/platform/ini/numberform.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/picturefilesteps.h"
#include "shell/editorwindow.h"

#include <QComboBox>

namespace kvr {

ArtListChooser::ArtListChooser(const Spec& spec, const QFont& font, QObject* parent)
    : QObject(parent), m_spec(spec) {
    m_list = new QComboBox(spec.parent);
    m_list->setObjectName(spec.name);
    m_list->setEditable(false);
    m_list->setFont(font);
    m_list->setGeometry(spec.geometry);
    for (const Entry& e : spec.entries)
        m_list->addItem(e.text);
    m_list->addItem(UserDefined);
    m_list->setMaxVisibleItems(int(spec.entries.size()) + 1);
    connect(m_list, &QComboBox::activated, this, &ArtListChooser::list_Click);
}

ArtListChooser* ArtListChooser::of(const QComboBox* list) {
    if (!list)
        return nullptr;
    const QList<ArtListChooser*> choosers = list->window()->findChildren<ArtListChooser*>();
    for (ArtListChooser* c : choosers)
        if (c->list() == list)
            return c;
    return nullptr;
}

int ArtListChooser::position() const {
    return m_list->currentIndex();
}

void ArtListChooser::choose(int position) {
    m_list->setCurrentIndex(position);
    list_Click();
}

void ArtListChooser::list_Click() {
    const int n = position();
    if (n >= 0 && n < userDefinedPosition()) {
        const int bitmap = m_spec.entries.at(n).bitmap;
        m_spec.face->setPicture(bitmap ? resources::bitmap(bitmap) : QImage());
        m_shown = n;
    } else if (n == userDefinedPosition() && !m_spec.editor->loading()) {
        const ChosenPicture picture = choosePictureFile(m_spec.editor, m_spec.dialogTitle,
                                                        PathBlanks::AsGiven, partShownIn(m_spec.face));
        if (picture.cancelled()) {
            choose(0);
            return;
        }
        if (picture.loaded()) {
            m_spec.face->setPicture(picture.image);
            m_userPath = picture.path;
            m_shown = n;
        } else {
            // The file was named; the art shown before, its entry and the remembered path stay, and so does
            // everything the entry shown before had set: nothing was chosen.
            m_list->setCurrentIndex(m_shown);
            return;
        }
    }
    emit chosen(position());
}

void ArtListChooser::reset(int position) {
    m_userPath.clear();
    m_shown = 0;
    choose(position);
}

QString ArtListChooser::cardFileValue() const {
    return isUserDefined() ? m_userPath : number::format(position());
}

void ArtListChooser::applyStored(const QString& value) {
    // A short value is a list position, a longer one the path of the user's picture. The user's position
    // without a picture of its own is "NONE" (position 0): there is nothing to show or export. Blanks round
    // the value do not count, so that the position as written (" 13") is taken as the file gives it back.
    if (const ArtListValue stored = artListValue(value, userDefinedPosition()); !stored.path) {
        if (stored.position)
            choose(*stored.position);
        return;
    }
    const QImage image = loadStoredPicture(m_spec.editor, value, m_spec.notFound, partShownIn(m_spec.face));
    if (image.isNull())
        return;
    m_spec.face->setPicture(image);
    m_userPath = value;
    m_shown = userDefinedPosition();
    choose(userDefinedPosition());
}

} // namespace kvr
