#pragma once
// What an editor's "[CREATE]" composes, described once so that every output draws the same: the export box
// (its size and background colour) and each side of the card copied into it - which face widget, which part
// of it, where it goes and whether it is turned a quarter turn. The bitmap, the print-resolution PNG and the
// PDF, from the window and from the command line, are all drawn from this description.
#include "core/platform/colour.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

class QWidget;

namespace kvr {

struct ExportSide {
    QWidget* face = nullptr;  // drawn with its children, as displayed
    QRect source;             // the part of the face copied, in the face's pixels
    QPoint at;                // where its top-left goes in the export box
    bool quarterTurn = false; // turned a quarter turn clockwise (the card backs are designed lying)
    // Before the side is copied: brings its face to the top and lets pending window events run.
    std::function<void()> beforeCopy;

    // The side's size in the export box.
    QSize size() const { return quarterTurn ? source.size().transposed() : source.size(); }
};

struct ExportLayout {
    QSize size; // the export box, pixels
    Colour background = colours::Grey;
    QList<ExportSide> sides; // the front first, then the back where there is one
    // Before the sides are copied (the preview outlines hidden) and after the last (the front on top again).
    std::function<void()> before;
    std::function<void()> after;
    // Called while a side is turned pixel by pixel for the bitmap, after each column (done of total).
    std::function<void(int done, int total)> turnProgress;

    bool isEmpty() const { return sides.isEmpty(); }
};

} // namespace kvr
