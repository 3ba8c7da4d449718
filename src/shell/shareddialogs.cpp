/*
 * Forwards questions and messages to the object that dialogs() returns, filling in titles, buttons
 * and icons so that callers pass little more than an owner and a text. The message helpers build
 * on ShowInfoMessage() and ShowErrorMessage(), and the two colour pickers on ChooseColorDialog().
 */
#include "shell/shareddialogs.h"

#include "controls/controls.h"
#include "controls/dialogs.h"

#include <QDir>

namespace kvr {

QString OpenFileDialog(const QString& filterDescription, const QString& filterPattern, const QString& title,
                       QWidget* owner) {
    return dialogs().openFile(owner, filterDescription, filterPattern, title);
}

QString SaveFileDialog(const QString& filterDescription, const QString& filterPattern, const QString& title,
                       const QString& defaultExtension, QWidget* owner) {
    return dialogs().saveFile(owner, filterDescription, filterPattern, title, defaultExtension);
}

Colour ChooseColorDialog(QWidget* owner) {
    return dialogs().chooseColour(owner);
}

void PickBackColor(PictureBox& box, QWidget* owner) {
    const Colour c = ChooseColorDialog(owner);
    // -1 means the dialog was cancelled, so the box keeps the colour it has.
    if (c != -1)
        box.setBackColor(c);
}

void PickLabelColor(Label& label, QWidget* owner) {
    const Colour c = ChooseColorDialog(owner);
    if (c != -1)
        label.setForeColor(c);
}

QString ChooseFontDialog(QWidget* owner) {
    // Cuts the face name to at most 31 characters; a shorter or empty name comes through
    // unchanged.
    return dialogs().chooseFontFace(owner).left(31);
}

void ShowInfoMessage(QWidget* owner, const QString& text) {
    dialogs().message(owner, text, texts::ProgramTitle, MsgButtons::Ok, MsgIcon::Information);
}

void ShowSavedMessage(QWidget* owner) {
    ShowInfoMessage(owner, texts::Saved);
}

void ShowCreatedMessage(QWidget* owner) {
    ShowInfoMessage(owner, texts::Created);
}

bool AskClear(QWidget* owner, const QString& question) {
    // Only Yes allows the clearing; a result of another kind counts as a refusal.
    return dialogs().message(owner, question, texts::ProgramTitle, MsgButtons::YesNo, MsgIcon::Question) ==
           MsgResult::Yes;
}

void ShowErrorMessage(QWidget* owner, const QString& text) {
    dialogs().message(owner, text, texts::ErrorTitle, MsgButtons::Ok, MsgIcon::None);
}

void ShowPictureNotFound(QWidget* owner, const QString& text, const QString& path) {
    dialogs().fileMessage(owner, text, texts::ErrorTitle, path);
}

void ShowUnusablePictureMessage(QWidget* owner, const QString& path) {
    ShowErrorMessage(owner, QStringLiteral("This file is not a picture that can be opened:\n%1")
                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace kvr
