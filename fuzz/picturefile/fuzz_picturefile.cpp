// Picture loading on any bytes, in every format the program opens, read as a card drawn without a window
// reads its pictures: the file is either refused or gives RGB32 pictures of at most the program's limit on
// each side. The fuzzer runs it under a bound on memory (flags beside this file): an input that makes the
// reading take more is a finding. A picture is read by parts: a part (a texture, a card's front or back, a
// frame's picture at its own size), the rows a stretched drawing samples, scaled down (a PDF), no larger
// than a small box (the counter sheet); a metafile as a part, as the rows of a stretched drawing, and again
// from its records for print. The whole picture, which only an editor reads, is not read here.
#include "fuzzsupport.h"

#include "core/platform/pictures/imagereading.h"
#include "core/platform/pictures/metafile.h"
#include "core/platform/pictures/picturefile.h"

#include <QPainter>

#include <cstring>

using namespace kvr;

namespace {

void requireReadAsAPicture(const QImage& image, const char* rule) {
    kvrfuzz::require(image.format() == QImage::Format_RGB32 && image.width() <= PictureMaxSide &&
                         image.height() <= PictureMaxSide,
                     rule);
}

// The rows of a stretched drawing: every 61st and the last.
QList<bool> someRows(int height) {
    QList<bool> rows(height, false);
    for (int y = 0; y < height; y += 61)
        rows[y] = true;
    if (height > 0)
        rows.last() = true;
    return rows;
}

// A metafile, whose size is known once it has been played through.
void readMetafile(const QString& path, bool fault) {
    const QSize size = metafilePictureSize(path);
    kvrfuzz::require(size.isValid() == !fault, "a metafile has a size exactly when it can be used");
    if (!size.isValid())
        return;
    const QRect whole(QPoint(0, 0), size);
    const QList<bool> rows = someRows(size.height());
    const QImage sampled = loadPictureRows(path, rows);
    kvrfuzz::require(!sampled.isNull() && sampled.size() == size, "a metafile that can be used gives its rows");
    requireReadAsAPicture(sampled, "the rows of a metafile are an RGB32 picture within the limit");
    const QRect part(size.width() / 3, size.height() / 4, size.width() / 2 + 1, size.height() / 2 + 1);
    const QImage piece = loadPictureFile(path, part);
    kvrfuzz::require(!piece.isNull() && piece.size() == (part & whole).size(),
                     "a part of a metafile is as large as asked for");
    requireReadAsAPicture(piece, "a part of a metafile is an RGB32 picture");
    // Where the part and the rows meet, the same pixels: each as in the whole picture.
    const QRect shown = part & whole;
    bool same = true;
    for (int y = shown.top(); same && y <= shown.bottom(); ++y)
        if (rows[y])
            same = std::memcmp(piece.constScanLine(y - shown.top()),
                               sampled.constScanLine(y) + size_t(4) * shown.left(),
                               size_t(4) * shown.width()) == 0;
    kvrfuzz::require(same, "a part of a metafile and the rows of its whole picture hold the same pixels");
    // Drawn again from its records, as for print: into a small picture at twice its scale.
    QImage printed(64, 64, QImage::Format_RGB32);
    printed.fill(Qt::black);
    QPainter painter(&printed);
    painter.scale(2, 2);
    kvrfuzz::require(drawMetafileFile(painter, QRectF(3, 4, 25, 20), path),
                     "a metafile that can be used is drawn again from its records");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = kvrfuzz::bytesOf(data, size);
    const QString path = kvrfuzz::scratchFile(bytes, "pic");
    // The check the print commands make before they draw a card.
    const bool fault = !pictureFileFault(path).isEmpty();
    if (metafile::looksLikeMetafile(bytes.left(6))) {
        readMetafile(path, fault);
        return 0;
    }
    const QSize whole = pictureFileSize(path);
    if (!whole.isValid())
        return 0;
    kvrfuzz::require(whole.width() <= PictureMaxSide && whole.height() <= PictureMaxSide,
                     "a picture is at most 8192 on a side");
    const QRect part(whole.width() / 3, whole.height() / 4, whole.width() / 2 + 1, whole.height() / 2 + 1);
    const QImage piece = loadPictureFile(path, part);
    kvrfuzz::require(piece.isNull() || piece.size() == (part & QRect(QPoint(0, 0), whole)).size(),
                     "a part is as large as asked for");
    if (!piece.isNull())
        requireReadAsAPicture(piece, "a part is an RGB32 picture");
    const QImage sampled = loadPictureRows(path, someRows(whole.height()));
    kvrfuzz::require(sampled.isNull() || sampled.size() == whole, "some rows of the whole picture");
    if (!sampled.isNull())
        requireReadAsAPicture(sampled, "the rows are an RGB32 picture");
    const QSize half = (whole / 2).expandedTo(QSize(1, 1));
    const QImage scaled = loadPictureScaled(path, half);
    kvrfuzz::require(scaled.isNull() || scaled.size() == half || scaled.size() == whole,
                     "the picture scaled down, or whole");
    // Stretched over a small box: a larger picture no longer than the box on either side; a smaller one as
    // loaded whole.
    const QSize box = readingSize(whole, 64);
    const QImage drawn = loadPictureAtMost(path, 64);
    kvrfuzz::require(drawn.isNull() || box == whole || drawn.size() == box,
                     "a large picture read at most 64 a side");
    return 0;
}
