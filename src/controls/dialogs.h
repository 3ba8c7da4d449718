#pragma once
// The dialog and message-box provider. Windows never open a common dialog or a message box themselves: they
// ask the provider, so that tests can install one that answers from a script and sees every message shown.
#include "core/platform/drawing/colour.h"

#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace kvr {

// RestoreDiscard: a "Restore" and a "Discard" button; the box cannot be closed without one of them.
enum class MsgButtons { Ok, YesNo, RestoreDiscard };
enum class MsgIcon { None, Information, Question, Exclamation };
enum class MsgResult { Ok, Yes, No, Restore, Discard };

// The longest face name the font dialog gives (its field holds 32 characters with the terminating NUL).
inline constexpr int MaxFaceName = 31;

// One type a save dialog offers: its description and pattern, as a filter pair, and the default extension
// that completes a name typed without one while the type is chosen.
struct FileType {
    QString description;
    QString pattern;
    QString defaultExtension;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // The chosen full path, or empty when cancelled. The open dialog accepts only an existing file.
    virtual QString openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                             const QString& title) = 0;
    // Several existing files chosen at once, or none when cancelled. By default the open dialog's one file.
    virtual QStringList openFiles(QWidget* owner, const QString& filterDescription,
                                  const QString& filterPattern, const QString& title);
    // An existing folder, or empty when cancelled (by default: cancelled).
    virtual QString chooseFolder(QWidget* owner, const QString& title);
    // The print dialog for `printer`, which it sets up as the user chose; false when cancelled (by default:
    // cancelled).
    virtual bool choosePrinter(QWidget* owner, QPrinter& printer);
    // The save dialog completes a name typed without extension from defaultExtension ("*.kvr" -> ".kvr")
    // and asks before an existing file is replaced.
    virtual QString saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                             const QString& title, const QString& defaultExtension) = 0;
    // A save dialog offering several types, the first chosen at the start. By default it offers the first
    // type alone.
    virtual QString saveFileOfTypes(QWidget* owner, const QList<FileType>& types, const QString& title);
    // 0x00BBGGRR, or -1 when cancelled.
    virtual Colour chooseColour(QWidget* owner) = 0;
    // The chosen face name (at most 31 characters), or empty when cancelled.
    virtual QString chooseFontFace(QWidget* owner) = 0;
    virtual MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                              MsgIcon icon) = 0;
    // A message about one file (a picture a card file names that cannot be loaded): the same box as
    // message(); a provider without a screen names the file beside the text.
    virtual MsgResult fileMessage(QWidget* owner, const QString& text, const QString& title,
                                  const QString& path);
};

// The provider in use; the Qt implementation unless a test installed another one.
DialogProvider& dialogs();
// Installs a provider (not owned); nullptr returns to the Qt implementation.
void setDialogs(DialogProvider* provider);

// QFileDialog, QColorDialog, QFontDialog and QMessageBox, each owned by and modal to the given window. A
// file dialog opens in the folder the last one was confirmed in (for as long as this provider lives).
class QtDialogs : public DialogProvider {
public:
    QString openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title) override;
    QStringList openFiles(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                          const QString& title) override;
    QString chooseFolder(QWidget* owner, const QString& title) override;
    bool choosePrinter(QWidget* owner, QPrinter& printer) override;
    QString saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title, const QString& defaultExtension) override;
    QString saveFileOfTypes(QWidget* owner, const QList<FileType>& types, const QString& title) override;
    Colour chooseColour(QWidget* owner) override;
    QString chooseFontFace(QWidget* owner) override;
    MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;

private:
    QString m_lastFolder;
};

// The toolkit's dialogs would keep what they remember (the file dialog's folders and views, the colour
// dialog's custom colours) in a settings file in the user's configuration folder. The program keeps no
// settings: after this call nothing of the toolkit's is read from or written to the user's configuration.
// Called once, before the first dialog.
void keepNoToolkitSettings();

} // namespace kvr
