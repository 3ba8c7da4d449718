#pragma once
// The mechanics "[CREATE]" shares in every editor: export box sizes and placement, writing the bitmap.
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace kvr::cardexport {

// Export size for sides of `side` pixels: W x H alone, (2W + 1) x H with a back; 2 more each way with
// cut-out lines.
QSize exportSize(QSize side, bool withBack, bool cutLines);
QPoint frontPosition(bool cutLines);            // (0,0) or (1,1)
QPoint backPosition(QSize side, bool cutLines); // (W + 1, 0) or (W + 2, 1)

// Writes an uncompressed 24-bit bitmap file, replacing the target atomically. False (with *error) on failure.
bool writeBmp24(const QImage& image, const QString& path, QString* error = nullptr);

} // namespace kvr::cardexport
