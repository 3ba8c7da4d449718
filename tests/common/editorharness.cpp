/*
 * Drives a card editor from a test: it opens the window, presses the editor's own buttons and
 * reads back the files they write. The opening methods share one order: close the windows, create
 * the menu, get the editor, then let pending events run before handing it over. Saving, exporting
 * and clearing queue their answer in `dialogs` before the click, because the answer is taken while
 * the click is being handled.
 */
#include "common/editorharness.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "shell/frmmenu.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QtTest>

namespace testsupport {

namespace {
void click(QWidget* editor, const char* button) {
    auto* b = editor->findChild<QPushButton*>(QLatin1String(button));
    // A missing button fails the test under its name, but QVERIFY2 returns from this function
    // only, so the caller goes on to its next line.
    QVERIFY2(b, button);
    QTest::mouseClick(b, Qt::LeftButton);
}
} // namespace

void setCardFileKey(CardFileKeys& keys, const QString& key, const QString& value) {
    for (auto& kv : keys)
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    keys.append({key, value});
}

void addExportPlacementRows() {
    QTest::addColumn<bool>("withBack");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("front");
    QTest::addColumn<QPoint>("back");
    // Cut lines add a pixel at each edge, giving 150 + 2 by 254 + 2 with the front at (1, 1). A
    // back adds one pixel between the sides: 150 + 1 + 150 = 301, the back starting at 151. With
    // both, the width is 1 + 150 + 1 + 150 + 1 = 303 and the back starts at 1 + 150 + 1 = 152.
    QTest::newRow("front alone") << false << false << QSize(150, 254) << QPoint(0, 0) << QPoint(-1, -1);
    QTest::newRow("front alone, lines") << false << true << QSize(152, 256) << QPoint(1, 1) << QPoint(-1, -1);
    QTest::newRow("with back") << true << false << QSize(301, 254) << QPoint(0, 0) << QPoint(151, 0);
    QTest::newRow("with back, lines") << true << true << QSize(303, 256) << QPoint(1, 1) << QPoint(152, 1);
}

EditorDriver::EditorDriver(kvr::CardKind kind) : m_kind(kind) {}

EditorDriver::~EditorDriver() = default;

QString EditorDriver::path(const QString& name) const {
    return m_dir.filePath(name);
}

kvr::EditorWindow* EditorDriver::freshEditor() {
    closeAllWindows();
    kvr::menu();
    kvr::EditorWindow* w = kvr::editor(m_kind);
    if (w)
        w->showEditor();
    QCoreApplication::processEvents();
    return w;
}

kvr::EditorWindow* EditorDriver::openEditor(const QString& file) {
    closeAllWindows();
    kvr::menu();
    if (!kvr::OpenCardFile(file))
        return nullptr;
    QCoreApplication::processEvents();
    // The lookup goes by the harness's kind, not by the file's.
    return existingEditor();
}

kvr::EditorWindow* EditorDriver::openSaveEditor(const QString& file) {
    closeAllWindows();
    kvr::menu();
    kvr::EditorWindow* w = kvr::editor(m_kind);
    if (w)
        w->OpenSave(file);
    QCoreApplication::processEvents();
    return w;
}

kvr::EditorWindow* EditorDriver::existingEditor() const {
    return kvr::windows().existing<kvr::EditorWindow>(m_kind);
}

QString EditorDriver::cardFile(const QString& name, const CardFileKeys& keys) const {
    const QString card = QStringLiteral("CARDPROPERTIES");
    // Sections are written in order of first use, with the card's own in front even when `keys` is
    // empty. So FONT/A, CARDPROPERTIES/B, FONT/C come out as [CARDPROPERTIES] with CARDTYPE and B,
    // then [FONT] with A and C.
    QStringList sections = {card};
    for (const auto& kv : keys)
        if (!sections.contains(kv.first.section('/', 0, 0)))
            sections << kv.first.section('/', 0, 0);
    QByteArray text;
    for (const QString& s : sections) {
        text += "[" + s.toLatin1() + "]\r\n";
        if (s == card)
            text += "CARDTYPE=" + kvr::cardTypeName(m_kind).toLatin1() + "\r\n";
        for (const auto& [k, v] : keys)
            if (k.section('/', 0, 0) == s)
                text += k.section('/', 1).toLatin1() + "=" + v.toLatin1() + "\r\n";
    }
    return writeFile(path(name), text);
}

QString EditorDriver::save(QWidget* editor, const QString& name) {
    dialogs.queueFile(path(name));
    click(editor, "cmdSave");
    // The path comes back whether or not a file was written, so a failed save can be checked for
    // leaving none.
    return path(name);
}

QImage EditorDriver::create(QWidget* editor, const QString& name) {
    dialogs.queueFile(path(name));
    click(editor, "cmdCreate");
    return readBmp(path(name));
}

void EditorDriver::clear(QWidget* editor, kvr::MsgResult answer) {
    dialogs.queueAnswer(answer);
    click(editor, "cmdClear");
}

QStringList EditorDriver::messageTexts() const {
    QStringList out;
    for (const MessageRecord& m : dialogs.messages)
        out << m.text;
    return out;
}

void EditorDriver::verifyClearQuestion(const QString& question) const {
    // Counts the messages since the last dialogs.clear(), so earlier ones must be cleared first. A
    // wrong count returns here, before first() could be called on an empty list.
    QCOMPARE(dialogs.messages.size(), 1);
    const MessageRecord& m = dialogs.messages.first();
    QCOMPARE(m.text, question);
    QCOMPARE(m.title, QString("KESTOVAR CARD CREATOR"));
    QCOMPARE(m.buttons, kvr::MsgButtons::YesNo);
    QCOMPARE(m.icon, kvr::MsgIcon::Question);
}

QStringList EditorDriver::keyLines(const QString& file) {
    QStringList out;
    QString section;
    for (const QByteArray& raw : readFile(file).split('\n')) {
        // Trimming drops the CR that splitting at LF leaves, and with it blanks at the end of a
        // value.
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('['))
            section = line.mid(1, line.size() - 2);
        else if (!line.isEmpty())
            out << section + "/" + line;
    }
    return out;
}

