// The pictures of a PDF: a stencil (a 1-bit picture of one colour on transparency) drawn in two colours, read
// back with pdftoppm (poppler-utils).
#include "core/print/pdfpictures.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;

namespace {

// A 1-bit picture of `ink` on transparency: a ring 10 pixels wide, or a checkerboard of single pixels.
QImage stencil(bool checkerboard, QRgb ink) {
    QImage image(200, 200, QImage::Format_Mono);
    image.setColorTable({qRgba(0, 0, 0, 0), ink});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ring = x < 10 || y < 10 || x >= 190 || y >= 190;
            image.setPixel(x, y, checkerboard ? (x + y) % 2 : ring ? 1 : 0);
        }
    return image;
}

// The mean colour of the dots of `rect` of `image` that are not white.
QColor meanInk(const QImage& image, const QRect& rect) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            if ((c & 0xFFFFFFu) == 0xFFFFFFu)
                continue;
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
            ++n;
        }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor(Qt::white);
}

} // namespace

class TestPdfPictures : public QObject {
    Q_OBJECT
private slots:
    void stencilsInTwoColours_data() {
        QTest::addColumn<bool>("checkerboard");
        QTest::addColumn<bool>("pictures"); // whether the PDF holds pictures
        // A shape of few rectangles is filled with its colour; a dithered one is a picture of each colour.
        QTest::newRow("a ring") << false << false;
        QTest::newRow("a checkerboard") << true << true;
    }
    // The same shape drawn in red and in blue shows in red and in blue.
    void stencilsInTwoColours() {
        QFETCH(bool, checkerboard);
        QFETCH(bool, pictures);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("stencils.pdf");
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QSizeF(400, 200), QPageSize::Point));
            writer.setPageMargins(QMarginsF());
            writer.setResolution(72);
            QPainter painter(&writer);
            PdfPictures store(300);
            store.draw(painter, QRectF(0, 0, 200, 200), stencil(checkerboard, qRgb(255, 0, 0)), false);
            store.draw(painter, QRectF(200, 0, 200, 200), stencil(checkerboard, qRgb(0, 0, 255)), false);
        }
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().contains("/Subtype /Image"), pictures);

        const QString tool = QStandardPaths::findExecutable("pdftoppm");
        if (tool.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is needed to read the PDF back");
        QProcess p;
        p.start(tool, {"-r", "72", "-png", "-singlefile", pdf, dir.filePath("page")});
        QVERIFY(p.waitForFinished(60000));
        const QImage page = QImage(dir.filePath("page.png")).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(page.size(), QSize(400, 200));
        const QColor left = meanInk(page, QRect(0, 0, 200, 200));
        const QColor right = meanInk(page, QRect(200, 0, 200, 200));
        // (A checkerboard read back is blended with the paper.)
        QVERIFY2(left.red() > left.blue() + 60, qPrintable(left.name()));
        QVERIFY2(right.blue() > right.red() + 60, qPrintable(right.name()));
        // The ring's middle stays bare.
        if (!checkerboard)
            QCOMPARE(meanInk(page, QRect(20, 20, 160, 160)), QColor(Qt::white));
    }
};

QTEST_MAIN(TestPdfPictures)
#include "tst_pdfpictures.moc"
