#pragma once
// What the design in an editor is at one moment, as undo and redo give it back: its values, and what the
// values name but do not hold (the pictures as they were read, a bonus card's built-in picture). Pictures
// are held as the shared images the editor shows, never copied.
#include "core/cardfile/cardschema.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

namespace kvr {

// A picture as it was read from the file it names: `part` is the part that was asked for (empty: the whole
// picture).
struct HeldPicture {
    QString path;
    QSize part;
    QImage image;
    bool sameKey(const QString& p, QSize s) const { return path == p && part == s; }
    bool operator==(const HeldPicture& o) const {
        return sameKey(o.path, o.part) && image.cacheKey() == o.image.cacheKey();
    }
};

struct DesignState {
    explicit DesignState(CardKind kind) : values(kind) {}
    CardValues values;
    QList<HeldPicture> pictures; // those the values name
    QImage builtInPicture;       // a bonus card's picture, which has no file until the card is saved
    QString layout;              // what the editor's layout keeps that no value says (the editor's words)
    bool operator==(const DesignState& o) const {
        return values == o.values && pictures == o.pictures &&
               builtInPicture.cacheKey() == o.builtInPicture.cacheKey() && layout == o.layout;
    }
};

} // namespace kvr
