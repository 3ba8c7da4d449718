// A face drawn from a card's values (core/faces) at print resolution is what the editor that opened the card
// draws for print: each golden case of the kinds whose faces are drawn from their values, opened in its
// editor, drawn at 300 dots to the inch from the editor's export and from the face, the same dots.
#include "common/editorharness.h"

#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/picturepaths.h"
#include "core/faces/cardbackface.h"
#include "core/faces/facepainter.h"
#include "core/platform/picturefile.h"
#include "print/cardrender.h"
#include "shell/editorwindow.h"

#include <QDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

const QStringList FacedKinds = {QStringLiteral("smallcardback"), QStringLiteral("largecardback")};

void copyCase(const QString& source, const QString& folder) {
    const QByteArray dir = folder.toUtf8();
    for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files)) {
        QByteArray bytes = readFile(f.filePath());
        if (f.suffix() == "kvr")
            bytes.replace("@DIR@", dir);
        writeFile(folder + "/" + f.fileName(), bytes);
    }
}

} // namespace

class TestFacesInPrint : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }

    void atPrintResolution_data() {
        QTest::addColumn<QString>("source");
        const QString root = QFINDTESTDATA("../data");
        QVERIFY2(!root.isEmpty(), "tests/data not found");
        for (const QString& kind : FacedKinds) {
            const QDir kindDir(root + "/" + kind);
            for (const QString& name : kindDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                if (QFileInfo::exists(kindDir.filePath(name + "/card.kvr")))
                    QTest::newRow(qPrintable(kind + "/" + name)) << kindDir.filePath(name);
        }
    }
    void atPrintResolution() {
        QFETCH(QString, source);
        const auto kind = cardKindFromType(QFileInfo(QFileInfo(source).path()).fileName().toUpper());
        QVERIFY(kind);
        EditorDriver h(*kind);
        copyCase(source, h.folder());
        EditorWindow* editor = h.openEditor(h.path("card.kvr"));
        QVERIFY(editor);
        const QImage drawnByEditor = cardrender::composeAtDpi(editor->exportLayout(), 300);

        const QString folder = h.folder();
        const FaceResources pictures{[folder](const QString& stored, QSize part) {
            return loadPictureFile(picturepaths::locate(stored, folder), part);
        }};
        const CardValues values = readCardValues(CardFileReader(h.path("card.kvr")), *kind);
        const QImage drawnFromFace = facepainter::faceAtDpi(cardBackFace(values, pictures), 300);
        QCOMPARE(drawnFromFace.size(), drawnByEditor.size());
        if (drawnFromFace != drawnByEditor) {
            drawnFromFace.save(QDir::temp().filePath(QFileInfo(source).fileName() + "-face300.png"));
            drawnByEditor.save(QDir::temp().filePath(QFileInfo(source).fileName() + "-editor300.png"));
            QFAIL("the face at 300 dpi differs from the editor's drawing for print");
        }
    }
};

QTEST_MAIN(TestFacesInPrint)
#include "tst_facesinprint.moc"
