#pragma once
// The dialog and message-box provider. Windows never open a common dialog or a message box themselves: they
// ask the provider, so that tests can answer from a script and see every message shown.
#include "core/platform/colour.h"

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace kvr {

enum class MsgButtons { Ok, YesNo };
enum class MsgIcon { None, Information, Question };
enum class MsgResult { Ok, Yes, No };

struct MessageRecord {
    QString text;
    QString title;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QWidget* owner = nullptr;
};

struct FileDialogRecord {
    bool save = false;
    QString filterDescription;
    QString filterPattern;
    QString title;
    QString defaultExtension;  // save dialogs: "*.kvr" or "*.bmp"
    QWidget* owner = nullptr;
};

class DialogProvider {
public:
    virtual ~DialogProvider() = default;
    // The chosen full path, or empty when cancelled. The open dialog accepts only an existing file.
    virtual QString openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                             const QString& title) = 0;
    // The save dialog completes a name typed without extension from defaultExtension ("*.kvr" -> ".kvr")
    // and asks before an existing file is replaced.
    virtual QString saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                             const QString& title, const QString& defaultExtension) = 0;
    // 0x00BBGGRR, or -1 when cancelled.
    virtual Colour chooseColour(QWidget* owner) = 0;
    // The chosen face name (at most 31 characters), or empty when cancelled.
    virtual QString chooseFontFace(QWidget* owner) = 0;
    virtual MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                              MsgIcon icon) = 0;
};

// The provider in use; the Qt implementation unless a test installed another one.
DialogProvider& dialogs();
// Installs a provider (not owned); nullptr returns to the Qt implementation.
void setDialogs(DialogProvider* provider);

// QFileDialog, QColorDialog, QFontDialog and QMessageBox, each owned by and modal to the given window.
class QtDialogs : public DialogProvider {
public:
    QString openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title) override;
    QString saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title, const QString& defaultExtension) override;
    Colour chooseColour(QWidget* owner) override;
    QString chooseFontFace(QWidget* owner) override;
    MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;
};

// Test double: answers from queues and records every request. With an empty queue a file dialog is
// cancelled (empty), the colour dialog is cancelled (-1), the font dialog is cancelled (empty) and a message
// box answers Ok (or No for Yes/No). An OK-only box always answers Ok and takes nothing from the answer queue,
// so that confirmations shown in between do not use up the answers meant for the Yes/No questions.
class ScriptedDialogs : public DialogProvider {
public:
    ScriptedDialogs();   // installs itself
    ~ScriptedDialogs() override;  // uninstalls itself

    void queueFile(const QString& path) { m_files.append(path); }
    void queueColour(Colour c) { m_colours.append(c); }
    void queueFont(const QString& face) { m_fonts.append(face); }
    void queueAnswer(MsgResult r) { m_answers.append(r); }

    QList<MessageRecord> messages;
    QList<FileDialogRecord> fileDialogs;
    int colourDialogs = 0;
    int fontDialogs = 0;
    void clear();

    QString openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title) override;
    QString saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title, const QString& defaultExtension) override;
    Colour chooseColour(QWidget* owner) override;
    QString chooseFontFace(QWidget* owner) override;
    MsgResult message(QWidget* owner, const QString& text, const QString& title, MsgButtons buttons,
                      MsgIcon icon) override;

private:
    QStringList m_files;
    QList<Colour> m_colours;
    QStringList m_fonts;
    QList<MsgResult> m_answers;
};

}  // namespace kvr
