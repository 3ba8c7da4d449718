#pragma once
// Helpers shared by every test program, the core tests included: files and pixels, no windows.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace testsupport {

// Writes bytes to a file, creating its folder; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);
// The same for a file named by its own bytes, which need not be valid text (no folder is created).
void writeFileNamed(const QByteArray& name, const QByteArray& bytes);
QByteArray readFileNamed(const QByteArray& name);
// The lines, each ended by CR LF, as the lines of the files the program reads and writes.
QByteArray crlfLines(const QList<QByteArray>& lines);
// A file of `size` zero bytes (sparse where the file system allows), its folder created; returns the path.
QString writeZeroFile(const QString& path, qint64 size);
// A picture file of `size` in one colour, written in `format` ("bmp", "png", "jpg", ...).
QString writePicture(const QString& path, QSize size, QColor colour, const char* format = "bmp");
// A bitmap whose left half is one colour and right half another (to see mirroring and turning).
QString writeTwoColourPicture(const QString& path, QSize size, QColor left, QColor right);
// A bitmap file header that claims a picture of w x h pixels and holds no pixels.
QString writeHugeBmpHeader(const QString& path, int w, int h);
// The folders of the golden cases of every kind (tests/data/<kind>), by name.
extern const QStringList GoldenKinds;
// The golden cases' folders (tests/data/<kind>/<case>, each with its card.kvr) under `root`, of the kinds
// named by their folders, in the order of the kinds given and then by name.
QStringList goldenCases(const QString& root, const QStringList& kinds);
// Copies the golden case folder `source` into `folder`, "@DIR@" in its card files becoming that folder.
void copyGoldenCase(const QString& source, const QString& folder);
// The number of pixels of `image` inside `rect` that have exactly the colour `rgb`.
int countColour(const QImage& image, QRgb rgb, QRect rect = QRect());
// Whether every pixel of the outermost rows and columns is the export grey &H00808080 (the cut-out lines).
bool greyAllRound(const QImage& image);
// Whether every pixel of column x is the export grey (the gap between two sides).
bool greyColumn(const QImage& image, int x);
// The most memory this process has held so far (its peak resident size), in kB.
qint64 peakMemoryKb();

// Runs `work` as a user other than the owner of the test's files: when the test runs as root (who may write
// to any file), as the unprivileged user 65534, real and effective, and root again afterwards; else as the
// test's own user, whom a file without write permission refuses just the same. The files `work` uses must
// lie in a folder that user may enter (shareFolder). Returns false, and runs nothing, when root has not the
// right to change the user here.
bool asAnotherUser(const std::function<void()>& work);
// Why a test that needs another user is skipped when asAnotherUser returns false.
constexpr char NoOtherUser[] = "running as root without the right to change the user (setresuid)";
// Lets every user enter `folder` and write to it, as a folder its owner shares.
void shareFolder(const QString& folder);

} // namespace testsupport
