// The scripted dialog provider: installation, queued answers, defaults and the record of every request.
#include "common/scripteddialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace {

// Answers the next dialog of type T once its own event loop runs; a dialog of another type is rejected so
// that a wrong expectation fails instead of blocking.
template <typename T> void answerNext(std::function<void(T*)> answer, bool* seen) {
    QTimer::singleShot(0, qApp, [answer, seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<T*>(w); d && d->isVisible()) {
                *seen = true;
                answer(d);
                if (d->isVisible()) // a failed check inside the answer
                    d->reject();
                return;
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
    });
}

} // namespace

using namespace kvr;
using namespace testsupport;

class TestDialogs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void installsAndUninstalls();
    void emptyQueuesCancel();
    void queuedAnswersInOrder();
    void messagesRecorded();
    void clearForgetsEverything();
    void qtFileDialogs();
    void qtColourFontAndMessage();
    void qtRestoreOrDiscard_data();
    void qtRestoreOrDiscard();
    void qtDialogsKeepNothingBeyondTheRun();
    void qtColourAndFontStartWithNothingChosen();
    void returnTakesTheTypedNameWhileCompletionsShow_data();
    void returnTakesTheTypedNameWhileCompletionsShow();

private:
    QTemporaryDir m_configuration; // the user's configuration folder while the tests run
};

void TestDialogs::initTestCase() {
    QVERIFY(m_configuration.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration.path()));
    keepNoToolkitSettings(); // as the program does at its start
}

void TestDialogs::installsAndUninstalls() {
    DialogProvider* before = &dialogs();
    QVERIFY(dynamic_cast<QtDialogs*>(before));
    {
        ScriptedDialogs scripted;
        QCOMPARE(&dialogs(), static_cast<DialogProvider*>(&scripted));
    }
    QCOMPARE(&dialogs(), before);

    // A provider installed over the scripted one is not removed when the scripted one goes.
    ScriptedDialogs other;
    {
        ScriptedDialogs inner;
        setDialogs(&other);
    }
    QCOMPARE(&dialogs(), static_cast<DialogProvider*>(&other));
}

void TestDialogs::emptyQueuesCancel() {
    ScriptedDialogs scripted;
    QWidget owner;
    QCOMPARE(dialogs().openFile(&owner, "Kestovar Card (*.kvr)", "*.kvr", "OPEN"), QString());
    QCOMPARE(dialogs().saveFile(&owner, "Bitmaps (*.bmp)", "*.bmp", "CREATE", "*.bmp"), QString());
    QCOMPARE(dialogs().chooseColour(&owner), Colour(-1));
    QCOMPARE(dialogs().chooseFontFace(&owner), QString());
    QCOMPARE(dialogs().message(&owner, "Clear?", "T", MsgButtons::YesNo, MsgIcon::Question), MsgResult::No);
    QCOMPARE(dialogs().message(&owner, "Saved", "T", MsgButtons::Ok, MsgIcon::Information), MsgResult::Ok);
    QCOMPARE(scripted.fileDialogs.size(), 2);
    QCOMPARE(scripted.colourDialogs, 1);
    QCOMPARE(scripted.fontDialogs, 1);
    QCOMPARE(scripted.messages.size(), 2);
}

