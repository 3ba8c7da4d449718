#include "controls/dialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>

namespace kvr {

namespace {

DialogProvider* g_installed = nullptr;

QtDialogs& qtDialogs() {
    static QtDialogs instance;
    return instance;
}

// "Picture Files (*.*)" with "*.bmp;*.gif" becomes "Picture Files (*.*) (*.bmp *.gif)": Qt takes the
// patterns from the last parentheses, so the pattern list is used exactly as given (the description's own
// "(*.*)" is only text; with HideNameFilterDetails the dialog shows the description as written).
QString nameFilter(const QString& description, const QString& pattern) {
    QStringList patterns;
    for (const QString& part : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        if (!p.isEmpty())
            patterns.append(p);
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// "*.kvr" -> "kvr"; nothing usable (empty, "*", "*.*") gives no suffix.
QString suffixOf(const QString& defaultExtension) {
    QString s = defaultExtension.trimmed();
    while (s.startsWith(QLatin1Char('*')) || s.startsWith(QLatin1Char('.')))
        s.remove(0, 1);
    if (s.contains(QLatin1Char('*')) || s.contains(QLatin1Char('?')) || s.contains(QLatin1Char(';')))
        return QString();
    return s;
}

void makeModal(QDialog& dialog, QWidget* owner) {
    dialog.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
}

// Return in the file dialog's name box takes the name as the user typed it, also while the list of
// completions shows. The list's own handling of Return would take the row that is current in it: the row
// under a pointer resting where the list opened, or one a repeated Up or Down made current, so that the
// dialog opened a folder (emptying the name box) or gave another file, or Return was swallowed by the list.
// Here Return closes the list, puts back the typed name and goes on to the name box and the dialog's default
// button, as it does when no list shows.
class TypedNameOnReturn : public QObject {
public:
    TypedNameOnReturn(QLineEdit* edit, QAbstractItemView* popup)
        : QObject(edit), m_edit(edit), m_popup(popup) {
        m_typed = edit->text();
        QObject::connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) { m_typed = text; });
        // Filters run last installed first: this one comes before the completer's own.
        popup->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_popup || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        m_popup->hide();
        if (m_edit->text() != m_typed)
            m_edit->setText(m_typed);
        QKeyEvent again(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                        key->count());
        QCoreApplication::sendEvent(m_edit, &again);
        return true;
    }

private:
    QLineEdit* m_edit;
    QAbstractItemView* m_popup;
    QString m_typed;
};

void takeTypedNameOnReturn(QFileDialog& dialog) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QCompleter* completer = edit ? edit->completer() : nullptr;
    if (!completer || !completer->popup())
        return;
    new TypedNameOnReturn(edit, completer->popup());
}

enum class Chosen { File, Files, Folder };

QStringList runFileDialog(QWidget* owner, const QList<FileType>& types, const QString& title, bool save,
                          QString& lastFolder, Chosen chosen) {
    QFileDialog dialog(owner, title);
    makeModal(dialog, owner);
    if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
        dialog.setDirectory(lastFolder);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    QStringList filters;
    for (const FileType& t : types)
        filters.append(nameFilter(t.description, t.pattern));
    dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffixOf(types.value(0).defaultExtension));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
        // The chosen type completes a name typed without extension.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
            const qsizetype i = filters.indexOf(filter);
            if (i >= 0)
                dialog.setDefaultSuffix(suffixOf(types[i].defaultExtension));
        });
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(chosen == Chosen::Folder  ? QFileDialog::Directory
                           : chosen == Chosen::Files ? QFileDialog::ExistingFiles
                                                     : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::ShowDirsOnly, chosen == Chosen::Folder);
    }
    takeTypedNameOnReturn(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return {};
    lastFolder = chosen == Chosen::Folder ? files.first() : QFileInfo(files.first()).absolutePath();
    return chosen == Chosen::Files ? files : files.mid(0, 1);
}

QString runFileDialog(QWidget* owner, const QList<FileType>& types, const QString& title, bool save,
                      QString& lastFolder) {
    return runFileDialog(owner, types, title, save, lastFolder, Chosen::File).value(0);
}

// The font dialog shows no effects (its strikeout and underline are hidden), and no face, style or size is
// chosen beforehand: its three lists have nothing selected and their fields are empty. Returns the list of
// faces (the first of the three lists), or nullptr.
QListView* showNoEffectsAndNoChoice(QFontDialog& dialog) {
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        if (!group->findChildren<QCheckBox*>().isEmpty())
            group->hide();
    for (QLineEdit* field : dialog.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
        field->clear();
    const QList<QListView*> lists = dialog.findChildren<QListView*>(Qt::FindDirectChildrenOnly);
    for (QListView* list : lists)
        list->selectionModel()->clear();
    return lists.value(0);
}

} // namespace

DialogProvider& dialogs() {
    return g_installed ? *g_installed : static_cast<DialogProvider&>(qtDialogs());
}

