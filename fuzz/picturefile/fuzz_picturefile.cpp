// Picture loading on any bytes, in every format the program opens: the file is either refused or gives an
// RGB32 picture of at most the program's limit on each side. The fuzzer runs it under a bound on memory
// (flags beside this file): an input that makes the loading take more is a finding. A picture that can be
// read by parts is read so too: a part, some rows, scaled down, no larger than a small box.
#include "fuzzsupport.h"

#include "core/platform/imagereading.h"
#include "core/platform/metafile.h"
#include "core/platform/picturefile.h"

using namespace kvr;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = kvrfuzz::scratchFile(kvrfuzz::bytesOf(data, size), "pic");
    const QImage image = loadPictureFile(path);
    if (!image.isNull()) {
        kvrfuzz::require(image.format() == QImage::Format_RGB32, "a picture is loaded as RGB32");
        kvrfuzz::require(image.width() <= 8192 && image.height() <= 8192,
                         "a picture is at most 8192 on a side");
    }
    // The check the print commands make before they draw a card.
    const bool fault = !pictureFileFault(path).isEmpty();
    // The readings of a picture drawn without a window: a part, some rows, the picture scaled down. A
    // metafile's size is known once it is drawn: only a part of it is read.
    const QSize whole = pictureFileSize(path);
    if (!whole.isValid()) {
        if (image.isNull() || !metafile::looksLikeMetafile(kvrfuzz::bytesOf(data, size).left(6)))
            return 0;
        kvrfuzz::require(!fault, "a metafile that is drawn has no fault");
        const QRect part(image.width() / 3, image.height() / 4, image.width() / 2 + 1, image.height() / 2 + 1);
        kvrfuzz::require(loadPictureFile(path, part) == image.copy(part & image.rect()),
                         "a part of a metafile is that part of the whole picture");
        return 0;
    }
    const QRect part(whole.width() / 3, whole.height() / 4, whole.width() / 2 + 1, whole.height() / 2 + 1);
    const QImage piece = loadPictureFile(path, part);
    kvrfuzz::require(piece.isNull() || piece.size() == (part & QRect(QPoint(0, 0), whole)).size(),
                     "a part is as large as asked for");
    QList<bool> rows(whole.height(), false);
    for (int y = 0; y < whole.height(); y += 3)
        rows[y] = true;
    const QImage sampled = loadPictureRows(path, rows);
    kvrfuzz::require(sampled.isNull() || sampled.size() == whole, "some rows of the whole picture");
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
