/*
 * Draws an export layout in two ways. composeBitmap copies pixels grabbed from the faces, while
 * the print-resolution and PDF functions have the faces paint again through paintExport and
 * paintSide. Both ways fill the background, run the layout's hooks around the sides and draw the
 * sides in list order, so a later side covers an earlier one where they overlap.
 */
#include "shell/layoutrender.h"

#include "controls/controls.h"
#include "core/faces/facepainter.h"
#include "core/platform/pixelops.h"
#include "core/print/printlayout.h"
#include "print/cardrender.h"

#include <QPainter>
#include <QWidget>

namespace kvr::cardrender {

namespace {

// The hooks are optional, and calling an empty std::function throws.
void runHook(const std::function<void()>& hook) {
    if (hook)
        hook();
}

} // namespace

QImage composeBitmap(const ExportLayout& layout) {
    QImage box(layout.size, QImage::Format_RGB32);
    box.fill(toQColor(layout.background));
    runHook(layout.before);
    for (const ExportSide& side : layout.sides) {
        runHook(side.beforeCopy);
        const QImage grabbed = grabWidget(side.face);
        // A failed grab gives a null image, whose empty rectangle contains nothing, so it is
        // caught here too. The closing hook still runs, to undo what the opening one did.
        if (!grabbed.rect().contains(side.source)) {
            // A face that cannot be captured whole is no card to write.
            runHook(layout.after);
            return QImage();
        }
        const QImage copied = grabbed.copy(side.source);
        QPainter p(&box);
        if (side.quarterTurn) {
            // The turned image has the sides swapped: a 300 by 200 source needs 200 by 300.
            // Progress is counted in columns of the source, here 300.
            QImage turned(side.size(), QImage::Format_RGB32);
            turned.fill(toQColor(layout.background));
            const int total = copied.width();
            pixelops::rotateClockwise(copied, turned, 0, [&](int done) {
                if (layout.turnProgress)
                    layout.turnProgress(done, total);
            });
            p.drawImage(side.at, turned);
        } else {
            p.drawImage(side.at, copied);
        }
    }
    runHook(layout.after);
    return box;
}

void paintSide(QPainter& painter, const ExportSide& side, const drawing::PrintTarget& into) {
    // A named local, so that it lives until the render below is done.
    const PrintDrawing forPrint(side.face, into);
    painter.save();
    if (side.quarterTurn) {
        // Turned clockwise: the face's left edge becomes the top, its bottom edge the left.
        painter.translate(side.source.height(), 0);
        // A face point (x, y) lands at (height - y, x). With a source 200 high, the top-left
        // corner goes to (200, 0) and the bottom-left to (0, 0), so the turned side starts at the
        // origin.
        painter.rotate(90);
    }
    const QRect area(QPoint(0, 0), side.source.size());
    painter.fillRect(area, side.face->palette().color(side.face->backgroundRole()));
    // render() puts the region's top-left at the given offset, so the source part lands at (0, 0)
    // wherever it lies in the face.
    side.face->render(&painter, QPoint(0, 0), QRegion(side.source),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter.restore();
}

void paintExport(QPainter& painter, const ExportLayout& layout, const drawing::PrintTarget& into) {
    painter.fillRect(QRect(QPoint(0, 0), layout.size), toQColor(layout.background));
    runHook(layout.before);
    for (const ExportSide& side : layout.sides) {
        runHook(side.beforeCopy);
        painter.save();
        painter.translate(side.at);
        paintSide(painter, side, into);
        painter.restore();
    }
    runHook(layout.after);
}

// Runs none of the hooks, neither the layout's nor the side's own.
QImage composeSide(const ExportSide& side, int dpi) {
    return facepainter::drawnAtDpi(side.size(), Qt::white, dpi, [&](QPainter& p) { paintSide(p, side); });
}

QImage composeAtDpi(const ExportLayout& layout, int dpi) {
    return facepainter::drawnAtDpi(layout.size, toQColor(layout.background), dpi,
                                   [&](QPainter& p) { paintExport(p, layout); });
}

bool writePdf(const ExportLayout& layout, const QString& path, int dpi, QString* error,
              double bleedMillimetres) {
    // The second callback draws at PrintDpi whatever `dpi` is. Each callback runs the layout's
    // hooks again when called.
    return writePdfOf(
        layout.size, [&](QPainter& p, const drawing::PrintTarget& into) { paintExport(p, layout, into); },
        [&] { return composeAtDpi(layout, printlayout::PrintDpi); }, path, dpi, error, bleedMillimetres);
}

} // namespace kvr::cardrender
