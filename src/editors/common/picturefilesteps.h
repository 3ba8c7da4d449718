#pragma once
// The steps every editor takes with a picture file: asking for one (the picture dialog, the path, the
// loading, the one message for a file that cannot be used), and loading one a card file names (with the
// editor's own "not found" message).
#include "controls/controls.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace kvr {

struct ChosenPicture {
    enum class Result { Cancelled, Unusable, Loaded };
    Result result = Result::Cancelled;
    QString path; // the path as taken (empty when cancelled)
    QImage image; // null unless loaded
    bool loaded() const { return result == Result::Loaded; }
    bool cancelled() const { return result == Result::Cancelled; }
};

// Whether the path the dialog returns loses the blanks at its ends before it is loaded and kept.
enum class PathBlanks { Trimmed, AsGiven };

// How much of a picture a use needs: the top-left `part` of that size (loadPictureFile), or (none) the whole
// picture, no longer than `atMost` pixels on either side when that is given (loadPictureAtMost: a picture
// stretched over a small box).
struct PictureNeed {
    constexpr PictureNeed(QSize part = QSize()) : part(part) {} // a part alone, as most uses need
    static constexpr PictureNeed wholeAtMost(int side) {
        PictureNeed need;
        need.atMost = side;
        return need;
    }
    QSize part;
    int atMost = 0;
};

// Asks for a picture file with the picture filter and `title`, owned by `owner`. Cancelled (or empty): the
// result says so and nothing is shown. A file that cannot be loaded: the "ERROR" message naming it.
// Only what `need` says is loaded of the picture.
ChosenPicture choosePictureFile(QWidget* owner, const QString& title, PathBlanks blanks = PathBlanks::Trimmed,
                                PictureNeed need = {});

// The part of a picture that `box`, showing it unscaled from its top-left corner, can ever show: the box and
// a margin of the pixels beside it, which a drawing at another scale (for print) blends into its edge.
QSize partShownIn(const QWidget* box);

// A picture a card file names, looked for where the card's folder has it (picturepaths.h): the image, or,
// when it cannot be loaded, a null image after the "ERROR" message `notFound` (OK button only). An empty path
// loads nothing and shows nothing. Only what `need` says is loaded of the picture.
QImage loadStoredPicture(QWidget* owner, const QString& path, const QString& notFound, PictureNeed need = {});

} // namespace kvr
