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
    if (!card.design)
        return printrun::printFace(values, QFileInfo(card.file.trimmed()).absolutePath(), report,
                                   namePictures);
    // A design not saved: its pictures as its editor reads them, its built-in picture where it shows one.
    FaceResources resources = picturesOfCardIn(card.pictureFolder, true);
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
