#pragma once
// What the tests of the face editors' two-faced previews share: the two faces grabbed side by side, the
// changes a card picture frame offers made as the user makes them, and the faces compared with the bitmap
// "[CREATE]" writes.
#include "common/editorharness.h"

#include <QImage>
#include <QString>

#include <functional>

class QWidget;

namespace kvr {
class CardPictureFrame;
class EditorWindow;
} // namespace kvr

namespace testsupport {

// The front and the back as shown, side by side.
QImage grabFaces(QWidget* front, QWidget* back);
// A picture of `size` in `colour` with one yellow pixel, written to `file`; returns `file`.
QString writeMarkedPicture(const QString& file, QSize size, QRgb colour);
// The picture frame's change `change` made as the user makes it: "picture" (the picture dialog answered with
// `picture`), "drag picture", "size to fit", "no border", "centre" or "back colour". False for any other
// change.
bool changeFrame(EditorDriver& h, kvr::CardPictureFrame* frame, const QString& change,
                 const QString& picture);
// `editor` filled with the first bonus card of its kind, as its hidden trigger fills it.
void fillFirstBonusCard(kvr::EditorWindow* editor);
// The faces of `editor` ("picCardBack" and "picCardShadow") as shown.
QImage grabFaces(QWidget* editor);
// After a change, the faces of `editor` show something else than `before`, within their outlines the faces
// the core draws from the card file the change saves; opened again, the card shows the same; its "[CREATE]"
// writes a bitmap of `bitmapSize` in which, within their outlines of 1 pixel, the front and (where the bitmap
// holds it, one pixel right of the front) the back are as shown. A failure fails the running test.
void verifyChangeShownSavedAndExported(EditorDriver& h, QWidget* editor, const QImage& before,
                                       QSize bitmapSize);
// A click at `clearOfFront` on the back face brings it to the top; after `change` it still lies there, shown
// whole on the window. A failure fails the running test.
void verifyBackStaysOnTop(QWidget* editor, QPoint clearOfFront, const std::function<void()>& change);

} // namespace testsupport
