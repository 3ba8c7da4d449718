#pragma once
// The scripted dialog provider that tests install in place of the real dialogs.
#include "controls/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace testsupport {

struct MessageRecord {
    QString text;
    QString title;
    kvr::MsgButtons buttons = kvr::MsgButtons::Ok;
    kvr::MsgIcon icon = kvr::MsgIcon::None;
    QWidget* owner = nullptr;
};

struct FileDialogRecord {
    bool save = false;
    QString filterDescription;
    QString filterPattern;
    QString title;
    QString defaultExtension; // save dialogs: "*.kvr" or "*.bmp"
    QWidget* owner = nullptr;
    QList<kvr::FileType> types; // a save dialog offering several types: all of them (the first as above)
};

// Test double: answers from queues and records every request. With an empty queue a file dialog is
// cancelled (empty), the colour dialog is cancelled (-1), the font dialog is cancelled (empty) and a message
// box answers Ok (No for Yes/No, Discard for Restore/Discard). An OK-only box always answers Ok and takes
// nothing from the answer queue, so that confirmations shown in between do not use up the answers meant for
// the questions.
class ScriptedDialogs : public kvr::DialogProvider {
public:
    ScriptedDialogs();           // installs itself
    ~ScriptedDialogs() override; // uninstalls itself

    void queueFile(const QString& path) { m_files.append(path); }
    void queueColour(kvr::Colour c) { m_colours.append(c); }
    void queueFont(const QString& face) { m_fonts.append(face); }
    void queueAnswer(kvr::MsgResult r) { m_answers.append(r); }
    // The answer of the next dialog that chooses several files (without one: the next queued file alone).
    void queueFiles(const QStringList& files) { m_fileLists.append(files); }
    // The print dialog's answer: sets up the printer, true to print (none: cancelled).
    std::function<bool(QPrinter&)> printerAnswer;
    int printDialogs = 0;

    QList<MessageRecord> messages;
    QList<FileDialogRecord> fileDialogs;
    int colourDialogs = 0;
    int fontDialogs = 0;
    void clear();

    QString openFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title) override;
    QStringList openFiles(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                          const QString& title) override;
    // The folder is the next queued file.
    QString chooseFolder(QWidget* owner, const QString& title) override;
    bool choosePrinter(QWidget* owner, QPrinter& printer) override;
    QString saveFile(QWidget* owner, const QString& filterDescription, const QString& filterPattern,
                     const QString& title, const QString& defaultExtension) override;
    QString saveFileOfTypes(QWidget* owner, const QList<kvr::FileType>& types, const QString& title) override;
    kvr::Colour chooseColour(QWidget* owner) override;
    QString chooseFontFace(QWidget* owner) override;
    kvr::MsgResult message(QWidget* owner, const QString& text, const QString& title, kvr::MsgButtons buttons,
                           kvr::MsgIcon icon) override;

private:
    QStringList m_files;
    QList<QStringList> m_fileLists;
    QList<kvr::Colour> m_colours;
    QStringList m_fonts;
    QList<kvr::MsgResult> m_answers;
};

} // namespace testsupport