QImage EditorDriver::readBmp(const QString& file) {
    return QImage(file, "BMP").convertToFormat(QImage::Format_RGB32);
}

void EditorDriver::checkSaveAndExportFailures(QWidget* editor, const QList<QWidget*>& outlines) {
    auto outlinesShown = [&] {
        for (QWidget* o : outlines)
            QVERIFY2(!o->isHidden(), qPrintable(o->objectName()));
    };
    // With the queues emptied, both clicks get an empty file name, which is how a cancelled dialog
    // answers.
    dialogs.clear();
    click(editor, "cmdSave");
    click(editor, "cmdCreate");
    QVERIFY(dialogs.messages.isEmpty());
    outlinesShown();

    const QString card = save(editor, "no/such/folder/c.kvr");
    create(editor, "no/such/folder/c.bmp");
    // The cancelled round left no message, so index 0 belongs to the save and index 1 to the
    // export.
    QCOMPARE(dialogs.messages.size(), 2);
    for (const MessageRecord& m : std::as_const(dialogs.messages)) {
        QCOMPARE(m.title, QString("ERROR"));
        QCOMPARE(m.owner, editor);
    }
    QVERIFY(dialogs.messages[0].text.contains(QDir::toNativeSeparators(card)));
    QVERIFY(dialogs.messages[1].text.contains(QDir::toNativeSeparators(path("no/such/folder/c.bmp"))));
    QVERIFY(!QFile::exists(card));
    QVERIFY(!QFile::exists(path("no/such/folder/c.bmp")));
    outlinesShown();
}

void EditorDriver::checkMenuEntryOpensTheEditor(const char* menuImage) {
    closeAllWindows();
    QWidget* menu = kvr::menu();
    menu->show();
    QWidget* entry = menu->findChild<QWidget*>(QLatin1String(menuImage));
    QVERIFY2(entry, menuImage);
    QTest::mouseClick(entry, Qt::LeftButton);
    QWidget* editor = existingEditor();
    QVERIFY(editor && editor->isVisible());
    QVERIFY(!menu->isVisible());
    closeWindow(editor);
    // Closing has to take the editor out of the window registry as well as off the screen.
    QVERIFY(!existingEditor());
    QVERIFY(menu->isVisible());
}

} // namespace testsupport
