#include "deck/deckcards.h"

#include "core/cardfile/cardkind.h"
#include "core/faces/cardface.h"
#include "core/faces/facepainter.h"
#include "core/faces/faceparts.h"
#include "print/cardrender.h"
#include "print/printrun.h"

#include <QFileInfo>
#include <QTextStream>

namespace kvr::deck {

QString Card::caption() const {
    if (!file.isEmpty())
        return QFileInfo(file).fileName();
    return design ? QStringLiteral("(%1, NOT SAVED)").arg(cardTypeName(design->kind()))
                  : QStringLiteral("(NOT SAVED)");
}

std::optional<CardValues> valuesOf(const Card& card, PrintReport& report) {
    if (card.design)
        return card.design;
    report.setCard(card.file);
    return printrun::openCard(card.file, report);
}

std::optional<Face> faceOf(const Card& card, PrintReport& report, bool namePictures) {
    const std::optional<CardValues> values = valuesOf(card, report);
    return values ? faceOf(card, *values, report, namePictures) : std::nullopt;
}

std::optional<Face> faceOf(const Card& card, const CardValues& values, PrintReport& report,
                           bool namePictures) {
    const QString folder = card.design ? card.pictureFolder : QFileInfo(card.file.trimmed()).absolutePath();
    if (!card.design && namePictures)
        return printrun::printFace(values, folder, report);
    // Read as the print commands read them, with nothing said about a picture that cannot be read (which
    // would look up the folder of the card an editor is opening); a design not saved shows its built-in
    // picture where it has one.
    FaceResources resources = picturesOfCardIn(folder, true);
    resources.builtInPicture = card.builtInPicture;
    std::optional<Face> face = cardFace(values, resources);
    if (!face)
        report.fail(printrun::NoExport);
    return face;
}

QImage thumbnailOf(const Face& face) {
    if (face.sides.isEmpty())
        return {};
    const QImage front = facepainter::faceBitmap(cardrender::sideAlone(face.sides.first()));
    return front.scaled((QSizeF(front.size()) * ThumbnailScale).toSize(), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

Drawn draw(const Card& card) {
    QString messages;
    QTextStream stream(&messages);
    PrintReport report(stream);
    Drawn drawn;
    drawn.face = faceOf(card, report, false);
    stream.flush();
    if (drawn.face)
        drawn.thumbnail = thumbnailOf(*drawn.face);
    else
        drawn.why =
            messages.trimmed().isEmpty() ? QStringLiteral("The card cannot be drawn.") : messages.trimmed();
    return drawn;
}

} // namespace kvr::deck
