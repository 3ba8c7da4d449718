#pragma once
// The numbered bitmaps and cursors built into the program (embedded with the Qt resource system).
#include <QCursor>
#include <QImage>

namespace kvr::resources {

// The bitmap with that number as an RGB32 image; a null image for an unknown number. bitmap(),
// printBitmapOf() and art() may be called on any thread.
QImage bitmap(int id);
// The built-in bitmap `picture` drawn again at 300 dots to the inch by the art generator (each edge at pixel
// x at dot round(x * 300 / 96)), when `picture` is a bitmap as bitmap() gave it and not painted on since and
// the generator drew it for print (every bitmap a card shows; the card back editors' frame pictures, which
// they recolour, are printed through printframe.h); otherwise a null image.
QImage printBitmapOf(const QImage& picture);
// The bitmap with that number, or (`forPrint`) its drawing at 300 dots to the inch, decoded afresh and not
// kept: the pixels bitmap() and printBitmapOf() give, on any thread.
QImage decodeBitmap(int id, bool forPrint);
// Cursors 201 (open hand) and 202 (closed hand), hot spot (15,15); 0 gives the resize bar's up-down cursor,
// hot spot (14,12); 203 the menu pictures' pointing hand, hot spot (10,1). Unknown numbers give the arrow.
QCursor cursor(int id);
// Named art that has no number: "splash", "progress", "icon", "menu/adventure", ... (see resources/README).
QImage art(const QString& name);

} // namespace kvr::resources
