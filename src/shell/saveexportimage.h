#pragma once
// The closing steps of "[CREATE]" around the bitmap: the dialog that names it and the message that reports
// it.
#include <QImage>
#include <QString>

class QWidget;

namespace kvr::cardexport {

// The closing steps of "[CREATE]": asks for the bitmap's name (owned by `owner`); when one came back writes
// `image` to it and shows "Your card has been created!" (or `createdText`), or an "ERROR" message naming the
// path when it cannot be written. Returns true when a file was written.
bool SaveExportImage(QWidget* owner, const QImage& image, const QString& createdText = QString());

} // namespace kvr::cardexport