void setDialogs(DialogProvider* provider) {
    g_installed = provider;
}

QString DialogProvider::saveFileOfTypes(QWidget* owner, const QList<FileType>& types, const QString& title) {
    if (types.isEmpty())
        return QString();
    const FileType& first = types.first();
    return saveFile(owner, first.description, first.pattern, title, first.defaultExtension);
}

QStringList DialogProvider::openFiles(QWidget* owner, const QString& filterDescription,
                                      const QString& filterPattern, const QString& title) {
    const QString file = openFile(owner, filterDescription, filterPattern, title);
    return file.isEmpty() ? QStringList() : QStringList{file};
}

QString DialogProvider::chooseFolder(QWidget*, const QString&) {
    return QString();
}

bool DialogProvider::choosePrinter(QWidget*, QPrinter&) {
    return false;
}

MsgResult DialogProvider::fileMessage(QWidget* owner, const QString& text, const QString& title,
                                      const QString& path) {
    Q_UNUSED(path);
    return message(owner, text, title, MsgButtons::Ok, MsgIcon::None);
}

// -------------------------------------------------------------------------------------------- QtDialogs

QString QtDialogs::openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                            const QString& title) {
    return runFileDialog(owner, {{filterDescription, filterPattern, QString()}}, title, false, m_lastFolder);
}

QStringList QtDialogs::openFiles(QWidget* owner, const QString& filterDescription,
                                 const QString& filterPattern, const QString& title) {
    return runFileDialog(owner, {{filterDescription, filterPattern, QString()}}, title, false, m_lastFolder,
                         Chosen::Files);
}

QString QtDialogs::chooseFolder(QWidget* owner, const QString& title) {
    return runFileDialog(owner, {}, title, false, m_lastFolder, Chosen::Folder).value(0);
}

bool QtDialogs::choosePrinter(QWidget* owner, QPrinter& printer) {
    QPrintDialog dialog(&printer, owner);
    makeModal(dialog, owner);
    return dialog.exec() == QDialog::Accepted;
}

QString QtDialogs::saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                            const QString& title, const QString& defaultExtension) {
    return runFileDialog(owner, {{filterDescription, filterPattern, defaultExtension}}, title, true,
                         m_lastFolder);
}

QString QtDialogs::saveFileOfTypes(QWidget* owner, const QList<FileType>& types, const QString& title) {
    if (types.isEmpty())
        return QString();
    return runFileDialog(owner, types, title, true, m_lastFolder);
}

Colour QtDialogs::chooseColour(QWidget* owner) {
    // Custom colours are not remembered from one call to the next: all start white.
    for (int i = 0; i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(255, 255, 255));
    // No colour is chosen beforehand: the dialog starts from the colour value zero, black, as from a colour
    // record with nothing set, not from a colour of its own choosing.
    QColorDialog dialog(QColor(0, 0, 0), owner);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    makeModal(dialog, owner);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return fromQColor(dialog.selectedColor());
}

QString QtDialogs::chooseFontFace(QWidget* owner) {
    QFontDialog dialog(owner);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    makeModal(dialog, owner);
    QListView* faces = showNoEffectsAndNoChoice(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    // Only the face name is used; confirmed with no face chosen, the dialog gives none.
    if (!faces || !faces->selectionModel()->hasSelection())
        return QString();
    return dialog.selectedFont().family().left(MaxFaceName);
}

MsgResult QtDialogs::message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                             MsgIcon icon) {
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    if (icon == MsgIcon::Information)
        boxIcon = QMessageBox::Information;
    else if (icon == MsgIcon::Question)
        boxIcon = QMessageBox::Question;
    else if (icon == MsgIcon::Exclamation)
        boxIcon = QMessageBox::Warning;
    const QMessageBox::StandardButtons set = buttons == MsgButtons::YesNo
                                                 ? (QMessageBox::Yes | QMessageBox::No)
                                                 : QMessageBox::StandardButtons(QMessageBox::Ok);
    QMessageBox box(boxIcon, title, text, buttons == MsgButtons::RestoreDiscard ? QMessageBox::NoButton : set,
                    owner);
    if (buttons == MsgButtons::RestoreDiscard) {
        // Neither button is an escape button, so that only a choice closes the box.
        QPushButton* restore = box.addButton(QStringLiteral("Restore"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
        box.setDefaultButton(restore);
        makeModal(box, owner);
        box.exec();
        return box.clickedButton() == restore ? MsgResult::Restore : MsgResult::Discard;
    }
    makeModal(box, owner);
    const int answer = box.exec();
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    return answer == QMessageBox::Yes ? MsgResult::Yes : MsgResult::No;
}

void keepNoToolkitSettings() {
    // Settings files go into a folder below a file, which can never be made: reading finds nothing and
    // writing fails without a word, leaving no trace anywhere.
    const QString nowhere = QStringLiteral("/dev/null/kestovar-card-creator");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, nowhere);
}

} // namespace kvr