void TestDialogs::queuedAnswersInOrder() {
    ScriptedDialogs scripted;
    QWidget owner;
    scripted.queueFile("/tmp/a.kvr");
    scripted.queueFile("/tmp/b.bmp");
    scripted.queueColour(0); // black is a colour, not a cancel
    scripted.queueColour(rgb(1, 2, 3));
    scripted.queueFont("Liberation Sans");
    scripted.queueFont(QString(40, QLatin1Char('F')));

    QCOMPARE(dialogs().openFile(&owner, "Picture Files (*.*)", "*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico",
                                "KESTOVAR CARD CREATOR - OPEN CARD PICTURE"),
             QString("/tmp/a.kvr"));
    QCOMPARE(dialogs().saveFile(&owner, "Bitmaps (*.bmp)", "*.bmp", "KESTOVAR CARD CREATOR - CREATE CARD",
                                "*.bmp"),
             QString("/tmp/b.bmp"));
    QCOMPARE(dialogs().openFile(nullptr, "Kestovar Card (*.kvr)", "*.kvr", "x"), QString());
    QCOMPARE(dialogs().chooseColour(&owner), Colour(0));
    QCOMPARE(dialogs().chooseColour(&owner), rgb(1, 2, 3));
    QCOMPARE(dialogs().chooseColour(&owner), Colour(-1));
    QCOMPARE(dialogs().chooseFontFace(&owner), QString("Liberation Sans"));
    QCOMPARE(dialogs().chooseFontFace(&owner), QString(31, QLatin1Char('F')));

    QCOMPARE(scripted.fileDialogs.size(), 3);
    const FileDialogRecord& open = scripted.fileDialogs[0];
    QVERIFY(!open.save);
    QCOMPARE(open.filterDescription, QString("Picture Files (*.*)"));
    QCOMPARE(open.filterPattern, QString("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico"));
    QCOMPARE(open.title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
    QCOMPARE(open.owner, &owner);
    const FileDialogRecord& save = scripted.fileDialogs[1];
    QVERIFY(save.save);
    QCOMPARE(save.defaultExtension, QString("*.bmp"));
    QCOMPARE(save.title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
    QCOMPARE(scripted.fileDialogs[2].owner, nullptr);
}

void TestDialogs::messagesRecorded() {
    ScriptedDialogs scripted;
    QWidget owner;
    scripted.queueAnswer(MsgResult::Yes);
    scripted.queueAnswer(MsgResult::No);
    // An OK box in between leaves the queued answers to the questions.
    QCOMPARE(dialogs().message(&owner, "Your card has been saved!", "KESTOVAR CARD CREATOR", MsgButtons::Ok,
                               MsgIcon::Information),
             MsgResult::Ok);
    QCOMPARE(dialogs().message(&owner, "Are you sure that you want to clear this card?",
                               "KESTOVAR CARD CREATOR", MsgButtons::YesNo, MsgIcon::Question),
             MsgResult::Yes);
    QCOMPARE(dialogs().message(nullptr, "Again?", "T", MsgButtons::YesNo, MsgIcon::None), MsgResult::No);
    QCOMPARE(dialogs().message(nullptr, "And again?", "T", MsgButtons::YesNo, MsgIcon::None), MsgResult::No);

    QCOMPARE(scripted.messages.size(), 4);
    const MessageRecord& saved = scripted.messages[0];
    QCOMPARE(saved.text, QString("Your card has been saved!"));
    QCOMPARE(saved.title, QString("KESTOVAR CARD CREATOR"));
    QCOMPARE(saved.buttons, MsgButtons::Ok);
    QCOMPARE(saved.icon, MsgIcon::Information);
    QCOMPARE(saved.owner, &owner);
    const MessageRecord& question = scripted.messages[1];
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(scripted.messages[2].owner, nullptr);
}

void TestDialogs::clearForgetsEverything() {
    ScriptedDialogs scripted;
    scripted.queueFile("/tmp/a.kvr");
    scripted.queueColour(5);
    scripted.queueFont("X");
    scripted.queueAnswer(MsgResult::Yes);
    dialogs().message(nullptr, "m", "t", MsgButtons::Ok, MsgIcon::None);
    dialogs().chooseFontFace(nullptr);
    scripted.clear();
    QVERIFY(scripted.messages.isEmpty());
    QCOMPARE(scripted.fontDialogs, 0);
    QCOMPARE(dialogs().openFile(nullptr, "d", "*.kvr", "t"), QString());
    QCOMPARE(dialogs().chooseColour(nullptr), Colour(-1));
    QCOMPARE(dialogs().message(nullptr, "q", "t", MsgButtons::YesNo, MsgIcon::Question), MsgResult::No);
}

void TestDialogs::qtFileDialogs() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget owner;
    QtDialogs qt;
    bool seen = false;

    // Save: the pattern list is the filter, "*.kvr" completes a bare name, replacing is confirmed.
    answerNext<QFileDialog>(
        [&](QFileDialog* d) {
            QCOMPARE(d->parentWidget(), &owner);
            QCOMPARE(d->windowTitle(), QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(d->defaultSuffix(), QString("kvr"));
            QVERIFY(!d->testOption(QFileDialog::DontConfirmOverwrite));
            d->selectFile(dir.filePath("card"));
            static_cast<QDialog*>(d)->accept(); // QFileDialog's own accept checks the name
        },
        &seen);
    const QString saved = qt.saveFile(&owner, "Kestovar Card (*.kvr)", "*.kvr",
                                      "KESTOVAR CARD CREATOR - SAVE CARD DATA", "*.kvr");
    QVERIFY(seen);
    QCOMPARE(saved, dir.filePath("card.kvr"));

    // Open: only an existing file; the patterns are used as written, "*jpg" included.
    QFile file(dir.filePath("x.bmp"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    seen = false;
    answerNext<QFileDialog>(
        [&](QFileDialog* d) {
            QCOMPARE(d->acceptMode(), QFileDialog::AcceptOpen);
            QCOMPARE(d->fileMode(), QFileDialog::ExistingFile);
            QCOMPARE(d->nameFilters(),
                     QStringList{"Picture Files (*.*) (*.bmp *.wmf *.gif *jpg *.rle *.ico)"});
            d->selectFile(file.fileName());
            static_cast<QDialog*>(d)->accept();
        },
        &seen);
    QCOMPARE(qt.openFile(&owner, "Picture Files (*.*)", "*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico", "OPEN"),
             file.fileName());
    QVERIFY(seen);

    seen = false;
    answerNext<QFileDialog>([](QFileDialog* d) { d->reject(); }, &seen);
    QCOMPARE(qt.openFile(nullptr, "Kestovar Card (*.kvr)", "*.kvr", "OPEN"), QString());
    QVERIFY(seen);
}

void TestDialogs::qtColourFontAndMessage() {
    QtDialogs qt;
    bool seen = false;
    answerNext<QColorDialog>(
        [](QColorDialog* d) {
            d->setCurrentColor(QColor(10, 20, 30));
            d->accept();
        },
        &seen);
    QCOMPARE(qt.chooseColour(nullptr), rgb(10, 20, 30));
    QVERIFY(seen);
    answerNext<QColorDialog>([](QColorDialog* d) { d->reject(); }, &seen);
    QCOMPARE(qt.chooseColour(nullptr), Colour(-1));

    QString family;
    answerNext<QFontDialog>(
        [&](QFontDialog* d) {
            QFont f("DejaVu Sans");
            f.setPointSize(20);
            f.setBold(true);
            d->setCurrentFont(f);
            family = d->currentFont().family();
            d->accept();
        },
        &seen);
    const QString face = qt.chooseFontFace(nullptr);
    QVERIFY(!family.isEmpty());
    QCOMPARE(face, family.left(31));
    answerNext<QFontDialog>([](QFontDialog* d) { d->reject(); }, &seen);
    QCOMPARE(qt.chooseFontFace(nullptr), QString());

    QWidget owner;
    seen = false;
    answerNext<QMessageBox>(
        [&](QMessageBox* box) {
            QCOMPARE(box->parentWidget(), &owner);
            QCOMPARE(box->text(), QString("Are you sure that you want to clear this card?"));
            QCOMPARE(box->windowTitle(), QString("KESTOVAR CARD CREATOR"));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QCOMPARE(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box->button(QMessageBox::Yes)->click();
        },
        &seen);
    QCOMPARE(qt.message(&owner, "Are you sure that you want to clear this card?", "KESTOVAR CARD CREATOR",
                        MsgButtons::YesNo, MsgIcon::Question),
             MsgResult::Yes);
    QVERIFY(seen);
    answerNext<QMessageBox>(
        [](QMessageBox* box) {
            QCOMPARE(box->icon(), QMessageBox::Information);
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            box->button(QMessageBox::Ok)->click();
        },
        &seen);
    QCOMPARE(qt.message(nullptr, "Your card has been saved!", "KESTOVAR CARD CREATOR", MsgButtons::Ok,
                        MsgIcon::Information),
             MsgResult::Ok);
}

// The question with a "Restore" and a "Discard" button is answered only by one of them: neither Escape nor
// the close box dismisses it.
void TestDialogs::qtRestoreOrDiscard_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<MsgResult>("result");
    QTest::newRow("restore") << "Restore" << MsgResult::Restore;
    QTest::newRow("discard") << "Discard" << MsgResult::Discard;
}

void TestDialogs::qtRestoreOrDiscard() {
    QFETCH(QString, button);
    QFETCH(MsgResult, result);
    QtDialogs qt;
    bool seen = false;
    answerNext<QMessageBox>(
        [&](QMessageBox* box) {
            QStringList texts;
            QAbstractButton* chosen = nullptr;
            for (QAbstractButton* b : box->buttons()) {
                texts.append(b->text());
                if (b->text() == button)
                    chosen = b;
            }
            texts.sort();
            QCOMPARE(texts, QStringList({"Discard", "Restore"}));
            QCOMPARE(box->icon(), QMessageBox::Question);
            QTest::keyClick(box, Qt::Key_Escape);
            box->close();
            QVERIFY(box->isVisible());
            chosen->click();
        },
        &seen);
    QCOMPARE(qt.message(nullptr, "Designs that were not saved when the program last ended can be restored.",
                        "KESTOVAR CARD CREATOR", MsgButtons::RestoreDiscard, MsgIcon::Question),
             result);
    QVERIFY(seen);
}

// The file dialog remembers its folder for the run only, and no dialog writes a settings file into the
// user's configuration.
void TestDialogs::qtDialogsKeepNothingBeyondTheRun() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("cards"));
    const QString card = dir.filePath("cards/a.kvr");
    QFile file(card);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QtDialogs qt;
    bool seen = false;
    answerNext<QFileDialog>(
        [&](QFileDialog* d) {
            d->selectFile(card);
            static_cast<QDialog*>(d)->accept();
        },
        &seen);
    QCOMPARE(qt.openFile(nullptr, "Kestovar Card (*.kvr)", "*.kvr", "OPEN"), card);
    QVERIFY(seen);
    seen = false;
    QString folder;
    answerNext<QFileDialog>(
        [&](QFileDialog* d) {
            folder = d->directory().absolutePath();
            d->reject();
        },
        &seen);
    QCOMPARE(qt.saveFile(nullptr, "Bitmaps (*.bmp)", "*.bmp", "CREATE", "*.bmp"), QString());
    QVERIFY(seen);
    QCOMPARE(folder, dir.filePath("cards"));
    seen = false;
    answerNext<QColorDialog>([](QColorDialog* d) { d->reject(); }, &seen);
    QCOMPARE(qt.chooseColour(nullptr), Colour(-1));
    QVERIFY(seen);

    QSettings toolkit(QSettings::UserScope, QStringLiteral("QtProject"));
    toolkit.setValue(QStringLiteral("written"), 1);
    toolkit.sync();
    QCOMPARE(QDir(m_configuration.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// The colour dialog starts from black, the zero colour, not from a colour of its own; the font dialog
// shows no effects and has no face, style or size chosen: confirmed so, it gives no face; with a face
// chosen, that face alone.
void TestDialogs::qtColourAndFontStartWithNothingChosen() {
    QtDialogs qt;
    bool seen = false;
    answerNext<QColorDialog>(
        [](QColorDialog* d) {
            QCOMPARE(d->currentColor(), QColor(0, 0, 0));
            d->accept();
        },
        &seen);
    QCOMPARE(qt.chooseColour(nullptr), Colour(0));
    QVERIFY(seen);

    auto nothingChosen = [](QFontDialog* d) {
        for (QCheckBox* box : d->findChildren<QCheckBox*>())
            QVERIFY2(!box->isVisibleTo(d), qPrintable(box->text()));
        const QList<QListView*> lists = d->findChildren<QListView*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(lists.size(), 3); // face, style, size
        for (QListView* list : lists)
            QVERIFY(!list->selectionModel()->hasSelection());
        for (QLineEdit* field : d->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            QCOMPARE(field->text(), QString());
    };
    seen = false;
    answerNext<QFontDialog>(
        [&](QFontDialog* d) {
            nothingChosen(d);
            d->accept();
        },
        &seen);
    QCOMPARE(qt.chooseFontFace(nullptr), QString());
    QVERIFY(seen);

    seen = false;
    answerNext<QFontDialog>(
        [&](QFontDialog* d) {
            nothingChosen(d);
            QListView* faces = d->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
            QVERIFY(faces);
            const QModelIndexList serif = faces->model()->match(faces->model()->index(0, 0), Qt::DisplayRole,
                                                                "DejaVu Serif", 1, Qt::MatchExactly);
            QCOMPARE(serif.size(), 1);
            faces->setCurrentIndex(serif.first());
            d->accept();
        },
        &seen);
    QCOMPARE(qt.chooseFontFace(nullptr), QString("DejaVu Serif"));
    QVERIFY(seen);
}

void TestDialogs::returnTakesTheTypedNameWhileCompletionsShow_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("meanwhile"); // what happens on the completion list before Return
    QTest::addColumn<QString>("chosen");    // the file name the dialog gives
    // The folder holds hero-final.kvr, heroes (a folder), castle.kvr and castle.kvr-old.kvr: every name typed
    // below begins a name the completion list offers.
    QTest::newRow("save, a new name") << true << "hero"
                                      << ""
                                      << "hero.kvr";
    QTest::newRow("save, a name that begins a file's") << true << "hero-f"
                                                       << ""
                                                       << "hero-f.kvr";
    QTest::newRow("open, a file whose name begins another") << false << "castle.kvr"
                                                            << ""
                                                            << "castle.kvr";
    // The pointer rests where the list opens, on its last row: the row under it is lit, and clicked by
    // nobody.
    QTest::newRow("save, the pointer on the list") << true << "hero"
                                                   << "pointer"
                                                   << "hero.kvr";
    // A key that moves through the list repeats once too often (the folder "heroes" comes first).
    QTest::newRow("save, a row of the list made current") << true << "hero"
                                                          << "down"
                                                          << "hero.kvr";
    QTest::newRow("open, a row of the list made current") << false << "castle.kvr"
                                                          << "down, down"
                                                          << "castle.kvr";
}

// A name typed quickly into the file dialog, and Return pressed at once, or while the list of completions
// shows (the folder's names that begin with what was typed, a folder among them), gives the name typed: the
// dialog neither waits for a second Return nor takes a completion (which would open the folder and empty
// the name box). Typed many times, each time at another moment of the list coming up.
void TestDialogs::returnTakesTheTypedNameWhileCompletionsShow() {
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(QString, meanwhile);
    QFETCH(QString, chosen);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"hero-final.kvr", "castle.kvr", "castle.kvr-old.kvr"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(dir.path()).mkdir("heroes"));
    QtDialogs qt;
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    constexpr int Times = 12;
    int completionsShown = 0;
    for (int time = 0; time < Times; ++time) {
        bool typedIn = false;
        QTimer::singleShot(0, qApp, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            auto* list = d->findChild<QListView*>(QStringLiteral("listView"));
            if (!edit || !list || !QTest::qWaitForWindowActive(d)) {
                d->reject();
                return;
            }
            d->setDirectory(dir.path());
            // The folder is listed (the completions come from the same listing).
            if (!QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 4; }, 5000)) {
                d->reject();
                return;
            }
            typedIn = true;
            edit->setFocus();
            QWindow* window = d->windowHandle();
            for (const QChar c : typed)
                QTest::keyClick(window, c.toLatin1());
            // Return at once, after the events of the typing ran, or once the completions show.
            if (time % 3 == 1)
                QCoreApplication::processEvents();
            if (time % 3 == 2 || !meanwhile.isEmpty())
                (void)QTest::qWaitFor([&] { return QApplication::activePopupWidget() != nullptr; }, 2000);
            if (auto* popup = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget())) {
                ++completionsShown;
                const QModelIndex last = popup->model()->index(popup->model()->rowCount() - 1, 0);
                if (meanwhile == QLatin1String("pointer")) {
                    QCursor::setPos(popup->viewport()->mapToGlobal(popup->visualRect(last).center()));
                    QTest::mouseMove(popup->viewport(), popup->visualRect(last).center());
                    QCoreApplication::processEvents();
                } else {
                    for (int i = 0; i < meanwhile.count(QLatin1String("down")); ++i)
                        QTest::keyClick(window, Qt::Key_Down);
                }
            }
            // Still up: Return did not take the name (or took a file that is there, and asks to replace it).
            QTimer::singleShot(500, d, [d] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->done(QMessageBox::No);
                d->reject();
            });
            QTest::keyClick(window, Qt::Key_Return);
        });
        const QString result = save ? qt.saveFile(&owner, "Kestovar Card (*.kvr)", "*.kvr", "SAVE", "*.kvr")
                                    : qt.openFile(&owner, "Kestovar Card (*.kvr)", "*.kvr", "OPEN");
        QVERIFY(typedIn);
        QCOMPARE(result, dir.filePath(chosen));
    }
    QVERIFY(completionsShown > 0); // the case the test is about came up
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
