#pragma once
// The shared dialog wrappers and messages every window uses. Each dialog is owned by, and modal to, the
// window passed as owner.
#include "core/cardfile/cardmessages.h"
#include "core/platform/drawing/colour.h"

#include <QString>

class QWidget;

namespace kvr {

class PictureBox;
class Label;

namespace texts {
inline const QString ProgramTitle = QStringLiteral("KESTOVAR CARD CREATOR");
inline const QString CardFilter = QStringLiteral("Kestovar Card (*.kvr)");
inline const QString CardPattern = QStringLiteral("*.kvr");
inline const QString CardExtension = QStringLiteral("*.kvr");
inline const QString SaveCardTitle = QStringLiteral("KESTOVAR CARD CREATOR - SAVE CARD DATA");
inline const QString OpenCardTitle = QStringLiteral("KESTOVAR CARD CREATOR - OPEN CARD PICTURE");
inline const QString PictureFilter = QStringLiteral("Picture Files (*.*)");
inline const QString PicturePattern = QStringLiteral("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico");
inline const QString OpenCardPictureTitle = QStringLiteral("KESTOVAR CARD CREATOR - OPEN CARD PICTURE");
inline const QString OpenPictureTitle = QStringLiteral("KESTOVAR CARD CREATOR - OPEN PICTURE");
inline const QString BitmapFilter = QStringLiteral("Bitmaps (*.bmp)");
inline const QString BitmapPattern = QStringLiteral("*.bmp");
inline const QString BitmapExtension = QStringLiteral("*.bmp");
// The export's other types, offered after the bitmap.
inline const QString PngFilter = QStringLiteral("PNG at 300 dpi (*.png)");
inline const QString PngPattern = QStringLiteral("*.png");
inline const QString PngExtension = QStringLiteral("*.png");
inline const QString PdfFilter = QStringLiteral("PDF (*.pdf)");
inline const QString PdfPattern = QStringLiteral("*.pdf");
inline const QString PdfExtension = QStringLiteral("*.pdf");
inline const QString CreateCardTitle = QStringLiteral("KESTOVAR CARD CREATOR - CREATE CARD");
inline const QString Saved = QStringLiteral("Your card has been saved!");
inline const QString Created = QStringLiteral("Your card has been created!");
inline const QString ClearQuestion = QStringLiteral("Are you sure that you want to clear this card?");
// "[CREATE]" when the preview could not be captured: nothing is asked and nothing written.
inline const QString ExportNotComposed =
    QStringLiteral("The card could not be composed for export: its preview could not be captured. No bitmap "
                   "was written.");
} // namespace texts

QString OpenFileDialog(const QString& filterDescription, const QString& filterPattern, const QString& title,
                       QWidget* owner);
QString SaveFileDialog(const QString& filterDescription, const QString& filterPattern, const QString& title,
                       const QString& defaultExtension, QWidget* owner);
Colour ChooseColorDialog(QWidget* owner); // -1 when cancelled
void PickBackColor(PictureBox& box, QWidget* owner);
void PickLabelColor(Label& label, QWidget* owner);
QString ChooseFontDialog(QWidget* owner); // the face name, or empty
void ShowSavedMessage(QWidget* owner);
void ShowCreatedMessage(QWidget* owner);
// A message titled "KESTOVAR CARD CREATOR" with the information icon and an OK button.
void ShowInfoMessage(QWidget* owner, const QString& text);
// "Are you sure that you want to clear this card?" (or the given text), Yes/No, question icon; true on Yes.
bool AskClear(QWidget* owner, const QString& question = texts::ClearQuestion);
// A message titled "ERROR" with the OK button only and no icon.
void ShowErrorMessage(QWidget* owner, const QString& text);
// The "ERROR" message `text` for a picture a card file names that cannot be loaded (the box shows the text;
// without a screen the path is named beside it).
void ShowPictureNotFound(QWidget* owner, const QString& text, const QString& path);
// The "ERROR" message for a file the user chose that cannot be opened as a picture; it names the file.
void ShowUnusablePictureMessage(QWidget* owner, const QString& path);

} // namespace kvr
