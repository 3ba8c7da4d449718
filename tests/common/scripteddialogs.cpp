/*
 * Stands in for the program's dialogs during a test: each request is recorded and answered from
 * queues filled beforehand, with no window to wait for. The constructor installs the object and
 * the destructor takes it out again. Answers are used up in the order they were queued, and an
 * empty queue gives the answer of a cancelled or declined dialog.
 */
#include "common/scripteddialogs.h"

namespace testsupport {

using namespace kvr;

ScriptedDialogs::ScriptedDialogs() {
    setDialogs(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    // Another provider may have been installed since, and that one must stay.
    if (&dialogs() == this)
        setDialogs(nullptr);
}

// Drops the unused answers along with the records. `printerAnswer` is not a queue and stays set.
void ScriptedDialogs::clear() {
    messages.clear();
    fileDialogs.clear();
    colourDialogs = 0;
    fontDialogs = 0;
    m_files.clear();
    m_colours.clear();
    m_fonts.clear();
    m_answers.clear();
    m_fileLists.clear();
    printDialogs = 0;
}

QStringList ScriptedDialogs::openFiles(QWidget* owner, const QString& filterDescription,
                                       const QString& filterPattern, const QString& title) {
    // Without a queued list the base class handles the request, and nothing is recorded at this
    // point.
    if (m_fileLists.isEmpty())
        return DialogProvider::openFiles(owner, filterDescription, filterPattern, title);
    fileDialogs.append(
        FileDialogRecord{false, filterDescription, filterPattern, title, QString(), owner, {}});
    return m_fileLists.takeFirst();
}

QString ScriptedDialogs::chooseFolder(QWidget* owner, const QString& title) {
    fileDialogs.append(FileDialogRecord{false, QString(), QString(), title, QString(), owner, {}});
    // Folder, open and save dialogs draw on the same queue, so a test must queue their answers in
    // the order the dialogs will appear.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

bool ScriptedDialogs::choosePrinter(QWidget*, QPrinter& printer) {
    ++printDialogs;
    // While no `printerAnswer` is set, the dialog counts as refused and the printer is left
    // untouched.
    return printerAnswer && printerAnswer(printer);
}

QString ScriptedDialogs::openFile(QWidget* owner, const QString& filterDescription,
                                  const QString& filterPattern, const QString& title) {
    fileDialogs.append(
        FileDialogRecord{false, filterDescription, filterPattern, title, QString(), owner, {}});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedDialogs::saveFile(QWidget* owner, const QString& filterDescription,
                                  const QString& filterPattern, const QString& title,
                                  const QString& defaultExtension) {
    fileDialogs.append(
        FileDialogRecord{true, filterDescription, filterPattern, title, defaultExtension, owner, {}});
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

QString ScriptedDialogs::saveFileOfTypes(QWidget* owner, const QList<FileType>& types, const QString& title) {
    // value(0) gives a default FileType for an empty list, where first() would not be allowed.
    const FileType first = types.value(0);
    const QString answer = saveFile(owner, first.description, first.pattern, title, first.defaultExtension);
    // saveFile has just appended the record, so last() is this dialog's own.
    fileDialogs.last().types = types;
    return answer;
}

Colour ScriptedDialogs::chooseColour(QWidget*) {
    ++colourDialogs;
    return m_colours.isEmpty() ? Colour(-1) : m_colours.takeFirst();
}

QString ScriptedDialogs::chooseFontFace(QWidget*) {
    ++fontDialogs;
    // A queued name longer than MaxFaceName is cut to that length.
    return m_fonts.isEmpty() ? QString() : m_fonts.takeFirst().left(MaxFaceName);
}

MsgResult ScriptedDialogs::message(QWidget* owner, const QString& text, const QString& title,
                                   MsgButtons buttons, MsgIcon icon) {
    messages.append(MessageRecord{text, title, buttons, icon, owner});
    // An OK-only box has one answer and leaves the queued answers to the questions.
    if (buttons == MsgButtons::Ok)
        return MsgResult::Ok;
    // An unexpected question gets the declining answer, Discard or No, and still shows up in
    // `messages`.
    if (m_answers.isEmpty())
        return buttons == MsgButtons::RestoreDiscard ? MsgResult::Discard : MsgResult::No;
    return m_answers.takeFirst();
}

} // namespace testsupport
